"""Pieces of the section and level screens (assets/Sprites/Common/)."""
from svgkit import CREAM, INK, WHITE, OUTLINE_UI as OU, document, path, rrect, write
from ui import C_, sprite


def counter_pill():
    """The star counter's plate in the top bar: a cream pill with the ink rim; Sliced."""
    w, h = 150, 76
    out = [path(rrect(4, 4, w - 8, h - 8, 30), fill=CREAM, stroke=INK, sw=OU),
           path(rrect(22, 12, w - 44, 8, 4), fill=WHITE, extra='fill-opacity="0.8"')]
    write(C_ + "counter_pill", document(w, h, "".join(out)), sprite(border=(36, 36, 36, 36)))


def build():
    counter_pill()
