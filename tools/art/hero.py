"""The hero figure: ten ragdoll parts, the fuse and its spark, and a gallery thumbnail,
for every character look. All looks share one geometry (LAYOUT), so skins swap freely.

Canvas coordinates are SVG pixels (y down); LAYOUT is in pixels at 100 px per world unit
with y up and the torso ("link") centre at the origin. HERO.md is written from LAYOUT.
"""
import math
import re
from dataclasses import dataclass, field

from svgkit import (INK, INK_SOFT, WHITE, OUTLINE_WORLD as OW, OUTLINE_DETAIL as OD, Path,
                    alpha, capsule, circle, document, ellipse, flat, highlight_arc, line, path,
                    ring_shadow, rrect, write, Defs, GOLD, RED, f)

# ---------------------------------------------------------------- geometry
HEAD_R = 31
FUSE_DEG = 40            # fuse direction, degrees right of straight up
FUSE_LEN = 48            # fuse cord length in px from its base
FUSE_SINK = 4            # the base starts this far inside the head outline

# part: canvas size, pivot in canvas px, world centre (px, y up), joints (name -> local px, y up)
LAYOUT = {
    "link": dict(size=(64, 76), pivot=(32, 38), centre=(0, 0),
                 joints={"neck": (0, 27), "shoulder_l": (-25, 17), "shoulder_r": (25, 17),
                         "hip_l": (-11, -24), "hip_r": (11, -24)}),
    "head": dict(size=(112, 120), pivot=(56, 72), centre=(0, 58),
                 joints={"neck": (0, -31)}),
    "arm_upper_l": dict(size=(26, 46), pivot=(13, 23), centre=(-25, 3),
                        joints={"shoulder": (0, 14), "elbow": (0, -14)}),
    "arm_upper_r": dict(size=(26, 46), pivot=(13, 23), centre=(25, 3),
                        joints={"shoulder": (0, 14), "elbow": (0, -14)}),
    "arm_lower_l": dict(size=(28, 54), pivot=(14, 27), centre=(-25, -28),
                        joints={"elbow": (0, 17)}),
    "arm_lower_r": dict(size=(28, 54), pivot=(14, 27), centre=(25, -28),
                        joints={"elbow": (0, 17)}),
    "leg_upper_l": dict(size=(30, 46), pivot=(15, 23), centre=(-11, -37),
                        joints={"hip": (0, 13), "knee": (0, -13)}),
    "leg_upper_r": dict(size=(30, 46), pivot=(15, 23), centre=(11, -37),
                        joints={"hip": (0, 13), "knee": (0, -13)}),
    "leg_lower_l": dict(size=(44, 54), pivot=(22, 27), centre=(-11, -67),
                        joints={"knee": (0, 17)}),
    "leg_lower_r": dict(size=(44, 54), pivot=(22, 27), centre=(11, -67),
                        joints={"knee": (0, 17)}),
}

_fx, _fy = math.sin(math.radians(FUSE_DEG)), math.cos(math.radians(FUSE_DEG))
FUSE_CANVAS = (52, 60)
FUSE_BASE = (10, 52)                                   # fuse canvas px (its pivot)
FUSE_TIP = (FUSE_BASE[0] + FUSE_LEN * _fx, FUSE_BASE[1] - FUSE_LEN * _fy)
# head-local positions (px, y up, from the head pivot)
FUSE_AT = ((HEAD_R - FUSE_SINK) * _fx, (HEAD_R - FUSE_SINK) * _fy)
LEAD_START = (FUSE_AT[0] + FUSE_LEN * _fx, FUSE_AT[1] + FUSE_LEN * _fy)
LEAD_END = ((HEAD_R + 2) * _fx, (HEAD_R + 2) * _fy)
LEAD_CANVAS = (64, 64)
EXPLODE_ANCHOR = (0, 8)  # torso-local


# ---------------------------------------------------------------- looks
@dataclass
class Look:
    skin: tuple = ("#ffe2c4", "#ffd0a6", "#eaa77a")
    cheek: str = "#ff8f7a"
    hair: tuple = ("#a8693c", "#7a4526", "#59311b")
    hair_style: str = "tuft"
    shirt: tuple = ("#ff8a66", "#f05f3f", "#c2452d")
    sleeve: tuple = None          # defaults to shirt
    pants: tuple = ("#6fa8e8", "#3f79c4", "#2c5a99")
    shoe: tuple = ("#8a5a3c", "#5e3a24", "#42281a")
    hand: tuple = None            # glove colours; None: bare skin
    emblem: str = "star"          # torso decoration
    accent: tuple = ("#ffe27a", "#ffc933", "#e0981a")
    belt: str = None
    eye: str = "round"            # round | patch | sleepy
    brows: str = INK
    boots: bool = False
    extra: dict = field(default_factory=dict)

    def sl(self):
        return self.sleeve or self.shirt


LOOKS = {
    "0": Look(),
    "1": Look(skin=("#f2c79c", "#e3ad7e", "#c58757"), hair=("#4a3426", "#33231a", "#22170f"),
              hair_style="cap", shirt=("#9fe07c", "#5fb83c", "#3e8a28"),
              pants=("#b9b2aa", "#8f877e", "#6c645c"), shoe=("#ffffff", "#e8e2da", "#b5aca2"),
              emblem="hoodie", accent=("#ffffff", "#f4f4f4", "#d8d8d8")),
    "2": Look(hair=("#e0a64e", "#c47f2a", "#9a5f1a"), hair_style="rainhat",
              shirt=("#ffe27a", "#ffcc2f", "#e0a012"), pants=("#5d6f99", "#3e4e78", "#2b375a"),
              shoe=("#ffe27a", "#ffcc2f", "#e0a012"), boots=True, emblem="buttons",
              accent=("#ffffff", "#fff4de", "#d9c8a8")),
    "3": Look(skin=("#b98058", "#a06a44", "#7d4d2e"), cheek="#d9675a",
              hair=("#3a2a22", "#2a1d17", "#1c130e"), hair_style="beanie",
              shirt=("#fff4de", "#f3e2c4", "#d6c09c"), pants=("#6fa8e8", "#3f79c4", "#2c5a99"),
              emblem="overalls", accent=("#ff7a55", "#f05f3f", "#c2452d")),
    "4": Look(skin=("#f2c79c", "#e3ad7e", "#c58757"), hair=("#4a3426", "#33231a", "#22170f"),
              hair_style="bandana", shirt=("#ffffff", "#f6f1ea", "#d9d0c4"),
              pants=("#a7774f", "#84552f", "#633d20"), shoe=("#5a4034", "#3d2a21", "#291b15"),
              emblem="stripes", accent=("#5b7cc9", "#344f9c", "#243a78"), belt="#5a3a26",
              eye="patch", boots=True),
    "5": Look(hair=("#c2702f", "#9c531f", "#733a14"), hair_style="helmet",
              shirt=("#5f6f8a", "#414f69", "#2e384c"), pants=("#5f6f8a", "#414f69", "#2e384c"),
              shoe=("#4a3a30", "#2f241e", "#201814"), emblem="firejacket",
              accent=("#fff07a", "#ffd92f", "#e0b012"), hand=("#ffe27a", "#f5c23a", "#d39a1a"),
              boots=True),
    "6": Look(skin=("#f2c79c", "#e3ad7e", "#c58757"), hair=("#8a5532", "#6a3e22", "#4a2a16"),
              hair_style="cowboy", shirt=("#ffe08a", "#f2c14f", "#cf9a2c"),
              pants=("#6fa8e8", "#3f79c4", "#2c5a99"), shoe=("#a8693c", "#7a4526", "#59311b"),
              emblem="vest", accent=("#b5774a", "#8f5530", "#6a3c20"), boots=True),
    "7": Look(hair=("#3a3550", "#26223a", "#17142a"), hair_style="ninja",
              shirt=("#5a5f8f", "#3d416e", "#2a2d52"), pants=("#5a5f8f", "#3d416e", "#2a2d52"),
              shoe=("#3d416e", "#2a2d52", "#1c1e3a"), emblem="sash",
              accent=("#ff7a55", "#f05f3f", "#c2452d"), hand=("#5a5f8f", "#3d416e", "#2a2d52")),
    "8": Look(skin=("#b98058", "#a06a44", "#7d4d2e"), cheek="#d9675a",
              hair=("#3a2a22", "#2a1d17", "#1c130e"), hair_style="crown",
              shirt=("#c9a2ff", "#9a6ae0", "#6c43ad"), pants=("#7d5ab8", "#5c3d94", "#432a70"),
              shoe=("#c44a4a", "#9c2f2f", "#741e1e"), emblem="robe",
              accent=("#ffe27a", "#ffc933", "#e0981a"), belt="#ffc933"),
}

NAMES = {"0": "Sparky", "1": "Sporty", "2": "Drizzle", "3": "Buddy", "4": "Pirate",
         "5": "Fireman", "6": "Cowboy", "7": "Ninja", "8": "King"}


# ---------------------------------------------------------------- helpers
def limb(x1, y1, x2, y2, r, tones, hi=True):
    """A shaded capsule with its outline; light from the upper left."""
    light, base, shadow = tones
    p = capsule(x1, y1, x2, y2, r)
    out = [path(p, fill=shadow), path(capsule(x1 - r * 0.18, y1, x2 - r * 0.18, y2, r * 0.72), fill=base)]
    if hi:
        out.append(line(x1 - r * 0.45, y1 + 1, x1 - r * 0.45, y2 - 1, light, max(2.0, r * 0.35),
                        extra='stroke-opacity="0.9"'))
    out.append(path(p, stroke=INK, sw=OW))
    return "".join(out)


# ---------------------------------------------------------------- head
CX, CY = LAYOUT["head"]["pivot"]


def face(look):
    out = []
    ey = CY + 2
    for s in (-1, 1):
        ex = CX + s * 12
        if look.eye == "patch" and s == 1:
            out.append(line(CX - 28, CY - 10, CX + 30, CY - 4, INK, 3))
            out.append(path(ellipse(ex, ey, 9, 8.5), fill="#2b1b14", stroke=INK, sw=2))
            continue
        out.append(path(ellipse(ex, ey, 8, 10), fill=WHITE, stroke=INK, sw=OD))
        out.append(path(circle(ex + 1.5, ey + 2, 5), fill="#2b1b14"))
        out.append(path(circle(ex - 0.5, ey - 0.5, 2), fill=WHITE))
        # brows
        out.append(f'<path d="M{f(ex - 6)} {f(ey - 16 + s * 0)} Q{f(ex)} {f(ey - 20)} {f(ex + 6)} {f(ey - 16)}" '
                   f'fill="none" stroke="{look.brows}" stroke-width="3" stroke-linecap="round"/>')
    # cheeks
    for s in (-1, 1):
        out.append(alpha(ellipse(CX + s * 20, CY + 13, 5.5, 3.5), look.cheek, 0.6))
    # open smile with tongue
    mx, my = CX, CY + 13
    smile = Path().M(mx - 10, my).Q(mx, my + 2, mx + 10, my).Q(mx + 9, my + 13, mx, my + 13) \
        .Q(mx - 9, my + 13, mx - 10, my).Z()
    out.append(path(smile, fill="#8e2b22"))
    tongue = Path().M(mx - 6, my + 10).Q(mx, my + 5, mx + 6, my + 10).Q(mx, my + 14, mx - 6, my + 10).Z()
    out.append(path(tongue, fill="#ff8f8f"))
    out.append(path(smile, stroke=INK, sw=2.5))
    return "".join(out)


def hair_back(look):
    """Hair drawn behind the head circle (fringe that peeks out around it)."""
    h = look.hair
    st = look.hair_style
    if st == "crown":
        return path(ellipse(CX, CY - 6, HEAD_R + 4, HEAD_R - 2), fill=h[1], stroke=INK, sw=OW)
    if st in ("rainhat",):
        return path(ellipse(CX, CY + 4, HEAD_R + 3, HEAD_R - 2), fill=h[1], stroke=INK, sw=OW)
    return ""


def ears(look):
    out = []
    for s in (-1, 1):
        p = circle(CX + s * (HEAD_R - 1), CY + 6, 7)
        out.append(path(p, fill=look.skin[2], stroke=INK, sw=OW))
        out.append(path(circle(CX + s * (HEAD_R - 1), CY + 6, 3), fill=look.skin[1]))
    return "".join(out)


def head_circle(look):
    light, base, shadow = look.skin
    p = circle(CX, CY, HEAD_R)
    return (path(p, fill=shadow) + path(p.scaled(0.9, CX - 12, CY - 14), fill=base)
            + highlight_arc(CX, CY, HEAD_R - 6, 200, 235, light, 5, 0.9))


def head_outline():
    return path(circle(CX, CY, HEAD_R), stroke=INK, sw=OW)


def hair_front(look):
    h = look.hair
    st = look.hair_style
    top = CY - HEAD_R
    if st == "tuft":
        # a cap of hair over the crown with three spiky tufts, leaving the fuse side clear
        p = Path().M(CX - 30, CY - 6).Q(CX - 33, top - 2, CX - 12, top - 6) \
            .L(CX - 8, top - 16).L(CX - 1, top - 6).L(CX + 6, top - 14).L(CX + 10, top - 3) \
            .Q(CX + 26, top + 2, CX + 30, CY - 8) \
            .Q(CX + 20, CY - 16, CX + 4, CY - 15).Q(CX - 6, CY - 10, CX - 12, CY - 16) \
            .Q(CX - 22, CY - 14, CX - 30, CY - 6).Z()
        return (path(p, fill=h[1]) + alpha(p + p.scaled(0.85, CX - 8, top), h[2], 0.6, "evenodd")
                + line(CX - 20, top + 6, CX - 10, top + 1, h[0], 3)
                + path(p, stroke=INK, sw=OW))
    if st == "cap":
        crown = Path().M(CX - 31, CY - 5).Q(CX - 32, top - 8, CX, top - 8).Q(CX + 30, top - 8, CX + 31, CY - 5).Z()
        brim = Path().M(CX - 28, CY - 8).Q(CX - 44, CY - 10, CX - 52, CY - 2).Q(CX - 40, CY + 2, CX - 26, CY - 1).Z()
        sh = look.shirt
        return (flat(brim, sh[2]) + path(crown, fill=sh[1])
                + alpha(crown + crown.scaled(0.85, CX - 10, top - 8), sh[2], 0.7, "evenodd")
                + path(ellipse(CX + 4, top + 6, 10, 8), fill=WHITE)
                + path(circle(CX, top - 7, 4), fill=sh[2], stroke=INK, sw=2.5)
                + path(crown, stroke=INK, sw=OW)
                + line(CX - 30, CY - 5, CX + 30, CY - 5, INK, OW))
    if st == "rainhat":
        a = look.shirt
        brim = Path().M(CX - 44, CY - 4).Q(CX, CY - 18, CX + 44, CY - 4).Q(CX + 40, CY + 6, CX + 30, CY).Q(CX, CY - 8, CX - 30, CY).Q(CX - 40, CY + 6, CX - 44, CY - 4).Z()
        dome = Path().M(CX - 27, CY - 8).Q(CX - 28, top - 12, CX, top - 12).Q(CX + 28, top - 12, CX + 27, CY - 8).Z()
        return (path(dome, fill=a[1]) + alpha(dome + dome.scaled(0.85, CX - 10, top - 10), a[2], 0.8, "evenodd")
                + line(CX - 14, top - 4, CX - 6, top - 8, a[0], 4) + path(dome, stroke=INK, sw=OW)
                + flat(brim, a[1]) + line(CX - 30, CY - 6, CX - 12, CY - 10, a[0], 3))
    if st == "beanie":
        a = look.accent
        dome = Path().M(CX - 31, CY - 6).Q(CX - 34, top - 10, CX - 2, top - 11).Q(CX + 30, top - 10, CX + 31, CY - 6).Z()
        cuff = rrect(CX - 34, CY - 14, 68, 13, 6)
        out = [path(dome, fill=a[1]), alpha(dome + dome.scaled(0.85, CX - 10, top - 10), a[2], 0.8, "evenodd")]
        for i in range(-2, 3):
            out.append(line(CX + i * 10, top - 6 + abs(i) * 2, CX + i * 11, CY - 14, a[2], 2.5))
        out.append(path(dome, stroke=INK, sw=OW))
        out.append(path(circle(CX - 14, top - 14, 8), fill=WHITE, stroke=INK, sw=OW))
        out.append(flat(cuff, a[0]))
        for i in range(-3, 4):
            out.append(line(CX + i * 8.5, CY - 11, CX + i * 8.5, CY - 4, a[2], 2))
        return "".join(out)
    if st == "bandana":
        a = RED
        band = Path().M(CX - 32, CY - 4).Q(CX - 32, top - 4, CX, top - 5).Q(CX + 32, top - 4, CX + 32, CY - 4) \
            .Q(CX, CY - 14, CX - 32, CY - 4).Z()
        knot = Path().M(CX - 30, CY - 6).L(CX - 48, CY - 14).L(CX - 44, CY).Z()
        knot2 = Path().M(CX - 30, CY - 4).L(CX - 46, CY + 10).L(CX - 36, CY + 12).Z()
        out = [flat(knot, a[2]), flat(knot2, a[1]), path(band, fill=a[1]),
               alpha(band + band.scaled(0.82, CX - 10, top), a[2], 0.8, "evenodd")]
        for dx, dy in ((-14, -18), (6, -22), (18, -12), (-2, -10)):
            out.append(path(circle(CX + dx, CY + dy, 2.5), fill=WHITE))
        out.append(path(band, stroke=INK, sw=OW))
        return "".join(out)
    if st == "helmet":
        a = RED
        CYh = CY - 6
        brim = Path().M(CX - 42, CYh - 2).Q(CX, CYh - 16, CX + 42, CYh - 2).Q(CX + 44, CYh + 4, CX + 34, CYh + 2) \
            .Q(CX, CYh - 7, CX - 34, CYh + 2).Q(CX - 44, CYh + 4, CX - 42, CYh - 2).Z()
        dome = Path().M(CX - 30, CYh - 7).Q(CX - 31, top - 18, CX, top - 18).Q(CX + 31, top - 18, CX + 30, CYh - 7).Z()
        badge = Path().M(CX, top - 4).L(CX + 9, top + 2).L(CX + 7, top + 13).L(CX, top + 17).L(CX - 7, top + 13) \
            .L(CX - 9, top + 2).Z()
        return (path(dome, fill=a[1]) + alpha(dome + dome.scaled(0.85, CX - 12, top - 12), a[2], 0.8, "evenodd")
                + line(CX - 20, top - 2, CX - 10, top - 9, a[0], 4)
                + line(CX, top - 17, CX, CYh - 10, a[2], 3)
                + path(dome, stroke=INK, sw=OW) + flat(badge, GOLD[1], sw=3)
                + path(circle(CX, top + 7, 3), fill=GOLD[2])
                + flat(brim, a[1]) + line(CX - 32, CYh - 4, CX - 12, CYh - 9, a[0], 3))
    if st == "cowboy":
        a = ("#c99262", "#a8703e", "#7d5029")
        brim = Path().M(CX - 50, CY - 12).Q(CX - 46, CY - 2, CX - 30, CY - 6).Q(CX, CY - 14, CX + 30, CY - 6) \
            .Q(CX + 46, CY - 2, CX + 50, CY - 12).Q(CX + 36, CY - 16, CX + 26, CY - 14).L(CX - 26, CY - 14) \
            .Q(CX - 36, CY - 16, CX - 50, CY - 12).Z()
        crown = Path().M(CX - 24, CY - 12).L(CX - 20, top - 12).Q(CX - 10, top - 6, CX, top - 14) \
            .Q(CX + 10, top - 6, CX + 20, top - 12).L(CX + 24, CY - 12).Z()
        band = rrect(CX - 24, CY - 22, 48, 8, 2)
        return (flat(crown, a[1]) + alpha(crown + crown.scaled(0.82, CX - 12, top - 10), a[2], 0.7, "evenodd")
                + path(crown, stroke=INK, sw=OW)
                + flat(band, RED[1], sw=3) + flat(brim, a[1])
                + line(CX - 40, CY - 11, CX - 20, CY - 12, a[0], 3))
    if st == "ninja":
        a = look.accent
        tuft = Path().M(CX - 30, CY - 8).Q(CX - 32, top - 6, CX, top - 8).Q(CX + 30, top - 6, CX + 30, CY - 8).Z()
        band = rrect(CX - 33, CY - 17, 66, 11, 5)
        tail1 = Path().M(CX - 32, CY - 13).Q(CX - 46, CY - 20, CX - 54, CY - 12).Q(CX - 44, CY - 10, CX - 32, CY - 8).Z()
        tail2 = Path().M(CX - 32, CY - 10).Q(CX - 44, CY - 2, CX - 50, CY + 8).Q(CX - 40, CY + 2, CX - 30, CY - 6).Z()
        return (path(tuft, fill=h[1]) + alpha(tuft + tuft.scaled(0.85, CX - 8, top), h[2], 0.6, "evenodd")
                + path(tuft, stroke=INK, sw=OW) + flat(tail2, a[2]) + flat(tail1, a[1])
                + flat(band, a[1]) + line(CX - 24, CY - 14, CX - 6, CY - 14, a[0], 2.5)
                + path(rrect(CX - 6, CY - 16, 12, 9, 2), fill=METAL_PLATE, stroke=INK, sw=2))
    if st == "crown":
        a = GOLD
        curls = Path().M(CX - 31, CY - 2).Q(CX - 34, top - 4, CX - 10, top - 3).Q(CX, top + 4, CX + 12, top - 3) \
            .Q(CX + 34, top - 4, CX + 31, CY - 2).Q(CX + 22, CY - 12, CX + 8, CY - 12).Q(CX, CY - 8, CX - 8, CY - 12) \
            .Q(CX - 22, CY - 12, CX - 31, CY - 2).Z()
        cr = Path().M(CX - 22, top + 4).L(CX - 26, top - 22).L(CX - 12, top - 10).L(CX - 2, top - 28) \
            .L(CX + 8, top - 10).L(CX + 20, top - 20).L(CX + 18, top + 4).Q(CX - 2, top + 8, CX - 22, top + 4).Z()
        return (path(curls, fill=h[1]) + path(curls, stroke=INK, sw=OW)
                + path(cr, fill=a[1]) + alpha(cr + cr.scaled(0.82, CX - 14, top - 20), a[2], 0.8, "evenodd")
                + path(cr, stroke=INK, sw=OW)
                + path(circle(CX - 2, top - 4, 4), fill=RED[1], stroke=INK, sw=2)
                + path(circle(CX - 14, top - 2, 3), fill="#4fc3e8", stroke=INK, sw=2)
                + path(circle(CX + 10, top - 2, 3), fill="#6cc04a", stroke=INK, sw=2))
    return ""


METAL_PLATE = "#cfd6de"


def head_svg(look):
    w, h = LAYOUT["head"]["size"]
    body = hair_back(look) + ears(look) + head_circle(look) + head_outline() + face(look) + hair_front(look)
    return document(w, h, body)


# ---------------------------------------------------------------- torso
def link_svg(look):
    w, h = LAYOUT["link"]["size"]
    x, y, bw, bh, r = 9, 9, 46, 58, 18
    outer = rrect(x, y, bw, bh, r)
    belt_y = 50
    shirt = Path().M(x, belt_y).L(x, y + r).A(r, r, 0, 0, 1, x + r, y).L(x + bw - r, y) \
        .A(r, r, 0, 0, 1, x + bw, y + r).L(x + bw, belt_y).Z()
    s, p, a = look.shirt, look.pants, look.accent
    out = [path(outer, fill=p[1]), path(shirt, fill=s[1])]
    em = look.emblem
    cx = x + bw / 2
    if em == "star":
        from svgkit import rounded_star
        out.append(path(rounded_star(cx, 30, 10, 4.6, 5, -90, 0.25), fill=a[1], stroke=INK, sw=2.5))
        out.append(line(x + 12, y + 1, cx, y + 10, s[2], 3))
        out.append(line(x + bw - 12, y + 1, cx, y + 10, s[2], 3))
    elif em == "hoodie":
        out.append(path(rrect(cx - 12, 34, 24, 12, 5), fill=s[2], stroke=INK, sw=2.5))
        out.append(line(cx - 5, y + 4, cx - 6, 26, a[1], 2.5))
        out.append(line(cx + 5, y + 4, cx + 6, 26, a[1], 2.5))
        out.append(path(circle(cx - 6, 27, 2), fill=a[1]))
        out.append(path(circle(cx + 6, 27, 2), fill=a[1]))
    elif em == "buttons":
        out.append(line(cx, y + 2, cx, belt_y, s[2], 2.5))
        for by in (20, 31, 42):
            out.append(path(circle(cx + 4, by, 2.6), fill=a[1], stroke=INK, sw=1.5))
        out.append(path(Path().M(cx - 14, y + 1).L(cx, y + 10).L(cx + 14, y + 1), stroke=s[2], sw=3))
    elif em == "overalls":
        ov = look.pants
        bib = Path().M(cx - 13, 24).L(cx + 13, 24).L(cx + 13, belt_y).L(cx - 13, belt_y).Z()
        out.append(path(bib, fill=ov[1]))
        out.append(line(cx - 11, 25, x + 6, y + 3, ov[1], 5))
        out.append(line(cx + 11, 25, x + bw - 6, y + 3, ov[1], 5))
        out.append(path(circle(cx - 10, 28, 2.5), fill=GOLD[1], stroke=INK, sw=1.5))
        out.append(path(circle(cx + 10, 28, 2.5), fill=GOLD[1], stroke=INK, sw=1.5))
        out.append(path(rrect(cx - 7, 33, 14, 10, 3), fill=ov[2]))
        out.append(path(bib, stroke=INK, sw=2.5))
    elif em == "stripes":
        for sy in (17, 27, 37, 47):
            out.append(line(x + 1, sy, x + bw - 1, sy, a[1], 5, cap="butt"))
    elif em == "firejacket":
        out.append(line(cx, y + 2, cx, belt_y + 16, s[2], 3))
        for sy in (28, 44):
            out.append(line(x + 1, sy, x + bw - 1, sy, a[1], 5, cap="butt"))
            out.append(line(x + 1, sy, x + bw - 1, sy, "#c9c9c9", 1.5, cap="butt"))
        out.append(path(Path().M(cx - 12, y + 1).L(cx, y + 9).L(cx + 12, y + 1), stroke=s[2], sw=3))
    elif em == "vest":
        v = look.accent
        left = Path().M(x + 1, belt_y).L(x + 1, y + r).Q(x + 2, y + 2, x + 14, y + 1).L(cx - 3, 38).L(cx - 3, belt_y).Z()
        out.append(path(left, fill=v[1], stroke=INK, sw=2.5))
        out.append(path(left.mirrored(cx), fill=v[1], stroke=INK, sw=2.5))
        scarf = Path().M(cx - 12, y + 1).L(cx + 12, y + 1).L(cx, y + 15).Z()
        out.append(path(scarf, fill=RED[1], stroke=INK, sw=2.5))
        out.append(path(rounded_star_small(cx - 13, 32), fill=GOLD[1], stroke=INK, sw=1.5))
    elif em == "sash":
        out.append(path(Path().M(cx - 14, y + 1).L(cx + 2, y + 22).L(cx + 14, y + 1), stroke=s[2], sw=3))
        out.append(path(Path().M(x + 1, 40).L(x + bw - 1, 44).L(x + bw - 1, 52).L(x + 1, 48).Z(), fill=a[1]))
        out.append(path(Path().M(cx + 12, 46).L(cx + 20, 60).L(cx + 14, 61).Z(), fill=a[2], stroke=INK, sw=2))
    elif em == "robe":
        out.append(line(cx, y + 2, cx, y + bh - 2, GOLD[1], 5, cap="butt"))
        for by in (24, 34, 44):
            out.append(path(circle(cx, by, 2.6), fill=GOLD[0], stroke=INK, sw=1.5))
        collar = Path().M(x + 2, y + 12).Q(cx, y + 24, x + bw - 2, y + 12).L(x + bw - 8, y + 2).Q(cx, y + 10, x + 8, y + 2).Z()
        out.append(path(collar, fill=WHITE, stroke=INK, sw=2.5))
        for dx in (-14, 0, 14):
            out.append(path(ellipse(cx + dx, y + 11 + (0 if dx else 4), 1.6, 2.4), fill=INK))
    # belt line (or sash)
    if em not in ("sash", "robe", "firejacket"):
        out.append(line(x + 1, belt_y, x + bw - 1, belt_y, look.belt or p[2], 4, cap="butt"))
        if look.belt:
            out.append(path(rrect(cx - 5, belt_y - 4, 10, 8, 2), fill=GOLD[1], stroke=INK, sw=2))
    elif em == "robe":
        out.append(line(x + 1, belt_y, x + bw - 1, belt_y, look.belt, 5, cap="butt"))
    out.append(ring_shadow(outer, x + 10, y + 8, 0.84, "#2a160c", 0.22))
    out.append(line(x + 7, y + 16, x + 7, y + 30, WHITE, 4, extra='stroke-opacity="0.45"'))
    out.append(path(outer, stroke=INK, sw=OW))
    return document(w, h, "".join(out))


def rounded_star_small(cx, cy):
    from svgkit import rounded_star
    return rounded_star(cx, cy, 5, 2.4, 5, -90, 0.2)


# ---------------------------------------------------------------- limbs
def arm_upper_svg(look, side):
    w, h = LAYOUT["arm_upper_l"]["size"]
    sl = look.sl()
    body = limb(13, 9, 13, 37, 8, sl)
    if look.emblem == "stripes":
        p = capsule(13, 9, 13, 37, 8)
        body = path(p, fill=sl[1])
        for sy in (14, 24, 34):
            body += line(6, sy, 20, sy, look.accent[1], 5, cap="butt")
        body += ring_shadow(p, 9, 6, 0.8, "#2a160c", 0.2) + path(p, stroke=INK, sw=OW)
    if look.emblem == "firejacket":
        body += line(6, 30, 20, 30, look.accent[1], 5, cap="butt")
        body += path(capsule(13, 9, 13, 37, 8), stroke=INK, sw=OW)
    return document(w, h, body)


def arm_lower_svg(look, side):
    w, h = LAYOUT["arm_lower_l"]["size"]
    skin = look.hand or look.skin
    forearm_tones = look.sl() if look.emblem in ("hoodie", "firejacket", "sash", "robe", "buttons") else look.skin
    out = [limb(14, 10, 14, 31, 7, forearm_tones)]
    if forearm_tones is not look.skin:
        # cuff
        out.append(path(rrect(5.5, 27, 17, 7, 3), fill=forearm_tones[2], stroke=INK, sw=2.5))
    # hand: a mitten with a thumb pointing to the body side (screen centre)
    s = 1 if side == "l" else -1
    hx, hy = 14, 39
    thumb = ellipse(hx + s * 8, hy - 3, 4.5, 6)
    out.append(path(thumb, fill=skin[1], stroke=INK, sw=OD))
    hand = circle(hx, hy, 9.5)
    out.append(path(hand, fill=skin[2]))
    out.append(path(hand.scaled(0.84, hx - 3, hy - 4), fill=skin[1]))
    out.append(path(hand, stroke=INK, sw=OW))
    out.append(line(hx - 4 * s, hy + 3, hx - 1 * s, hy + 6, INK_SOFT, 2))
    return document(w, h, "".join(out))


def leg_upper_svg(look, side):
    w, h = LAYOUT["leg_upper_l"]["size"]
    body = limb(15, 10, 15, 36, 9.5, look.pants)
    return document(w, h, body)


def leg_lower_svg(look, side):
    w, h = LAYOUT["leg_lower_l"]["size"]
    s = -1 if side == "l" else 1           # toes point outward
    kx = 22
    out = [limb(kx, 10, kx, 32, 8.5, look.pants)]
    sh = look.shoe
    if look.boots:
        boot = rrect(kx - 10, 22, 20, 16, 5)
        out.append(path(boot, fill=sh[1], stroke=INK, sw=OW))
        out.append(line(kx - 9, 26, kx + 9, 26, sh[2], 3, cap="butt"))
    # shoe: rounded toe outward, flat sole
    tx = kx + s * 16
    hx = kx - s * 9
    shoe = Path().M(hx, 46).L(tx, 46).Q(tx + s * 5, 46, tx + s * 4, 40).Q(tx + s * 2, 32, kx + s * 2, 33) \
        .Q(hx - s * 1, 33, hx, 38).Z()
    out.append(path(shoe, fill=sh[1]))
    out.append(alpha(Path().M(hx, 46).L(tx, 46).Q(tx + s * 5, 46, tx + s * 4.6, 42).L(hx, 42).Z(), sh[2], 1))
    out.append(line(kx + s * 2, 36, tx - s * 2, 38, sh[0], 3, extra='stroke-opacity="0.9"'))
    out.append(path(shoe, stroke=INK, sw=OW))
    return document(w, h, "".join(out))


# ---------------------------------------------------------------- fuse and spark
FUSE_CORD = ("#e9cf98", "#d1ab66", "#9c7a3e")
FUSE_LINE_COLOUR = "#d1ab66"


def fuse_svg(look):
    w, h = FUSE_CANVAS
    (bx, by), (tx, ty) = FUSE_BASE, FUSE_TIP
    out = [line(bx, by, tx, ty, INK, 10),
           line(bx, by, tx, ty, FUSE_CORD[1], 5),
           line(bx, by, tx, ty, FUSE_CORD[2], 5, cap="butt", extra='stroke-dasharray="3 4"'),
           line(bx - 1.2, by - 1, tx - 1.2, ty - 1, FUSE_CORD[0], 1.6, extra='stroke-opacity="0.9"')]
    # frayed tip
    for a in (-30, 0, 30):
        ang = math.radians(FUSE_DEG + a)
        out.append(line(tx, ty, tx + 5 * math.sin(ang), ty - 5 * math.cos(ang), INK, 2.5))
    return document(w, h, "".join(out))


def spark_svg(size=64, defs_prefix="s"):
    from svgkit import rounded_star, SPARK
    c = size / 2
    d = Defs(defs_prefix)
    glow = d.radial([(0, "#fff3a0", 0.9), (0.45, "#ffb830", 0.55), (1, "#ff8c1a", 0)], c, c, c)
    out = [f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(c)}" fill="{glow}"/>']
    out.append(path(rounded_star(c, c, c * 0.78, c * 0.3, 8, -90, 0.12), fill=SPARK[2]))
    out.append(path(rounded_star(c, c, c * 0.58, c * 0.26, 8, -67.5, 0.12), fill=SPARK[1]))
    out.append(path(circle(c, c, c * 0.2), fill=SPARK[0]))
    return document(size, size, "".join(out), d)


# ---------------------------------------------------------------- thumbnail
def _circle_ellipse_hits(cx, cy, r, ex, ey, rx, ry):
    """The two crossings (left, right) of a circle and an ellipse below its centre."""
    hits = []
    for sgn in (-1, 1):
        lo, hi = 0.0, math.pi / 2
        # walk the ellipse from its top (t=0) sideways until it leaves the circle
        for _ in range(60):
            mid = (lo + hi) / 2
            x, y = ex + sgn * rx * math.sin(mid), ey - ry * math.cos(mid)
            if math.hypot(x - cx, y - cy) < r:
                lo = mid
            else:
                hi = mid
        hits.append((ex + sgn * rx * math.sin(lo), ey - ry * math.cos(lo)))
    return hits


def _chord(cx, cy, r, y):
    d = r * r - (y - cy) ** 2
    if d <= 0:
        return None
    w = math.sqrt(d)
    return cx - w, cx + w


def shortcut_svg(look, key):
    """Gallery portrait: head and shoulders inside a round badge (160 px)."""
    size, bc, br = 160, 80, 72
    d = Defs("t")
    bg = d.radial([(0, "#fff8e6"), (0.7, "#ffe3b8"), (1, "#ffcf8f")], 80, 64, 90)
    body = [f'<circle cx="{bc}" cy="{bc}" r="{br}" fill="{bg}"/>']
    # shoulders: the part of the badge inside an ellipse rising to y = 122
    ex, ey, rx, ry = 80, 186, 66, 64
    (lx, ly), (rx_, ry_) = _circle_ellipse_hits(bc, bc, br - 1, ex, ey, rx, ry)
    sh = Path().M(lx, ly).A(rx, ry, 0, 0, 1, rx_, ry_).A(br - 1, br - 1, 0, 0, 1, lx, ly).Z()
    s, a = look.shirt, look.accent
    body.append(path(sh, fill=s[1]))

    def stripe(y, colour, width):
        c = _chord(bc, bc, br - 3, y)
        e = _chord(ex, ey, rx - 2, y) if abs(y - ey) < ry else None
        if c and e:
            x0, x1 = max(c[0], e[0]), min(c[1], e[1])
            if x1 > x0:
                body.append(line(x0, y, x1, y, colour, width, cap="butt"))

    em = look.emblem
    if em == "stripes":
        for y in (132, 144):
            stripe(y, a[1], 6)
    elif em == "firejacket":
        stripe(140, a[1], 6)
    elif em == "overalls":
        body.append(path(Path().M(64, 132).L(96, 132).L(96, 146).Q(80, 152, 64, 146).Z(),
                         fill=look.pants[1], stroke=INK, sw=3))
        body.append(line(66, 134, 54, 123, look.pants[1], 6))
        body.append(line(94, 134, 106, 123, look.pants[1], 6))
    elif em == "vest":
        body.append(path(Path().M(56, 124).L(73, 146).L(62, 148).Z(), fill=a[1], stroke=INK, sw=3))
        body.append(path(Path().M(104, 124).L(87, 146).L(98, 148).Z(), fill=a[1], stroke=INK, sw=3))
    elif em == "robe":
        body.append(line(80, 128, 80, 150, GOLD[1], 6, cap="butt"))
    elif em == "sash":
        body.append(line(62, 128, 94, 148, a[1], 7, cap="butt"))
    elif em == "hoodie":
        body.append(line(72, 126, 71, 146, a[1], 3))
        body.append(line(88, 126, 89, 146, a[1], 3))
    elif em == "buttons":
        for y in (136, 150):
            body.append(path(circle(84, y, 3), fill=a[1], stroke=INK, sw=2))
    elif em == "star":
        from svgkit import rounded_star
        body.append(path(rounded_star(80, 146, 10, 4.6, 5, -90, 0.25), fill=a[1], stroke=INK, sw=2.5))
    body.append(alpha(Path().M(rx_, ry_).A(br - 1, br - 1, 0, 0, 1, lx, ly).Q(80, 150, rx_, ry_).Z(), "#2a160c", 0.14))
    body.append(path(sh, stroke=INK, sw=OW))
    # neck and collar
    body.append(path(rrect(70, 112, 20, 16, 6), fill=look.skin[2], stroke=INK, sw=OW))
    body.append(path(Path().M(64, 122).Q(80, 134, 96, 122), stroke=INK, sw=3))
    # badge ring
    body.append(f'<circle cx="{bc}" cy="{bc}" r="{br}" fill="none" stroke="{INK}" stroke-width="5"/>')
    # short fuse with its spark, then the head on top
    hs, hx, hy = 1.18, 80, 74
    b = (hx + (HEAD_R - 4) * _fx * hs, hy - (HEAD_R - 4) * _fy * hs)
    t = (hx + (HEAD_R + 22) * _fx * hs, hy - (HEAD_R + 22) * _fy * hs)
    body.append(line(*b, *t, INK, 10))
    body.append(line(*b, *t, FUSE_CORD[1], 5))
    body.append(line(*b, *t, FUSE_CORD[2], 5, cap="butt", extra='stroke-dasharray="3 4"'))
    head = head_svg(look)
    body.append(group(head[head.index(">") + 1: head.rindex("</svg>")],
                      f"translate({hx} {hy}) scale({hs}) translate({-CX} {-CY})"))
    sp = spark_svg(64, "ts")
    d.items += re.findall(r"<defs>(.*?)</defs>", sp, re.S)
    sp_body = re.sub(r"<defs>.*?</defs>", "", sp[sp.index(">") + 1: sp.rindex("</svg>")], flags=re.S)
    body.append(group(sp_body, f"translate({f(t[0])} {f(t[1])}) scale(0.62) translate(-32 -32)"))
    return document(size, size, "".join(body), d)


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


# ---------------------------------------------------------------- output
PART_DRAW = {
    "head": lambda L: head_svg(L),
    "link": lambda L: link_svg(L),
    "arm_upper_l": lambda L: arm_upper_svg(L, "l"),
    "arm_upper_r": lambda L: arm_upper_svg(L, "r"),
    "arm_lower_l": lambda L: arm_lower_svg(L, "l"),
    "arm_lower_r": lambda L: arm_lower_svg(L, "r"),
    "leg_upper_l": lambda L: leg_upper_svg(L, "l"),
    "leg_upper_r": lambda L: leg_upper_svg(L, "r"),
    "leg_lower_l": lambda L: leg_lower_svg(L, "l"),
    "leg_lower_r": lambda L: leg_lower_svg(L, "r"),
}


def pivot_fraction(size, pivot):
    w, h = size
    px, py = pivot
    return [round(px / w, 4), round((h - py) / h, 4)]


def build():
    for key, look in LOOKS.items():
        base = f"Man/man{key}/"
        for part, draw in PART_DRAW.items():
            lay = LAYOUT[part]
            write(base + part, draw(look), {"pivot": pivot_fraction(lay["size"], lay["pivot"]), "pixelsPerUnit": 100})
        write(base + "fuse", fuse_svg(look), {"pivot": pivot_fraction(FUSE_CANVAS, FUSE_BASE), "pixelsPerUnit": 100})
        write(base + "lead", spark_svg(), {"pivot": [0.5, 0.5], "pixelsPerUnit": 100})
        write(base + "shortcut", shortcut_svg(look, key), {"pivot": [0.5, 0.5], "pixelsPerUnit": 100})



# ---------------------------------------------------------------- HERO.md
COLLIDERS = {
    "head": "circle r 31 px (0.31)",
    "link": "box 46 x 58 px (0.46 x 0.58), or a capsule",
    "arm_upper_l": "box 16 x 44 px (0.16 x 0.44)", "arm_upper_r": "box 16 x 44 px (0.16 x 0.44)",
    "arm_lower_l": "box 14 x 40 px (0.14 x 0.40), centre (0, -2 px)",
    "arm_lower_r": "box 14 x 40 px (0.14 x 0.40), centre (0, -2 px)",
    "leg_upper_l": "box 19 x 44 px (0.19 x 0.44)", "leg_upper_r": "box 19 x 44 px (0.19 x 0.44)",
    "leg_lower_l": "box 17 x 36 px (0.17 x 0.36) centre (0, 4 px); shoe box 30 x 12 px at (-5, -13 px)",
    "leg_lower_r": "box 17 x 36 px (0.17 x 0.36) centre (0, 4 px); shoe box 30 x 12 px at (5, -13 px)",
}
HINGES = [  # child, its anchor, parent, parent's anchor
    ("head", "neck", "link", "neck"),
    ("arm_upper_l", "shoulder", "link", "shoulder_l"), ("arm_upper_r", "shoulder", "link", "shoulder_r"),
    ("arm_lower_l", "elbow", "arm_upper_l", "elbow"), ("arm_lower_r", "elbow", "arm_upper_r", "elbow"),
    ("leg_upper_l", "hip", "link", "hip_l"), ("leg_upper_r", "hip", "link", "hip_r"),
    ("leg_lower_l", "knee", "leg_upper_l", "knee"), ("leg_lower_r", "knee", "leg_upper_r", "knee"),
]
SORTING = ["leg_upper_l", "leg_upper_r", "leg_lower_l", "leg_lower_r", "link", "arm_upper_l",
           "arm_upper_r", "arm_lower_l", "arm_lower_r", "fuse", "head", "lead"]


def u(v):
    return f"{v / 100:.3f}".rstrip("0").rstrip(".") if v else "0"


def pt(p):
    return f"({f(p[0])}, {f(p[1])}) px = ({u(p[0])}, {u(p[1])})"


def hero_doc():
    total_top = LAYOUT["head"]["centre"][1] + HEAD_R
    sh = LAYOUT["leg_lower_l"]
    total_bot = sh["centre"][1] - (sh["size"][1] - sh["pivot"][1]) + 8
    lines = [
        "# The hero figure (skins Man/man0 .. Man/man8)",
        "",
        "Generated by `tools/art/hero.py` from its LAYOUT table; edit the table, not this file.",
        "",
        "Units: sprite pixels at 100 px per world unit; world numbers in brackets are units.",
        "Local frames have y up and their origin at the part's pivot (its rigid body's origin).",
        "`_l` / `_r` are the screen-left / screen-right limbs of the rest pose (hero facing the",
        "player). Every part's pivot is stored in `<part>.sprite.json`, so a part drawn at its",
        "object's position needs no offset.",
        "",
        f"Height at rest: head top {u(total_top)} to soles {u(total_bot)} = "
        f"{u(total_top - total_bot)} units (fuse tip {u(LAYOUT['head']['centre'][1] + LEAD_START[1])} above the torso centre).",
        "",
        "## Sprites (one set per skin folder, same names and geometry in every folder)",
        "",
        "The level hero's `ManReDeal` gives every sprite under the hero a `ManSkin` keyed by the",
        "sprite's name, so the fuse and its spark are skinned too: each folder holds all 13 files.",
        "",
        "| key | canvas px | pivot (fraction, from lower left) | rest position of pivot (torso frame) | collider |",
        "|---|---|---|---|---|",
    ]
    for part, lay in LAYOUT.items():
        pv = pivot_fraction(lay["size"], lay["pivot"])
        lines.append(f"| `{part}` | {lay['size'][0]} x {lay['size'][1]} | {pv[0]}, {pv[1]} | {pt(lay['centre'])} | {COLLIDERS[part]} |")
    fpv = pivot_fraction(FUSE_CANVAS, FUSE_BASE)
    lines += [
        f"| `fuse` | {FUSE_CANVAS[0]} x {FUSE_CANVAS[1]} | {fpv[0]}, {fpv[1]} (its base) | child of head at {pt(FUSE_AT)} | none |",
        f"| `lead` | {LEAD_CANVAS[0]} x {LEAD_CANVAS[1]} | 0.5, 0.5 | child of head, starts at {pt(LEAD_START)} | none |",
        "| `shortcut` | 160 x 160 | 0.5, 0.5 | gallery / reward thumbnail, not part of the figure | none |",
        "",
        "## Joints",
        "",
        "Each hinge joins the child's anchor to the parent's anchor (both in their own local frames);",
        "in the rest pose the two anchors meet at the same world point.",
        "",
        "| child | child anchor | parent | parent anchor | world point at rest (torso frame) |",
        "|---|---|---|---|---|",
    ]
    for child, ca, parent, pa in HINGES:
        c = LAYOUT[child]["joints"][ca]
        p = LAYOUT[parent]["joints"][pa]
        pc = LAYOUT[parent]["centre"]
        wpt = (pc[0] + p[0], pc[1] + p[1])
        cc = LAYOUT[child]["centre"]
        assert abs(cc[0] + c[0] - wpt[0]) < 1e-6 and abs(cc[1] + c[1] - wpt[1]) < 1e-6, child
        lines.append(f"| `{child}` | {ca} {pt(c)} | `{parent}` | {pa} {pt(p)} | {pt(wpt)} |")
    lines += [
        "",
        "Suggested limits for a floppy but not broken ragdoll: neck -40..40 degrees, shoulders",
        "-170..170, elbows -150..0 (l) / 0..150 (r), hips -90..90, knees 0..140 (l) / -140..0 (r).",
        "",
        "## Fuse, spark and explosion",
        "",
        f"- The fuse leaves the head {FUSE_DEG} degrees right of straight up. `fuse` is a child of `head`,",
        f"  placed at {pt(FUSE_AT)}, unrotated; its pivot is the base of the cord ({FUSE_SINK} px",
        "  inside the head outline, so the head sprite hides the join).",
        f"- `lead` (the spark) is a child of `head`; its start position (the fuse tip) is {pt(LEAD_START)}.",
        f"- `leadEnd` is an empty marker, child of `head`, at {pt(LEAD_END)}: just outside the head",
        "  outline, where the spark ends its straight run down the cord.",
        f"- `explodeAnchor`: an empty marker on the torso (`link`) at {pt(EXPLODE_ANCHOR)}.",
        f"- Fuse cord colour for a line renderer: {FUSE_CORD[1]} (shadow {FUSE_CORD[2]}, outline {INK}), "
        "width 0.05 units plus an outline line 0.1 wide.",
        "",
        "## Draw order",
        "",
        "Sorting-order offsets inside one hero (added to `ManReDeal.baseOrder`), back to front:",
        "",
        "| offset | sprite |",
        "|---|---|",
    ]
    for i, s in enumerate(SORTING):
        lines.append(f"| {i} | `{s}` |")
    lines += [
        "",
        "## Characters",
        "",
        "| id | name | look |",
        "|---|---|---|",
    ]
    desc = {"0": "red star tee, jeans, spiky brown hair", "1": "green hoodie, cap", "2": "yellow raincoat, sou'wester, boots",
            "3": "denim overalls, red beanie", "4": "sailor stripes, bandana, eye patch", "5": "fire jacket, red helmet, gloves (promoted)",
            "6": "vest and neckerchief, cowboy hat", "7": "indigo suit, red headband and sash, gloves", "8": "purple robe, gold crown"}
    for k in LOOKS:
        lines.append(f"| {k} | {NAMES[k]} | {desc[k]} |")
    lines += ["", "Folders man9 .. man39 are not drawn: no catalog entry uses them.", ""]
    import os
    from svgkit import ROOT
    with open(os.path.join(ROOT, "tools", "art", "HERO.md"), "w") as fh:
        fh.write("\n".join(lines))


_build_parts = build


def build():  # noqa: F811
    _build_parts()
    hero_doc()


if __name__ == "__main__":
    build()
