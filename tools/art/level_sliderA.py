"""Device pieces of the "sliderA" levels (assets/Sprites/Level/), 100 px per world unit.

A slider is a blue slab that rides a steel groove; blue tells it from the wooden pieces that
are tapped away, and the gold grip with its double arrow says "push me along"."""
from svgkit import (INK, INK_SOFT, WHITE, OUTLINE_WORLD as OW, Path, alpha, circle, document,
                    line, path, rrect, write, METAL, BLUE, GOLD)

L = "Sprites/Level/"


def settings(pivot=(0.5, 0.5), border=None):
    s = {"pivot": list(pivot), "pixelsPerUnit": 100}
    if border:
        s["border"] = list(border)
    return s


def slider_slab():
    """The slab itself: a blue board with rounded steel caps. Sliced (border 26 x 16),
    2 x 0.44 units; the grip is a separate piece so that it keeps its shape."""
    w, h = 200, 44
    x, y, bw, bh = 2, 2, 196, 40
    p = rrect(x, y, bw, bh, 11)
    out = [path(p, fill=BLUE[2]), path(rrect(x + 2, y + 2, bw - 8, bh - 10, 9), fill=BLUE[1]),
           line(x + 14, y + 8, x + bw - 14, y + 8, BLUE[0], 4)]
    # steel caps at both ends, outside the stretched middle
    for cx in (x + 12, x + bw - 12):
        out.append(path(circle(cx, h / 2 + 1, 5.5), fill=METAL[0], stroke=INK, sw=2.5))
    out.append(path(p, stroke=INK, sw=OW))
    write(L + "slider_slab", document(w, h, "".join(out)), settings(border=(28, 16, 28, 16)))


def slider_grip():
    """A gold knob with a double arrow along local x: the way the slab can be pushed.
    0.62 x 0.34 units, pivot in the middle."""
    w, h = 62, 34
    knob = rrect(3, 3, 56, 28, 14)
    arrow = Path().M(9, 17).L(19, 9).L(19, 13.5).L(43, 13.5).L(43, 9).L(53, 17) \
        .L(43, 25).L(43, 20.5).L(19, 20.5).L(19, 25).Z()
    out = [path(knob, fill=GOLD[2]), path(rrect(4, 4, 51, 23, 11), fill=GOLD[1]),
           path(arrow, fill=WHITE, stroke=INK, sw=2.5),
           path(knob, stroke=INK, sw=3)]
    write(L + "slider_grip", document(w, h, "".join(out)), settings())


def slider_stop():
    """An end stop of a slider's groove: a round steel bumper bolted to the wall,
    0.36 units across."""
    w = h = 36
    out = [path(circle(18, 18, 15.5), fill=METAL[2]), path(circle(16.5, 16.5, 12.5), fill=METAL[1]),
           path(circle(18, 18, 5), fill=INK_SOFT),
           alpha(circle(13, 12, 3.5), WHITE, 0.8),
           path(circle(18, 18, 15.5), stroke=INK, sw=3)]
    write(L + "slider_stop", document(w, h, "".join(out)), settings())


def build():
    slider_slab()
    slider_grip()
    slider_stop()
