"""Level pieces (assets/Sprites/Level/), 100 px per world unit."""
import math
import random

from svgkit import (INK, INK_SOFT, WHITE, OUTLINE_WORLD as OW, OUTLINE_DETAIL as OD, Path, Defs,
                    alpha, circle, document, ellipse, highlight_arc, line, path,
                    poly_line, polygon, ring_shadow, rounded_star, rrect, star_points,
                    write, f, WOOD, WOOD_GRAIN, STONE, DIRT, GRASS, WATER, FOAM, METAL, RED,
                    ORANGE, GOLD, GREEN, BLUE, PURPLE, PINK, TEAL, GREY, SPARK)

L = "Sprites/Level/"
SHADOW = "#2a160c"


def settings(pivot=(0.5, 0.5), border=None):
    s = {"pivot": list(pivot), "pixelsPerUnit": 100}
    if border:
        s["border"] = list(border)
    return s


# ---------------------------------------------------------------- wood
def plank():
    w, h = 200, 40
    x, y, bw, bh = 2, 2, 196, 36
    p = rrect(x, y, bw, bh, 9)
    out = [path(p, fill=WOOD[1]),
           alpha(Path().M(x, y + bh - 10).L(x + bw, y + bh - 10).L(x + bw, y + bh - 9).Q(x + bw, y + bh, x + bw - 9, y + bh)
                 .L(x + 9, y + bh).Q(x, y + bh, x, y + bh - 9).Z(), WOOD[2], 1),
           line(x + 10, y + 7, x + bw - 10, y + 7, WOOD[0], 4)]
    # grain runs the length of the board, so the middle stretches cleanly
    out.append(line(x + 26, y + 15, x + bw - 26, y + 15, WOOD_GRAIN, 2, extra='stroke-opacity="0.55"'))
    out.append(line(x + 26, y + 22, x + bw - 26, y + 22, WOOD_GRAIN, 2, extra='stroke-opacity="0.35"'))
    for nx in (14, w - 14):
        out.append(path(circle(nx, h / 2, 4), fill=METAL[1], stroke=INK, sw=2.5))
        out.append(path(circle(nx - 1, h / 2 - 1, 1.4), fill=WHITE))
    out.append(path(p, stroke=INK, sw=OW))
    write(L + "plank", document(w, h, "".join(out)), settings(border=(24, 14, 24, 14)))


def box():
    s = 100
    out = []
    outer = rrect(3, 3, 94, 94, 10)
    out.append(path(outer, fill=WOOD[2]))
    out.append(path(rrect(5, 5, 88, 88, 8), fill=WOOD[1]))
    # inner boards
    inner = rrect(17, 17, 66, 66, 4)
    out.append(path(inner, fill=WOOD[0]))
    for yy in (39, 61):
        out.append(line(18, yy, 82, yy, WOOD[2], 3, cap="butt"))
    out.append(path(inner, stroke=INK_SOFT, sw=3))
    # diagonal brace
    brace = polygon([(17, 73), (73, 17), (83, 27), (27, 83)])
    out.append(path(brace, fill=WOOD[1], stroke=INK, sw=OD))
    out.append(line(22, 74, 74, 22, WOOD[0], 3))
    # frame shading and bolts
    out.append(alpha(outer + rrect(3, 3, 88, 88, 10), SHADOW, 0.18, "evenodd"))
    for cx, cy in ((10, 10), (90, 10), (10, 90), (90, 90)):
        out.append(path(circle(cx, cy, 3.4), fill=METAL[1], stroke=INK, sw=2))
    out.append(path(outer, stroke=INK, sw=OW))
    write(L + "box", document(s, s, "".join(out)))


def ball():
    s = 100
    c, r = 50, 46
    out = [path(circle(c, c, r), fill=RED[2]), path(circle(c - 5, c - 5, r - 6), fill=RED[1])]
    # a yellow band curving around the ball
    band = Path().M(c - r + 3, c + 6).Q(c, c - 20, c + r - 2, c - 10).L(c + r - 1, c + 4).Q(c, c - 6, c - r + 6, c + 20).Z()
    out.append(path(band, fill=GOLD[1]))
    out.append(alpha(Path().M(c + 10, c + r - 1).A(r, r, 0, 0, 0, c + r - 1, c + 8).Q(c + r - 12, c + r - 14, c + 10, c + r - 1).Z(), SHADOW, 0.2))
    out.append(path(ellipse(c - 18, c - 22, 11, 7), fill=WHITE, extra='fill-opacity="0.75" transform="rotate(-35 32 28)"'))
    out.append(path(circle(c - 4, c - 30, 3), fill=WHITE, extra='fill-opacity="0.7"'))
    out.append(path(circle(c, c, r), stroke=INK, sw=OW))
    write(L + "ball", document(s, s, "".join(out)))


def rock():
    s = 60
    p = Path().M(8, 34).Q(6, 14, 24, 8).Q(42, 3, 52, 18).Q(58, 34, 48, 48).Q(34, 58, 18, 52).Q(8, 46, 8, 34).Z()
    out = [path(p, fill=STONE[2]), path(p.scaled(0.84, 20, 14), fill=STONE[1]),
           line(18, 18, 28, 13, STONE[0], 4), path(Path().M(34, 30).Q(40, 34, 38, 42), stroke=INK_SOFT, sw=2.5),
           path(p, stroke=INK, sw=OW)]
    write(L + "rock", document(s, s, "".join(out)))


def ball_stone():
    s = 100
    c, r = 50, 46
    out = [path(circle(c, c, r), fill=STONE[2]), path(circle(c - 5, c - 6, r - 6), fill=STONE[1])]
    for cx, cy, rr in ((64, 60, 7), (36, 66, 5), (58, 32, 4)):
        out.append(path(circle(cx, cy, rr), fill=STONE[2]))
        out.append(path(Path().M(cx - rr, cy).A(rr, rr, 0, 0, 1, cx + rr, cy), stroke=INK_SOFT, sw=2))
    out.append(highlight_arc(c, c, r - 9, 200, 250, STONE[0], 6, 0.9))
    out.append(path(circle(c, c, r), stroke=INK, sw=OW))
    write(L + "ball_stone", document(s, s, "".join(out)))


# ---------------------------------------------------------------- ropes and pins
ROPE = ("#f0d09a", "#d4a660", "#a97a3a")


def rope():
    w, h = 16, 40   # tiles vertically: the strand pattern repeats every 20 px
    out = [f'<rect x="2" y="0" width="12" height="{h}" fill="{ROPE[1]}"/>']
    for k in range(-1, 3):
        y0 = k * 20
        out.append(path(Path().M(2, y0 + 2).Q(8, y0 + 8, 14, y0 + 18).L(14, y0 + 24).Q(8, y0 + 14, 2, y0 + 8).Z(), fill=ROPE[2]))
        out.append(line(3, y0 + 10, 8, y0 + 15, ROPE[0], 2))
    out.append(line(1, 0, 1, h, INK, 2.5, cap="butt"))
    out.append(line(15, 0, 15, h, INK, 2.5, cap="butt"))
    write(L + "rope", document(w, h, "".join(out)), settings(pivot=(0.5, 1.0)))


def rope_anchor():
    s = 48
    out = [path(rrect(6, 20, 36, 22, 6), fill=METAL[2], stroke=INK, sw=OW),
           path(rrect(9, 23, 30, 10, 4), fill=METAL[1]),
           path(circle(13, 36, 2.5), fill=METAL[0], stroke=INK, sw=1.5),
           path(circle(35, 36, 2.5), fill=METAL[0], stroke=INK, sw=1.5)]
    # ring the rope ties to
    out.append(f'<circle cx="24" cy="16" r="10" fill="none" stroke="{INK}" stroke-width="9"/>')
    out.append(f'<circle cx="24" cy="16" r="10" fill="none" stroke="{METAL[1]}" stroke-width="4"/>')
    out.append(highlight_arc(24, 16, 10, 190, 260, METAL[0], 2.5, 1))
    write(L + "rope_anchor", document(s, s, "".join(out)), settings(pivot=(0.5, 1 - 16 / 48)))


def pin():
    s = 36
    c, r = 18, 13
    out = [path(circle(c, c, r), fill=METAL[2]), path(circle(c - 2, c - 2, r - 3), fill=METAL[1]),
           line(c - 6, c, c + 6, c, INK_SOFT, 3), highlight_arc(c, c, r - 4, 200, 250, WHITE, 3, 0.9),
           path(circle(c, c, r), stroke=INK, sw=OW)]
    write(L + "pin", document(s, s, "".join(out)))


def pin_red():
    s = 40
    c = 20
    out = [path(circle(c, c, 15), fill=RED[2]), path(circle(c - 2, c - 2, 12), fill=RED[1]),
           path(circle(c - 5, c - 6, 4), fill=WHITE, extra='fill-opacity="0.8"'),
           path(circle(c, c, 15), stroke=INK, sw=OW), path(circle(c, c, 3), fill=INK)]
    write(L + "pin_red", document(s, s, "".join(out)))


# ---------------------------------------------------------------- ground and walls
def wrap_copies(items, period_x, period_y, region):
    """Each (x, y, r) blob with copies one period away, so a cropped tile repeats seamlessly."""
    x0, y0, x1, y1 = region
    out = []
    for x, y, r in items:
        for dx in (-period_x, 0, period_x):
            for dy in ((-period_y, 0, period_y) if period_y else (0,)):
                if x0 - r <= x + dx <= x1 + r and y0 - r <= y + dy <= y1 + r:
                    out.append((x + dx, y + dy, r))
    return out


def pebbles(rng, n, region, period_x, period_y, tones, keep=None):
    """Pebbles that repeat with the tile's period; `keep` drops any not wholly inside a box."""
    x0, y0, x1, y1 = region
    items = [(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(3.5, 7)) for _ in range(n)]
    out = []
    for x, y, r in wrap_copies(items, period_x, period_y, (x0 - 30, y0 - 30, x1 + 30, y1 + 30)):
        if keep and not (keep[0] <= x - r * 1.3 and x + r * 1.3 <= keep[2] and keep[1] <= y - r and y + r <= keep[3]):
            continue
        out.append(path(ellipse(x, y, r * 1.3, r), fill=tones[2]))
        out.append(path(ellipse(x - r * 0.3, y - r * 0.3, r * 0.6, r * 0.35), fill=tones[0], extra='fill-opacity="0.5"'))
    return "".join(out)


def ground_grass():
    # Tiled: the top 40 px (grass) repeats across, the dirt below repeats both ways (200 x 80).
    w, h = 200, 120
    top = 40                  # the whole grass band, drips included, stays in the top border
    rng = random.Random(7)
    out = [f'<rect x="0" y="20" width="{w}" height="{h - 20}" fill="{DIRT[1]}"/>']
    out.append(pebbles(rng, 8, (0, top, w, h), w, h - top, DIRT, keep=(-40, 30, w + 40, h + 40)))
    # grass band: lumpy top edge with period 50, flat-ish underside with drips
    edge = Path().M(0, 12)
    for k in range(4):
        x = k * 50
        edge.Q(x + 12, 2, x + 25, 8).Q(x + 38, 0, x + 50, 12)
    edge.L(w, 28)
    for k in range(3, -1, -1):
        x = k * 50
        edge.Q(x + 38, 34, x + 25, 30).Q(x + 12, 36, x, 28)
    edge.Z()
    out.append(path(edge, fill=GRASS[1]))
    out.append(alpha(Path().M(0, 24).L(w, 24).L(w, 28).Q(187, 36, 175, 30).Q(162, 34, 150, 28).Q(137, 36, 125, 30)
                     .Q(112, 34, 100, 28).Q(87, 36, 75, 30).Q(62, 34, 50, 28).Q(37, 36, 25, 30).Q(12, 34, 0, 28).Z(), GRASS[2], 1))
    for k in range(4):
        x = k * 50
        out.append(path(Path().M(x + 8, 10).Q(x + 16, 5, x + 24, 9), stroke=GRASS[0], sw=3.5))
    # outline only along the top (sides continue into the next tile)
    top_line = Path().M(0, 12)
    for k in range(4):
        x = k * 50
        top_line.Q(x + 12, 2, x + 25, 8).Q(x + 38, 0, x + 50, 12)
    out.append(path(top_line, stroke=INK, sw=OW))
    write(L + "ground_grass", document(w, h, "".join(out)), settings(pivot=(0.5, 1.0), border=(0, 0, 0, top)))


def ground_dirt():
    w, h = 200, 120
    rng = random.Random(11)
    out = [f'<rect width="{w}" height="{h}" fill="{DIRT[1]}"/>', pebbles(rng, 11, (0, 0, w, h), w, h, DIRT)]
    write(L + "ground_dirt", document(w, h, "".join(out)))


def ledge():
    """A floating grass-topped platform; Tiled with fixed rounded ends (200 x 100)."""
    w, h = 200, 100
    bl, bb, br, bt = 30, 24, 30, 34
    pw = w - bl - br            # 140: period of the middle
    ph = h - bb - bt            # 42
    rng = random.Random(3)
    body = rrect(3, 14, w - 6, h - 17, 20)
    out = [path(body, fill=DIRT[1])]
    pb = pebbles(rng, 5, (bl, bt, bl + pw, bt + ph), pw, ph, DIRT, keep=(10, 30, w - 10, h - 10))
    out.append(pb)
    # bottom shadow band inside the outline
    out.append(alpha(Path().M(3, h - 30).L(w - 3, h - 30).L(w - 3, h - 23).Q(w - 3, h - 3, w - 23, h - 3).L(23, h - 3)
                     .Q(3, h - 3, 3, h - 23).Z(), DIRT[2], 0.8))
    # grass cap with rounded overhanging ends; bumps repeat every 35 px in the middle
    cap = Path().M(6, 30).Q(0, 18, 10, 12)
    cap.Q(18, 4, 30, 8)
    for k in range(4):
        x = bl + k * 35
        cap.Q(x + 9, 0, x + 17.5, 6).Q(x + 26, 0, x + 35, 8)
    cap.Q(w - 18, 4, w - 10, 12).Q(w, 18, w - 6, 30)
    cap.Q(w - 16, 40, w - 30, 33)
    for k in range(3, -1, -1):
        x = bl + k * 35
        cap.Q(x + 26, 39, x + 17.5, 34).Q(x + 9, 39, x, 33)
    cap.Q(16, 40, 6, 30).Z()
    out.append(path(body, stroke=INK, sw=OW))
    out.append(path(cap, fill=GRASS[1]))
    hl = Path().M(12, 16).Q(20, 9, 28, 12)
    out.append(path(hl, stroke=GRASS[0], sw=3.5))
    for k in range(4):
        x = bl + k * 35
        out.append(path(Path().M(x + 6, 10).Q(x + 12, 5, x + 19, 8), stroke=GRASS[0], sw=3.5))
    out.append(path(cap, stroke=INK, sw=OW))
    write(L + "ledge", document(w, h, "".join(out)), settings(border=(bl, bb, br, bt)))


def stone_wall():
    """Stone bricks; Tiled with a 16 px framed border, middle period 88 x 88."""
    w = h = 120
    b = 16
    out = [f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="10" fill="{STONE[2]}"/>']
    # brick rows of 44 px starting at y=b, joints every 44 px, odd rows offset by 22
    for row in range(-1, 4):
        y0 = b + row * 44
        off = 22 if row % 2 else 0
        for col in range(-1, 4):
            x0 = b + col * 44 + off
            bx0, by0 = max(x0 + 3, 6), max(y0 + 3, 6)
            bx1, by1 = min(x0 + 41, w - 6), min(y0 + 41, h - 6)
            if bx1 - bx0 < 4 or by1 - by0 < 4:
                continue
            br = rrect(bx0, by0, bx1 - bx0, by1 - by0, 5)
            out.append(path(br, fill=STONE[1]))
            out.append(alpha(Path().M(bx0, by1 - 6).L(bx1, by1 - 6).L(bx1, by1).L(bx0, by1).Z(), STONE[2], 0.9))
            out.append(line(bx0 + 4, by0 + 4, min(bx0 + 18, bx1 - 3), by0 + 4, STONE[0], 3))
    out.append(f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="10" fill="none" stroke="{INK}" stroke-width="{OW}"/>')
    write(L + "stone_wall", document(w, h, "".join(out)), settings(border=(b, b, b, b)))


def stone_block():
    w, h = 100, 100
    p = rrect(3, 3, 94, 94, 12)
    out = [path(p, fill=STONE[2]), path(rrect(5, 5, 86, 84, 10), fill=STONE[1]),
           path(Path().M(20, 30).L(36, 38).L(34, 52), stroke=INK_SOFT, sw=2.5),
           path(Path().M(70, 64).L(60, 74), stroke=INK_SOFT, sw=2.5),
           line(14, 14, 40, 14, STONE[0], 5), path(p, stroke=INK, sw=OW)]
    write(L + "stone_block", document(w, h, "".join(out)), settings(border=(24, 24, 24, 24)))


def wall_metal():
    """A steel girder block for static walls; Sliced (border 14)."""
    w, h = 100, 100
    p = rrect(3, 3, 94, 94, 8)
    out = [path(p, fill=METAL[2]), path(rrect(5, 5, 86, 86, 7), fill=METAL[1]),
           line(12, 12, 40, 12, METAL[0], 4)]
    for cx, cy in ((13, 13), (87, 13), (13, 87), (87, 87)):
        out.append(path(circle(cx, cy, 3.5), fill=METAL[0], stroke=INK, sw=2))
    out.append(path(p, stroke=INK, sw=OW))
    write(L + "wall_metal", document(w, h, "".join(out)), settings(border=(20, 20, 20, 20)))


# ---------------------------------------------------------------- spikes
def thorn():
    """Spikes on a base strip; tiles sideways every 100 px (4 spikes)."""
    w, h = 100, 44
    out = []
    for i in range(4):
        x0 = i * 25
        sp = Path().M(x0 + 1, 34).L(x0 + 12.5, 3).L(x0 + 24, 34).Z()
        out.append(path(sp, fill=METAL[2]))
        out.append(path(Path().M(x0 + 5, 34).L(x0 + 12.5, 8).L(x0 + 15, 34).Z(), fill=METAL[1]))
        out.append(line(x0 + 9, 26, x0 + 12, 12, WHITE, 2, extra='stroke-opacity="0.8"'))
        out.append(path(sp, stroke=INK, sw=3.5))
    out.append(f'<rect x="0" y="32" width="{w}" height="10" fill="{STONE[2]}"/>')
    out.append(line(0, 33, w, 33, INK, 3.5, cap="butt"))
    out.append(line(0, 42, w, 42, INK, 3.5, cap="butt"))
    for x in (12.5, 62.5):
        out.append(path(circle(x, 37.5, 2), fill=STONE[0]))
    write(L + "thorn", document(w, h, "".join(out)), settings(pivot=(0.5, 0.0)))


def thorn_ball():
    s = 100
    c = 50
    out = []
    pts = star_points(c, c, 46, 30, 12, -90)
    sp = polygon(pts)
    out.append(path(sp, fill=METAL[2], stroke=INK, sw=3.5))
    out.append(path(circle(c, c, 28), fill=METAL[2]))
    out.append(path(circle(c - 4, c - 4, 22), fill=METAL[1]))
    out.append(highlight_arc(c, c, 20, 200, 250, WHITE, 4, 0.8))
    out.append(path(circle(c, c, 28), stroke=INK, sw=OW))
    write(L + "thorn_ball", document(s, s, "".join(out)))


# ---------------------------------------------------------------- balloons
BALLOONS = {"red": RED, "blue": BLUE, "yellow": GOLD, "green": GREEN, "purple": PURPLE}


def balloon(name, tones):
    w, h = 80, 110
    cx = 40
    body = Path().M(cx, 96).Q(6, 74, 6, 42).Q(6, 6, cx, 6).Q(74, 6, 74, 42).Q(74, 74, cx, 96).Z()
    out = [path(body, fill=tones[2]), path(body.scaled(0.88, 26, 20), fill=tones[1])]
    out.append(path(ellipse(24, 30, 7, 12), fill=WHITE, extra='fill-opacity="0.7" transform="rotate(25 24 30)"'))
    out.append(path(circle(22, 50, 2.5), fill=WHITE, extra='fill-opacity="0.6"'))
    out.append(path(body, stroke=INK, sw=OW))
    knot = Path().M(cx - 6, 104).L(cx, 95).L(cx + 6, 104).Z()
    out.append(path(knot, fill=tones[2], stroke=INK, sw=3))
    write(L + f"balloon_{name}", document(w, h, "".join(out)), settings(pivot=(0.5, 1 - 52 / 110)))


BALLOON_STRING = "#fff4de"


def balloon_string():
    w, h = 12, 60
    p = Path().M(6, 0).Q(11, 15, 6, 30).Q(1, 45, 6, 60)
    out = [path(p, stroke=INK, sw=5), path(p, stroke=BALLOON_STRING, sw=2)]
    write(L + "balloon_string", document(w, h, "".join(out)), settings(pivot=(0.5, 1.0)))


# ---------------------------------------------------------------- glass
GLASS = ("#f2fbff", "#bfe9fb", "#7cc6e6")


def glass():
    w, h = 40, 200
    d = Defs("gl")
    fill = d.linear([(0, "#d9f4ff", 0.75), (1, "#9fdcf5", 0.55)], "0%", "0%", "100%", "0%")
    p = rrect(3, 3, w - 6, h - 6, 6)
    out = [path(p, fill=fill),
           line(11, 14, 11, 66, WHITE, 5, extra='stroke-opacity="0.9"'),
           line(11, 78, 11, 92, WHITE, 5, extra='stroke-opacity="0.9"'),
           line(24, 110, 24, 180, WHITE, 3, extra='stroke-opacity="0.6"'),
           path(p, stroke="#4c8fb0", sw=OW)]
    write(L + "glass", document(w, h, "".join(out), d), settings(border=(12, 16, 12, 16)))


def glass_shards():
    shapes = [
        [(4, 30), (16, 3), (30, 22)],
        [(3, 8), (28, 4), (22, 30), (8, 24)],
        [(6, 4), (30, 16), (10, 30)],
        [(4, 18), (18, 3), (30, 28), (14, 30)],
    ]
    for i, pts in enumerate(shapes, 1):
        p = polygon(pts)
        out = [path(p, fill=GLASS[1], extra='fill-opacity="0.8"'),
               line(pts[0][0] + 4, pts[0][1] - 2, pts[1][0], pts[1][1] + 4, WHITE, 2.5, extra='stroke-opacity="0.9"'),
               path(p, stroke="#4c8fb0", sw=3)]
        write(L + f"glass_shard_{i}", document(34, 34, "".join(out)))


# ---------------------------------------------------------------- water
WATER_TOP = WATER[1]


def water_body():
    """Stretches freely (Simple or Sliced): a vertical gradient and soft light bands."""
    w, h = 200, 200
    d = Defs("wb")
    fill = d.linear([(0, WATER[1]), (1, WATER[2])])
    out = [f'<rect width="{w}" height="{h}" fill="{fill}"/>',
           f'<rect y="40" width="{w}" height="8" fill="{WATER[0]}" fill-opacity="0.25"/>',
           f'<rect y="90" width="{w}" height="5" fill="{WATER[0]}" fill-opacity="0.18"/>',
           f'<rect y="140" width="{w}" height="4" fill="{WATER[0]}" fill-opacity="0.12"/>']
    write(L + "water_body", document(w, h, "".join(out), d), settings(pivot=(0.5, 1.0)))


def water_wave():
    """Wave crest; tiles sideways every 200 px. Its bottom colour is water_body's top."""
    w, h = 200, 44
    crest = Path().M(0, 18)
    for k in range(4):
        x = k * 50
        crest.Q(x + 12.5, 8, x + 25, 14).Q(x + 37.5, 24, x + 50, 18)
    edge = Path(crest.cmds).L(w, h).L(0, h).Z()
    out = [path(edge, fill=WATER[1])]
    # light inner band under the foam
    band = Path(Path().M(0, 26).cmds)
    for k in range(4):
        x = k * 50
        band.Q(x + 12.5, 16, x + 25, 22).Q(x + 37.5, 32, x + 50, 26)
    out.append(path(band, stroke=WATER[0], sw=6))
    out.append(path(crest, stroke=FOAM, sw=7))
    out.append(path(crest.moved(0, -3.5), stroke="#1f6f9c", sw=3))
    for k in range(4):
        x = k * 50
        out.append(path(circle(x + 30, 33, 2.5), fill=FOAM, extra='fill-opacity="0.8"'))
        out.append(path(circle(x + 8, 38, 1.8), fill=FOAM, extra='fill-opacity="0.6"'))
    write(L + "water_wave", document(w, h, "".join(out)), settings(pivot=(0.5, 0.0)))


def water_drop():
    w, h = 24, 32
    p = Path().M(12, 2).Q(22, 16, 21, 21).A(9, 9, 0, 0, 1, 3, 21).Q(2, 16, 12, 2).Z()
    out = [path(p, fill=WATER[1], stroke="#1f6f9c", sw=3), path(ellipse(9, 20, 2.5, 4), fill=WHITE, extra='fill-opacity="0.8"')]
    write(L + "water_drop", document(w, h, "".join(out)))


def raindrop():
    w, h = 16, 28
    p = Path().M(8, 2).Q(15, 14, 14.5, 18).A(6.5, 6.5, 0, 0, 1, 1.5, 18).Q(1, 14, 8, 2).Z()
    out = [path(p, fill="#7fcff0", stroke="#2a6f98", sw=2.5), path(ellipse(6, 18, 1.6, 3), fill=WHITE, extra='fill-opacity="0.85"')]
    write(L + "raindrop", document(w, h, "".join(out)))


# ---------------------------------------------------------------- sky
def cloud_shape(cx, cy, s):
    return (Path().M(cx - 90 * s, cy + 30 * s).Q(cx - 112 * s, cy + 30 * s, cx - 110 * s, cy + 8 * s)
            .Q(cx - 108 * s, cy - 14 * s, cx - 80 * s, cy - 12 * s).Q(cx - 76 * s, cy - 44 * s, cx - 40 * s, cy - 40 * s)
            .Q(cx - 22 * s, cy - 66 * s, cx + 10 * s, cy - 56 * s).Q(cx + 40 * s, cy - 50 * s, cx + 44 * s, cy - 26 * s)
            .Q(cx + 80 * s, cy - 40 * s, cx + 94 * s, cy - 8 * s).Q(cx + 116 * s, cy - 4 * s, cx + 110 * s, cy + 18 * s)
            .Q(cx + 106 * s, cy + 32 * s, cx + 88 * s, cy + 30 * s).Z())


def cloud(name, tones, outline, w=240, h=120):
    cx, cy = w / 2, h / 2 + 14
    p = cloud_shape(cx, cy, 1.0)
    out = [path(p, fill=tones[2]), path(p.scaled(0.9, cx - 30, cy - 40), fill=tones[1]),
           path(Path().M(cx - 70, cy - 14).Q(cx - 62, cy - 30, cx - 44, cy - 30), stroke=tones[0], sw=6),
           path(Path().M(cx - 16, cy - 42).Q(cx + 2, cy - 50, cx + 18, cy - 42), stroke=tones[0], sw=6)]
    if outline:
        out.append(path(p, stroke=outline, sw=OW))
    write(L + name, document(w, h, "".join(out)))


def rain_cloud_face():
    """The rain cloud: grey-blue with a small worried face, for levels where rain is the goal."""
    w, h = 240, 130
    cx, cy = 120, 76
    p = cloud_shape(cx, cy, 1.0)
    tones = ("#e3e9f2", "#b9c4d6", "#8e9bb3")
    out = [path(p, fill=tones[2]), path(p.scaled(0.9, cx - 30, cy - 40), fill=tones[1]),
           path(Path().M(cx - 70, cy - 14).Q(cx - 62, cy - 30, cx - 44, cy - 30), stroke=tones[0], sw=6),
           path(p, stroke=INK, sw=OW)]
    for s in (-1, 1):
        out.append(path(ellipse(cx + s * 18, cy - 4, 4.5, 6), fill=INK))
        out.append(path(circle(cx + s * 18 - 1.2, cy - 6, 1.6), fill=WHITE))
    out.append(path(Path().M(cx - 8, cy + 12).Q(cx, cy + 7, cx + 8, cy + 12), stroke=INK, sw=3))
    write(L + "cloud_rain", document(w, h, "".join(out)))


# ---------------------------------------------------------------- effects
def burst(name, size, layers, points, rot=-90, soft=None):
    c = size / 2
    out = []
    d = Defs("b" + name[-1])
    if soft:
        g = d.radial([(0, soft, 0.7), (1, soft, 0)], c, c, c)
        out.append(f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(c)}" fill="{g}"/>')
    for i, (ro, ri, col) in enumerate(layers):
        out.append(path(rounded_star(c, c, c * ro, c * ri, points, rot + i * (180 / points) * 0.5, 0.1), fill=col))
    return d, out


def explosion():
    # three frames: flash, full burst, breaking into puffs
    d, out = burst("explosion_1", 200, [(0.5, 0.3, SPARK[2]), (0.38, 0.22, SPARK[1]), (0.2, 0.12, SPARK[0])], 10,
                   soft="#ffd23f")
    write(L + "explosion_1", document(200, 200, "".join(out), d))
    d, out = burst("explosion_2", 240, [(0.98, 0.62, "#e2462c"), (0.84, 0.52, SPARK[2]), (0.66, 0.4, SPARK[1]),
                                        (0.36, 0.24, SPARK[0])], 12)
    c = 120
    outline = rounded_star(c, c, c * 0.98, c * 0.62, 12, -90, 0.1)
    out.append(path(outline, stroke=INK, sw=OW))
    write(L + "explosion_2", document(240, 240, "".join(out), d))
    # frame 3: a ring of smoke puffs with embers
    out = []
    s, c = 240, 120
    for i in range(8):
        a = math.radians(i * 45 + 10)
        x, y = c + 72 * math.cos(a), c + 72 * math.sin(a)
        r = 30 if i % 2 else 24
        out.append(path(circle(x, y, r), fill="#8e8078"))
        out.append(path(circle(x - 4, y - 5, r - 6), fill="#b4a79c"))
        out.append(path(circle(x, y, r), stroke=INK, sw=3))
    for i in range(6):
        a = math.radians(i * 60 + 35)
        x, y = c + 40 * math.cos(a), c + 40 * math.sin(a)
        out.append(path(rounded_star(x, y, 9, 4, 4, -90, 0.1), fill=SPARK[1]))
    write(L + "explosion_3", document(s, s, "".join(out)))


def explosion_puff():
    s, c = 120, 60
    lobes = [(14, 52, 18), (30, 30, 22), (58, 22, 24), (86, 32, 20), (100, 56, 18), (88, 84, 20), (58, 96, 22), (28, 88, 18)]
    out = []
    for x, y, r in lobes:
        out.append(path(circle(x, y, r), fill=SPARK[2], stroke=INK, sw=OW))
    out.append(path(circle(c, c, 40), fill=SPARK[2]))
    for x, y, r in lobes:
        out.append(path(circle(x, y, r - 6), fill=SPARK[2]))
    out.append(path(circle(c - 4, c - 4, 30), fill=SPARK[1]))
    out.append(path(circle(c - 8, c - 8, 14), fill=SPARK[0]))
    write(L + "explosion_puff", document(s, s, "".join(out)))


def smoke():
    s = 80
    lobes = [(24, 46, 16), (38, 30, 18), (56, 40, 16), (44, 54, 16)]
    out = []
    for x, y, r in lobes:
        out.append(path(circle(x, y, r), fill="#c9c0b8"))
    for x, y, r in lobes:
        out.append(path(circle(x - 2, y - 3, r - 4), fill="#f2eee9"))
    out.append(path(circle(34, 28, 6), fill=WHITE))
    write(L + "smoke", document(s, s, "".join(out)))


def spark_particle():
    s, c = 32, 16
    out = [path(rounded_star(c, c, 15, 4, 4, -90, 0.1), fill=SPARK[1]),
           path(rounded_star(c, c, 9, 3, 4, -45, 0.1), fill=SPARK[0]), path(circle(c, c, 3), fill=WHITE)]
    write(L + "spark", document(s, s, "".join(out)))


def star_particle():
    s, c = 40, 20
    out = [path(rounded_star(c, c + 1, 18, 8, 5, -90, 0.22), fill=GOLD[1], stroke=INK, sw=3),
           path(rounded_star(c - 2, c - 1, 9, 4, 5, -90, 0.22), fill=GOLD[0])]
    write(L + "star_particle", document(s, s, "".join(out)))


def tap_ring():
    s, c = 96, 48
    out = [f'<circle cx="{c}" cy="{c}" r="40" fill="none" stroke="{WHITE}" stroke-width="8"/>',
           f'<circle cx="{c}" cy="{c}" r="40" fill="none" stroke="{GOLD[1]}" stroke-width="4"/>']
    for i in range(8):
        a = math.radians(i * 45)
        out.append(line(c + 24 * math.cos(a), c + 24 * math.sin(a), c + 31 * math.cos(a), c + 31 * math.sin(a), WHITE, 4))
    write(L + "tap_ring", document(s, s, "".join(out)))


def tap_poof():
    """The puff left by a tapped-away object."""
    s, c = 100, 50
    out = []
    for i in range(7):
        a = math.radians(i * 360 / 7 - 90)
        x, y = c + 30 * math.cos(a), c + 30 * math.sin(a)
        out.append(path(circle(x, y, 13), fill="#e9e1d8", stroke=INK, sw=3))
        out.append(path(circle(x - 2, y - 3, 8), fill=WHITE))
    write(L + "tap_poof", document(s, s, "".join(out)))


def wind_puff():
    s = 60
    out = [path(Path().M(6, 24).L(36, 24).Q(50, 24, 48, 14).Q(46, 6, 38, 8).Q(32, 10, 34, 16), stroke=WHITE, sw=4,
                extra='stroke-opacity="0.9"'),
           path(Path().M(10, 38).L(44, 38).Q(54, 38, 53, 46).Q(52, 52, 46, 51), stroke=WHITE, sw=4,
                extra='stroke-opacity="0.75"')]
    write(L + "wind_puff", document(s, s, "".join(out)))


def splash():
    s = 120
    out = []
    for i, (a, l, r) in enumerate(((-60, 40, 9), (-90, 48, 11), (-120, 40, 9), (-30, 30, 7), (-150, 30, 7))):
        rad = math.radians(a)
        x, y = 60 + l * math.cos(rad), 96 + l * math.sin(rad)
        drop = Path().M(x, y - r * 1.6).Q(x + r, y - r * 0.2, x + r * 0.9, y + r * 0.3).A(r * 0.9, r * 0.9, 0, 0, 1, x - r * 0.9, y + r * 0.3) \
            .Q(x - r, y - r * 0.2, x, y - r * 1.6).Z()
        out.append(path(drop, fill=WATER[0], stroke="#1f6f9c", sw=3))
    crown = Path().M(22, 100).Q(30, 76, 40, 86).Q(50, 66, 60, 84).Q(70, 66, 80, 86).Q(90, 76, 98, 100).Z()
    out.append(path(crown, fill=WATER[1], stroke="#1f6f9c", sw=3))
    out.append(path(Path().M(34, 94).Q(44, 84, 52, 90), stroke=FOAM, sw=4))
    write(L + "splash", document(s, s, "".join(out)))


# ---------------------------------------------------------------- devices
def hair_dryer():
    w, h = 160, 120
    pink = PINK
    nozzle = Path().M(96, 28).L(150, 20).Q(156, 20, 156, 28).L(156, 56).Q(156, 64, 150, 64).L(96, 56).Z()
    handle = Path().M(50, 58).L(72, 58).L(66, 112).Q(64, 116, 58, 116).L(44, 116).Q(38, 116, 40, 110).Z()
    bodyp = circle(62, 42, 36)
    out = [path(handle, fill=pink[2], stroke=INK, sw=OW),
           line(48, 80, 66, 80, pink[1], 4, cap="butt"),
           path(nozzle, fill=GREY[1]), path(Path().M(96, 30).L(150, 22).L(152, 34).L(96, 40).Z(), fill=GREY[0]),
           path(nozzle, stroke=INK, sw=OW),
           line(142, 24, 142, 60, GREY[2], 3),
           path(bodyp, fill=pink[2]), path(bodyp.scaled(0.88, 50, 28), fill=pink[1]),
           path(circle(62, 42, 18), fill=GREY[1], stroke=INK, sw=OD)]
    for i in range(4):
        a = math.radians(i * 90 + 20)
        out.append(line(62, 42, 62 + 14 * math.cos(a), 42 + 14 * math.sin(a), GREY[2], 3))
    out.append(highlight_arc(62, 42, 30, 200, 240, pink[0], 5, 1))
    out.append(path(bodyp, stroke=INK, sw=OW))
    out.append(path(rrect(54, 86, 12, 8, 3), fill=RED[1], stroke=INK, sw=2))
    write(L + "hair_dryer", document(w, h, "".join(out)), settings(pivot=(156 / 160, 1 - 42 / 120)))


def air_stream():
    """The dryer's working air: translucent streaks, drawn from its left end (pivot)."""
    w, h = 300, 100
    d = Defs("air")
    fill = d.linear([(0, WHITE, 0.55), (1, WHITE, 0.0)], "0%", "0%", "100%", "0%")
    cone = Path().M(0, 36).L(w, 4).L(w, 96).L(0, 64).Z()
    out = [path(cone, fill=fill)]
    # streaks as separate dashes (the game's loader spaces dash patterns its own way)
    for y0, op in ((42, 0.9), (50, 0.7), (58, 0.9)):
        spread = (y0 - 50) / 50
        for x0 in range(10, 280, 58):
            x1 = x0 + 40
            out.append(line(x0, y0 + spread * x0 * 0.5, x1, y0 + spread * x1 * 0.5, WHITE, 4, extra=f'stroke-opacity="{op}"'))
    write(L + "air_stream", document(w, h, "".join(out), d), settings(pivot=(0.0, 0.5)))


def fan():
    s, c = 120, 60
    out = [path(rrect(8, 8, 104, 104, 18), fill=BLUE[2], stroke=INK, sw=OW),
           path(rrect(12, 12, 96, 96, 15), fill=BLUE[1]),
           path(circle(c, c, 42), fill="#2b4f7a", stroke=INK, sw=OD)]
    for r in (20, 32):
        out.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{METAL[1]}" stroke-width="2.5"/>')
    for i in range(8):
        a = math.radians(i * 45)
        out.append(line(c + 10 * math.cos(a), c + 10 * math.sin(a), c + 41 * math.cos(a), c + 41 * math.sin(a), METAL[1], 2.5))
    out.append(line(20, 18, 46, 18, BLUE[0], 4))
    write(L + "fan", document(s, s, "".join(out)))


def fan_blades():
    s, c = 90, 45
    out = []
    for i in range(3):
        a = i * 120
        blade = Path().M(c, c).Q(c + 10, c - 40, c + 30, c - 36).Q(c + 22, c - 14, c, c).Z()
        out.append(f'<g transform="rotate({a} {c} {c})">{path(blade, fill=GREY[0], stroke=INK, sw=3)}</g>')
    out.append(path(circle(c, c, 8), fill=RED[1], stroke=INK, sw=3))
    write(L + "fan_blades", document(s, s, "".join(out)))


def switch():
    w, h = 100, 50
    base = rrect(4, 30, 92, 16, 6)
    btn = Path().M(22, 32).L(22, 20).Q(22, 10, 32, 10).L(68, 10).Q(78, 10, 78, 20).L(78, 32).Z()
    out = [path(btn, fill=RED[2]), path(Path().M(25, 30).L(25, 20).Q(25, 13, 32, 13).L(66, 13).Q(72, 13, 72, 20).L(72, 30).Z(), fill=RED[1]),
           line(31, 17, 50, 17, RED[0], 4), path(btn, stroke=INK, sw=OW),
           path(base, fill=METAL[1], stroke=INK, sw=OW), line(10, 35, 40, 35, METAL[0], 3)]
    write(L + "switch", document(w, h, "".join(out)), settings(pivot=(0.5, 1 - 46 / 50)))


def switch_block():
    """The retracting barrier: hazard stripes; Sliced (the width tween keeps the end caps)."""
    w, h = 100, 40
    p = rrect(2, 2, 96, 36, 8)
    out = [path(p, fill=GOLD[1])]
    for i in range(-1, 7):
        x0 = i * 20 + 8
        out.append(path(polygon([(x0, 36), (x0 + 10, 36), (x0 + 26, 4), (x0 + 16, 4)]), fill="#4a3326"))
    out.append(path(rrect(2, 2, 14, 36, 7), fill=METAL[1]))
    out.append(path(rrect(84, 2, 14, 36, 7), fill=METAL[1]))
    out.append(line(8, 8, 8, 30, METAL[0], 3))
    out.append(line(90, 8, 90, 30, METAL[0], 3))
    out.append(ring_shadow(p, 10, 6, 0.86, SHADOW, 0.15))
    out.append(path(p, stroke=INK, sw=OW))
    write(L + "switch_block", document(w, h, "".join(out)), settings(pivot=(0.0, 0.5), border=(16, 10, 16, 10)))


def catapult():
    # base: an A-frame stand with the pivot pin at the top
    w, h = 140, 110
    out = [path(polygon([(20, 104), (64, 20), (76, 20), (120, 104), (104, 104), (70, 38), (36, 104)]), fill=WOOD[2], stroke=INK, sw=OW),
           line(48, 74, 92, 74, WOOD[1], 8, cap="round"), line(48, 74, 92, 74, INK, 2),
           path(rrect(10, 98, 120, 10, 5), fill=WOOD[1], stroke=INK, sw=OW),
           path(circle(70, 24, 9), fill=METAL[1], stroke=INK, sw=OW), path(circle(70, 24, 3), fill=INK)]
    write(L + "catapult_base", document(w, h, "".join(out)), settings(pivot=(0.5, 1 - 24 / 110)))
    # arm: long board with a cup at the right end; pivot at its middle pin hole
    w, h = 280, 70
    arm = rrect(6, 40, 230, 18, 9)
    cup = Path().M(214, 42).Q(214, 10, 246, 8).L(272, 8).Q(276, 8, 274, 14).Q(266, 40, 236, 46).Z()
    out = [path(arm, fill=WOOD[1]), line(16, 45, 226, 45, WOOD[0], 3), path(arm, stroke=INK, sw=OW),
           path(cup, fill=WOOD[2]), path(Path().M(222, 40).Q(224, 16, 248, 14).L(266, 14).Q(258, 34, 234, 40).Z(), fill="#7d4a22"),
           path(cup, stroke=INK, sw=OW),
           path(circle(120, 49, 6), fill=METAL[1], stroke=INK, sw=3)]
    write(L + "catapult_arm", document(w, h, "".join(out)), settings(pivot=(120 / 280, 1 - 49 / 70)))


def seesaw():
    w, h = 100, 80
    tri = polygon([(50, 8), (92, 74), (8, 74)])
    out = [path(tri, fill=STONE[2]), path(polygon([(50, 16), (80, 68), (16, 68)]), fill=STONE[1]),
           path(tri, stroke=INK, sw=OW), path(circle(50, 20, 8), fill=METAL[1], stroke=INK, sw=OW),
           path(circle(50, 20, 2.5), fill=INK)]
    write(L + "seesaw_base", document(w, h, "".join(out)), settings(pivot=(0.5, 1 - 20 / 80)))
    w, h = 400, 36
    p = rrect(2, 2, 396, 32, 10)
    out = [path(p, fill=WOOD[1]), alpha(Path().M(2, 24).L(398, 24).L(398, 26).Q(398, 34, 390, 34).L(10, 34).Q(2, 34, 2, 26).Z(), WOOD[2], 1),
           line(12, 8, 388, 8, WOOD[0], 4), line(30, 16, 370, 16, WOOD_GRAIN, 2, extra='stroke-opacity="0.5"'),
           path(rrect(186, 4, 28, 28, 5), fill=WOOD[2], stroke=INK, sw=3), path(p, stroke=INK, sw=OW)]
    write(L + "seesaw_board", document(w, h, "".join(out)), settings(border=(24, 12, 24, 12)))


def spring():
    """A coil one unit long along x; SpringCollier stretches it to its anchor (pivot at the left)."""
    w, h = 100, 36
    pts = [(2, 18)]
    n = 8
    for i in range(n):
        x = 8 + i * 84 / n
        pts += [(x + 84 / n * 0.25, 4), (x + 84 / n * 0.75, 32)]
    pts.append((98, 18))
    out = [poly_line(pts, INK, 8), poly_line(pts, METAL[1], 4), poly_line([(p[0] - 0.5, p[1] - 1) for p in pts], METAL[0], 1.5)]
    out.append(path(circle(4, 18, 4), fill=METAL[2], stroke=INK, sw=2))
    out.append(path(circle(96, 18, 4), fill=METAL[2], stroke=INK, sw=2))
    write(L + "spring", document(w, h, "".join(out)), settings(pivot=(0.0, 0.5)))


def springboard():
    w, h = 120, 80
    out = []
    pts = []
    for i in range(5):
        y = 68 - i * 10
        pts.append((30, y)); pts.append((90, y - 5))
    out.append(poly_line(pts, INK, 9))
    out.append(poly_line(pts, METAL[1], 5))
    out.append(path(rrect(10, 66, 100, 12, 5), fill=METAL[2], stroke=INK, sw=OW))
    pad = rrect(6, 10, 108, 18, 9)
    out += [path(pad, fill=RED[1]), line(16, 15, 100, 15, RED[0], 4), path(pad, stroke=INK, sw=OW)]
    write(L + "springboard", document(w, h, "".join(out)), settings(pivot=(0.5, 0.0)))


def portal(name, tones):
    w, h = 80, 170
    cx, cy = 40, 85
    d = Defs("p" + name[0])
    inner = d.radial([(0, "#fff8e6"), (0.5, tones[0]), (1, tones[1])], cx, cy, 60)
    out = [path(ellipse(cx, cy, 36, 80), fill=tones[2]),
           path(ellipse(cx, cy, 26, 68), fill=inner)]
    for i, r in enumerate((0.8, 0.55, 0.3)):
        out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{f(24 * r)}" ry="{f(62 * r)}" fill="none" stroke="{WHITE}" '
                   f'stroke-width="3" stroke-opacity="{f(0.4 + i * 0.2)}" stroke-dasharray="{f(30 * r)} {f(14 * r)}"/>')
    out.append(path(ellipse(cx, cy, 26, 68), stroke=INK, sw=3))
    out.append(highlight_arc(cx, cy, 31, 200, 240, tones[0], 4, 1).replace("A31 31", "A31 31"))
    out.append(path(ellipse(cx, cy, 36, 80), stroke=INK, sw=OW))
    for a in (30, 150, 270):
        r = math.radians(a)
        out.append(path(rounded_star(cx + 31 * math.cos(r), cy + 75 * math.sin(r), 6, 2.5, 4, -90, 0.1), fill=WHITE))
    write(L + f"portal_{name}", document(w, h, "".join(out), d))


def wheel():
    s, c = 200, 100
    out = [path(circle(c, c, 94), fill=WOOD[2]), path(circle(c - 3, c - 3, 88), fill=WOOD[1]),
           path(circle(c, c, 72), fill="#7d4a22")]
    for i in range(6):
        a = math.radians(i * 60)
        out.append(line(c, c, c + 72 * math.cos(a), c + 72 * math.sin(a), INK, 16, cap="butt"))
        out.append(line(c, c, c + 72 * math.cos(a), c + 72 * math.sin(a), WOOD[1], 9, cap="butt"))
    out.append(path(circle(c, c, 72), stroke=INK, sw=OW))
    out.append(highlight_arc(c, c, 84, 195, 250, WOOD[0], 5, 1))
    out.append(path(circle(c, c, 20), fill=METAL[1], stroke=INK, sw=OW))
    out.append(path(circle(c, c, 6), fill=INK))
    for i in range(12):
        a = math.radians(i * 30 + 15)
        out.append(path(circle(c + 86 * math.cos(a), c + 86 * math.sin(a), 3), fill=METAL[1], stroke=INK, sw=1.5))
    out.append(path(circle(c, c, 94), stroke=INK, sw=OW))
    write(L + "wheel", document(s, s, "".join(out)))


def glue():
    w, h = 80, 60
    p = Path().M(10, 46).Q(4, 30, 18, 20).Q(26, 6, 42, 10).Q(56, 4, 64, 18).Q(78, 26, 72, 44).Q(68, 54, 40, 54).Q(14, 54, 10, 46).Z()
    out = [path(p, fill=TEAL[2]), path(p.scaled(0.86, 26, 14), fill=TEAL[1]),
           path(ellipse(28, 22, 7, 4), fill=WHITE, extra='fill-opacity="0.8"'),
           path(circle(52, 26, 3), fill=WHITE, extra='fill-opacity="0.7"'),
           path(Path().M(22, 53).Q(24, 60, 28, 53), fill=TEAL[2], stroke=INK, sw=2.5),
           path(p, stroke=INK, sw=OW)]
    write(L + "glue", document(w, h, "".join(out)))


def balloon_gen():
    """The balloon generator: a little gas bottle with a nozzle."""
    w, h = 70, 100
    tank = rrect(14, 30, 42, 64, 16)
    out = [path(rrect(27, 10, 16, 22, 4), fill=METAL[1], stroke=INK, sw=OW),
           path(rrect(20, 4, 30, 10, 5), fill=RED[1], stroke=INK, sw=3),
           path(tank, fill=TEAL[2]), path(tank.scaled(0.88, 18, 36), fill=TEAL[1]),
           line(22, 44, 22, 70, TEAL[0], 5), path(tank, stroke=INK, sw=OW)]
    # balloon badge on the tank
    b = Path().M(35, 76).Q(24, 68, 25, 58).Q(26, 48, 35, 48).Q(44, 48, 45, 58).Q(46, 68, 35, 76).Z()
    out.append(path(b, fill=RED[1], stroke=INK, sw=2.5))
    write(L + "balloon_gen", document(w, h, "".join(out)), settings(pivot=(0.5, 0.0)))


def build():
    plank(); box(); ball(); ball_stone(); rock()
    rope(); rope_anchor(); pin(); pin_red()
    ground_grass(); ground_dirt(); ledge(); stone_wall(); stone_block(); wall_metal()
    thorn(); thorn_ball()
    for n, t in BALLOONS.items():
        balloon(n, t)
    balloon_string()
    glass(); glass_shards()
    water_body(); water_wave(); water_drop(); raindrop()
    cloud("cloud", ("#ffffff", "#fdf8f0", "#e8dccb"), INK)
    rain_cloud_face()
    explosion(); explosion_puff(); smoke(); spark_particle(); star_particle(); tap_ring(); tap_poof()
    wind_puff(); splash()
    hair_dryer(); air_stream(); fan(); fan_blades(); switch(); switch_block(); catapult(); seesaw()
    spring(); springboard(); portal("orange", ORANGE); portal("blue", BLUE); wheel(); glue(); balloon_gen()
