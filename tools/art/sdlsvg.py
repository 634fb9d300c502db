"""Renders SVG files the way the game does (SDL2_image's SVG loader), for previews.

Only ctypes and the system's SDL2, SDL2_image and SDL2_ttf libraries are used, so a preview
shows exactly what the engine's IMG_LoadSizedSVG_RW will draw (rsvg can be kinder).
"""
import ctypes
import ctypes.util
import os

_sdl = ctypes.CDLL(ctypes.util.find_library("SDL2") or "libSDL2-2.0.so.0")
_img = ctypes.CDLL(ctypes.util.find_library("SDL2_image") or "libSDL2_image-2.0.so.0")
_ttf = ctypes.CDLL(ctypes.util.find_library("SDL2_ttf") or "libSDL2_ttf-2.0.so.0")


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class Color(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8), ("a", ctypes.c_uint8)]


SurfaceP = ctypes.POINTER(Surface)
_sdl.SDL_RWFromFile.restype = ctypes.c_void_p
_sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
_sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_void_p, ctypes.c_int]
_sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
_img.IMG_LoadSizedSVG_RW.restype = SurfaceP
_img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
_img.IMG_SavePNG.argtypes = [SurfaceP, ctypes.c_char_p]
_sdl.SDL_CreateRGBSurfaceWithFormat.restype = SurfaceP
_sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_uint32]
_sdl.SDL_FillRect.argtypes = [SurfaceP, ctypes.POINTER(Rect), ctypes.c_uint32]
_sdl.SDL_MapRGBA.restype = ctypes.c_uint32
_sdl.SDL_MapRGBA.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8]
_sdl.SDL_UpperBlit.argtypes = [SurfaceP, ctypes.POINTER(Rect), SurfaceP, ctypes.POINTER(Rect)]
_sdl.SDL_FreeSurface.argtypes = [SurfaceP]
_sdl.SDL_SetSurfaceBlendMode.argtypes = [SurfaceP, ctypes.c_int]
_sdl.SDL_GetError.restype = ctypes.c_char_p
_ttf.TTF_OpenFont.restype = ctypes.c_void_p
_ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
_ttf.TTF_RenderUTF8_Blended.restype = SurfaceP
_ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, Color]

RGBA32 = 0x16762004  # SDL_PIXELFORMAT_ABGR8888 == RGBA32 on little-endian
_ttf.TTF_Init()
_font = None
for path in ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
    if os.path.exists(path):
        _font = _ttf.TTF_OpenFont(path.encode(), 14)
        break


def load_svg(data: bytes, width=0, height=0):
    """An SVG document rasterised at width x height (0, 0: its natural size). Caller frees."""
    buf = ctypes.create_string_buffer(data, len(data))
    rw = _sdl.SDL_RWFromConstMem(buf, len(data))
    surf = _img.IMG_LoadSizedSVG_RW(rw, width, height)
    _sdl.SDL_RWclose(rw)
    if not surf:
        raise RuntimeError(_sdl.SDL_GetError().decode())
    return surf


def new_surface(w, h, rgba=(0, 0, 0, 0)):
    s = _sdl.SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, RGBA32)
    fill(s, 0, 0, w, h, rgba)
    return s


def fill(surf, x, y, w, h, rgba):
    col = _sdl.SDL_MapRGBA(surf.contents.format, *rgba)
    _sdl.SDL_FillRect(surf, ctypes.byref(Rect(x, y, w, h)), col)


def blit(src, dst, x, y):
    _sdl.SDL_SetSurfaceBlendMode(src, 1)
    _sdl.SDL_UpperBlit(src, None, dst, ctypes.byref(Rect(x, y, 0, 0)))


def text(dst, x, y, s, rgb=(40, 30, 20)):
    if not _font:
        return
    t = _ttf.TTF_RenderUTF8_Blended(_font, s.encode(), Color(*rgb, 255))
    if t:
        blit(t, dst, x, y)
        _sdl.SDL_FreeSurface(t)


def size(surf):
    return surf.contents.w, surf.contents.h


def free(surf):
    _sdl.SDL_FreeSurface(surf)


def save_png(surf, path):
    if _img.IMG_SavePNG(surf, path.encode()) != 0:
        raise RuntimeError(_sdl.SDL_GetError().decode())


_img.IMG_Load.restype = SurfaceP
_img.IMG_Load.argtypes = [ctypes.c_char_p]
_sdl.SDL_ConvertSurfaceFormat.restype = SurfaceP
_sdl.SDL_ConvertSurfaceFormat.argtypes = [SurfaceP, ctypes.c_uint32, ctypes.c_uint32]


def load_png(path):
    s = _img.IMG_Load(path.encode())
    if not s:
        raise RuntimeError(_sdl.SDL_GetError().decode())
    return s


def rgba_bytes(surf):
    """The pixels as tightly packed RGBA bytes."""
    c = _sdl.SDL_ConvertSurfaceFormat(surf, RGBA32, 0)
    w, h, pitch = c.contents.w, c.contents.h, c.contents.pitch
    raw = ctypes.string_at(c.contents.pixels, pitch * h)
    _sdl.SDL_FreeSurface(c)
    return w, h, b"".join(raw[y * pitch: y * pitch + w * 4] for y in range(h))
