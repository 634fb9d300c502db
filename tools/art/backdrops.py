"""Section backdrops (assets/Backgrounds/<section>/): a sky, two looping horizon strips and a
drifting cloud, put together by Prefabs/Scenery/Backdrop_<section>.json.

Soft like the other backgrounds (no outlines, light greyed colours). The strips are 720 px
wide, one screen at pixelsPerUnit 80, and tile seamlessly: every wave has a whole number of
periods across the strip, and a feature near one edge is drawn again beyond the other.
"""
import math

from backgrounds import H, W, cloud_flat, pine, sky, sun, tree
from svgkit import Defs, Path, document, path, write

STRIP_H = 800
PPU = 80


def wave_strip(base, bumps, bottom=STRIP_H):
    """A horizon of summed sine waves, each (amplitude px, whole periods per strip, phase)."""
    n = 72
    pts = []
    for i in range(n + 1):
        x = W * i / n
        y = base - sum(a * math.sin(2 * math.pi * (k * x / W + ph)) for a, k, ph in bumps)
        pts.append((x, y))
    p = Path().M(0, bottom).L(*pts[0])
    for x, y in pts[1:]:
        p.L(x, y)
    return p.L(W, bottom).Z()


def wave_y(base, bumps, x):
    return base - sum(a * math.sin(2 * math.pi * (k * x / W + ph)) for a, k, ph in bumps)


def wrapped(draw, x, margin=80):
    """Draws a feature at x, and again one strip away when it reaches over an edge."""
    out = draw(x)
    if x < margin:
        out += draw(x + W)
    if x > W - margin:
        out += draw(x - W)
    return out


def mesas(base, colour, cap):
    """Flat-topped canyon rocks on a level floor, for the catapult section's far strip."""
    out = [path(Path().M(0, STRIP_H).L(0, base).L(W, base).L(W, STRIP_H).Z(), fill=colour)]
    for x, w, h in ((90, 150, 150), (330, 110, 100), (540, 190, 180), (700, 90, 120)):
        def rock(cx, w=w, h=h):
            top = base - h
            p = (Path().M(cx - w / 2 - 24, base).L(cx - w / 2, top + 18).Q(cx - w / 2, top, cx - w / 2 + 18, top)
                 .L(cx + w / 2 - 18, top).Q(cx + w / 2, top, cx + w / 2, top + 18).L(cx + w / 2 + 24, base).Z())
            band = Path().M(cx - w / 2 - 8, top + h * 0.45).L(cx + w / 2 + 8, top + h * 0.45).L(cx + w / 2 + 12, top + h * 0.55) \
                .L(cx - w / 2 - 12, top + h * 0.55).Z()
            return path(p, fill=colour) + path(band, fill=cap)
        out.append(wrapped(rock, x, margin=140))
    return "".join(out)


def cactus(x, y, s, colour):
    body = Path().M(x - 9 * s, y).L(x - 9 * s, y - 70 * s).Q(x, y - 84 * s, x + 9 * s, y - 70 * s).L(x + 9 * s, y).Z()
    arm_l = Path().M(x - 9 * s, y - 34 * s).L(x - 26 * s, y - 34 * s).L(x - 26 * s, y - 54 * s).Q(x - 20 * s, y - 62 * s, x - 16 * s, y - 54 * s) \
        .L(x - 16 * s, y - 44 * s).L(x - 9 * s, y - 44 * s).Z()
    arm_r = arm_l.mirrored(x).moved(0, -10 * s)
    return "".join(path(p, fill=colour) for p in (body, arm_l, arm_r))


def windmill(x, y, s, colour, blade):
    mast = Path().M(x - 5 * s, y).L(x - 2.5 * s, y - 120 * s).L(x + 2.5 * s, y - 120 * s).L(x + 5 * s, y).Z()
    out = [path(mast, fill=colour)]
    hub = (x, y - 120 * s)
    for i in range(3):
        a = math.radians(i * 120 - 90 + 15)
        tip = (hub[0] + 62 * s * math.cos(a), hub[1] + 62 * s * math.sin(a))
        side = (math.cos(a + math.pi / 2) * 5 * s, math.sin(a + math.pi / 2) * 5 * s)
        out.append(path(Path().M(*hub).L(hub[0] + side[0] + (tip[0] - hub[0]) * 0.3, hub[1] + side[1] + (tip[1] - hub[1]) * 0.3)
                        .L(*tip).Z(), fill=blade))
    out.append(path(Path().M(hub[0] + 5 * s, hub[1]).A(5 * s, 5 * s, 0, 1, 0, hub[0] - 5 * s, hub[1]).A(5 * s, 5 * s, 0, 1, 0, hub[0] + 5 * s, hub[1]).Z(),
                    fill=blade))
    return "".join(out)


def strip(section, name, body):
    write(f"Backgrounds/{section}/{name}", document(W, STRIP_H, body), {"pivot": [0.5, 0], "pixelsPerUnit": PPU})


def sky_picture(section, top, mid, bottom, sun_at, sun_core, sun_glow):
    d = Defs(section[:2])
    body = sky(d, top, mid, bottom) + sun(d, *sun_at, 56, sun_core, sun_glow)
    write(f"Backgrounds/{section}/sky", document(W, H, body, d), {"pivot": [0.5, 0.5], "pixelsPerUnit": PPU})


def cloud(section, colour, op):
    body = cloud_flat(130, 70, 1.0, colour, op)
    write(f"Backgrounds/{section}/cloud", document(260, 110, body), {"pivot": [0.5, 0.5], "pixelsPerUnit": PPU})


def catapult():
    sky_picture("catapult", "#ffc49a", "#ffdcb8", "#fff0da", (170, 260), "#fff3cf", "#ffd896")
    strip("catapult", "far", mesas(300, "#efc3a2", "#e6b394"))
    dunes = [(22, 2, 0.1), (12, 3, 0.6)]
    near = [path(wave_strip(300, dunes), fill="#e3ad84")]
    for x, s in ((60, 0.9), (250, 1.1), (470, 0.8), (690, 1.0)):
        near.append(wrapped(lambda cx, s=s: cactus(cx, wave_y(300, dunes, cx) + 6, s, "#b7c78f"), x))
    strip("catapult", "near", "".join(near))
    cloud("catapult", "#fff3e6", 0.85)


def seesaw():
    sky_picture("seesaw", "#bfe4f2", "#dff0ee", "#f6f6e2", (560, 220), "#fffbe6", "#fff0b4")
    peaks = [(60, 2, 0.15), (34, 5, 0.4), (14, 9, 0.7)]
    strip("seesaw", "far", path(wave_strip(230, peaks), fill="#c3d8dc"))
    hills = [(26, 2, 0.7), (14, 3, 0.2)]
    near = [path(wave_strip(300, hills), fill="#b8d896")]
    for x, s, kind in ((40, 1.0, "tree"), (120, 0.8, "pine"), (400, 1.1, "tree"), (600, 0.9, "pine"), (680, 1.0, "tree")):
        def draw(cx, s=s, kind=kind):
            y = wave_y(300, hills, cx) + 8
            if kind == "tree":
                return tree(cx, y, s, "#b39a7e", "#a6d08a", "#94c27b")
            return pine(cx, y, s, "#9fc99a", "#8fbb8c")
        near.append(wrapped(draw, x))
    strip("seesaw", "near", "".join(near))
    cloud("seesaw", "#ffffff", 0.85)


def fan():
    sky_picture("fan", "#a9d8f5", "#d2ecf8", "#eef8f6", (600, 300), "#fffdf0", "#fff4c0")
    swell = [(18, 2, 0.3), (10, 4, 0.8)]
    far = [path(wave_strip(300, swell), fill="#c6dce6")]
    for x in (150, 420, 650):
        far.append(wrapped(lambda cx: windmill(cx, wave_y(300, swell, cx) + 4, 0.8, "#dbe8ee", "#e8f1f4"), x))
    strip("fan", "far", "".join(far))
    meadow = [(24, 1, 0.25), (10, 3, 0.5)]
    near = [path(wave_strip(320, meadow), fill="#bfdfa6")]
    for x in (90, 560):
        near.append(wrapped(lambda cx: windmill(cx, wave_y(320, meadow, cx) + 6, 1.2, "#eef3f2", "#ffffff"), x))
    strip("fan", "near", "".join(near))
    cloud("fan", "#ffffff", 0.9)


def fall():
    # The fall levels keep their full pictures (Backgrounds/bg_*) as the sky; only clouds drift.
    cloud("fall", "#ffffff", 0.8)


def shower():
    sky_picture("shower", "#b9d6ec", "#d9e9f1", "#f1f5ec", (150, 240), "#fffbea", "#fff2c2")
    roofs = [(16, 3, 0.2), (8, 7, 0.5)]
    far = [path(wave_strip(330, roofs), fill="#c9d8df")]
    for x, h in ((80, 120), (260, 90), (470, 140), (640, 100)):
        def house(cx, h=h):
            y = wave_y(330, roofs, cx) + 10
            body = Path().M(cx - 34, y).L(cx - 34, y - h).L(cx, y - h - 34).L(cx + 34, y - h).L(cx + 34, y).Z()
            return path(body, fill="#d3e0e6")
        far.append(wrapped(house, x))
    strip("shower", "far", "".join(far))
    garden = [(20, 2, 0.55), (12, 5, 0.1)]
    near = [path(wave_strip(310, garden), fill="#b6d9a4")]
    for x, s in ((50, 0.9), (330, 1.1), (560, 0.8)):
        near.append(wrapped(lambda cx, s=s: tree(cx, wave_y(310, garden, cx) + 8, s, "#b49c82", "#a7d396", "#93c383"), x))
    strip("shower", "near", "".join(near))
    cloud("shower", "#f4f8fb", 0.9)


def slider():
    sky_picture("sliderA", "#d7c4ef", "#efdcec", "#fbefe2", (560, 280), "#fff6e8", "#ffe2c0")
    ridges = [(40, 2, 0.35), (22, 4, 0.7), (10, 9, 0.1)]
    strip("sliderA", "far", path(wave_strip(260, ridges), fill="#d8c6e0"))
    rolling = [(22, 2, 0.05), (12, 3, 0.6)]
    near = [path(wave_strip(320, rolling), fill="#c9d9a8")]
    for x, s in ((110, 1.0), (420, 0.8), (600, 1.1)):
        near.append(wrapped(lambda cx, s=s: pine(cx, wave_y(320, rolling, cx) + 8, s, "#b2cc9c", "#a2bf8f"), x))
    strip("sliderA", "near", "".join(near))
    cloud("sliderA", "#fff8fb", 0.85)


def build():
    fall(); catapult(); seesaw(); fan(); shower(); slider()
