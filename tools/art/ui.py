"""HUD (assets/Sprites/HUD/) and shared UI (assets/Sprites/Common/), at the 720 x 1280
reference canvas. UI pieces are chunky: ink outline 5 px, a darker "lip" under every
pressable face, white glyphs with an ink rim."""
import math

from svgkit import (INK, WHITE, CREAM, OUTLINE_UI as OU, Path, Defs, alpha, capsule,
                    circle, document, ellipse, highlight_arc, line, path, polygon, rounded_star,
                    rrect, write, f, RED, ORANGE, GOLD, GREEN, BLUE, PURPLE, TEAL, GREY,
                    METAL)

H_ = "Sprites/HUD/"
C_ = "Sprites/Common/"
LIP = 8


def sprite(border=None, pivot=(0.5, 0.5)):
    s = {"pivot": list(pivot), "pixelsPerUnit": 100}
    if border:
        s["border"] = list(border)
    return s


# ---------------------------------------------------------------- glyphs (centred at cx, cy)
def glyph(p, sw=None):
    """A white glyph with an ink rim."""
    sw = sw or OU + 2
    return path(p, fill=INK, stroke=INK, sw=sw) + path(p, fill=WHITE)


def stroke_glyph(p, width):
    return path(p, stroke=INK, sw=width + OU * 1.6) + path(p, stroke=WHITE, sw=width)


def g_home(cx, cy, s):
    p = Path().M(cx, cy - 26 * s).L(cx + 28 * s, cy - 2 * s).L(cx + 20 * s, cy - 2 * s).L(cx + 20 * s, cy + 24 * s) \
        .L(cx + 6 * s, cy + 24 * s).L(cx + 6 * s, cy + 8 * s).L(cx - 6 * s, cy + 8 * s).L(cx - 6 * s, cy + 24 * s) \
        .L(cx - 20 * s, cy + 24 * s).L(cx - 20 * s, cy - 2 * s).L(cx - 28 * s, cy - 2 * s).Z()
    return glyph(p)


def g_levels(cx, cy, s):
    out = ""
    for dx in (-1, 1):
        for dy in (-1, 1):
            out += glyph(rrect(cx + dx * 12 * s - 10 * s, cy + dy * 12 * s - 10 * s, 20 * s, 20 * s, 5 * s))
    return out


def g_retry(cx, cy, s):
    """A clockwise circular arrow; the head sits at the arc's end, along its tangent."""
    r = 21 * s
    a0, a1 = math.radians(-40), math.radians(215)
    p = Path().M(cx + r * math.cos(a0), cy + r * math.sin(a0)).A(r, r, 0, 1, 1, cx + r * math.cos(a1), cy + r * math.sin(a1))
    ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)          # direction of travel (clockwise, y down)
    nx, ny = -ty, tx
    head = polygon([(ex + tx * 14 * s, ey + ty * 14 * s), (ex + nx * 12 * s - tx * 4 * s, ey + ny * 12 * s - ty * 4 * s),
                    (ex - nx * 12 * s - tx * 4 * s, ey - ny * 12 * s - ty * 4 * s)])
    return path(p, stroke=INK, sw=9 * s + OU * 1.6) + glyph(head) + path(p, stroke=WHITE, sw=9 * s) + path(head, fill=WHITE)


def g_next(cx, cy, s):
    p = Path().M(cx - 20 * s, cy - 9 * s).L(cx + 2 * s, cy - 9 * s).L(cx + 2 * s, cy - 22 * s).L(cx + 26 * s, cy) \
        .L(cx + 2 * s, cy + 22 * s).L(cx + 2 * s, cy + 9 * s).L(cx - 20 * s, cy + 9 * s).Z()
    return glyph(p)


def g_play(cx, cy, s):
    p = Path().M(cx - 14 * s, cy - 22 * s).Q(cx - 16 * s, cy - 26 * s, cx - 10 * s, cy - 24 * s).L(cx + 22 * s, cy - 4 * s) \
        .Q(cx + 26 * s, cy, cx + 22 * s, cy + 4 * s).L(cx - 10 * s, cy + 24 * s).Q(cx - 16 * s, cy + 26 * s, cx - 14 * s, cy + 22 * s).Z()
    return glyph(p.moved(3 * s, 0))


def gear_path(cx, cy, r_out, r_in, teeth):
    p = Path()
    n = teeth * 4
    for i in range(n):
        a = 2 * math.pi * i / n
        r = r_out if (i % 4) in (1, 2) else r_in
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            p.M(x, y)
        else:
            p.L(x, y)
    return p.Z()


def g_settings(cx, cy, s):
    out = glyph(gear_path(cx, cy, 27 * s, 19 * s, 8))
    out += path(circle(cx, cy, 8 * s), fill=INK)
    return out


def g_close(cx, cy, s):
    p = Path().M(cx - 15 * s, cy - 15 * s).L(cx + 15 * s, cy + 15 * s).M(cx + 15 * s, cy - 15 * s).L(cx - 15 * s, cy + 15 * s)
    return stroke_glyph(p, 11 * s)


def g_pause(cx, cy, s):
    return glyph(rrect(cx - 17 * s, cy - 20 * s, 12 * s, 40 * s, 4 * s)) + glyph(rrect(cx + 5 * s, cy - 20 * s, 12 * s, 40 * s, 4 * s))


def speaker(cx, cy, s):
    return Path().M(cx - 24 * s, cy - 9 * s).L(cx - 12 * s, cy - 9 * s).L(cx + 2 * s, cy - 22 * s).L(cx + 2 * s, cy + 22 * s) \
        .L(cx - 12 * s, cy + 9 * s).L(cx - 24 * s, cy + 9 * s).Z()


def g_sound(cx, cy, s, on=True):
    out = glyph(speaker(cx - 2 * s, cy, s))
    if on:
        for r in (12, 22):
            a = math.radians(45)
            p = Path().M(cx + 4 * s + r * s * math.cos(-a), cy + r * s * math.sin(-a)).A(r * s, r * s, 0, 0, 1, cx + 4 * s + r * s * math.cos(a), cy + r * s * math.sin(a))
            out += stroke_glyph(p, 5 * s)
    return out


def note(cx, cy, s):
    return (Path().M(cx - 10 * s, cy + 14 * s).A(9 * s, 7 * s, 0, 1, 1, cx - 10 * s + 0.1, cy + 14.1 * s).Z())


def g_music(cx, cy, s, on=True):
    heads = [ellipse(cx - 13 * s, cy + 15 * s, 9 * s, 7 * s), ellipse(cx + 13 * s, cy + 9 * s, 9 * s, 7 * s)]
    beam = Path().M(cx - 6 * s, cy + 14 * s).L(cx - 6 * s, cy - 16 * s).L(cx + 20 * s, cy - 24 * s).L(cx + 20 * s, cy + 8 * s) \
        .L(cx + 15 * s, cy + 8 * s).L(cx + 15 * s, cy - 14 * s).L(cx - 1 * s, cy - 9 * s).L(cx - 1 * s, cy + 14 * s).Z()
    out = path(beam, fill=INK, stroke=INK, sw=OU + 2)
    for h in heads:
        out += path(h, fill=INK, stroke=INK, sw=OU + 2)
    out += path(beam, fill=WHITE)
    for h in heads:
        out += path(h, fill=WHITE)
    return out


def slash(cx, cy, s):
    p = Path().M(cx - 24 * s, cy - 24 * s).L(cx + 24 * s, cy + 24 * s)
    return path(p, stroke=INK, sw=14 * s) + path(p, stroke=RED[1], sw=7 * s)


def g_video(cx, cy, s):
    body = rrect(cx - 26 * s, cy - 16 * s, 36 * s, 32 * s, 7 * s)
    lens = Path().M(cx + 12 * s, cy - 5 * s).L(cx + 26 * s, cy - 14 * s).L(cx + 26 * s, cy + 14 * s).L(cx + 12 * s, cy + 5 * s).Z()
    tri = polygon([(cx - 13 * s, cy - 8 * s), (cx + 1 * s, cy), (cx - 13 * s, cy + 8 * s)])
    return glyph(body) + glyph(lens) + path(tri, fill=RED[1])


def g_lottery(cx, cy, s):
    out = path(circle(cx, cy, 25 * s), fill=INK, stroke=INK, sw=OU + 2)
    cols = [WHITE, GOLD[1]]
    for i in range(8):
        a0, a1 = math.radians(i * 45 - 90), math.radians(i * 45 - 45)
        p = Path().M(cx, cy).L(cx + 24 * s * math.cos(a0), cy + 24 * s * math.sin(a0)).A(24 * s, 24 * s, 0, 0, 1, cx + 24 * s * math.cos(a1), cy + 24 * s * math.sin(a1)).Z()
        out += path(p, fill=cols[i % 2])
    out += path(circle(cx, cy, 6 * s), fill=RED[1], stroke=INK, sw=3)
    return out


def g_plus(cx, cy, s):
    p = Path().M(cx - 16 * s, cy).L(cx + 16 * s, cy).M(cx, cy - 16 * s).L(cx, cy + 16 * s)
    return stroke_glyph(p, 10 * s)


def g_character(cx, cy, s):
    out = path(circle(cx, cy + 2 * s, 22 * s), fill=INK, stroke=INK, sw=OU + 2)
    out += path(circle(cx, cy + 2 * s, 22 * s), fill="#ffd0a6")
    out += path(Path().M(cx - 22 * s, cy - 2 * s).Q(cx - 22 * s, cy - 22 * s, cx, cy - 22 * s).Q(cx + 20 * s, cy - 22 * s, cx + 22 * s, cy - 4 * s)
                .Q(cx + 6 * s, cy - 12 * s, cx - 22 * s, cy - 2 * s).Z(), fill="#7a4526", stroke=INK, sw=3)
    for d in (-1, 1):
        out += path(circle(cx + d * 8 * s, cy + 2 * s, 3.5 * s), fill=INK)
    out += path(Path().M(cx - 8 * s, cy + 10 * s).Q(cx, cy + 18 * s, cx + 8 * s, cy + 10 * s), stroke=INK, sw=3)
    return out


def g_bulb(cx, cy, s):
    return bulb_art(cx, cy, s)


def g_check(cx, cy, s):
    p = Path().M(cx - 18 * s, cy).L(cx - 5 * s, cy + 13 * s).L(cx + 19 * s, cy - 14 * s)
    return stroke_glyph(p, 10 * s)


def g_star(cx, cy, s):
    return path(rounded_star(cx, cy + 2 * s, 26 * s, 12 * s, 5, -90, 0.2), fill=GOLD[1], stroke=INK, sw=OU)


def g_back(cx, cy, s):
    p = Path().M(cx + 20 * s, cy - 9 * s).L(cx - 2 * s, cy - 9 * s).L(cx - 2 * s, cy - 22 * s).L(cx - 26 * s, cy) \
        .L(cx - 2 * s, cy + 22 * s).L(cx - 2 * s, cy + 9 * s).L(cx + 20 * s, cy + 9 * s).Z()
    return glyph(p)


# ---------------------------------------------------------------- pressable shapes
def round_button(tones, size=120):
    c = size / 2
    r = c - 4
    face_cy = c - LIP / 2
    out = [path(circle(c, face_cy + LIP, r - 1), fill=tones[2], stroke=INK, sw=OU),
           path(circle(c, face_cy, r - 1), fill=tones[1], stroke=INK, sw=OU),
           alpha(ellipse(c, face_cy - r * 0.5, r * 0.62, r * 0.26), WHITE, 0.35),
           highlight_arc(c, face_cy, r - 10, 205, 245, tones[0], 6, 1)]
    return "".join(out), (c, face_cy)


def pill_button(tones, w=300, h=120):
    face_h = h - LIP - 8
    out = [path(rrect(4, 4 + LIP, w - 8, face_h, face_h / 2), fill=tones[2], stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, face_h, face_h / 2), fill=tones[1], stroke=INK, sw=OU),
           path(rrect(22, 14, w - 44, face_h * 0.3, face_h * 0.15), fill=tones[0], extra='fill-opacity="0.8"')]
    return "".join(out)


ROUND = {
    "btn_home": (ORANGE, g_home), "btn_levels": (BLUE, g_levels), "btn_retry": (ORANGE, g_retry),
    "btn_next": (GREEN, g_next), "btn_play": (GREEN, g_play), "btn_settings": (BLUE, g_settings),
    "btn_close": (RED, g_close), "btn_sound_on": (TEAL, lambda x, y, s: g_sound(x, y, s, True)),
    "btn_sound_off": (GREY, lambda x, y, s: g_sound(x, y, s, False) + slash(x, y, s)),
    "btn_music_on": (TEAL, lambda x, y, s: g_music(x, y, s, True)),
    "btn_music_off": (GREY, lambda x, y, s: g_music(x, y, s, False) + slash(x, y, s)),
    "btn_video": (PURPLE, g_video), "btn_lottery": (PURPLE, g_lottery), "btn_character": (BLUE, g_character),
    "btn_plus": (GREEN, g_plus), "btn_back": (ORANGE, g_back), "btn_hint_round": (GOLD, g_bulb),
}


# ---------------------------------------------------------------- icons
def coin_art(cx, cy, r):
    out = [path(circle(cx, cy + r * 0.1, r), fill=GOLD[2], stroke=INK, sw=OU),
           path(circle(cx, cy - r * 0.02, r * 0.98), fill=GOLD[1], stroke=INK, sw=OU),
           path(circle(cx, cy - r * 0.02, r * 0.68), fill=GOLD[2]),
           path(circle(cx - r * 0.03, cy - r * 0.07, r * 0.62), fill=GOLD[1])]
    # a star stamped in the middle
    out.append(path(rounded_star(cx, cy - r * 0.02, r * 0.38, r * 0.17, 5, -90, 0.2), fill=GOLD[0]))
    out.append(highlight_arc(cx, cy - r * 0.02, r * 0.82, 200, 250, WHITE, max(2.5, r * 0.1), 0.9))
    return "".join(out)


def bulb_art(cx, cy, s):
    glass = Path().M(cx - 12 * s, cy + 12 * s).Q(cx - 26 * s, cy, cx - 24 * s, cy - 12 * s).Q(cx - 22 * s, cy - 32 * s, cx, cy - 32 * s) \
        .Q(cx + 22 * s, cy - 32 * s, cx + 24 * s, cy - 12 * s).Q(cx + 26 * s, cy, cx + 12 * s, cy + 12 * s).Z()
    out = [path(glass, fill=GOLD[2]), path(glass.scaled(0.86, cx - 8 * s, cy - 26 * s), fill=GOLD[1]),
           path(ellipse(cx - 9 * s, cy - 18 * s, 5 * s, 8 * s), fill=WHITE, extra='fill-opacity="0.85"'),
           path(Path().M(cx - 6 * s, cy + 10 * s).L(cx - 4 * s, cy - 6 * s).L(cx, cy - 1 * s).L(cx + 4 * s, cy - 6 * s).L(cx + 6 * s, cy + 10 * s),
                stroke=GOLD[2], sw=3 * s),
           path(glass, stroke=INK, sw=OU),
           path(rrect(cx - 12 * s, cy + 12 * s, 24 * s, 16 * s, 4 * s), fill=METAL[1], stroke=INK, sw=OU),
           line(cx - 11 * s, cy + 20 * s, cx + 11 * s, cy + 20 * s, INK, 3 * s),
           path(Path().M(cx - 6 * s, cy + 28 * s).Q(cx, cy + 36 * s, cx + 6 * s, cy + 28 * s), fill=METAL[2], stroke=INK, sw=OU - 1)]
    return "".join(out)


def coin():
    write(C_ + "coin", document(80, 80, coin_art(40, 38, 32)))


def coin_pile():
    out = []
    for x, y in ((34, 78), (60, 82), (86, 78), (46, 56), (74, 56), (60, 34)):
        out.append(coin_art(x, y, 22))
    write(C_ + "coin_pile", document(120, 110, "".join(out)))


def hint_icon():
    write(C_ + "hint_icon", document(80, 80, bulb_art(40, 42, 1.0)))


def star(name, on, size):
    c = size / 2
    k = size / 200
    body = rounded_star(c, c + 6 * k, 90 * k, 44 * k, 5, -90, 0.18)
    if on:
        out = [path(body.moved(0, 8 * k), fill=GOLD[2], stroke=INK, sw=OU * max(k, 0.6)),
               path(body, fill=GOLD[1], stroke=INK, sw=OU * max(k, 0.6)),
               path(rounded_star(c - 4 * k, c, 62 * k, 28 * k, 5, -90, 0.18), fill=GOLD[0]),
               path(rounded_star(c, c + 6 * k, 40 * k, 19 * k, 5, -90, 0.2), fill=GOLD[1]),
               alpha(ellipse(c - 28 * k, c - 16 * k, 12 * k, 7 * k), WHITE, 0.85)]
    else:
        out = [path(body.moved(0, 8 * k), fill="#8f7463", stroke=INK, sw=OU * max(k, 0.6)),
               path(body, fill="#b79f8c", stroke=INK, sw=OU * max(k, 0.6)),
               path(rounded_star(c, c + 6 * k, 48 * k, 23 * k, 5, -90, 0.2), fill="#a38a78")]
    write(name, document(size, size, "".join(out)))


def lock_icon():
    w, h = 80, 96
    shackle = Path().M(22, 44).L(22, 30).A(18, 18, 0, 0, 1, 58, 30).L(58, 44)
    body = rrect(10, 40, 60, 50, 12)
    out = [path(shackle, stroke=INK, sw=16), path(shackle, stroke=METAL[1], sw=7),
           path(body, fill=GOLD[2], stroke=INK, sw=OU), path(rrect(14, 42, 52, 40, 10), fill=GOLD[1]),
           path(circle(40, 60, 7), fill=INK), path(rrect(37, 62, 6, 14, 3), fill=INK),
           line(20, 48, 38, 48, GOLD[0], 4)]
    write(C_ + "lock", document(w, h, "".join(out)))


def video_badge():
    s = 56
    out = [path(rrect(3, 8, 50, 42, 12), fill=PURPLE[2], stroke=INK, sw=4),
           path(rrect(3, 4, 50, 42, 12), fill=PURPLE[1], stroke=INK, sw=4),
           path(polygon([(22, 14), (38, 25), (22, 36)]), fill=WHITE, stroke=INK, sw=3)]
    write(C_ + "badge_video", document(s, s, "".join(out)))


def check_badge():
    s = 64
    out = [path(circle(32, 34, 28), fill=GREEN[2], stroke=INK, sw=OU), path(circle(32, 31, 27), fill=GREEN[1], stroke=INK, sw=OU),
           g_check(32, 32, 0.9)]
    write(C_ + "badge_check", document(s, s, "".join(out)))


def count_badge():
    """The red dot that carries a count (hints, rewards)."""
    s = 48
    out = [path(circle(24, 24, 20), fill=RED[1], stroke=INK, sw=4), alpha(ellipse(22, 15, 9, 4), WHITE, 0.5)]
    write(C_ + "badge_count", document(s, s, "".join(out)))


# ---------------------------------------------------------------- hint hand, ring, mask
def hint_hand():
    """A pointing hand; its pivot is the fingertip, so it sits on the object to tap.
    Drawn upright (finger up), then turned 25 degrees to point up and to the left."""
    w, h = 150, 160
    tip = (30, 14)
    skin = ("#ffe7cf", "#ffd6b0", "#eaa77a")
    finger = capsule(40, 19, 40, 74, 11)
    palm = rrect(26, 58, 66, 70, 22)
    out = [path(finger, fill=skin[2]), path(capsule(38, 19, 38, 70, 8), fill=skin[1]),
           path(finger, stroke=INK, sw=OU),
           path(ellipse(37, 19, 5, 4), fill=WHITE, extra='fill-opacity="0.75"'),
           path(palm, fill=skin[1], stroke=INK, sw=OU),
           alpha(palm + palm.scaled(0.86, 30, 62), skin[2], 0.9, "evenodd")]
    for y, x1 in ((74, 86), (92, 90), (110, 86)):
        k = capsule(54, y, x1, y, 9)
        out.append(path(k, fill=skin[1], stroke=INK, sw=3.5))
        out.append(line(58, y - 4, x1 - 6, y - 4, skin[0], 3))
    out.append(path(capsule(32, 104, 46, 82, 9), fill=skin[1], stroke=INK, sw=3.5))
    out.append(path(rrect(30, 124, 62, 24, 9), fill=BLUE[1], stroke=INK, sw=OU))
    out.append(line(38, 130, 84, 130, BLUE[0], 4))
    body = f'<g transform="translate({tip[0]} {tip[1]}) rotate(-25) translate(-40 -8)">{"".join(out)}</g>'
    write(C_ + "hint_hand", document(w, h, body), sprite(pivot=(tip[0] / w, 1 - tip[1] / h)))


def hint_ring():
    s, c = 180, 90
    d = Defs("hr")
    glow = d.radial([(0.55, "#fff3a0", 0), (0.75, "#ffd23f", 0.55), (1, "#ffd23f", 0)], c, c, c)
    out = [f'<circle cx="{c}" cy="{c}" r="{c}" fill="{glow}"/>',
           f'<circle cx="{c}" cy="{c}" r="64" fill="none" stroke="{INK}" stroke-width="12"/>',
           f'<circle cx="{c}" cy="{c}" r="64" fill="none" stroke="{WHITE}" stroke-width="6" stroke-dasharray="18 10"/>']
    write(C_ + "hint_ring", document(s, s, "".join(out), d))


def hint_mask():
    """Hint mode overlay: a warm vignette with a golden frame; the middle stays clear."""
    w, h = 720, 1280
    d = Defs("hm")
    g = d.radial([(0, "#3b2418", 0), (0.62, "#3b2418", 0), (1, "#3b2418", 0.45)], 360, 640, 760)
    out = [f'<rect width="{w}" height="{h}" fill="{g}"/>',
           f'<rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="36" fill="none" stroke="{GOLD[1]}" stroke-width="10" stroke-opacity="0.85"/>',
           f'<rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="36" fill="none" stroke="{WHITE}" stroke-width="3" stroke-opacity="0.8" stroke-dasharray="30 20"/>']
    write(C_ + "hint_mask", document(w, h, "".join(out), d))


# ---------------------------------------------------------------- panels
def dialog_panel():
    """Rounded panel, orange rim with a cream well; Sliced, border 72."""
    s = 240
    out = [path(rrect(4, 12, s - 8, s - 16, 48), fill="#b8632a", stroke=INK, sw=OU),
           path(rrect(4, 4, s - 8, s - 16, 48), fill=ORANGE[1], stroke=INK, sw=OU),
           path(rrect(34, 10, s - 68, 12, 6), fill=ORANGE[0], extra='fill-opacity="0.7"'),
           path(rrect(22, 24, s - 44, s - 58, 32), fill="#e6b98c"),
           path(rrect(22, 28, s - 44, s - 62, 32), fill=CREAM, stroke=INK, sw=3)]
    write(C_ + "dialog_panel", document(s, s, "".join(out)), sprite(border=(72, 72, 72, 72)))


def dialog_ribbon():
    """The title banner with folded tails; Sliced, the middle stretches with the title."""
    w, h = 520, 130
    tail_l = Path().M(70, 44).L(8, 50).L(30, 80).L(10, 112).L(84, 108).Z()
    fold_l = Path().M(70, 92).L(84, 108).L(84, 92).Z()
    band = Path().M(60, 24).Q(260, 8, 460, 24).L(460, 94).Q(260, 78, 60, 94).Z()
    out = [path(tail_l, fill=RED[2], stroke=INK, sw=OU), path(tail_l.mirrored(w / 2), fill=RED[2], stroke=INK, sw=OU),
           path(fold_l, fill="#8e2f1e", stroke=INK, sw=3), path(fold_l.mirrored(w / 2), fill="#8e2f1e", stroke=INK, sw=3),
           path(band, fill=RED[1]),
           path(Path().M(64, 30).Q(260, 15, 456, 30).L(456, 44).Q(260, 29, 64, 44).Z(), fill=RED[0], extra='fill-opacity="0.75"'),
           path(Path().M(60, 84).Q(260, 68, 460, 84).L(460, 94).Q(260, 78, 60, 94).Z(), fill=RED[2]),
           path(band, stroke=INK, sw=OU)]
    write(C_ + "dialog_ribbon", document(w, h, "".join(out)), sprite(border=(140, 0, 140, 0)))


def tip_panel():
    """Speech-bubble panel (the useless-tap tip and other short notes); Sliced."""
    w, h = 300, 140
    p = Path().M(30, 6).L(270, 6).Q(294, 6, 294, 30).L(294, 90).Q(294, 114, 270, 114).L(170, 114).L(150, 134).L(130, 114) \
        .L(30, 114).Q(6, 114, 6, 90).L(6, 30).Q(6, 6, 30, 6).Z()
    out = [path(p, fill=CREAM, stroke=INK, sw=OU), path(rrect(20, 14, 260, 10, 5), fill=WHITE, extra='fill-opacity="0.8"')]
    write(C_ + "tip_panel", document(w, h, "".join(out)), sprite(border=(40, 40, 40, 40)))


def card_colours(locked):
    """Rim shades, lip and well of a level tile or section card; greyed when locked."""
    if locked:
        return ("#c7b8a8", "#a89584", "#8f7b69"), "#7d6b5b", "#e4dbd0"
    return ORANGE, "#b8632a", CREAM


def level_tile(name, locked):
    w, h = 150, 170
    rim, lip, well = card_colours(locked)
    out = [path(rrect(4, 12, w - 8, h - 16, 26), fill=lip, stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, h - 16, 26), fill=rim[1], stroke=INK, sw=OU),
           path(rrect(16, 9, w - 32, 9, 4), fill=rim[0], extra='fill-opacity="0.8"'),
           path(rrect(14, 22, w - 28, h - 56, 16), fill=well, stroke=INK, sw=3)]
    write(C_ + name, document(w, h, "".join(out)))


def section_card(name, locked):
    w, h = 620, 280
    rim, lip, well = card_colours(locked)
    out = [path(rrect(4, 14, w - 8, h - 18, 40), fill=lip, stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, h - 18, 40), fill=rim[1], stroke=INK, sw=OU),
           path(rrect(24, 10, w - 48, 10, 5), fill=rim[0], extra='fill-opacity="0.8"'),
           # picture window on the left, text well on the right
           path(rrect(20, 22, 220, h - 58, 24), fill="#e6b98c" if not locked else "#b3a394", stroke=INK, sw=3),
           path(rrect(256, 22, w - 276, h - 58, 24), fill=well, stroke=INK, sw=3)]
    write(C_ + name, document(w, h, "".join(out)), sprite(border=(260, 60, 60, 60)))


def section_cleared():
    """A 'done' rosette stamped on a finished section."""
    s, c = 110, 55
    out = [path(Path().M(34, 70).L(22, 106).L(38, 98).L(46, 110).L(56, 76).Z(), fill=RED[2], stroke=INK, sw=4),
           path(Path().M(76, 70).L(88, 106).L(72, 98).L(64, 110).L(54, 76).Z(), fill=RED[1], stroke=INK, sw=4),
           path(gear_path(c, 46, 42, 36, 12), fill=GOLD[2], stroke=INK, sw=OU),
           path(circle(c, 46, 30), fill=GOLD[1], stroke=INK, sw=3),
           g_check(c, 46, 0.95)]
    write(C_ + "section_cleared", document(s, s, "".join(out)))


def progress_bar():
    w, h = 400, 44
    out = [path(rrect(3, 3, w - 6, h - 6, (h - 6) / 2), fill="#6b4530", stroke=INK, sw=4),
           path(rrect(8, 8, w - 16, 8, 4), fill="#000000", extra='fill-opacity="0.2"')]
    write(C_ + "progress_back", document(w, h, "".join(out)), sprite(border=(22, 14, 22, 14)))
    d = Defs("pf")
    g = d.linear([(0, GREEN[0]), (1, GREEN[1])])
    out = [path(rrect(0, 0, w - 16, h - 16, (h - 16) / 2), fill=g),
           path(rrect(8, 4, w - 32, 6, 3), fill=WHITE, extra='fill-opacity="0.6"')]
    write(C_ + "progress_fill", document(w - 16, h - 16, "".join(out), d), sprite(border=(14, 8, 14, 8)))


def day_cells():
    for name, rim, well, lip in (("day_cell_claimed", ("#d9cbbb", "#bfae9c", "#a08f7e"), "#efe6da", "#8f7e6e"),
                                 ("day_cell_current", GREEN, "#f4ffe6", "#3f8f2c"),
                                 ("day_cell_future", ORANGE, CREAM, "#b8632a")):
        w, h = 150, 180
        out = [path(rrect(4, 12, w - 8, h - 16, 24), fill=lip, stroke=INK, sw=OU),
               path(rrect(4, 4, w - 8, h - 16, 24), fill=rim[1], stroke=INK, sw=OU),
               path(rrect(16, 9, w - 32, 8, 4), fill=rim[0], extra='fill-opacity="0.8"'),
               path(rrect(14, 40, w - 28, h - 72, 16), fill=well, stroke=INK, sw=3)]
        write(C_ + name, document(w, h, "".join(out)), sprite(border=(40, 40, 40, 50)))


def lottery_pointer():
    w, h = 90, 120
    p = Path().M(45, 114).L(14, 46).Q(6, 26, 22, 12).Q(45, -4, 68, 12).Q(84, 26, 76, 46).Z()
    out = [path(p.moved(0, 5), fill="#8e2f1e", stroke=INK, sw=OU), path(p, fill=RED[1], stroke=INK, sw=OU),
           path(circle(45, 38, 14), fill=GOLD[1], stroke=INK, sw=4), alpha(ellipse(34, 22, 10, 5), WHITE, 0.6)]
    write(C_ + "lottery_pointer", document(w, h, "".join(out)), sprite(pivot=(0.5, 6 / 120)))


# ---------------------------------------------------------------- buttons
def buttons():
    for name, (tones, g) in ROUND.items():
        body, (cx, cy) = round_button(tones)
        write(C_ + name, document(120, 120, body + g(cx, cy, 1.0)))
    for name, tones in (("button_green", GREEN), ("button_orange", ORANGE), ("button_blue", BLUE),
                        ("button_purple", PURPLE), ("button_grey", GREY)):
        write(C_ + name, document(300, 120, pill_button(tones)), sprite(border=(56, 56, 56, 56)))


# ---------------------------------------------------------------- HUD
def hud():
    # time bar: trough, fill (an image cut by fill amount), frame with thirds and star seats
    w, h = 520, 60
    out = [path(rrect(4, 4, w - 8, h - 8, (h - 8) / 2), fill="#5a3a28", stroke=INK, sw=OU),
           path(rrect(12, 10, w - 24, 10, 5), fill="#000000", extra='fill-opacity="0.25"')]
    write(H_ + "time_bar_back", document(w, h, "".join(out)), sprite(border=(30, 20, 30, 20)))
    d = Defs("tf")
    g = d.linear([(0, "#ffe27a"), (1, "#ff9a2e")], "0%", "0%", "0%", "100%")
    fw, fh = w - 20, h - 20
    out = [path(rrect(0, 0, fw, fh, fh / 2), fill=g),
           path(rrect(12, 5, fw - 24, 8, 4), fill=WHITE, extra='fill-opacity="0.6"'),
           path(rrect(0, fh - 8, fw, 8, 4), fill="#e0701a", extra='fill-opacity="0.6"')]
    write(H_ + "time_bar_fill", document(fw, fh, "".join(out), d), sprite(pivot=(0.0, 0.5)))
    # thirds: one segment each, for layouts that light them one by one
    for i, tones in enumerate((("#ffb27a", "#ff7a3a"), ("#ffd27a", "#ffae2e"), ("#fff07a", "#ffd22e")), 1):
        d = Defs(f"tp{i}")
        g = d.linear([(0, tones[0]), (1, tones[1])])
        sw_ = fw / 3
        out = [path(rrect(0, 0, sw_, fh, fh / 2), fill=g), path(rrect(10, 5, sw_ - 20, 7, 3.5), fill=WHITE, extra='fill-opacity="0.6"')]
        write(H_ + f"time_bar_part_{i}", document(sw_, fh, "".join(out), d), sprite(pivot=(0.0, 0.5), border=(20, 12, 20, 12)))
    out = [path(rrect(4, 4, w - 8, h - 8, (h - 8) / 2), stroke=INK, sw=OU)]
    for k in (1, 2):
        x = 10 + fw * k / 3
        out.append(line(x, 8, x, h - 8, INK, 5, cap="butt"))
        out.append(line(x, 8, x, h - 8, WHITE, 1.5, cap="butt", extra='stroke-opacity="0.6"'))
    write(H_ + "time_bar_frame", document(w, h, "".join(out)))
    star(H_ + "star_on", True, 64)
    star(H_ + "star_off", False, 64)
    # travelling spark
    from hero import spark_svg
    write(H_ + "spark", spark_svg(72, "hs"))
    for name, tones, g in (("btn_pause", BLUE, g_pause), ("btn_restart", ORANGE, g_retry)):
        body, (cx, cy) = round_button(tones, 120)
        write(H_ + name, document(120, 120, body + g(cx, cy, 0.95)))
    # hint button: rounded square with the bulb and a caption strip under it
    w, h = 130, 140
    out = [path(rrect(4, 12, w - 8, h - 16, 30), fill=GOLD[2], stroke=INK, sw=OU),
           path(rrect(4, 4, w - 8, h - 16, 30), fill=GOLD[1], stroke=INK, sw=OU),
           path(rrect(18, 10, w - 36, 10, 5), fill=GOLD[0], extra='fill-opacity="0.9"'),
           path(rrect(14, 86, w - 28, 34, 17), fill="#b06d10", extra='fill-opacity="0.45"'),
           bulb_art(w / 2, 50, 1.05)]
    write(H_ + "btn_hint", document(w, h, "".join(out)))
    # clock for the time text
    s = 56
    out = [path(circle(28, 30, 23), fill=WHITE, stroke=INK, sw=OU), line(28, 30, 28, 17, INK, 4), line(28, 30, 37, 34, INK, 4),
           path(rrect(22, 1, 12, 7, 3), fill=RED[1], stroke=INK, sw=3)]
    write(H_ + "clock", document(s, s, "".join(out)))
    # soft panel behind the HUD's text
    w, h = 240, 90
    out = [path(rrect(4, 4, w - 8, h - 8, 30), fill="#3b2418", extra='fill-opacity="0.35"')]
    write(H_ + "hud_panel", document(w, h, "".join(out)), sprite(border=(34, 34, 34, 34)))
    # countdown badge behind the 3-2-1 retry digits
    s = 200
    out = [path(circle(100, 106, 90), fill="#8e2f1e", stroke=INK, sw=OU), path(circle(100, 98, 90), fill=ORANGE[1], stroke=INK, sw=OU),
           path(circle(100, 98, 72), fill=CREAM, stroke=INK, sw=4), alpha(ellipse(72, 52, 26, 10), WHITE, 0.5)]
    write(H_ + "countdown", document(s, s, "".join(out)))


def build():
    hud()
    buttons()
    coin(); coin_pile(); hint_icon()
    star(C_ + "star_big_on", True, 200)
    star(C_ + "star_big_off", False, 200)
    star(C_ + "star_small_on", True, 48)
    star(C_ + "star_small_off", False, 48)
    lock_icon(); video_badge(); check_badge(); count_badge()
    hint_hand(); hint_ring(); hint_mask()
    dialog_panel(); dialog_ribbon(); tip_panel()
    level_tile("level_tile", False); level_tile("level_tile_locked", True)
    section_card("section_card", False); section_card("section_card_locked", True); section_cleared()
    progress_bar(); day_cells(); lottery_pointer()
