"""Rewards pieces (assets/Sprites/Rewards/): the lottery wheel that turns (its drop shadow is a
picture of its own, so the shadow stays put while the wheel spins), the time-gold button with
its progress ring, glow and full sparkle, the triple-coins badge and the lottery slot-7 plate.
The pointer and the daily cells are shared UI in ui.py (Sprites/Common/). Same chunky UI rules:
5 px ink, a lip under every pressable face, translucent glows without an outline."""
import math

from svgkit import (INK, WHITE, CREAM, OUTLINE_UI as OU, Defs, Path, alpha, circle, document,
                    ellipse, f, path, rounded_star, rrect, write, BLUE, ORANGE, GOLD, PURPLE, RED,
                    TEAL)
from ui import LIP, bulb_art, coin_art, sprite

R_ = "Sprites/Rewards/"


def lottery_wheel():
    """Eight slots of 45 degrees; slot i is drawn centred 45 i + 22.5 degrees counter-clockwise
    from the top, so it sits under the pointer when the wheel is turned to -(45 i + 22.5)
    degrees. Coin and hint slots carry their icon near the rim; slot 7 is left plain for the
    character (or coin) content the dialog places. No drop shadow: it would turn with the wheel."""
    s, c, R = 600, 300, 280
    kinds = ["coin", "coin", "hint", "coin", "coin", "hint", "coin", "man"]
    cols = [GOLD, ORANGE, TEAL, RED, GOLD, PURPLE, ORANGE, BLUE]
    out = [path(circle(c, c, R + 14), fill=RED[1], stroke=INK, sw=OU)]
    for i in range(8):
        mid = 45 * i + 22.5
        a0 = math.radians(-90 - mid - 22.5)
        a1 = math.radians(-90 - mid + 22.5)
        p = Path().M(c, c).L(c + R * math.cos(a0), c + R * math.sin(a0)) \
            .A(R, R, 0, 0, 1, c + R * math.cos(a1), c + R * math.sin(a1)).Z()
        t = cols[i]
        out.append(path(p, fill=t[1] if i % 2 else t[0]))
        out.append(path(p, stroke=INK, sw=4))
        am = math.radians(-90 - mid)
        ix, iy = c + R * 0.74 * math.cos(am), c + R * 0.74 * math.sin(am)
        if kinds[i] == "coin":
            out.append(f'<g transform="rotate({f(-mid)} {f(ix)} {f(iy)})">{coin_art(ix, iy, 34)}</g>')
        elif kinds[i] == "hint":
            out.append(f'<g transform="rotate({f(-mid)} {f(ix)} {f(iy)})">{bulb_art(ix, iy + 2, 1.25)}</g>')
    for i in range(16):
        a = math.radians(i * 22.5 - 90)
        x, y = c + (R + 7) * math.cos(a), c + (R + 7) * math.sin(a)
        out.append(path(circle(x, y, 6), fill=GOLD[0] if i % 2 else WHITE, stroke=INK, sw=2.5))
    out.append(path(circle(c, c, 46), fill=GOLD[2], stroke=INK, sw=OU))
    out.append(path(circle(c, c - 3, 40), fill=GOLD[1]))
    out.append(path(rounded_star(c, c, 26, 12, 5, -90, 0.2), fill=GOLD[0]))
    write(R_ + "lottery_wheel", document(s, s, "".join(out)))
    # the shadow, drawn still under the turning wheel
    write(R_ + "lottery_wheel_shadow", document(s, s, path(circle(c, c, R + 14), fill="#8e2f1e", stroke=INK, sw=OU)))


def time_gold_button():
    """A wide orange pill with a cream well on the left for the pile and its ring."""
    w, h = 340, 130
    face_h = h - LIP - 8
    out = [path(rrect(4, 4 + LIP, w - 8, face_h, face_h / 2), fill=ORANGE[2], stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, face_h, face_h / 2), fill=ORANGE[1], stroke=INK, sw=OU),
           path(rrect(70, 12, w - 110, face_h * 0.26, face_h * 0.13), fill=ORANGE[0], extra='fill-opacity="0.8"')]
    write(R_ + "time_gold_button", document(w, h, "".join(out)), sprite(border=(120, 60, 60, 60)))


def time_gold_ring():
    """The ring around the pile: a dark track and, drawn over it by fill amount, a gold arc."""
    s, c, r = 120, 60, 50
    track = [path(circle(c, c, r + 6), fill=INK),
             path(circle(c, c, r - 1), fill=CREAM, stroke="#6b4530", sw=10)]
    write(R_ + "time_gold_ring_back", document(s, s, "".join(track)))
    d = Defs("tg")
    g = d.linear([(0, GOLD[0]), (1, GOLD[2])])
    # an annulus (even-odd), so the filled image shows only the arc
    annulus = path(f"{circle(c, c, r + 1).d()} {circle(c, c, r - 9).d()}", fill=g, extra='fill-rule="evenodd"')
    write(R_ + "time_gold_ring_fill", document(s, s, annulus, d))


def time_gold_pile():
    out = []
    for x, y in ((30, 70), (54, 74), (78, 70), (42, 50), (66, 50), (54, 30)):
        out.append(coin_art(x, y, 19))
    write(R_ + "time_gold_pile", document(108, 100, "".join(out)))


def time_gold_glow():
    """Soft gold rays behind a full pile; no outline."""
    s, c = 260, 130
    d = Defs("gl")
    g = d.radial([(0, GOLD[0], 0.95), (0.45, GOLD[1], 0.55), (1, GOLD[1], 0)], c, c, c)
    rays = []
    for i in range(12):
        rays.append(f'<path d="M {c} {c} L {c - 14} 6 L {c + 14} 6 Z" fill="{GOLD[0]}" fill-opacity="0.45" '
                    f'transform="rotate({i * 30} {c} {c})"/>')
    write(R_ + "time_gold_glow", document(s, s, "".join(rays) + path(circle(c, c, c), fill=g), d))


def sparkle():
    """A four-point sparkle for the full-pile particles; no outline."""
    s, c = 64, 32
    p = rounded_star(c, c, 30, 7, 4, -90, 0.1)
    out = [path(p, fill=GOLD[0]), path(circle(c, c, 6), fill=WHITE)]
    write(R_ + "sparkle", document(s, s, "".join(out)))


def triple_badge():
    """The "x3" seal of the triple-coins offer: a red rosette with a gold rim."""
    s, c = 150, 75
    outer = rounded_star(c, c + 4, 70, 58, 14, -90, 0.35)
    out = [path(outer, fill="#8e2f1e", stroke=INK, sw=OU),
           path(rounded_star(c, c, 70, 58, 14, -90, 0.35), fill=RED[1], stroke=INK, sw=OU),
           path(circle(c, c, 48), fill=GOLD[1], stroke=INK, sw=4),
           path(circle(c, c - 2, 42), fill=GOLD[0]),
           alpha(ellipse(c - 18, c - 26, 16, 7), WHITE, 0.7)]
    write(R_ + "triple_badge", document(s, s, "".join(out)))


def triple_rays():
    """Light behind the coins of the triple offer; no outline."""
    s, c = 420, 210
    d = Defs("tr")
    g = d.radial([(0, "#fff6c8", 0.9), (0.6, GOLD[0], 0.35), (1, GOLD[0], 0)], c, c, c)
    rays = []
    for i in range(16):
        rays.append(f'<path d="M {c} {c} L {c - 22} 4 L {c + 22} 4 Z" fill="{GOLD[0]}" fill-opacity="0.35" '
                    f'transform="rotate({i * 22.5} {c} {c})"/>')
    write(R_ + "triple_rays", document(s, s, "".join(rays) + path(circle(c, c, c), fill=g), d))


def slot_plate():
    """The round plate slot 7 shows its character thumbnail (or coins) on."""
    s, c = 110, 55
    out = [path(circle(c, c + 4, 48), fill=PURPLE[2], stroke=INK, sw=OU),
           path(circle(c, c, 48), fill=CREAM, stroke=INK, sw=OU),
           alpha(ellipse(c - 16, c - 24, 14, 6), WHITE, 0.8)]
    write(R_ + "slot_plate", document(s, s, "".join(out)))


def build():
    lottery_wheel(); time_gold_button(); time_gold_ring(); time_gold_pile(); time_gold_glow(); sparkle()
    triple_badge(); triple_rays(); slot_plate()
