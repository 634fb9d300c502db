"""A level mock-up at the reference screen (720 x 1280): background, pieces at the level
camera's 80 px per world unit, the hero, and the HUD on top. For judging readability only."""
import json
import os

import preview

PPU_SCREEN = 80.0      # 720 px / 9 world units
K = PPU_SCREEN / 100   # sprite pixels (100 per unit) to screen pixels


def settings(rel):
    p = os.path.join(preview.ASSETS, rel + ".sprite.json")
    if os.path.exists(p):
        with open(p) as fh:
            return json.load(fh)
    return {}


def world(rel, x, y, rot=0.0, scale=1.0):
    """A sprite at world (x, y) (units, y up, camera centred on the origin)."""
    text = preview.read(rel)
    w, h = preview.natural_size(text)
    pv = settings(rel).get("pivot", [0.5, 0.5])
    return preview.place(text, 360 + x * PPU_SCREEN, 640 - y * PPU_SCREEN, (pv[0] * w, (1 - pv[1]) * h), -rot, K * scale)


def ui(rel, x, y, scale=1.0):
    """A UI sprite centred at reference-canvas pixel (x, y)."""
    text = preview.read(rel)
    w, h = preview.natural_size(text)
    return preview.place(text, x, y, (w / 2, h / 2), 0, scale)


def render(out, args):
    bg = args[0] if args else "Backgrounds/bg_meadow"
    parts = []

    def add(item):
        parts.append(item)

    add(ui(bg, 360, 640))
    # ground: grass tiles across the bottom with a pool in the middle
    for x in (-4, -2, 2, 4):
        add(world("Sprites/Level/ground_dirt", x, -7.9 - 0.6))
        add(world("Sprites/Level/ground_grass", x, -6.6))
    add(world("Sprites/Level/water_body", 0, -6.9))
    add(world("Sprites/Level/water_wave", 0, -6.9))
    # a ledge on the right, a stone wall on the left
    add(world("Sprites/Level/ledge", 3.0, -1.5))
    add(world("Sprites/Level/stone_wall", -3.8, -4.4))
    add(world("Sprites/Level/stone_wall", -3.8, -3.2))
    add(world("Sprites/Level/thorn", -3.8, -2.6))
    # a plank held by two pins, the hero standing on it
    add(world("Sprites/Level/plank", -1.2, 1.0))
    add(world("Sprites/Level/plank", 0.8, 1.0))
    add(world("Sprites/Level/pin_red", -2.1, 1.0))
    add(world("Sprites/Level/pin_red", 1.7, 1.0))
    d, b = preview.hero_markup(args[1] if len(args) > 1 else "0", 360 + (-0.3) * PPU_SCREEN, 640 - (1.0 + 0.2 + 0.87) * PPU_SCREEN, None, K, 0.2)
    add((d, b))
    # a crate on a rope, a balloon, glass
    for k in range(6):
        add(world("Sprites/Level/rope", 2.6, 5.4 - k * 0.4))
    add(world("Sprites/Level/rope_anchor", 2.6, 5.56))
    add(world("Sprites/Level/box", 2.6, 2.6))
    add(world("Sprites/Level/balloon_string", -2.6, 2.95))
    add(world("Sprites/Level/balloon_blue", -2.6, 4.1))
    add(world("Sprites/Level/glass", 1.0, -3.8))
    add(world("Sprites/Level/ball", 3.4, -0.55))
    add(world("Sprites/Level/cloud_rain", -1.6, 5.6, 0, 0.9))
    add(world("Sprites/Level/hair_dryer", -2.6, -0.6))
    add(world("Sprites/Level/air_stream", -2.6, -0.6))
    add(world("Sprites/Level/spring", 0.6, -2.0, 0, 1.0))
    add(world("Sprites/Level/portal_orange", -1.6, -2.6))
    # HUD
    add(ui("Sprites/HUD/btn_pause", 70, 80, 0.85))
    add(ui("Sprites/HUD/btn_restart", 650, 80, 0.85))
    add(ui("Sprites/HUD/time_bar_back", 360, 80, 0.8))
    add(ui("Sprites/HUD/time_bar_fill", 360 - 208 * 0.8 * 0.0, 80, 0.8))
    add(ui("Sprites/HUD/time_bar_frame", 360, 80, 0.8))
    for i, x in enumerate((360 - 416 * 0.8 / 2 + 416 * 0.8 * k / 3 for k in (1, 2, 3))):
        add(ui("Sprites/HUD/star_on", x - 4, 80, 0.75))
    add(ui("Sprites/HUD/spark", 360 + 200 * 0.8, 80, 0.8))
    add(ui("Sprites/HUD/hud_panel", 360, 140, 0.6))
    add(ui("Sprites/HUD/clock", 330, 140, 0.6))
    add(ui("Sprites/HUD/btn_hint", 640, 1180, 0.8))
    defs = "".join(p[0] for p in parts)
    body = "".join(p[1] for p in parts)
    preview.render_doc(preview.doc(720, 1280, defs, body), out)


def sliced(rel, x, y, w, h):
    """A 9-sliced sprite drawn w x h (reference px) centred at (x, y), built from its border."""
    text = preview.read(rel)
    sw, sh = preview.natural_size(text)
    b = settings(rel).get("border", [0, 0, 0, 0])
    left, bottom, right, top = b
    defs, body = preview.inner(text)
    cols = [(0, left, 0, left), (left, sw - right, left, w - right), (sw - right, sw, w - right, w)]
    rows = [(0, top, 0, top), (top, sh - bottom, top, h - bottom), (sh - bottom, sh, h - bottom, h)]
    out = []
    for ci, (sx0, sx1, dx0, dx1) in enumerate(cols):
        for ri, (sy0, sy1, dy0, dy1) in enumerate(rows):
            if sx1 <= sx0 or sy1 <= sy0 or dx1 <= dx0 or dy1 <= dy0:
                continue
            # a nested <svg> viewport crops the source rectangle; only rsvg honours it, so
            # the dialog mock is rendered with rsvg
            out.append(f'<svg x="{x - w / 2 + dx0:.2f}" y="{y - h / 2 + dy0:.2f}" width="{dx1 - dx0:.2f}" height="{dy1 - dy0:.2f}" '
                       f'viewBox="{sx0} {sy0} {sx1 - sx0} {sy1 - sy0}" preserveAspectRatio="none">{body}</svg>')
    return defs, "".join(out)


def render_dialog(out, args):
    """The level-complete dialog over a dimmed level (rendered with rsvg: nested viewports)."""
    import subprocess
    parts = []
    add = parts.append
    add(ui("Backgrounds/bg_meadow", 360, 640))
    add(("", '<rect width="720" height="1280" fill="#2a160c" fill-opacity="0.55"/>'))
    add(sliced("Sprites/Common/dialog_panel", 360, 660, 600, 640))
    add(sliced("Sprites/Common/dialog_ribbon", 360, 360, 520, 130))
    add(ui("Sprites/Common/star_big_on", 210, 520, 0.75))
    add(ui("Sprites/Common/star_big_on", 360, 480, 0.95))
    add(ui("Sprites/Common/star_big_off", 510, 520, 0.75))
    add(ui("Man/man0/shortcut", 360, 700, 1.2))
    add(sliced("Sprites/Common/button_green", 360, 880, 380, 120))
    add(ui("Sprites/Common/btn_retry", 200, 1030, 1.0))
    add(ui("Sprites/Common/btn_levels", 360, 1030, 1.0))
    add(ui("Sprites/Common/btn_home", 520, 1030, 1.0))
    add(ui("Sprites/Common/btn_next", 360, 878, 0.7))
    add(ui("Sprites/Common/btn_lottery", 620, 700, 0.8))
    add(ui("Sprites/Common/badge_video", 650, 660, 0.8))
    add(ui("Sprites/Common/coin", 120, 700, 1.0))
    defs = "".join(p[0] for p in parts)
    body = "".join(p[1] for p in parts)
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280" viewBox="0 0 720 1280"><defs>{defs}</defs>{body}</svg>'
    with open("/tmp/_dialog_mock.svg", "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "/tmp/_dialog_mock.svg", "-o", out], check=True)
