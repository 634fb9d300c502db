"""Icons of the settings dialog (assets/Sprites/Common/): white glyphs with the ink rim of the
round buttons, made to sit at the left end of a coloured pill button (80 x 80 px)."""
from svgkit import INK, WHITE, BLUE, ORANGE, OUTLINE_UI as OU, Path, circle, document, ellipse, path, write
from ui import C_, glyph

S = 80


def icon_globe():
    cx = cy = S / 2
    r = 28
    out = glyph(circle(cx, cy, r))
    # Meridians and parallels in the pill's blue, so the globe reads at 60 px.
    lines = [ellipse(cx, cy, r * 0.45, r), Path().M(cx, cy - r).L(cx, cy + r),
             Path().M(cx - r, cy).L(cx + r, cy),
             Path().M(cx - r * 0.86, cy - r * 0.5).L(cx + r * 0.86, cy - r * 0.5),
             Path().M(cx - r * 0.86, cy + r * 0.5).L(cx + r * 0.86, cy + r * 0.5)]
    for p in lines:
        out += path(p, stroke=BLUE[2], sw=4)
    out += path(circle(cx, cy, r), stroke=INK, sw=OU)
    write(C_ + "icon_globe", document(S, S, out))


def icon_shield():
    cx = S / 2
    shield = (Path().M(cx, 8).Q(cx + 18, 16, cx + 28, 14).L(cx + 28, 38)
              .Q(cx + 26, 60, cx, 72).Q(cx - 26, 60, cx - 28, 38).L(cx - 28, 14)
              .Q(cx - 18, 16, cx, 8).Z())
    tick = Path().M(cx - 13, 40).L(cx - 3, 50).L(cx + 14, 30)
    out = glyph(shield) + path(tick, stroke=ORANGE[2], sw=8)
    write(C_ + "icon_shield", document(S, S, out))


def build():
    icon_globe()
    icon_shield()
