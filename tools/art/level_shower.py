"""Device pieces of the "shower" levels (assets/Sprites/Level/), 100 px per world unit."""
from svgkit import (INK, INK_SOFT, WHITE, OUTLINE_WORLD as OW, Path, alpha, circle, document,
                    ellipse, line, path, rrect, write, METAL, RED)

L = "Sprites/Level/"


def settings(pivot=(0.5, 0.5), border=None):
    s = {"pivot": list(pivot), "pixelsPerUnit": 100}
    if border:
        s["border"] = list(border)
    return s


def shower_pipe():
    """A steel water pipe running up and down, 0.24 x 1 units; Sliced (border 0 x 12) so
    it stretches to any length with its collar rings kept at the ends."""
    w, h = 28, 100
    body = rrect(2, 2, 24, 96, 4)
    out = [path(body, fill=METAL[2]), path(rrect(2, 2, 17, 96, 4), fill=METAL[1]),
           line(8, 10, 8, 90, METAL[0], 3)]
    for y in (2, 88):
        ring = rrect(1, y, 26, 10, 3)
        out += [path(ring, fill=METAL[2]), line(5, y + 4, 20, y + 4, METAL[0], 2)]
        out.append(path(ring, stroke=INK, sw=2.5))
    out.append(path(body, stroke=INK, sw=OW))
    write(L + "shower_pipe", document(w, h, "".join(out)), settings(border=(0, 14, 0, 14)))


def shower_head():
    """The shower rose: a steel bell hung from its pipe, holes on its wide face.
    1.1 x 0.7 units; pivot on the middle of the face, where the drops come out."""
    w, h = 112, 72
    bell = (Path().M(44, 4).L(68, 4).Q(72, 4, 72, 10).L(72, 22).Q(104, 34, 108, 58)
            .Q(109, 66, 100, 66).L(12, 66).Q(3, 66, 4, 58).Q(8, 34, 40, 22).L(40, 10)
            .Q(40, 4, 44, 4).Z())
    out = [path(bell, fill=METAL[2]), path(bell.scaled(0.86, 40, 20), fill=METAL[1]),
           line(30, 40, 48, 30, METAL[0], 5),
           path(rrect(38, 14, 36, 8, 3), fill=METAL[2], stroke=INK, sw=2.5)]
    # the face plate and its holes
    face = rrect(8, 58, 96, 10, 5)
    out.append(path(face, fill="#5d6a75", stroke=INK, sw=3))
    for k in range(7):
        out.append(path(circle(20 + k * 12, 63, 2.2), fill="#8ee0f7"))
    out.append(path(bell, stroke=INK, sw=OW))
    write(L + "shower_head", document(w, h, "".join(out)), settings(pivot=(0.5, 1 - 64 / h)))


def shower_stopper():
    """The red rubber cap on a shower's face: tap it away to let the water out.
    1.2 x 0.36 units, centre pivot; a pull ring marks it as the piece to tap."""
    w, h = 120, 40
    cap = rrect(2, 6, 116, 30, 12)
    out = [path(cap, fill=RED[2]), path(rrect(4, 7, 104, 22, 10), fill=RED[1]),
           line(16, 13, 70, 13, RED[0], 5),
           path(cap, stroke=INK, sw=OW)]
    out += [path(ellipse(60, 30, 12, 7), stroke=INK, sw=7), path(ellipse(60, 30, 12, 7), stroke=WHITE, sw=3.5)]
    write(L + "shower_stopper", document(w, h, "".join(out)))


def rain_streak():
    """One falling drop drawn long, for fast rain: reads as a streak at shower speed.
    0.1 x 0.3 units, centre pivot; no outline (an effect), a dark rim keeps it on sky."""
    w, h = 12, 30
    p = Path().M(6, 1).Q(11, 16, 10.5, 22).A(4.5, 4.5, 0, 0, 1, 1.5, 22).Q(1, 16, 6, 1).Z()
    out = [path(p, fill="#7fcff0", stroke="#2a6f98", sw=2),
           path(ellipse(4.6, 21, 1.2, 3), fill=WHITE, extra='fill-opacity="0.85"')]
    write(L + "rain_streak", document(w, h, "".join(out)))


def build():
    shower_pipe()
    shower_head()
    shower_stopper()
    rain_streak()


if __name__ == "__main__":
    build()
