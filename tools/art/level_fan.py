"""Device pieces of the "fan" levels (assets/Sprites/Level/), 100 px per world unit."""
from svgkit import (INK, INK_SOFT, WHITE, OUTLINE_WORLD as OW, Path, alpha, circle, document,
                    line, path, rrect, write, METAL, RED, GOLD, STONE)

L = "Sprites/Level/"


def settings(pivot=(0.5, 0.5), border=None):
    s = {"pivot": list(pivot), "pixelsPerUnit": 100}
    if border:
        s["border"] = list(border)
    return s


def mover_platform():
    """A steel board that travels on its own: gold hazard stripes tell it from a tappable plank.
    Sliced (border 24 x 14), 2 x 0.4 units."""
    w, h = 200, 40
    x, y, bw, bh = 2, 2, 196, 36
    p = rrect(x, y, bw, bh, 9)
    out = [path(p, fill=METAL[1]), alpha(rrect(x, y + bh - 11, bw, 11, 5), METAL[2], 1)]
    # the stripes stay in the stretched middle; the bolted ends keep their size
    for sx in range(30, 170, 20):
        out.append(path(Path().M(sx, 9).L(sx + 10, 9).L(sx + 4, 31).L(sx - 6, 31).Z(), fill=GOLD[1]))
    out.append(line(x + 10, y + 6, x + bw - 10, y + 6, METAL[0], 3))
    for nx in (14, w - 14):
        out.append(path(circle(nx, h / 2, 5), fill=METAL[0], stroke=INK, sw=2.5))
    out.append(path(p, stroke=INK, sw=OW))
    write(L + "mover_platform", document(w, h, "".join(out)), settings(border=(26, 14, 26, 14)))


def sensor_eye():
    """A beam sensor's post: a steel housing with a red lens facing +x; pivot on the lens."""
    w, h = 44, 56
    body = rrect(3, 3, 30, 50, 7)
    out = [path(body, fill=METAL[2]), path(rrect(5, 5, 24, 44, 6), fill=METAL[1]),
           line(10, 10, 10, 30, METAL[0], 3),
           path(body, stroke=INK, sw=OW),
           path(circle(33, 28, 8), fill=RED[2]), path(circle(32, 27, 5.5), fill=RED[1]),
           path(circle(30.5, 25, 2), fill=WHITE, extra='fill-opacity="0.85"'),
           path(circle(33, 28, 8), stroke=INK, sw=3),
           path(circle(18, 44, 2.5), fill=INK_SOFT)]
    write(L + "sensor_eye", document(w, h, "".join(out)), settings(pivot=(33 / w, 1 - 28 / h)))


def rock_spout():
    """A stone hopper that drops rocks from its mouth; pivot at the mouth (bottom middle)."""
    w, h = 120, 96
    hop = Path().M(6, 10).Q(6, 4, 12, 4).L(108, 4).Q(114, 4, 114, 10).L(114, 26) \
        .L(80, 62).L(80, 92).L(40, 92).L(40, 62).L(6, 26).Z()
    out = [path(hop, fill=STONE[1]),
           alpha(Path().M(80, 62).L(114, 26).L(114, 32).L(80, 68).Z(), STONE[2], 1),
           alpha(rrect(40, 62, 40, 30, 1), STONE[2], 0.5),
           line(14, 12, 100, 12, STONE[0], 4),
           path(rrect(48, 70, 24, 22, 4), fill="#4a3224"),
           line(26, 34, 46, 52, INK_SOFT, 2.5, extra='stroke-opacity="0.6"'),
           path(hop, stroke=INK, sw=OW)]
    write(L + "rock_spout", document(w, h, "".join(out)), settings(pivot=(0.5, 4 / h)))


def sensor_latch():
    """The lock on a body a sensor holds: a steel clasp with the sensor's red lamp (lit), so the
    player links the held piece to its beam."""
    w, h = 44, 30
    body = rrect(3, 3, 38, 24, 6)
    out = [path(body, fill=METAL[2]), path(rrect(5, 5, 32, 17, 5), fill=METAL[1]),
           path(body, stroke=INK, sw=3),
           path(circle(22, 15, 7), fill=RED[2]), path(circle(21, 14, 5), fill=RED[1]),
           path(circle(19.5, 12.5, 1.8), fill=WHITE, extra='fill-opacity="0.85"'),
           path(circle(22, 15, 7), stroke=INK, sw=2.5),
           path(circle(8, 15, 2), fill=INK_SOFT), path(circle(36, 15, 2), fill=INK_SOFT)]
    write(L + "sensor_latch", document(w, h, "".join(out)), settings())


def build():
    sensor_latch()
    mover_platform()
    sensor_eye()
    rock_spout()
