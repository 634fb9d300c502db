"""Home screen pieces (assets/Sprites/Home/) at the 720 x 1280 reference canvas: the title
sign, the coin counter's bar and the round buttons of the home-only features."""
from svgkit import (INK, INK_SOFT, WHITE, OUTLINE_UI as OU, Path, alpha, circle, document,
                    ellipse, line, path, rounded_star, rrect, write, GOLD, PURPLE, RED, SPARK, WOOD,
                    WOOD_GRAIN)
from ui import LIP, round_button, sprite

M_ = "Sprites/Home/"


def title_sign():
    """A wooden sign for the game's name, a lit fuse curling off its top right corner."""
    w, h = 600, 230
    x, y, bw, bh = 12, 44, w - 60, h - 64
    out = [path(rrect(x, y + LIP, bw, bh, 34), fill=WOOD[2], stroke=INK, sw=OU),
           path(rrect(x, y, bw, bh, 34), fill=WOOD[1], stroke=INK, sw=OU),
           path(rrect(x + 16, y + 14, bw - 32, bh - 36, 24), fill=WOOD[0], extra='fill-opacity="0.35"')]
    # grain
    for gy, x0, x1 in ((y + 48, 60, 210), (y + 98, 330, 500), (y + 132, 90, 170)):
        out.append(line(x0, gy, x1, gy, WOOD_GRAIN, 3, extra='stroke-opacity="0.45"'))
    out.append(path(rrect(x + 30, y + 8, bw - 60, 10, 5), fill=WHITE, extra='fill-opacity="0.5"'))
    # nails
    for nx in (x + 30, x + bw - 30):
        out.append(path(circle(nx, y + bh - 26, 7), fill="#aab5bf", stroke=INK, sw=3))
    # the fuse and its spark
    fuse = Path().M(x + bw - 40, y + 2).C(x + bw - 30, y - 30, x + bw + 10, y - 10, x + bw + 14, y - 26)
    out.append(path(fuse, stroke=INK, sw=12))
    out.append(path(fuse, stroke="#f2e3c4", sw=6))
    sx, sy = x + bw + 16, y - 28
    out.append(path(rounded_star(sx, sy, 22, 9, 8, -90, 0.1), fill=SPARK[2]))
    out.append(path(rounded_star(sx, sy, 15, 7, 8, -70, 0.1), fill=SPARK[1]))
    out.append(path(circle(sx, sy, 5), fill=SPARK[0]))
    write(M_ + "title_sign", document(w, h, "".join(out)), sprite())


def coin_bar():
    """The well behind a coin count: a dark pill; Sliced, the middle stretches with the number."""
    w, h = 200, 76
    out = [path(rrect(4, 4, w - 8, h - 8, (h - 8) / 2), fill="#5a3a28", stroke=INK, sw=OU),
           path(rrect(24, 12, w - 48, 8, 4), fill=WHITE, extra='fill-opacity="0.18"')]
    write(M_ + "coin_bar", document(w, h, "".join(out)), sprite(border=(38, 34, 38, 34)))


def g_gift(cx, cy, s):
    box = rrect(cx - 22 * s, cy - 6 * s, 44 * s, 30 * s, 5 * s)
    lid = rrect(cx - 26 * s, cy - 16 * s, 52 * s, 12 * s, 4 * s)
    bow = (Path().M(cx, cy - 16 * s).C(cx - 22 * s, cy - 36 * s, cx - 26 * s, cy - 14 * s, cx, cy - 16 * s)
           + Path().M(cx, cy - 16 * s).C(cx + 22 * s, cy - 36 * s, cx + 26 * s, cy - 14 * s, cx, cy - 16 * s))
    out = [path(box, fill=WHITE, stroke=INK, sw=OU), path(lid, fill=WHITE, stroke=INK, sw=OU),
           path(rrect(cx - 5 * s, cy - 16 * s, 10 * s, 40 * s, 2 * s), fill=RED[1], stroke=INK, sw=3),
           path(bow, fill=RED[1], stroke=INK, sw=4)]
    return "".join(out)


def g_hourglass_star(cx, cy, s):
    star = rounded_star(cx - 3 * s, cy - 2 * s, 24 * s, 11 * s, 5, -90, 0.2)
    out = [path(star, fill=GOLD[1], stroke=INK, sw=OU),
           path(circle(cx + 16 * s, cy + 16 * s, 12 * s), fill=WHITE, stroke=INK, sw=4),
           line(cx + 16 * s, cy + 16 * s, cx + 16 * s, cy + 9 * s, INK, 3),
           line(cx + 16 * s, cy + 16 * s, cx + 21 * s, cy + 16 * s, INK, 3)]
    return "".join(out)


def round_buttons():
    for name, tones, glyph in (("btn_daily", PURPLE, g_gift), ("btn_promote", RED, g_hourglass_star)):
        body, (cx, cy) = round_button(tones)
        write(M_ + name, document(120, 120, body + glyph(cx, cy, 1.0)))


def stage():
    """The grassy mound the hero stands on, in world units (100 px per unit)."""
    w, h = 300, 90
    top = Path().M(6, 40).Q(150, 10, 294, 40).L(280, 84).Q(150, 92, 20, 84).Z()
    out = [path(top, fill="#b97c48", stroke=INK, sw=4),
           path(Path().M(6, 40).Q(150, 10, 294, 40).L(290, 52).Q(150, 26, 10, 52).Z(), fill="#74c043", stroke=INK, sw=4),
           alpha(ellipse(110, 30, 40, 5), WHITE, 0.45),
           line(60, 66, 90, 66, INK_SOFT, 3, extra='stroke-opacity="0.5"'),
           line(190, 72, 230, 72, INK_SOFT, 3, extra='stroke-opacity="0.5"')]
    write(M_ + "stage", document(w, h, "".join(out)), {"pivot": [0.5, 1 - 26 / 90], "pixelsPerUnit": 100})


def build():
    title_sign()
    coin_bar()
    round_buttons()
    stage()
