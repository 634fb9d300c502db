#!/usr/bin/env python3
"""Writes every game SVG under assets/ (hero skins, level pieces, backgrounds, UI)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit  # noqa: E402

PARTS = sys.argv[1:] or ["hero", "level", "backgrounds", "ui", "ui_home", "ui_settings", "ui_hints", "ui_selection", "backdrops", "level_fan", "level_sliderA", "level_shower", "ui_rewards", "ui_characters", "app_icon"]

if __name__ == "__main__":
    for name in PARTS:
        __import__(name).build()
    total = 0
    for rel in svgkit.WRITTEN:
        total += os.path.getsize(os.path.join(svgkit.ROOT, "assets", rel + ".svg"))
    print(f"{len(svgkit.WRITTEN)} SVG files, {total / 1024:.0f} KiB")
