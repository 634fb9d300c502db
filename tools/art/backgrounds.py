"""Backgrounds (assets/Backgrounds/), 720 x 1280 at the reference screen.

They are drawn soft on purpose: no ink outlines, low contrast, colours a step lighter and
greyer than the foreground palette, so outlined level pieces and the hero always read on top.
pixelsPerUnit 80 makes one picture exactly fill the level camera (9 x 16 world units).
"""
import math
import random

from svgkit import Defs, Path, alpha, circle, document, ellipse, path, write

W, H = 720, 1280
B = "Backgrounds/"


def hill(y_base, amp, period, phase, bottom=H, wobble=0.0, seed=0):
    """A rolling horizon across the picture, closed down to `bottom`."""
    rng = random.Random(seed)
    pts = []
    n = 24
    for i in range(n + 1):
        x = -20 + (W + 40) * i / n
        y = y_base - amp * math.sin((x / period + phase) * 2 * math.pi) - wobble * rng.uniform(-1, 1)
        pts.append((x, y))
    p = Path().M(pts[0][0], pts[0][1])
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        p.Q(x0 + (x1 - x0) * 0.5, y0, (x0 + x1) / 2, (y0 + y1) / 2)
    p.L(W + 20, pts[-1][1]).L(W + 20, bottom).L(-20, bottom).Z()
    return p


def soft_cloud(cx, cy, s, colour, op):
    lobes = [(-60, 10, 34), (-25, -12, 42), (20, -20, 48), (62, -2, 38), (86, 16, 26), (0, 18, 40), (-82, 22, 22)]
    return "".join(alpha(circle(cx + x * s, cy + y * s, r * s), colour, op) for x, y, r in lobes)


def cloud_flat(cx, cy, s, colour, op=1.0):
    """One-piece cloud silhouette (no overlapping translucent lobes)."""
    p = (Path().M(cx - 100 * s, cy + 24 * s).Q(cx - 118 * s, cy + 2 * s, cx - 84 * s, cy - 6 * s)
         .Q(cx - 80 * s, cy - 40 * s, cx - 40 * s, cy - 34 * s).Q(cx - 20 * s, cy - 64 * s, cx + 16 * s, cy - 48 * s)
         .Q(cx + 46 * s, cy - 56 * s, cx + 56 * s, cy - 22 * s).Q(cx + 96 * s, cy - 26 * s, cx + 100 * s, cy + 4 * s)
         .Q(cx + 122 * s, cy + 10 * s, cx + 108 * s, cy + 24 * s).Z())
    return alpha(p, colour, op)


def tree(x, y, s, trunk, crown, crown_dark):
    out = [path(Path().M(x - 5 * s, y).L(x - 3 * s, y - 40 * s).L(x + 3 * s, y - 40 * s).L(x + 5 * s, y).Z(), fill=trunk)]
    out.append(path(circle(x, y - 58 * s, 26 * s), fill=crown_dark))
    out.append(path(circle(x - 4 * s, y - 62 * s, 21 * s), fill=crown))
    return "".join(out)


def pine(x, y, s, colour, dark):
    p = Path().M(x, y - 90 * s).L(x + 26 * s, y - 30 * s).L(x + 10 * s, y - 30 * s).L(x + 32 * s, y).L(x - 32 * s, y) \
        .L(x - 10 * s, y - 30 * s).L(x - 26 * s, y - 30 * s).Z()
    return path(p, fill=dark) + path(p.scaled(0.8, x - 8 * s, y - 80 * s), fill=colour)


def sun(d, cx, cy, r, core, glow):
    g = d.radial([(0, glow, 0.85), (0.35, glow, 0.35), (1, glow, 0)], cx, cy, r * 4)
    return f'<circle cx="{cx}" cy="{cy}" r="{r * 4}" fill="{g}"/>' + path(circle(cx, cy, r), fill=core)


def sky(d, top, mid, bottom):
    g = d.linear([(0, top), (0.55, mid), (1, bottom)])
    return f'<rect width="{W}" height="{H}" fill="{g}"/>'


def meadow():
    d = Defs("m")
    out = [sky(d, "#ffd9a8", "#ffeccc", "#fff6e4"), sun(d, 560, 230, 58, "#fff3c4", "#ffe08a")]
    out.append(cloud_flat(170, 250, 1.0, "#ffffff", 0.75))
    out.append(cloud_flat(520, 430, 0.7, "#ffffff", 0.6))
    out.append(cloud_flat(120, 560, 0.55, "#ffffff", 0.5))
    out.append(path(hill(900, 40, 620, 0.1, seed=1), fill="#d9e6bd"))
    out.append(path(hill(980, 46, 520, 0.55, seed=2), fill="#c6df9f"))
    for x, s in ((90, 0.9), (150, 0.7), (610, 1.0), (660, 0.75)):
        out.append(tree(x, 1000 - 30 * s, s, "#b99478", "#b4d98a", "#9dc877"))
    out.append(path(hill(1090, 36, 700, 0.3, seed=3), fill="#b2d488"))
    out.append(path(hill(1180, 28, 460, 0.8, seed=4), fill="#a3cb78"))
    # meadow flowers far off
    rng = random.Random(5)
    for _ in range(26):
        x, y = rng.uniform(10, 710), rng.uniform(1200, 1270)
        out.append(path(circle(x, y, rng.uniform(2.5, 4)), fill=rng.choice(["#fff6e4", "#ffd36e", "#ffb3a8"])))
    write(B + "bg_meadow", document(W, H, "".join(out), d), {"pivot": [0.5, 0.5], "pixelsPerUnit": 80})


def sunset():
    d = Defs("s")
    out = [sky(d, "#ff9f7f", "#ffc38f", "#ffe3b5"), sun(d, 220, 760, 90, "#fff0c0", "#ffd27a")]
    out.append(cloud_flat(520, 220, 1.1, "#ffd0b3", 0.8))
    out.append(cloud_flat(170, 420, 0.8, "#ffd9bc", 0.7))
    out.append(cloud_flat(600, 560, 0.6, "#ffe2c6", 0.6))
    out.append(path(hill(860, 60, 760, 0.2, seed=6), fill="#f2b39c"))
    out.append(path(hill(950, 50, 540, 0.65, seed=7), fill="#e4a08f"))
    for x, s in ((520, 0.9), (570, 1.1), (630, 0.8)):
        out.append(pine(x, 980 - 20 * s, s, "#d38f86", "#c47f7a"))
    out.append(path(hill(1060, 40, 640, 0.1, seed=8), fill="#d69185"))
    out.append(path(hill(1170, 30, 480, 0.5, seed=9), fill="#c98279"))
    write(B + "bg_sunset", document(W, H, "".join(out), d), {"pivot": [0.5, 0.5], "pixelsPerUnit": 80})


def lake():
    d = Defs("l")
    out = [sky(d, "#bfe3f0", "#e2f1ec", "#fff2dc"), sun(d, 600, 180, 46, "#fffbe8", "#fff0b0")]
    out.append(cloud_flat(200, 300, 1.0, "#ffffff", 0.8))
    out.append(cloud_flat(560, 480, 0.8, "#ffffff", 0.7))
    # far mountains with snowy tips
    mt = Path().M(-20, 1000).L(-20, 860).L(120, 700).L(190, 760).L(300, 620).L(420, 780).L(520, 690).L(740, 880).L(740, 1000).Z()
    out.append(path(mt, fill="#c9dbe0"))
    for x, y in ((300, 620), (120, 700), (520, 690)):
        out.append(path(Path().M(x, y).L(x + 34, y + 44).L(x + 14, y + 36).L(x, y + 48).L(x - 14, y + 36).L(x - 34, y + 44).Z(), fill="#f4fafa"))
    out.append(path(hill(930, 34, 700, 0.4, seed=10), fill="#bcdcc0"))
    for x, s in ((60, 0.8), (110, 1.0), (160, 0.7), (640, 0.9)):
        out.append(pine(x, 950 - 10 * s, s, "#a9cfb0", "#98c2a1"))
    out.append(path(hill(1050, 30, 600, 0.9, seed=11), fill="#aad1a8"))
    out.append(path(hill(1160, 26, 500, 0.2, seed=12), fill="#9cc79a"))
    write(B + "bg_lake", document(W, H, "".join(out), d), {"pivot": [0.5, 0.5], "pixelsPerUnit": 80})


def home():
    d = Defs("h")
    out = [sky(d, "#ffb870", "#ffd89c", "#fff0d2")]
    # sunburst rays behind the title area
    cx, cy = 360, 360
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        R = 1100
        p = Path().M(cx, cy).L(cx + R * math.cos(a0), cy + R * math.sin(a0)).L(cx + R * math.cos(a1), cy + R * math.sin(a1)).Z()
        out.append(alpha(p, "#fff6e0", 0.22))
    out.append(sun(d, cx, cy, 70, "#fff8e4", "#fff1c8"))
    out.append(cloud_flat(120, 640, 0.9, "#ffffff", 0.85))
    out.append(cloud_flat(610, 560, 0.7, "#ffffff", 0.8))
    out.append(path(hill(930, 50, 700, 0.15, seed=13), fill="#c8e29a"))
    out.append(path(hill(1010, 56, 560, 0.6, seed=14), fill="#a9d576"))
    for x, s in ((70, 1.1), (650, 1.2), (600, 0.8)):
        out.append(tree(x, 1040 - 30 * s, s, "#a87c5a", "#92c95d", "#7bb64a"))
    out.append(path(hill(1120, 40, 640, 0.35, seed=15), fill="#8fca5a"))
    # a pond in the foreground: where every hero wants to land
    out.append(path(ellipse(360, 1215, 250, 48), fill="#6cc8e8"))
    out.append(path(ellipse(360, 1206, 226, 34), fill="#8fd8f0"))
    out.append(path(Path().M(200, 1204).Q(240, 1194, 280, 1204), stroke="#eafcff", sw=6))
    out.append(path(Path().M(420, 1220).Q(450, 1212, 480, 1220), stroke="#eafcff", sw=5))
    rng = random.Random(16)
    for _ in range(30):
        x, y = rng.uniform(10, 710), rng.uniform(1150, 1275)
        if abs(x - 360) < 260 and y > 1165:
            continue
        out.append(path(circle(x, y, rng.uniform(3, 5)), fill=rng.choice(["#fff6e4", "#ffd36e", "#ff9f8a"])))
    write(B + "home_bg", document(W, H, "".join(out), d), {"pivot": [0.5, 0.5], "pixelsPerUnit": 80})


def build():
    meadow(); sunset(); lake(); home()
