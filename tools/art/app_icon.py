"""The application icon: the hero's own head and burning fuse (assets/Man/man0) over the water
he is headed for, on a rounded tile. Writes packaging/icons/fizzle.svg and one PNG per hicolor
size, rasterised the way the game draws SVG (SDL2_image), for the desktop entry.

Run: python3 tools/art/make_art.py app_icon
"""
import os
import re

import sdlsvg
from svgkit import (BLUE, FOAM, INK, OUTLINE_UI, ROOT, SPARK, WATER, WHITE, Defs, circle,
                    document, f, flat, group, path, rrect)

SIZE = 512                      # the master canvas, px
SIZES = (16, 32, 48, 64, 128, 256, 512)   # hicolor sizes installed
SKIN = os.path.join(ROOT, "assets", "Man", "man0")
OUT = os.path.join(ROOT, "packaging", "icons")

# Head sprite geometry (px of head.svg, 112 x 120): the face circle's centre and the top of
# the head, where the fuse comes out. The fuse sprite (52 x 60) starts at (10, 52) and ends
# at its burning tip (40.85, 15.23).
HEAD_TOP = (56, 44)
FUSE_BASE = (10, 52)
FUSE_TIP = (40.85, 15.23)
SCALE = 3.6                     # sprite px -> icon px
CENTRE = (58, 50)               # sprite point placed at the icon's focus
FOCUS = (256, 236)


def inner(svg_file):
    """The drawing of an SVG file without its <svg> wrapper."""
    with open(svg_file) as fh:
        text = fh.read()
    return re.sub(r"^\s*<svg[^>]*>|</svg>\s*$", "", text.strip())


def spark(cx, cy, r):
    """The fuse's flame: rim, body and core, with four short rays."""
    body = ""
    for i, (dx, dy) in enumerate(((0, -1), (1, 0), (0.7, -0.7), (-0.7, -0.7))):
        k = 1.9 if i < 2 else 1.6
        body += (f'<path d="M{f(cx + dx * r * 1.15)} {f(cy + dy * r * 1.15)} '
                 f'L{f(cx + dx * r * k)} {f(cy + dy * r * k)}" stroke="{SPARK[2]}" '
                 f'stroke-width="{f(r * 0.28)}" stroke-linecap="round" fill="none"/>')
    body += path(circle(cx, cy, r), SPARK[2])
    body += path(circle(cx, cy, r * 0.72), SPARK[1])
    body += path(circle(cx - r * 0.12, cy - r * 0.12, r * 0.38), SPARK[0])
    return body


def icon_svg():
    d = Defs("i")
    sky = d.linear([(0, "#bfe9ff"), (1, BLUE[0])])
    water = d.linear([(0, WATER[0]), (1, WATER[2])])
    tile = rrect(8, 8, SIZE - 16, SIZE - 16, 96)
    body = path(tile, sky)
    # The hero, in sprite pixels, then scaled about the focus.
    fx, fy = HEAD_TOP[0] - FUSE_BASE[0], HEAD_TOP[1] - FUSE_BASE[1]
    tip = (FUSE_TIP[0] + fx, FUSE_TIP[1] + fy)
    hero = group(inner(os.path.join(SKIN, "fuse.svg")), f"translate({f(fx)} {f(fy)})")
    hero += inner(os.path.join(SKIN, "head.svg"))
    hero += spark(tip[0], tip[1], 9)
    tx = FOCUS[0] - CENTRE[0] * SCALE
    ty = FOCUS[1] - CENTRE[1] * SCALE
    body += group(hero, f"translate({f(tx)} {f(ty)}) scale({f(SCALE)})")
    # Water across the bottom, over the hero's chin: where the level ends well.
    top = 392
    wave = (f"M8 {top} Q72 {top - 26} 136 {top} T264 {top} T392 {top} T504 {top - 6} "
            f"L504 408 Q504 504 408 504 L104 504 Q8 504 8 408 Z")
    body += path(wave, water, INK, OUTLINE_UI + 3)
    body += (f'<path d="M56 {top + 26} Q96 {top + 12} 136 {top + 26}" stroke="{FOAM}" '
             f'stroke-width="10" stroke-linecap="round" fill="none"/>')
    body += (f'<path d="M300 {top + 48} Q340 {top + 34} 380 {top + 48}" stroke="{WHITE}" '
             f'stroke-opacity="0.7" stroke-width="8" stroke-linecap="round" fill="none"/>')
    body += flat(tile, "none", INK, OUTLINE_UI * 2 + 2)
    return document(SIZE, SIZE, body, d)


def build():
    os.makedirs(OUT, exist_ok=True)
    svg = icon_svg()
    master = os.path.join(OUT, "fizzle.svg")
    with open(master, "w") as fh:
        fh.write(svg)
    for size in SIZES:
        folder = os.path.join(OUT, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        surf = sdlsvg.load_svg(svg.encode(), size, size)
        sdlsvg.save_png(surf, os.path.join(folder, "fizzle.png"))
        sdlsvg.free(surf)
    print(f"app icon: {master} and {len(SIZES)} PNG sizes")
