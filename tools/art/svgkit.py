"""Small SVG building blocks shared by the art generators: palette, paths, shading.

Everything here writes plain SVG that SDL2_image's loader (nanosvg) draws faithfully:
no <use>, <style>, <clipPath>, <mask>, <filter> or <text>; gradient coordinates in
percent or userSpaceOnUse (nanosvg misreads bare fractions); translucency through
fill-opacity/stop-opacity on single shapes (group opacity is applied per shape).
"""
import json
import math
import os

# ---------------------------------------------------------------- palette (see STYLE.md)
INK = "#3b2418"          # every outline
INK_SOFT = "#6b4530"     # inner detail lines (grain, seams)
WHITE = "#fffaf0"
CREAM = "#fff4de"

WOOD = ("#f2b766", "#d98f45", "#b0652b")      # light, base, shadow
WOOD_GRAIN = "#9a5624"
STONE = ("#ddd0c2", "#b8a796", "#8f7d6c")
DIRT = ("#d49a63", "#b97c48", "#93582f")
GRASS = ("#a6dc62", "#74c043", "#4e9a2c")
WATER = ("#8ee0f7", "#43b6e8", "#2a86c4")
FOAM = "#eafcff"
METAL = ("#e4e9ee", "#aab5bf", "#76838f")
RED = ("#ff7a55", "#f05f3f", "#c2452d")
ORANGE = ("#ffb24d", "#f28c28", "#c4661a")
GOLD = ("#ffe27a", "#ffc933", "#e0981a")
GREEN = ("#94dc74", "#6cc04a", "#3f8f2c")
BLUE = ("#8ccfff", "#3d9be9", "#2a6fb8")
PURPLE = ("#c9a2ff", "#9a6ae0", "#6c43ad")
PINK = ("#ffa8cb", "#f06ea0", "#c44a7c")
TEAL = ("#7fe0cf", "#2fb8a0", "#1f8776")
GREY = ("#f0ece6", "#cfc6bc", "#a39789")
SPARK = ("#fffbe0", "#ffd23f", "#ff8c1a")     # core, body, rim

OUTLINE_WORLD = 4   # px at 100 px per world unit
OUTLINE_UI = 5      # px at the 720 x 1280 reference canvas
OUTLINE_DETAIL = 3  # inner lines (faces, grain, seams)


def f(v):
    """A number as compact SVG text."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return f"{r:.2f}".rstrip("0")


# ---------------------------------------------------------------- paths
class Path:
    """Absolute-coordinate path commands that can be scaled about a point.

    Uniform scaling keeps arcs valid (their radii scale too), which is what the
    shading helpers need: a shape shrunk toward a point inside it stays inside it.
    """

    def __init__(self, cmds=None):
        self.cmds = list(cmds or [])

    def M(self, x, y):
        self.cmds.append(("M", x, y)); return self

    def L(self, x, y):
        self.cmds.append(("L", x, y)); return self

    def Q(self, x1, y1, x, y):
        self.cmds.append(("Q", x1, y1, x, y)); return self

    def C(self, x1, y1, x2, y2, x, y):
        self.cmds.append(("C", x1, y1, x2, y2, x, y)); return self

    def A(self, rx, ry, rot, large, sweep, x, y):
        self.cmds.append(("A", rx, ry, rot, large, sweep, x, y)); return self

    def Z(self):
        self.cmds.append(("Z",)); return self

    def __add__(self, other):
        return Path(self.cmds + other.cmds)

    def _mapped(self, point, arc=lambda rx, ry, rot, la, sw: (rx, ry, rot, la, sw)):
        """Every end and control point through point(x, y); arc settings through arc()."""
        out = []
        for c in self.cmds:
            k = c[0]
            if k == "Z":
                out.append(c)
            elif k == "A":
                rx, ry, rot, la, sw, x, y = c[1:]
                out.append(("A", *arc(rx, ry, rot, la, sw), *point(x, y)))
            else:
                pts = c[1:]
                mapped = []
                for i in range(0, len(pts), 2):
                    mapped += point(pts[i], pts[i + 1])
                out.append((k, *mapped))
        return Path(out)

    def scaled(self, s, cx, cy):
        return self._mapped(lambda x, y: (cx + (x - cx) * s, cy + (y - cy) * s),
                            lambda rx, ry, rot, la, sw: (rx * s, ry * s, rot, la, sw))

    def moved(self, dx, dy):
        return self._mapped(lambda x, y: (x + dx, y + dy))

    def mirrored(self, axis_x):
        """Mirror left-right about x = axis_x (arc sweep flags flip)."""
        return self._mapped(lambda x, y: (2 * axis_x - x, y),
                            lambda rx, ry, rot, la, sw: (rx, ry, -rot, la, 1 - sw))

    def d(self):
        parts = []
        for c in self.cmds:
            parts.append(c[0] + " ".join(f(v) for v in c[1:]))
        return " ".join(parts)


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    p = Path().M(x + r, y).L(x + w - r, y).A(r, r, 0, 0, 1, x + w, y + r)
    p.L(x + w, y + h - r).A(r, r, 0, 0, 1, x + w - r, y + h).L(x + r, y + h)
    p.A(r, r, 0, 0, 1, x, y + h - r).L(x, y + r).A(r, r, 0, 0, 1, x + r, y).Z()
    return p


def ellipse(cx, cy, rx, ry):
    return Path().M(cx - rx, cy).A(rx, ry, 0, 1, 1, cx + rx, cy).A(rx, ry, 0, 1, 1, cx - rx, cy).Z()


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def capsule(x1, y1, x2, y2, r):
    """A stadium between two centres (any direction)."""
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / n * r, dx / n * r
    p = Path().M(x1 + nx, y1 + ny).L(x2 + nx, y2 + ny)
    p.A(r, r, 0, 0, 0, x2 - nx, y2 - ny).L(x1 - nx, y1 - ny).A(r, r, 0, 0, 0, x1 + nx, y1 + ny).Z()
    return p


def polygon(pts):
    p = Path().M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    return p.Z()


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, n=5, rot=-90, round_k=0.18):
    """A star whose tips and valleys are softened with quadratic corners."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    m = len(pts)
    p = Path()
    for i in range(m):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % m]
        s = (a[0] + (b[0] - a[0]) * (1 - round_k), a[1] + (b[1] - a[1]) * (1 - round_k))
        e = (b[0] + (c[0] - b[0]) * round_k, b[1] + (c[1] - b[1]) * round_k)
        if i == 0:
            p.M(*s)
        else:
            p.L(*s)
        p.Q(b[0], b[1], *e)
    return p.Z()


# ---------------------------------------------------------------- elements
def path(p, fill="none", stroke=None, sw=None, extra=""):
    d = p.d() if isinstance(p, Path) else p
    a = f'<path d="{d}" fill="{fill}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    if extra:
        a += " " + extra
    return a + "/>"


def line(x1, y1, x2, y2, stroke, sw, cap="round", extra=""):
    return (f'<path d="M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}" fill="none" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" stroke-linecap="{cap}" {extra}/>')


def poly_line(pts, stroke, sw, cap="round", extra=""):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return (f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{f(sw)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round" {extra}/>')


def alpha(p, color, a, rule="nonzero"):
    d = p.d() if isinstance(p, Path) else p
    return f'<path d="{d}" fill="{color}" fill-opacity="{f(a)}" fill-rule="{rule}"/>'


def flat(p, fill, outline=INK, sw=OUTLINE_WORLD):
    if outline:
        return path(p, fill=fill, stroke=outline, sw=sw)
    return path(p, fill=fill)


def ring_shadow(p, cx, cy, k=0.86, color="#000000", a=0.16):
    """A translucent bottom-right shadow band for shapes that carry several colours."""
    return alpha(p + p.scaled(k, cx, cy), color, a, rule="evenodd")


def highlight_arc(cx, cy, r, a0=200, a1=250, color=WHITE, sw=5, op=0.8):
    """A short light stroke along the upper-left inside of a round shape."""
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    return (f'<path d="M{f(p0[0])} {f(p0[1])} A{f(r)} {f(r)} 0 0 1 {f(p1[0])} {f(p1[1])}" '
            f'fill="none" stroke="{color}" stroke-width="{f(sw)}" stroke-linecap="round" '
            f'stroke-opacity="{f(op)}"/>')


def group(body, transform=None):
    if transform:
        return f'<g transform="{transform}">{body}</g>'
    return f"<g>{body}</g>"


class Defs:
    """Gradients for one document; ids are unique within it."""

    def __init__(self, prefix="g"):
        self.items = []
        self.prefix = prefix

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%", user=None):
        gid = f"{self.prefix}{len(self.items)}"
        s = "".join(self._stop(st) for st in stops)
        if user:
            x1, y1, x2, y2 = user
            self.items.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                              f'x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')
        else:
            self.items.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, user=True):
        gid = f"{self.prefix}{len(self.items)}"
        s = "".join(self._stop(st) for st in stops)
        self.items.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                          f'cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else 1
        return f'<stop offset="{f(off * 100)}%" stop-color="{col}" stop-opacity="{f(op)}"/>'

    def markup(self):
        return f"<defs>{''.join(self.items)}</defs>" if self.items else ""


def document(w, h, body, defs=None):
    d = defs.markup() if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(w)} {f(h)}">{d}{body}</svg>\n')


# ---------------------------------------------------------------- output
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WRITTEN = []


def write(rel, svg, sprite=None):
    """Writes assets/<rel>.svg and, when settings are given, assets/<rel>.sprite.json."""
    full = os.path.join(ROOT, "assets", rel + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as fh:
        fh.write(svg)
    WRITTEN.append(rel)
    if sprite is not None:
        sprite = dict(sprite)
        if "pivot" in sprite:
            sprite["pivot"] = [round(v, 4) for v in sprite["pivot"]]
        with open(os.path.join(ROOT, "assets", rel + ".sprite.json"), "w") as fh:
            fh.write(json.dumps(sprite) + "\n")
