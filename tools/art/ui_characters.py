"""The character gallery, unlock and promotion dialogs (assets/Sprites/Characters/): item
frames per state, the price tag, the promotion panel, its clock and the glow behind a new
hero. Same chunky UI rules as ui.py: 5 px ink outline, a darker lip under every face."""
import math

from svgkit import (CREAM, INK, WHITE, OUTLINE_UI as OU, GOLD, GREEN, ORANGE, PURPLE, GREY,
                    circle, document, line, path, polygon, rrect, write)
from ui import sprite

K_ = "Sprites/Characters/"


def item_frame(name, rim, lip, well):
    """A gallery cell: rim colour by state, a cream well the thumbnail sits in; Sliced."""
    w, h = 200, 230
    out = [path(rrect(4, 12, w - 8, h - 16, 34), fill=lip, stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, h - 16, 34), fill=rim, stroke=INK, sw=OU),
           path(rrect(28, 10, w - 56, 9, 4), fill=WHITE, extra='fill-opacity="0.45"'),
           path(rrect(18, 20, w - 36, h - 52, 24), fill=well, stroke=INK, sw=3)]
    write(K_ + name, document(w, h, "".join(out)), sprite(border=(48, 48, 48, 48)))


def price_tag():
    """The plate under a locked coin character: gold pill; Sliced."""
    w, h = 170, 60
    out = [path(rrect(4, 9, w - 8, h - 12, 24), fill=GOLD[2], stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, h - 12, 24), fill=GOLD[1], stroke=INK, sw=OU),
           path(rrect(22, 9, w - 44, 7, 3), fill=GOLD[0])]
    write(K_ + "price_tag", document(w, h, "".join(out)), sprite(border=(28, 28, 28, 28)))


def promo_panel():
    """The promotion strip: purple with a gold rim and a dotted inner line; Sliced."""
    w, h = 300, 200
    out = [path(rrect(4, 12, w - 8, h - 16, 36), fill=PURPLE[2], stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, h - 16, 36), fill=GOLD[1], stroke=INK, sw=OU),
           path(rrect(16, 16, w - 32, h - 40, 26), fill=PURPLE[1], stroke=INK, sw=3),
           f'<rect x="26" y="26" width="{w - 52}" height="{h - 60}" rx="20" fill="none" '
           f'stroke="{WHITE}" stroke-width="3" stroke-opacity="0.6" stroke-dasharray="14 10"/>']
    write(K_ + "promo_panel", document(w, h, "".join(out)), sprite(border=(60, 60, 60, 60)))


def clock_icon():
    s = 64
    out = [path(circle(32, 34, 27), fill=GREY[2], stroke=INK, sw=OU),
           path(circle(32, 31, 26), fill=WHITE, stroke=INK, sw=OU),
           line(32, 31, 32, 15, INK, 5), line(32, 31, 43, 37, INK, 5),
           path(circle(32, 31, 4), fill=ORANGE[1])]
    write(K_ + "clock", document(s, s, "".join(out)))


def glow():
    """Gold rays behind a new hero."""
    s = 420
    c = s / 2
    rays = []
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        rays.append(polygon([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)),
                             (c + c * math.cos(a1), c + c * math.sin(a1))]))
    out = [path(p, fill=GOLD[0], extra='fill-opacity="0.55"') for p in rays]
    out.append(path(circle(c, c, 120), fill=GOLD[0], extra='fill-opacity="0.5"'))
    out.append(path(circle(c, c, 80), fill=WHITE, extra='fill-opacity="0.6"'))
    write(K_ + "glow", document(s, s, "".join(out)))


def bar(name, fill, lip):
    """A progress bar: the back well and its fill, both Sliced to any width."""
    w, h = 200, 40
    if fill is None:
        out = [path(rrect(3, 3, w - 6, h - 6, 17), fill="#e6b98c", stroke=INK, sw=4)]
    else:
        out = [path(rrect(3, 3, w - 6, h - 6, 17), fill=lip, stroke=INK, sw=4),
               path(rrect(3, 3, w - 6, h - 12, 15), fill=fill),
               path(rrect(16, 9, w - 32, 6, 3), fill=WHITE, extra='fill-opacity="0.55"')]
    write(K_ + name, document(w, h, "".join(out)), sprite(border=(20, 18, 20, 18)))


def build():
    item_frame("item_locked", GREY[1], GREY[2], "#ebe4da")
    item_frame("item_owned", ORANGE[1], "#b8632a", CREAM)
    item_frame("item_inuse", GREEN[1], GREEN[2], "#f4ffe8")
    price_tag()
    promo_panel()
    clock_icon()
    glow()
    bar("bar_back", None, None)
    bar("bar_fill", GREEN[1], GREEN[2])
