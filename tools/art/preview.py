#!/usr/bin/env python3
"""Contact sheets and mock-ups of the game art, rendered by SDL2_image (as the game does).

  python3 tools/art/preview.py sheet OUT.png DIR_OR_SVG... [--cols N] [--cell PX] [--bg dark|light|check]
  python3 tools/art/preview.py hero OUT.png [IDS...]       heroes at rest and in a ragdoll pose
  python3 tools/art/preview.py scene OUT.png BACKGROUND     a level mock-up at 720 x 1280
  python3 tools/art/preview.py svg OUT.png FILE.svg [W H]   one file at a size
  python3 tools/art/preview.py check - [DIRS...]            lint every SVG, compare SDL2_image with rsvg

Heroes and scenes are composed as one SVG (the parts' markup placed by the hero layout), so
the joints shown are exactly where HERO.md says they are.
"""
import argparse
import glob
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sdlsvg  # noqa: E402
import hero  # noqa: E402

ASSETS = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

_uid = [0]


def inner(svg_text):
    """The defs and drawing of an SVG document, ids made unique for inlining."""
    _uid[0] += 1
    p = f"i{_uid[0]}_"
    svg_text = re.sub(r'id="([^"]+)"', lambda m: f'id="{p}{m.group(1)}"', svg_text)
    svg_text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{p}{m.group(1)})", svg_text)
    body = svg_text[svg_text.index(">", svg_text.index("<svg")) + 1: svg_text.rindex("</svg>")]
    defs = "".join(re.findall(r"<defs>(.*?)</defs>", body, re.S))
    body = re.sub(r"<defs>.*?</defs>", "", body, flags=re.S)
    return defs, body


def natural_size(svg_text):
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', svg_text)
    return float(m.group(1)), float(m.group(2))


def read(rel_or_path):
    path = rel_or_path if os.path.isabs(rel_or_path) or os.path.exists(rel_or_path) else \
        os.path.join(ASSETS, rel_or_path + ".svg")
    with open(path) as fh:
        return fh.read()


def place(svg_text, x, y, pivot_px, rot_deg=0.0, scale=1.0):
    """Markup that draws svg_text with its pivot (canvas px) at (x, y), rotated clockwise."""
    defs, body = inner(svg_text)
    t = f"translate({x:.2f} {y:.2f}) rotate({rot_deg:.2f}) scale({scale}) translate({-pivot_px[0]:.2f} {-pivot_px[1]:.2f})"
    return defs, f'<g transform="{t}">{body}</g>'


# ---------------------------------------------------------------- hero assembly
CHAIN = [  # part, parent, joint on parent, joint on part
    ("link", None, None, None),
    ("leg_upper_l", "link", "hip_l", "hip"), ("leg_upper_r", "link", "hip_r", "hip"),
    ("leg_lower_l", "leg_upper_l", "knee", "knee"), ("leg_lower_r", "leg_upper_r", "knee", "knee"),
    ("head", "link", "neck", "neck"),
    ("arm_upper_l", "link", "shoulder_l", "shoulder"), ("arm_upper_r", "link", "shoulder_r", "shoulder"),
    ("arm_lower_l", "arm_upper_l", "elbow", "elbow"), ("arm_lower_r", "arm_upper_r", "elbow", "elbow"),
]
DRAW_ORDER = ["leg_upper_l", "leg_upper_r", "leg_lower_l", "leg_lower_r", "link", "arm_upper_l",
              "arm_upper_r", "arm_lower_l", "arm_lower_r", "fuse", "head", "lead"]


def rot(v, deg):
    a = math.radians(deg)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def pose_world(angles):
    """World pose (px, y up) of every part for joint angles in degrees (counter-clockwise)."""
    L = hero.LAYOUT
    pose = {}
    for part, parent, pj, cj in CHAIN:
        a = angles.get(part, 0.0)
        if parent is None:
            pose[part] = (L[part]["centre"], a)
            continue
        pc, pa = pose[parent]
        jw = rot(L[parent]["joints"][pj], pa)
        jw = (pc[0] + jw[0], pc[1] + jw[1])
        ja = pa + a
        cl = rot(L[part]["joints"][cj], ja)
        pose[part] = ((jw[0] - cl[0], jw[1] - cl[1]), ja)
    hc, ha = pose["head"]
    fa = rot(hero.FUSE_AT, ha)
    pose["fuse"] = ((hc[0] + fa[0], hc[1] + fa[1]), ha)
    return pose


def hero_markup(man, ox, oy, angles=None, scale=1.0, lead_t=0.0, parts_dir=None):
    """The hero of skin `man` with its torso centre at screen (ox, oy)."""
    pose = pose_world(angles or {})
    folder = parts_dir or f"Man/man{man}"
    defs, out = [], []
    for part in DRAW_ORDER:
        if part == "lead":
            hc, ha = pose["head"]
            s, e = hero.LEAD_START, hero.LEAD_END
            lp = (s[0] + (e[0] - s[0]) * lead_t, s[1] + (e[1] - s[1]) * lead_t)
            lw = rot(lp, ha)
            c, a = (hc[0] + lw[0], hc[1] + lw[1]), 0.0
            piv = (32, 32)
        elif part == "fuse":
            c, a = pose["fuse"]
            piv = hero.FUSE_BASE
        else:
            c, a = pose[part]
            piv = hero.LAYOUT[part]["pivot"]
        d, b = place(read(f"{folder}/{part}"), ox + c[0] * scale, oy - c[1] * scale, piv, -a, scale)
        defs.append(d)
        out.append(b)
    return "".join(defs), "".join(out)


RAGDOLL = {"link": -12, "head": 18, "arm_upper_l": -70, "arm_lower_l": -50, "arm_upper_r": 120,
           "arm_lower_r": 40, "leg_upper_l": -25, "leg_lower_l": 30, "leg_upper_r": 35, "leg_lower_r": -45}


def doc(w, h, defs, body, bg=None):
    b = f'<rect width="{w}" height="{h}" fill="{bg}"/>' if bg else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{b}{body}</svg>")


def render_doc(svg_text, out, w=0, h=0):
    s = sdlsvg.load_svg(svg_text.encode(), w, h)
    sdlsvg.save_png(s, out)
    sdlsvg.free(s)


def cmd_hero(out, ids, scale):
    ids = ids or sorted(os.path.basename(p)[3:] for p in glob.glob(os.path.join(ASSETS, "Man", "man*")))
    ids = sorted(ids, key=int)
    cw, ch = int(230 * scale), int(270 * scale)
    W, H = cw * len(ids), ch * 2 + 40
    defs, body = [], []
    for i, man in enumerate(ids):
        x0 = i * cw + cw / 2
        d, b = hero_markup(man, x0, 140 * scale, None, scale, 0.0)
        defs.append(d); body.append(b)
        d, b = hero_markup(man, x0, ch + 150 * scale, RAGDOLL, scale, 0.6)
        defs.append(d); body.append(b)
        # joint markers on the rest pose
        for part, parent, pj, cj in CHAIN[1:]:
            jx, jy = hero.LAYOUT[parent]["joints"][pj]
            pc = hero.LAYOUT[parent]["centre"]
            body.append(f'<circle cx="{x0 + (pc[0] + jx) * scale:.1f}" cy="{140 * scale - (pc[1] + jy) * scale:.1f}" '
                        f'r="2.5" fill="#00c8ff" fill-opacity="0.8"/>')
    render_doc(doc(W, H, "".join(defs), "".join(body), "#f4e7d3"), out)


def cmd_sheet(out, inputs, cols, cell, bg):
    files = []
    for p in inputs:
        p = p if os.path.exists(p) else os.path.join(ASSETS, p)
        if os.path.isdir(p):
            files += sorted(glob.glob(os.path.join(p, "*.svg")))
        else:
            files.append(p)
    rows = (len(files) + cols - 1) // cols
    lab = 20
    sheet = sdlsvg.new_surface(cols * cell, rows * (cell + lab), (244, 231, 211, 255))
    for i, fpath in enumerate(files):
        cx, cy = (i % cols) * cell, (i // cols) * (cell + lab)
        if bg == "check":
            for yy in range(0, cell, 16):
                for xx in range(0, cell, 16):
                    c = (236, 222, 200, 255) if (xx + yy) // 16 % 2 else (250, 242, 228, 255)
                    sdlsvg.fill(sheet, cx + xx, cy + yy, 16, 16, c)
        elif bg == "dark":
            sdlsvg.fill(sheet, cx, cy, cell, cell, (92, 70, 58, 255))
        elif bg == "sky":
            sdlsvg.fill(sheet, cx, cy, cell, cell, (255, 226, 184, 255))
        text = open(fpath).read()
        w, h = natural_size(text)
        k = min((cell - 12) / w, (cell - 12) / h, 2.0)
        s = sdlsvg.load_svg(text.encode(), max(1, int(w * k)), max(1, int(h * k)))
        sw, sh = sdlsvg.size(s)
        sdlsvg.blit(s, sheet, cx + (cell - sw) // 2, cy + (cell - sh) // 2)
        sdlsvg.free(s)
        name = os.path.splitext(os.path.basename(fpath))[0]
        sdlsvg.text(sheet, cx + 4, cy + cell, f"{name} {int(w)}x{int(h)}")
    sdlsvg.save_png(sheet, out)


FORBIDDEN = ("use", "style", "clipPath", "mask", "filter", "text", "pattern", "image", "symbol")


def cmd_check(inputs):
    """Every SVG: well-formed, sized, free of what nanosvg ignores, and drawn by SDL2_image
    (the game's loader) like rsvg draws it. Prints the worst differences."""
    import subprocess
    import tempfile
    import xml.etree.ElementTree as ET
    files = []
    mine = [os.path.join(ASSETS, d) for d in ("Man", "Sprites/Level", "Sprites/HUD", "Sprites/Common", "Backgrounds")]
    for p in inputs or mine:
        files += sorted(glob.glob(os.path.join(p, "**", "*.svg"), recursive=True)) if os.path.isdir(p) else [p]
    problems, diffs = [], []
    tmp = tempfile.mkdtemp()
    for fp in files:
        text = open(fp).read()
        try:
            root = ET.fromstring(text)
        except ET.ParseError as e:
            problems.append(f"{fp}: not XML ({e})")
            continue
        for a in ("width", "height", "viewBox"):
            if a not in root.attrib:
                problems.append(f"{fp}: no {a}")
        for el in root.iter():
            tag = el.tag.split("}")[-1]
            if tag in FORBIDDEN:
                problems.append(f"{fp}: <{tag}> is not drawn by the game's loader")
        for m in re.finditer(r'<(?:linear|radial)Gradient([^>]*)>', text):
            if "userSpaceOnUse" not in m.group(1) and re.search(r'(x1|y1|x2|y2|cx|cy|r)="[0-9.]+"', m.group(1)):
                problems.append(f"{fp}: gradient with bare fractions (use % or userSpaceOnUse)")
        s = sdlsvg.load_svg(text.encode())
        w, h, a = sdlsvg.rgba_bytes(s)
        sdlsvg.free(s)
        png = os.path.join(tmp, "r.png")
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), fp, "-o", png], check=True)
        r = sdlsvg.load_png(png)
        w2, h2, b = sdlsvg.rgba_bytes(r)
        sdlsvg.free(r)
        if (w, h) != (w2, h2):
            problems.append(f"{fp}: sizes differ {w}x{h} vs {w2}x{h2}")
            continue
        step = max(1, len(a) // 4 // 40000) * 4
        tot = n = 0
        for i in range(0, len(a), step):
            # premultiplied, so colour under near-zero alpha does not count
            aa, ab = a[i + 3], b[i + 3]
            tot += sum(abs(a[i + k] * aa - b[i + k] * ab) / 255 for k in range(3)) + abs(aa - ab)
            n += 4
        diffs.append((tot / n, fp))
    diffs.sort(reverse=True)
    for d, fp in diffs[:12]:
        print(f"{d:6.2f}  {os.path.relpath(fp, ASSETS)}")
    for p in problems:
        print("PROBLEM", p)
    print(f"{len(files)} files checked, {len(problems)} problems")
    return 1 if problems else 0


def cmd_svg(out, fpath, w, h):
    text = open(fpath).read()
    render_doc(text, out, w, h)


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("mode")
    ap.add_argument("out")
    ap.add_argument("inputs", nargs="*")
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--cell", type=int, default=160)
    ap.add_argument("--bg", default="check")
    ap.add_argument("--scale", type=float, default=1.0)
    a = ap.parse_args()
    if a.mode == "sheet":
        cmd_sheet(a.out, a.inputs, a.cols, a.cell, a.bg)
    elif a.mode == "hero":
        cmd_hero(a.out, a.inputs, a.scale)
    elif a.mode == "check":
        sys.exit(cmd_check([a.out] + a.inputs if a.out != "-" else a.inputs))
    elif a.mode == "svg":
        w, h = (int(a.inputs[1]), int(a.inputs[2])) if len(a.inputs) > 2 else (0, 0)
        cmd_svg(a.out, a.inputs[0], w, h)
    elif a.mode == "scene":
        import scene_mock
        scene_mock.render(a.out, a.inputs)
    elif a.mode == "dialog":
        import scene_mock
        scene_mock.render_dialog(a.out, a.inputs)
    else:
        ap.error("unknown mode")
