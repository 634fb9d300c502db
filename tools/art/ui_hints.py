"""Hint pieces of the level HUD (assets/Sprites/HUD/): the round "?" button that opens the
hint guide. Same chunky UI rules as ui.py: 5 px ink, a lip under the face, white glyph."""
from svgkit import BLUE, circle, document, write
from ui import glyph, round_button, stroke_glyph

H_ = "Sprites/HUD/"


def g_question(cx, cy, s):
    """A question mark: a hook stroke and a round dot, centred at (cx, cy)."""
    hook = (f"M {cx - 15 * s:.1f} {cy - 14 * s:.1f} "
            f"C {cx - 15 * s:.1f} {cy - 36 * s:.1f} {cx + 17 * s:.1f} {cy - 36 * s:.1f} "
            f"{cx + 17 * s:.1f} {cy - 16 * s:.1f} "
            f"C {cx + 17 * s:.1f} {cy - 3 * s:.1f} {cx:.1f} {cy - 2 * s:.1f} {cx:.1f} {cy + 10 * s:.1f}")
    return stroke_glyph(hook, 11 * s) + glyph(circle(cx, cy + 26 * s, 7 * s))


def build():
    body, (cx, cy) = round_button(BLUE)
    write(H_ + "btn_help", document(120, 120, body + g_question(cx, cy, 1.0)))
