#!/usr/bin/env python3
"""Draws every picture of Pinwheel Style as SVG, and writes manifest.json.

Run from anywhere: python3 content/art/make_art.py
Standard library only. Output is deterministic, so the SVGs in the repo can be
regenerated and diffed. The SVGs use only what the game's rasteriser reads:
paths and basic shapes, linear/radial gradients, fill/stroke, opacity and
transforms, all as presentation attributes (no text, style, filters, clips,
masks or <use>).
"""

import colorsys
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------
# Style constants
# ---------------------------------------------------------------------------

DOLL_W, DOLL_H = 500, 1000
TREE_W, TREE_H = 600, 900
BG_W, BG_H = 1920, 1080

OUT = 7.0  # outline pass stroke width: 3.5 px shows outside the fill
LINE = 3.5  # stroke width of single outlined shapes
DETAIL = 2.6  # fold lines, seams, strands

POSES = ("girl1", "girl2")

PAL = {
    "pink": "#f59ab8",
    "rose": "#ee7aa0",
    "peach": "#f8b48c",
    "coral": "#f48a7c",
    "butter": "#f7d774",
    "mint": "#8fd9b8",
    "sky": "#8cc6f0",
    "blue": "#7ba3e8",
    "lilac": "#b9a0ea",
    "violet": "#9b82dc",
    "teal": "#6cc7c9",
    "cream": "#f4e6cf",
    "denim": "#6f94cf",
    "red": "#ea6a7a",
    "green": "#86c98a",
    "caramel": "#cf9262",
    "berry": "#d874b3",
    "grey": "#aab4c8",
    "gold": "#f2c25a",
    "white": "#f7f2f6",
}

HAIR = "#cf9262"  # every hair piece shares it so separate pieces match by default

SKINS = [
    ("#fde3d3", "#d9a48d"),
    ("#f6cdb0", "#cf9a7c"),
    ("#e7b08a", "#b87d5a"),
    ("#c68a62", "#8f5a3b"),
    ("#8f5c3f", "#5e3a26"),
]

# ---------------------------------------------------------------------------
# Colour helpers
# ---------------------------------------------------------------------------


def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb2hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v * 255)))) for v in (r, g, b))


def shade(c, dl=-0.22, ds=0.0):
    """Lighter or darker colour of the same hue (dl in HLS lightness)."""
    h, l, s = colorsys.rgb_to_hls(*hex2rgb(c))
    l = max(0.0, min(1.0, l + dl))
    s = max(0.0, min(1.0, s + ds))
    return rgb2hex(*colorsys.hls_to_rgb(h, l, s))


def ink(c):
    """Outline colour for a fill: darker and a little richer."""
    return shade(c, -0.30, 0.05)


def mix(a, b, t):
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


# ---------------------------------------------------------------------------
# SVG document
# ---------------------------------------------------------------------------


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.nid = 0

    def add(self, s):
        self.body.append(s)
        return self

    def extend(self, items):
        for s in items:
            self.body.append(s)
        return self

    def gid(self, prefix="g"):
        self.nid += 1
        return "%s%d" % (prefix, self.nid)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self.gid("lg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join(
            '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a) if a < 1 else "1")
            for o, c, a in _stops(stops))
        c = (lambda v: f(v)) if user else (lambda v: f(v * 100) + "%")
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, c(x1), c(y1), c(x2), c(y2), units, st))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self.gid("rg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join(
            '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a) if a < 1 else "1")
            for o, c, a in _stops(stops))
        c = (lambda v: f(v)) if user else (lambda v: f(v * 100) + "%")
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>'
                         % (gid, c(cx), c(cy), c(r), c(cx), c(cy), units, st))
        return "url(#%s)" % gid

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        return "\n".join(out)


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


WRITTEN = []
RENDERED = {}


def save(rel, svg):
    RENDERED[rel] = svg
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(svg.text())
    WRITTEN.append(rel)
    return rel


# ---------------------------------------------------------------------------
# Geometry helpers
# ---------------------------------------------------------------------------


def P(points, closed=True):
    """Polyline path data."""
    if not points:
        return ""
    s = "M" + " ".join("%s %s" % (f(x), f(y)) for x, y in points[:1])
    s += "".join("L%s %s" % (f(x), f(y)) for x, y in points[1:])
    return s + ("Z" if closed else "")


def smooth(points, closed=True, k=1.0):
    """Catmull-Rom spline through the points, as cubic Bezier path data."""
    n = len(points)
    if n < 3:
        return P(points, closed)
    out = ["M%s %s" % (f(points[0][0]), f(points[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0 * k, p1[1] + (p2[1] - p0[1]) / 6.0 * k)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0 * k, p2[1] - (p3[1] - p1[1]) / 6.0 * k)
        out.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        out.append("Z")
    return "".join(out)


def mirror_pts(points, cx=250):
    return [(2 * cx - x, y) for x, y in points]


def sym(right_half, cx=250):
    """Closed outline from the right half (top to bottom, centre to centre)."""
    left = mirror_pts(right_half[::-1], cx)
    pts = right_half + left[1:-1] if right_half[0][0] == cx else right_half + left
    return pts


def ell_pts(cx, cy, rx, ry, n=48, a0=0.0, a1=2 * math.pi, rot=0.0):
    out = []
    cr, sr = math.cos(rot), math.sin(rot)
    for i in range(n):
        a = a0 + (a1 - a0) * i / (n if a1 - a0 >= 2 * math.pi - 1e-9 else (n - 1))
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return out


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s)


def norm(v):
    d = math.hypot(v[0], v[1]) or 1.0
    return (v[0] / d, v[1] / d)


def perp(v):
    return (-v[1], v[0])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attrs(kw))


def ellipse(cx, cy, rx, ry, rot=0, **kw):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (f(cx), f(cy), f(rx), f(ry), t, attrs(kw))


def rect(x, y, w, h, r=0, **kw):
    rr = ' rx="%s" ry="%s"' % (f(r), f(r)) if r else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (f(x), f(y), f(w), f(h), rr, attrs(kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, attrs(kw))


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(' %s="%s"' % (k, f(v) if isinstance(v, float) else v))
    return "".join(out)


def group(items, **kw):
    return "<g%s>%s</g>" % (attrs(kw), "".join(items))


def blob(shapes, fill, outline=None, width=OUT):
    """Union look: every outline first, then every fill, so inner seams vanish."""
    outline = outline or ink(fill)
    return (group([path(d) for d in shapes], fill=outline, stroke=outline, stroke_width=width,
                  stroke_linejoin="round")
            + group([path(d) for d in shapes], fill=fill))


def solid(d, fill, outline=None, width=LINE):
    outline = outline or ink(fill)
    return path(d, fill=fill, stroke=outline, stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round")


def line(d, color, width=DETAIL, opacity=None):
    return path(d, fill="none", stroke=color, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round", opacity=opacity)


def shine(d, width=5.0, opacity=0.45):
    return path(d, fill="none", stroke="#ffffff", stroke_width=width, stroke_linecap="round",
                opacity=opacity)


def polyclip(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex clip polygon."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    # make the clip counter-clockwise in screen space for the inside test
    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    if area < 0:
        clip = clip[::-1]
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out


def star_pts(cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_d(cx, cy, s):
    """Heart of width about 2s, centred at cx,cy."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + s * 0.95),
        f(cx - s * 1.35), f(cy + s * 0.1), f(cx - s * 0.9), f(cy - s * 1.05), f(cx), f(cy - s * 0.38),
        f(cx + s * 0.9), f(cy - s * 1.05), f(cx + s * 1.35), f(cy + s * 0.1), f(cx), f(cy + s * 0.95)))


def star_d(cx, cy, r1, r2=None, n=5, rot=-math.pi / 2, round_=True):
    r2 = r2 if r2 is not None else r1 * 0.5
    pts = star_pts(cx, cy, r1, r2, n, rot)
    return smooth(pts, True, 0.35) if round_ else P(pts)


def flower_d(cx, cy, r, petals=5, rot=0.0):
    """Rounded flower outline made of petal bumps."""
    pts = []
    m = petals * 8
    for i in range(m):
        a = rot + 2 * math.pi * i / m
        rr = r * (0.72 + 0.28 * abs(math.cos(petals * a / 2)))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth(pts, True)


# ---------------------------------------------------------------------------
# The doll: one head for both poses, limbs per pose
# ---------------------------------------------------------------------------

HEAD_C = (250.0, 178.0)
HEAD_RX, HEAD_RY_TOP, HEAD_RY_BOT = 110.0, 128.0, 122.0

EYE_L, EYE_R = (200.0, 204.0), (300.0, 204.0)
BROW_Y = 152.0
NOSE = (250.0, 238.0)
MOUTH = (250.0, 264.0)
CHEEK_L, CHEEK_R = (182.0, 242.0), (318.0, 242.0)

# Crown of the hair: every hair piece that covers the top of the head follows it,
# so fringes and hairstyles meet on the same contour.
CROWN_C = (250.0, 170.0)
CROWN_RX, CROWN_RY = 121.0, 142.0

TORSO_R = [(250, 322), (268, 322), (290, 332), (312, 342), (320, 356), (316, 392), (306, 432),
           (296, 476), (304, 520), (312, 560), (308, 595), (285, 612), (250, 614)]

# joints of each limb (shoulder/hip first) and their radii
ARM_R = [17.0, 13.5, 10.5]
LEG_R = [33.0, 20.0, 22.0, 12.5]

POSE = {
    "girl1": {
        "armL": [(194, 352), (168, 470), (158, 578)],
        "armR": [(306, 352), (332, 470), (342, 578)],
        "thumbL": -1, "thumbR": 1,
        "legL": [(220, 580), (224, 770), (224, 845), (228, 935)],
        "legR": [(280, 580), (276, 770), (276, 845), (272, 935)],
        "footL": -4.0, "footR": 4.0,
    },
    "girl2": {
        "armL": [(194, 352), (108, 428), (72, 330)],
        "armR": [(306, 352), (368, 452), (410, 550)],
        "thumbL": 1, "thumbR": 1,
        "legL": [(218, 580), (202, 770), (196, 845), (186, 935)],
        "legR": [(282, 580), (298, 770), (304, 845), (314, 935)],
        "footL": -12.0, "footR": 12.0,
    },
}


def capsule(a, b, ra, rb, cap_a=True, cap_b=True, n=12):
    d = norm((b[0] - a[0], b[1] - a[1]))
    nv = perp(d)
    th = math.atan2(nv[1], nv[0])
    pts = [add(a, nv, ra), add(b, nv, rb)]
    if cap_b:
        for i in range(1, n):
            t = th - math.pi * i / n
            pts.append((b[0] + rb * math.cos(t), b[1] + rb * math.sin(t)))
    pts.append(add(b, nv, -rb))
    pts.append(add(a, nv, -ra))
    if cap_a:
        for i in range(1, n):
            t = th + math.pi - math.pi * i / n
            pts.append((a[0] + ra * math.cos(t), a[1] + ra * math.sin(t)))
    return pts


def _limb_at(joints, radii, s):
    i = min(int(math.floor(s)), len(joints) - 2)
    i = max(i, 0)
    t = s - i
    return lerp(joints[i], joints[i + 1], t), radii[i] + (radii[i + 1] - radii[i]) * t


def limb(joints, radii, s0=0.0, s1=None, ease=0.0, flare=0.0, start="round", end="round",
         widths=None):
    """Outline pieces covering a limb from parameter s0 to s1 (1 = second joint...)."""
    nseg = len(joints) - 1
    s1 = nseg if s1 is None else s1
    pieces = []
    for i in range(nseg):
        a0, a1 = max(s0, i), min(s1, i + 1)
        if a1 <= a0 + 1e-6:
            continue
        pa, ra = _limb_at(joints, radii, a0)
        pb, rb = _limb_at(joints, radii, a1)
        fa = (a0 - s0) / max(1e-6, s1 - s0)
        fb = (a1 - s0) / max(1e-6, s1 - s0)
        ra += ease + flare * fa * fa
        rb += ease + flare * fb * fb
        cap_a = not (abs(a0 - s0) < 1e-6 and start == "flat")
        cap_b = not (abs(a1 - s1) < 1e-6 and end == "flat")
        pieces.append(P(capsule(pa, pb, ra, rb, cap_a, cap_b)))
    return pieces


def limb_point(joints, s):
    return _limb_at(joints, [0.0] * len(joints), s)[0]


def limb_frame(joints, radii, s):
    """Point, radius, unit direction and unit normal at parameter s."""
    i = max(0, min(int(math.floor(s)), len(joints) - 2))
    p, r = _limb_at(joints, radii, s)
    d = norm((joints[i + 1][0] - joints[i][0], joints[i + 1][1] - joints[i][1]))
    return p, r, d, perp(d)


def band(joints, radii, s, ease=0.0, width=10.0):
    """A cuff-like band across the limb at parameter s."""
    p, r, d, n = limb_frame(joints, radii, s)
    r += ease
    h = width / 2.0
    pts = [add(add(p, n, r), d, -h), add(add(p, n, r), d, h), add(add(p, n, -r), d, h),
           add(add(p, n, -r), d, -h)]
    return smooth(pts, True, 0.5)


def cut_line(joints, radii, s, ease=0.0, bulge=3.0):
    """A slightly curved line across the limb at s (hem of a sleeve or trouser leg)."""
    p, r, d, n = limb_frame(joints, radii, s)
    r += ease
    a, b = add(p, n, r), add(p, n, -r)
    c = add(p, d, bulge)
    return "M%s %sQ%s %s %s %s" % (f(a[0]), f(a[1]), f(c[0]), f(c[1]), f(b[0]), f(b[1]))


def hand_shapes(pose, side, scale=1.0, grow=0.0):
    arm = POSE[pose]["arm" + side]
    w = arm[-1]
    d = norm((w[0] - arm[-2][0], w[1] - arm[-2][1]))
    n = perp(d)
    th = POSE[pose]["thumb" + side]
    rot = math.degrees(math.atan2(d[1], d[0])) - 90
    c = add(w, d, 15 * scale)
    palm = ell_pts(c[0], c[1], (13.5 + grow) * scale, (18 + grow) * scale, 28, rot=math.radians(rot))
    tc = add(add(w, d, 9 * scale), n, 11.5 * th * scale)
    thumb = ell_pts(tc[0], tc[1], (6 + grow) * scale, (10 + grow) * scale, 20,
                    rot=math.radians(rot - 28 * th))
    return [smooth(palm), smooth(thumb)]


def hand_center(pose, side):
    arm = POSE[pose]["arm" + side]
    w = arm[-1]
    d = norm((w[0] - arm[-2][0], w[1] - arm[-2][1]))
    return add(w, d, 16), d


FOOT_LOCAL = [(-13, -6), (-18, 14), (-21, 30), (-17, 43), (-4, 48), (10, 47), (20, 40), (22, 28),
              (18, 12), (13, -6)]


def foot_pts(pose, side, grow=0.0, local=None):
    leg = POSE[pose]["leg" + side]
    ax, ay = leg[-1]
    ang = math.radians(POSE[pose]["foot" + side])
    sx = 1 if side == "R" else -1
    out = []
    for x, y in (local or FOOT_LOCAL):
        x *= sx
        if grow:
            l = math.hypot(x, y - 22) or 1
            x += grow * x / l
            y += grow * (y - 22) / l
        c, s = math.cos(ang), math.sin(ang)
        out.append((ax + x * c - y * s, ay + x * s + y * c))
    return out


def to_foot(pose, side, x, y):
    leg = POSE[pose]["leg" + side]
    ax, ay = leg[-1]
    ang = math.radians(POSE[pose]["foot" + side])
    sx = 1 if side == "R" else -1
    x *= sx
    c, s = math.cos(ang), math.sin(ang)
    return (ax + x * c - y * s, ay + x * s + y * c)


def face_pts(grow=0.0, n=72):
    cx, cy = HEAD_C
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        s = math.sin(a)
        ry = (HEAD_RY_BOT if s > 0 else HEAD_RY_TOP) + grow
        rx = HEAD_RX + grow
        x = rx * math.cos(a)
        if s > 0:
            x *= 1 - 0.13 * s ** 3
        pts.append((cx + x, cy + ry * s))
    return pts


def torso_w(y):
    """Half width of the body's torso at height y (from the right outline)."""
    pts = TORSO_R[3:-2]
    if y <= pts[0][1]:
        return pts[0][0] - 250
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0) - 250
    return pts[-1][0] - 250


def skin_svg(pose, tone):
    fill, outline = SKINS[tone]
    svg = Svg(DOLL_W, DOLL_H)
    g = POSE[pose]
    shapes = [smooth(sym(TORSO_R)), smooth([(232, 262), (268, 262), (269, 345), (231, 345)], True, 0.3)]
    for side in "LR":
        shapes += limb(g["arm" + side], ARM_R)
        shapes += hand_shapes(pose, side)
        shapes += limb(g["leg" + side], LEG_R)
        shapes.append(smooth(foot_pts(pose, side)))
    svg.add(blob(shapes, fill, outline))
    sh = shade(fill, -0.07)
    # soft shading: under the chin, knees, inner arm
    svg.add(ellipse(250, 292, 30, 16, fill=sh))
    for side in "LR":
        leg = g["leg" + side]
        k = leg[1]
        svg.add(line("M%s %sq6 5 12 0" % (f(k[0] - 6), f(k[1] + 2)), shade(fill, -0.16), 2.2))
    # modest underwear, part of the body, not recoloured
    uw = "#f7eef4"
    uo = "#d9bfd0"
    cam = torso_piece(neck="strap", hem=486, ease=1.0, hem_curve=4)
    shorts = [smooth(sym([(250, 470), (298, 470), (308, 520), (316, 565), (318, 600), (300, 626),
                          (262, 622), (250, 606)]))]
    svg.add(blob(shorts, uw, uo))
    svg.add(blob([cam], uw, uo))
    svg.add(line("M281 374L288 336M219 374L212 336", uo, 6))
    svg.add(line("M281 374L288 336M219 374L212 336", uw, 3))
    svg.add(path(heart_d(250, 388, 6), fill="#f4a9c4"))
    # head with ears (drawn over the neck so the chin line shows)
    ears = [smooth(ell_pts(145, 208, 14, 21, 24)), smooth(ell_pts(355, 208, 14, 21, 24))]
    svg.add(blob(ears + [smooth(face_pts())], fill, outline))
    svg.add(line("M148 198q-6 10 2 20M352 198q6 10 -2 20", shade(fill, -0.18), 2.4))
    return svg


def torso_piece(neck="crew", hem=500.0, ease=3.0, flare=0.0, hem_curve=6.0, hem_pts=None,
                neck_drop=0.0):
    """Outline of a garment body (no sleeves) on the shared torso."""
    e = ease
    necks = {
        "crew": [(250, 334), (264, 331), (277, 323)],
        "high": [(250, 318), (266, 316), (272, 312)],
        "v": [(250, 396), (262, 370), (272, 344), (280, 324)],
        "scoop": [(250, 372), (270, 366), (283, 350), (288, 329)],
        "square": [(250, 368), (283, 366), (287, 330)],
        "boat": [(250, 333), (276, 330), (298, 334)],
        "strap": [(250, 380), (274, 378), (296, 370)],
        "sweet": [(250, 372), (262, 362), (276, 366), (290, 360)],
    }[neck]
    top = [(x, y + (neck_drop if x < 262 else 0)) for x, y in necks]
    right = list(top)
    lx, ly = right[-1]
    if neck in ("strap", "sweet"):
        right.append((318 + e, ly + 4))
    else:
        # along the shoulder line
        for x in (290, 312):
            if x > lx + 4:
                right.append((x + e * 0.3, 322 + (x - 268) * 0.45 - e))
        right.append((321 + e, 350 - e * 0.3))
    y = 370.0
    while y < hem - 1:
        if y > right[-1][1] + 2:
            fl = flare * max(0.0, (y - 420) / max(1.0, hem - 420)) ** 2
            right.append((250 + torso_w(y) + e + fl, y))
        y += 26
    right.append((250 + torso_w(hem) + e + flare, hem))
    if hem_pts:
        right.extend(hem_pts)
    else:
        right.append((250 + (torso_w(hem) + e + flare) * 0.55, hem + hem_curve * 0.8))
    right.append((250, hem + hem_curve))
    return smooth(sym(right))


def torso_pts(**kw):
    return spline(sym_from_path(torso_piece(**kw)))


def sym_from_path(d):
    """Control points back from a smooth() path (its on-curve points)."""
    nums = d.replace("M", " ").replace("C", " ").replace("Z", " ").split()
    vals = [float(v) for v in nums]
    pts = [(vals[0], vals[1])]
    rest = vals[2:]
    for i in range(0, len(rest), 6):
        pts.append((rest[i + 4], rest[i + 5]))
    return pts[:-1]


def spline(points, closed=True, per=6):
    """Dense polygon along the Catmull-Rom spline of smooth()."""
    n = len(points)
    out = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        for k in range(per):
            t = k / float(per)
            u = 1 - t
            out.append((u ** 3 * p1[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p2[0],
                        u ** 3 * p1[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p2[1]))
    if not closed:
        out.append(points[-1])
    return out


# ---------------------------------------------------------------------------
# Face parts (shared by both poses: the head never moves)
# ---------------------------------------------------------------------------

LASH = "#3f2a3a"


def eye_shape(w, ht, hb, tilt=0.0, p=1.0, n=40):
    """Right-eye opening around (0,0); the outer corner is +x."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        x = w * c
        y = (hb if s > 0 else ht) * (abs(s) ** p) * (1 if s > 0 else -1)
        y -= tilt * c * (1 - abs(s)) * 0.9 + tilt * c * 0.35
        pts.append((x, y))
    return pts


def _place_eye(pts, side):
    cx, cy = EYE_R if side == "R" else EYE_L
    sx = 1 if side == "R" else -1
    return [(cx + sx * x, cy + y) for x, y in pts]


EYES = [
    # id, shape args, iris colour, iris radius, iris offset y, extras
    ("eyes01", dict(w=26, ht=31, hb=29), "#6aa5e8", 20, 3, "round"),
    ("eyes02", dict(w=29, ht=33, hb=30, p=0.9), "#d27fc9", 22, 4, "sparkle"),
    ("eyes03", dict(w=30, ht=22, hb=20, tilt=7), "#6fc39a", 18, 2, "almond"),
    ("eyes04", dict(w=29, ht=24, hb=18, tilt=12), "#e0a43f", 17, 1, "cat"),
    ("eyes05", dict(w=28, ht=27, hb=25, tilt=-8), "#9a7bdc", 20, 3, "droopy"),
    ("eyes06", dict(w=29, ht=14, hb=24, p=1.3), "#c98a5a", 18, 6, "sleepy"),
    ("eyes07", dict(w=27, ht=32, hb=30), "#f0789a", 21, 3, "star"),
    ("eyes08", dict(w=30, ht=30, hb=27, tilt=4), "#59c3cc", 22, 3, "heart"),
]


def eyes_svgs(recipe):
    eid, args, col, ir, oy, kind = recipe
    main, iris = Svg(DOLL_W, DOLL_H), Svg(DOLL_W, DOLL_H)
    for side in "LR":
        sx = 1 if side == "R" else -1
        local = eye_shape(**args)
        shape = _place_eye(local, side)
        main.add(path(smooth(shape), fill="#fffdfd", stroke="#d7c3cf", stroke_width=1.6))
        # iris geometry, clipped to the opening shrunk by half the lid line
        inset = [(x * 0.9, y * 0.9 + 0.8) for x, y in local]
        clip = _place_eye(inset, side)
        cx, cy = EYE_R if side == "R" else EYE_L
        icx, icy = cx - sx * 1.5, cy + oy
        if kind == "sleepy":
            icy += 2
        # A plain disc of the iris colour, a little smaller than the iris that covers it:
        # the item button shows the main layer only, and the eye colour is the choice.
        main.add(path(P(polyclip(ell_pts(icx, icy, ir * 0.94, ir * 1.0, 48), clip)), fill=col))
        # upper lid: thick line over the top of the opening, flick at the outer corner
        n = len(local)
        top = [local[i] for i in range(n // 2, n)] + [local[0]]
        topw = _place_eye(top, side)
        w = args["w"]
        outer = _place_eye([(w + 7, -10 - args.get("tilt", 0) * 0.5), (w + 1, -2)], side)
        main.add(line(smooth(topw + [outer[0]], False), LASH, 6.5))
        lash2 = _place_eye([(w * 0.55, -args["ht"] * 0.85), (w * 0.85, -args["ht"] * 0.95 - 6)], side)
        main.add(line(P(lash2, False), LASH, 3.2))
        bot = [local[i] for i in range(2, n // 2 - 6)]
        main.add(line(smooth(_place_eye(bot, side), False), LASH, 2.4, opacity=0.75))
        disc = polyclip(ell_pts(icx, icy, ir, ir * 1.08, 48), clip)
        iris.add(path(P(disc), fill=col))
        ring = polyclip(ell_pts(icx, icy, ir * 0.78, ir * 0.86, 40), clip)
        iris.add(path(P(ring), fill=shade(col, -0.08)))
        iris.add(path(P(polyclip(ell_pts(icx, icy - ir * 0.35, ir * 0.86, ir * 0.55, 40), clip)),
                      fill=shade(col, -0.2), opacity=0.55))
        if kind == "star":
            pup = polyclip(star_pts(icx, icy + 1, ir * 0.55, ir * 0.25), clip)
        elif kind == "heart":
            pup = None
            iris.add(path(heart_d(icx, icy + 1, ir * 0.42), fill=shade(col, -0.3)))
        else:
            pr = ir * (0.42 if kind not in ("cat",) else 0.3)
            pup = polyclip(ell_pts(icx, icy + 1, pr * (0.6 if kind == "cat" else 1), pr * 1.3, 32), clip)
        if pup:
            iris.add(path(P(pup), fill=shade(col, -0.33)))
        low = polyclip(ell_pts(icx, icy + ir * 0.55, ir * 0.6, ir * 0.3, 30), clip)
        iris.add(path(P(low), fill=shade(col, 0.14), opacity=0.8))
        hx = icx - sx * ir * 0.38
        iris.add(ellipse(hx, icy - ir * 0.42, ir * 0.32, ir * 0.36, fill="#ffffff"))
        iris.add(circle(icx + sx * ir * 0.42, icy + ir * 0.32, ir * 0.13, fill="#ffffff"))
        if kind == "sparkle":
            iris.add(path(star_d(icx + sx * ir * 0.3, icy - ir * 0.05, ir * 0.22, ir * 0.07, 4),
                          fill="#ffffff"))
    return main, iris


BROW = "#8a5a3c"

BROWS = [
    ("brow01", [(-20, 4), (-4, -5), (20, -2)], 6.0),
    ("brow02", [(-22, 1), (0, -3), (22, -1)], 9.0),
    ("brow03", [(-16, 5), (0, -4), (16, 3)], 7.0),
    ("brow04", [(-22, 6), (4, -4), (22, -9)], 6.5),
    ("brow05", [(-20, -6), (0, -3), (20, 6)], 6.0),
    ("brow06", None, 0),
]


def brow_svg(recipe):
    bid, pts, wdt = recipe
    svg = Svg(DOLL_W, DOLL_H)
    for side in "LR":
        cx = EYE_R[0] if side == "R" else EYE_L[0]
        sx = 1 if side == "R" else -1
        if pts is None:  # round "maro" dots
            svg.add(ellipse(cx - sx * 8, BROW_Y + 2, 9, 6, fill=BROW))
            continue
        q = [(cx + sx * x, BROW_Y + y) for x, y in pts]
        svg.add(line(smooth(q, False), ink(BROW), wdt + 3))
        svg.add(line(smooth(q, False), BROW, wdt))
    return svg


LIP = "#c4506b"


def mouth_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    x, y = MOUTH
    if kind == "smile":
        svg.add(line("M%s %sQ%s %s %s %s" % (f(x - 15), f(y - 3), f(x), f(y + 10), f(x + 15), f(y - 3)), LIP, 4))
    elif kind == "open":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 17), f(y - 4), f(x), f(y - 1), f(x + 17), f(y - 4),
                                                 f(x), f(y + 24), f(x - 17), f(y - 4))
        svg.add(solid(d, "#a63d5a", "#8a2e48", 3))
        svg.add(path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 9), f(y + 10), f(x), f(y + 4), f(x + 9), f(y + 10),
                                                        f(x), f(y + 17), f(x - 9), f(y + 10)), fill="#f28da3"))
    elif kind == "cat":
        svg.add(line("M%s %sq7 8 14 0q7 8 14 0" % (f(x - 14), f(y - 2)), LIP, 3.6))
    elif kind == "o":
        svg.add(solid(smooth(ell_pts(x, y + 3, 7, 9, 20)), "#a63d5a", "#8a2e48", 3))
    elif kind == "tongue":
        svg.add(line("M%s %sQ%s %s %s %s" % (f(x - 16), f(y - 2), f(x), f(y + 9), f(x + 16), f(y - 2)), LIP, 4))
        svg.add(solid("M%s %sq0 12 7 12q7 0 7 -12z" % (f(x + 1), f(y + 3)), "#f28da3", "#c4506b", 2.5))
    elif kind == "grin":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 20), f(y - 5), f(x), f(y - 1), f(x + 20), f(y - 5),
                                                 f(x), f(y + 20), f(x - 20), f(y - 5))
        svg.add(solid(d, "#a63d5a", "#8a2e48", 3))
        svg.add(path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
            f(x - 17), f(y - 3), f(x), f(y), f(x + 17), f(y - 3), f(x + 14), f(y + 3), f(x), f(y + 6), f(x - 14),
            f(y + 3)), fill="#ffffff"))
    elif kind == "pout":
        svg.add(solid("M%s %sq8 -7 16 0q-8 8 -16 0z" % (f(x - 8), f(y + 2)), "#ee8aa0", LIP, 2.6))
    elif kind == "smirk":
        svg.add(line("M%s %sQ%s %s %s %s" % (f(x - 12), f(y + 2), f(x + 4), f(y + 8), f(x + 15), f(y - 5)), LIP, 4))
    return svg


MOUTHS = [("mouth01", "smile"), ("mouth02", "open"), ("mouth03", "cat"), ("mouth04", "o"),
          ("mouth05", "tongue"), ("mouth06", "grin"), ("mouth07", "pout"), ("mouth08", "smirk")]


def nose_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    x, y = NOSE
    c = "#d98f7f"
    if kind == "dot":
        svg.add(ellipse(x, y, 3.4, 2.6, fill=c))
    elif kind == "curve":
        svg.add(line("M%s %sq5 3 0 7" % (f(x + 1), f(y - 6)), c, 3))
    elif kind == "button":
        svg.add(ellipse(x, y, 8, 5.5, fill="#f4b3a3", stroke=c, stroke_width=2.2))
        svg.add(ellipse(x - 2, y - 1.5, 2.5, 1.6, fill="#ffffff", opacity=0.8))
    elif kind == "cat":
        svg.add(solid("M%s %sl12 0l-6 7z" % (f(x - 6), f(y - 3)), "#f29aa8", "#c96a7d", 2.2))
    return svg


NOSES = [("nose01", "dot"), ("nose02", "curve"), ("nose03", "button"), ("nose04", "cat")]


def blush_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    c = "#f58fa6"
    for cx, cy in (CHEEK_L, CHEEK_R):
        if kind == "round":
            svg.add(ellipse(cx, cy, 22, 12, fill=c, opacity=0.55))
        elif kind == "soft":
            g = svg.radial([(0, c, 0.75), (1, c, 0.0)])
            svg.add(ellipse(cx, cy, 30, 18, fill=g))
        elif kind == "lines":
            svg.add(ellipse(cx, cy, 20, 10, fill=c, opacity=0.35))
            for k in (-9, 0, 9):
                svg.add(line("M%s %sl-6 9" % (f(cx + k + 3), f(cy - 5)), shade(c, -0.12), 2.6))
        elif kind == "hearts":
            svg.add(path(heart_d(cx, cy, 10), fill=c, opacity=0.8))
    return svg


BLUSHES = [("blush01", "round"), ("blush02", "soft"), ("blush03", "lines"), ("blush04", "hearts")]


def mark_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    if kind == "freckles":
        for cx, cy in (CHEEK_L, CHEEK_R):
            for dx, dy in ((-10, -4), (2, -8), (10, 0), (-3, 4), (14, -9)):
                svg.add(circle(cx + dx, cy + dy - 4, 2.3, fill="#c98a6a"))
    elif kind == "star":
        svg.add(solid(star_d(CHEEK_R[0] + 14, CHEEK_R[1] - 10, 12, 5.5), "#f7c94f", "#d49a2a", 2.4))
    elif kind == "heart":
        svg.add(solid(heart_d(CHEEK_L[0] - 6, CHEEK_L[1] - 8, 9), "#f0708f", "#c44a68", 2.4))
    elif kind == "mole":
        svg.add(circle(EYE_R[0] + 18, EYE_R[1] + 36, 3, fill="#6b4a44"))
    elif kind == "bandage":
        x, y = CHEEK_R[0] + 8, CHEEK_R[1] - 6
        svg.add(rect(x - 20, y - 8, 40, 16, 7, fill="#f6c9a8", stroke="#cf9a7c", stroke_width=2.2,
                     transform="rotate(-20 %s %s)" % (f(x), f(y))))
        svg.add(rect(x - 7, y - 6, 14, 12, 3, fill="#f9dcc5", transform="rotate(-20 %s %s)" % (f(x), f(y))))
    return svg


MARKS = [("mark01", "freckles"), ("mark02", "star"), ("mark03", "heart"), ("mark04", "mole"),
         ("mark05", "bandage")]


# ---------------------------------------------------------------------------
# Hair. Every piece is drawn in HAIR so pieces match until recoloured.
# ---------------------------------------------------------------------------


def bez(p0, p1, p2, t):
    u = 1 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def lock(p0, p1, p2, w0, w1=0.0, n=14, bulge=0.0):
    """Tapered strand along a quadratic curve p0 -> p2 (control p1)."""
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        p = bez(p0, p1, p2, t)
        q = bez(p0, p1, p2, min(1, t + 0.02))
        r = bez(p0, p1, p2, max(0, t - 0.02))
        d = norm((q[0] - r[0], q[1] - r[1]))
        nv = perp(d)
        w = (w0 + (w1 - w0) * t) * (1 + bulge * math.sin(math.pi * t)) / 2.0
        left.append(add(p, nv, w))
        right.append(add(p, nv, -w))
    return smooth(left + right[::-1][:-1], True) if w1 > 0 else smooth(left[:-1] + [bez(p0, p1, p2, 1)] + right[::-1][1:-1], True)


def crown_pt(deg, grow=0.0):
    a = math.radians(deg)
    return (CROWN_C[0] + (CROWN_RX + grow) * math.cos(a), CROWN_C[1] + (CROWN_RY + grow) * math.sin(a))


def crown_arc(d0, d1, n=24, grow=0.0):
    return [crown_pt(d0 + (d1 - d0) * i / (n - 1), grow) for i in range(n)]


def hair_style_lines(svg, strokes, col=HAIR):
    for d in strokes:
        svg.add(line(d, shade(col, -0.14), DETAIL))


def hair_shine(svg, y=92, w=78):
    # soft highlight band over the crown
    pts = []
    for i in range(9):
        x = 250 - w + 2 * w * i / 8.0
        dy = ((x - 250) / (w * 1.25)) ** 2 * 30
        pts.append((x, y + dy))
    svg.add(path(smooth(pts, False), fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round",
                 opacity=0.32))
    for x, ln in ((-w * 0.45, 14), (0, 18), (w * 0.45, 14)):
        yy = y + ((x) / (w * 1.25)) ** 2 * 30
        svg.add(path("M%s %sl0 %s" % (f(250 + x), f(yy + 6), f(ln)), fill="none", stroke="#ffffff",
                     stroke_width=6, stroke_linecap="round", opacity=0.28))


def crown(part=262, hairline=96, temple=(150, 232), side_low=252):
    """Front crown: around the skull, open over the forehead."""
    tl, tr = temple, (500 - temple[0], temple[1])
    outer = crown_arc(168, 372, 30)  # left side, over the top, right side
    # right side down to the ear, then the hairline back up to the part and down to the left
    pts = outer + [(365, side_low), (tr[0] + 6, tr[1] + 6), tr, (344, 168), (318, 116),
                   (part + 12, hairline + 4), (part, hairline), (part - 16, hairline + 6),
                   (190, 112), (160, 160), tl, (tl[0] - 6, tl[1] + 6), (135, side_low)]
    return smooth(pts)


def back_mass(length, width, top_grow=8, tips=7, tip_depth=18, sway=0.0, waist=None):
    """Hair behind the head and body, ending in rounded tips."""
    arc = crown_arc(180, 360, 28, top_grow)
    mid = waist if waist is not None else width - 6
    right = [(250 + CROWN_RX + top_grow + 2, 230), (250 + mid, min(330, length - 40)),
             (250 + width + sway, length - 30)]
    left = [(250 - width + sway, length - 30), (250 - mid, min(330, length - 40)),
            (250 - CROWN_RX - top_grow - 2, 230)]
    bottom = []
    for i in range(tips * 2 + 1):
        t = i / (tips * 2.0)
        x = 250 + width + sway - t * 2 * width
        y = length + (0 if i % 2 == 1 else -tip_depth) - 10 * math.sin(math.pi * t)
        bottom.append((x, y))
    return smooth(arc + right + bottom[1:-1] + left)


def side_locks(length, spread=10, width=34, curl=0.0, root_y=150):
    out = []
    for sx in (1, -1):
        x0 = 250 + sx * 112
        p0 = (x0, root_y)
        p2 = (250 + sx * (105 + spread), length)
        p1 = (250 + sx * min(132.0, 118 + spread * 0.5 + curl), (root_y + length) * 0.55)
        out.append(lock(p0, p1, p2, width, 4, bulge=0.15))
    return out


def _hair_pair():
    return Svg(DOLL_W, DOLL_H), Svg(DOLL_W, DOLL_H)


def hair_svgs(kind):
    front, back = _hair_pair()
    H = HAIR
    if kind == "bob":
        back.add(blob([back_mass(318, 132, tips=6, tip_depth=10, waist=140)], H))
        hair_style_lines(back, ["M150 250q-10 40 0 60", "M350 250q10 40 0 60"])
        front.add(blob([crown()] + side_locks(318, spread=16, width=40, curl=8), H))
        hair_style_lines(front, ["M136 230q6 50 12 78", "M364 230q-6 50 -12 78"])
    elif kind == "long":
        back.add(blob([back_mass(640, 138, tips=7, tip_depth=22, waist=136)], H))
        hair_style_lines(back, ["M140 300q-16 150 -6 300", "M360 300q16 150 6 300", "M175 330q-8 150 0 270",
                                "M325 330q8 150 0 270"])
        front.add(blob([crown()] + side_locks(470, spread=34, width=40, curl=14), H))
        hair_style_lines(front, ["M140 230q18 120 28 220", "M360 230q-18 120 -28 220"])
    elif kind == "wavy":
        pts = []
        back.add(blob([back_mass(660, 160, tips=6, tip_depth=30, waist=150)], H))
        hair_style_lines(back, ["M140 300q-30 60 -8 120q20 60 -6 130q-14 40 0 90",
                                "M360 300q30 60 8 120q-20 60 6 130q14 40 0 90"])
        locks = []
        for sx in (1, -1):
            locks.append(lock((250 + sx * 112, 150), (250 + sx * 170, 300), (250 + sx * 110, 380), 46, 14))
            locks.append(lock((250 + sx * 110, 380), (250 + sx * 80, 440), (250 + sx * 122, 520), 20, 3, bulge=0.6))
        front.add(blob([crown()] + locks, H))
        hair_style_lines(front, ["M140 240q30 80 0 150", "M360 240q-30 80 0 150"])
        del pts
    elif kind == "twintails":
        tails = []
        for sx in (1, -1):
            tails.append(lock((250 + sx * 118, 110), (250 + sx * 215, 250), (250 + sx * 170, 560), 92, 8, bulge=0.35))
        back.add(blob([back_mass(290, 128, tips=5, tip_depth=8, waist=136)] + tails, H))
        for sx in (1, -1):
            back.add(line(smooth([bez((250 + sx * 118, 110), (250 + sx * 215, 250), (250 + sx * 170, 560), t)
                                  for t in (0.25, 0.5, 0.75, 0.92)], False), shade(H, -0.14), DETAIL))
        front.add(blob([crown()] + side_locks(300, spread=8, width=32), H))
        for sx in (1, -1):
            front.add(solid(smooth(ell_pts(250 + sx * 118, 112, 16, 12, 20)), "#f47ba0"))
    elif kind == "ponytail":
        tail = lock((300, 60), (470, 120), (400, 520), 80, 6, bulge=0.4)
        back.add(blob([back_mass(280, 124, tips=5, tip_depth=6, waist=130), tail], H))
        back.add(line(smooth([bez((300, 60), (470, 120), (400, 520), t) for t in (0.3, 0.5, 0.7, 0.9)], False),
                      shade(H, -0.14), DETAIL))
        front.add(blob([crown(part=250, hairline=88)] + side_locks(280, spread=6, width=26), H))
        front.add(solid(smooth(ell_pts(352, 78, 18, 14, 20, rot=0.6)), "#f47ba0"))
    elif kind == "pixie":
        back.add(blob([back_mass(262, 126, tips=5, tip_depth=10, waist=128)], H))
        tufts = [lock((150, 160), (120, 230), (152, 270), 40, 4), lock((350, 160), (380, 230), (348, 270), 40, 4)]
        front.add(blob([crown(temple=(152, 222), side_low=236)] + tufts, H))
    elif kind == "bun":
        bun = smooth(ell_pts(250, 56, 60, 46, 32))
        back.add(blob([back_mass(270, 126, tips=5, tip_depth=6, waist=128), bun], H))
        back.add(line("M208 52q42 -34 84 0M218 72q32 -20 64 0", shade(H, -0.14), DETAIL))
        front.add(blob([crown(part=250, hairline=90)] + side_locks(290, spread=4, width=24), H))
    elif kind == "curly":
        curls = []
        for i in range(14):
            a = math.radians(160 + i * 220 / 13.0)
            cx = 250 + 150 * math.cos(a)
            cy = 200 + 150 * math.sin(a) * (1 if math.sin(a) < 0 else 0.9)
            curls.append(smooth(ell_pts(cx, cy, 44, 42, 20)))
        for cx, cy in ((130, 300), (370, 300), (140, 360), (360, 360), (250, 330)):
            curls.append(smooth(ell_pts(cx, cy, 44, 40, 20)))
        back.add(blob(curls, H))
        for i in range(10):
            a = math.radians(175 + i * 190 / 9.0)
            cx, cy = 250 + 142 * math.cos(a), 200 + 150 * math.sin(a)
            back.add(line("M%s %sq8 10 0 20" % (f(cx), f(cy - 10)), shade(H, -0.14), DETAIL))
        side = []
        for sx in (1, -1):
            for k, (dx, dy) in enumerate(((118, 200), (122, 250), (116, 298))):
                side.append(smooth(ell_pts(250 + sx * dx, dy, 24, 26, 18)))
        front.add(blob([crown(hairline=92)] + side, H))
    elif kind == "braids":
        back.add(blob([back_mass(300, 128, tips=5, tip_depth=6, waist=134)], H))
        parts = [crown()]
        beads = []
        for sx in (1, -1):
            for k in range(7):
                y = 250 + k * 34
                x = 250 + sx * (118 - k * 2)
                r = 22 - k * 1.2
                parts.append(smooth(ell_pts(x, y, r, r * 1.0, 18)))
                beads.append((x, y, r))
            parts.append(lock((250 + sx * 106, 480), (250 + sx * 110, 500), (250 + sx * 104, 530), 22, 4))
        front.add(blob(parts, H))
        for x, y, r in beads:
            front.add(line("M%s %sq%s %s %s 0" % (f(x - r * 0.7), f(y - r * 0.3), f(r * 0.7), f(r * 0.7),
                                                   f(r * 1.4)), shade(H, -0.16), DETAIL))
        for sx in (1, -1):
            front.add(solid(smooth(ell_pts(250 + sx * 108, 478, 14, 9, 16)), "#8fd9b8"))
    elif kind == "spacebuns":
        buns = [smooth(ell_pts(250 + sx * 96, 58, 48, 44, 28)) for sx in (1, -1)]
        back.add(blob([back_mass(560, 140, tips=6, tip_depth=18, waist=138)] + buns, H))
        for sx in (1, -1):
            back.add(line("M%s 40q%s 20 %s 40" % (f(250 + sx * 70), f(sx * 30), f(sx * 10)), shade(H, -0.14), DETAIL))
        hair_style_lines(back, ["M150 300q-14 130 -4 240", "M350 300q14 130 4 240"])
        front.add(blob([crown(part=250, hairline=92)] + side_locks(300, spread=6, width=28), H))
    elif kind == "hime":
        back.add(blob([back_mass(660, 142, tips=9, tip_depth=8, waist=138)], H))
        hair_style_lines(back, ["M145 300l-6 340", "M355 300l6 340", "M185 330l0 300", "M315 330l0 300"])
        blocks = []
        for sx in (1, -1):
            x0 = 250 + sx * 96
            blocks.append(smooth([(x0, 150), (x0 + sx * 34, 150), (x0 + sx * 36, 300), (x0 + sx * 24, 314),
                                  (x0 + sx * 2, 312), (x0 - sx * 4, 296)], True, 0.5))
        front.add(blob([crown()] + blocks, H))
    elif kind == "sideswept":
        back.add(blob([back_mass(560, 146, tips=6, tip_depth=18, waist=140, sway=10)], H))
        big = lock((345, 120), (440, 330), (320, 560), 78, 8, bulge=0.2)
        front.add(blob([crown(part=196, hairline=92), big, side_locks(290, spread=6, width=26)[1]], H))
        hair_style_lines(front, ["M360 200q50 140 -20 320", "M340 220q40 130 -10 280"])
    for sx in (1, -1):
        front.add(line("M%s 112Q%s 150 %s 214" % (f(250 + sx * 62), f(250 + sx * 96), f(250 + sx * 106)),
                       shade(H, -0.14), DETAIL))
    hair_shine(front)
    return front, back


HAIRS = [("hair01", "bob"), ("hair02", "long"), ("hair03", "wavy"), ("hair04", "twintails"),
         ("hair05", "ponytail"), ("hair06", "pixie"), ("hair07", "bun"), ("hair08", "curly"),
         ("hair09", "braids"), ("hair10", "spacebuns"), ("hair11", "hime"), ("hair12", "sideswept")]


def bang_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    H = HAIR
    arc = crown_arc(192, 348, 26, 0.5)  # left temple, over the top, right temple
    if kind == "blunt":
        edge = [(362, 150), (340, 156), (310, 150), (282, 157), (250, 152), (218, 157), (190, 150), (160, 156),
                (138, 150)]
    elif kind == "wispy":
        edge = [(360, 170), (345, 140), (330, 165), (310, 128), (292, 160), (272, 126), (250, 158), (228, 124),
                (208, 158), (186, 130), (170, 162), (154, 140), (140, 170)]
    elif kind == "curtain":
        edge = [(364, 205), (350, 170), (326, 130), (296, 104), (262, 96), (250, 108), (238, 96), (204, 104),
                (174, 130), (150, 170), (136, 205)]
    elif kind == "swept":
        edge = [(362, 180), (350, 150), (330, 170), (318, 130), (290, 150), (260, 112), (230, 128),
                (200, 98), (176, 110), (150, 100), (138, 130)]
    elif kind == "choppy":
        edge = [(360, 176), (348, 150), (334, 168), (318, 140), (300, 172), (284, 138), (268, 164), (250, 134),
                (232, 166), (216, 136), (200, 172), (182, 140), (166, 168), (152, 150), (140, 176)]
    elif kind == "short":
        edge = [(358, 132), (330, 116), (300, 124), (272, 110), (244, 122), (216, 108), (188, 122), (160, 112),
                (142, 130)]
    elif kind == "middle":
        edge = [(362, 168), (344, 150), (322, 160), (300, 136), (276, 150), (258, 120), (250, 100), (242, 120),
                (224, 150), (200, 136), (178, 160), (156, 150), (138, 168)]
    elif kind == "heartahoge":
        edge = [(360, 160), (342, 142), (320, 158), (296, 132), (270, 152), (250, 128), (230, 152), (204, 132),
                (180, 158), (158, 142), (140, 160)]
    pts = arc + edge
    shapes = [smooth(pts)]
    if kind == "heartahoge":
        shapes.append(lock((250, 36), (278, 0), (290, 14), 14, 3))
        shapes.append(lock((250, 36), (222, 0), (210, 14), 14, 3))
    svg.add(blob(shapes, H))
    for i in range(4):
        x = 180 + i * 46
        svg.add(line("M%s 70q6 36 %s 64" % (f(x), f((x - 250) * 0.08)), shade(H, -0.14), DETAIL))
    hair_shine(svg, y=84, w=70)
    return svg


BANGS = [("bang01", "blunt"), ("bang02", "wispy"), ("bang03", "curtain"), ("bang04", "swept"),
         ("bang05", "choppy"), ("bang06", "short"), ("bang07", "middle"), ("bang08", "heartahoge")]


# ---------------------------------------------------------------------------
# Garment building blocks (per pose)
# ---------------------------------------------------------------------------


def doll_svg():
    return Svg(DOLL_W, DOLL_H)


def sleeves(pose, s1, ease=5.0, flare=0.0, end="flat", s0=0.0):
    out = []
    for side in "LR":
        out += limb(POSE[pose]["arm" + side], ARM_R, s0, s1, ease=ease, flare=flare, end=end)
    return out


def sleeve_ends(pose, s, ease=5.0, flare=0.0):
    return [cut_line(POSE[pose]["arm" + side], ARM_R, s, ease + flare) for side in "LR"]


def cuffs(pose, s, ease=6.0, width=12.0):
    return [band(POSE[pose]["arm" + side], ARM_R, s - width / 120.0, ease, width) for side in "LR"]


def leg_cover(pose, s1, ease=4.0, flare=0.0, end="flat", s0=0.0, feet=False, grow=0.0):
    out = []
    for side in "LR":
        out += limb(POSE[pose]["leg" + side], LEG_R, s0, s1, ease=ease, flare=flare, end=end)
        if feet:
            out.append(smooth(foot_pts(pose, side, grow)))
    return out


def inseam(svg, pose, col, ease=4.0, flare=0.0, s1=2.9):
    """Line between the legs where the two trouser legs touch."""
    gl, gr = POSE[pose]["legL"], POSE[pose]["legR"]
    pts = [(250, 596)]
    s = 0.05
    while s < s1:
        pl, rl = _limb_at(gl, LEG_R, s)
        pr, rr = _limb_at(gr, LEG_R, s)
        fl = flare * (s / s1) ** 2
        a = pl[0] + rl + ease + fl
        b = pr[0] - rr - ease - fl
        if a < b - 1:
            break
        pts.append(((a + b) / 2.0, (pl[1] + pr[1]) / 2.0))
        s += 0.05
    if len(pts) > 1:
        svg.add(line(P(pts, False), ink(col), LINE))


def leg_ends(pose, s, ease=4.0, flare=0.0):
    return [cut_line(POSE[pose]["leg" + side], LEG_R, s, ease + flare) for side in "LR"]


def hip_piece(waist=478.0, ease=4.0, bottom=598.0):
    right = [(250, waist), (250 + torso_w(waist) + ease, waist)]
    y = waist + 24
    while y < bottom:
        right.append((250 + torso_w(y) + ease, y))
        y += 24
    right += [(250 + torso_w(bottom) + ease - 4, bottom), (272, 614), (250, 618)]
    return smooth(sym(right))


def waistband(waist=478.0, ease=5.0, h=16.0):
    w0, w1 = torso_w(waist) + ease, torso_w(waist + h) + ease
    return smooth([(250 - w0, waist - 1), (250, waist + 3), (250 + w0, waist - 1), (250 + w1, waist + h),
                   (250, waist + h + 4), (250 - w1, waist + h)], True, 0.4)


def skirt_pts(pose, waist=478.0, hem=660.0, hem_w=120.0, ease=4.0, waves=0, amp=0.0, hip_y=540.0,
              curve=12.0, round_waves=True):
    if pose == "girl2":
        hem_w += 16
    hw = torso_w(hip_y) + ease + 4
    right = [(250 + torso_w(waist) + ease, waist), (250 + hw, hip_y)]
    for t in (0.5,):
        y = hip_y + (hem - hip_y) * t
        right.append((250 + hw + (hem_w - hw) * (t ** 0.9), y))
    right.append((250 + hem_w, hem))
    n = max(2, waves * 2)
    bottom = []
    for i in range(1, n):
        x = 250 + hem_w - 2 * hem_w * i / float(n)
        y = hem + curve * (1 - ((x - 250) / hem_w) ** 2)
        if waves:
            y += amp if i % 2 == 1 else 0
        bottom.append((x, y))
    left = [(500 - x, y) for x, y in right[::-1]]
    top = [(250, waist + 2)]
    return spline(right + bottom + left + top, True)


def hem_y(hem, hem_w, x, curve=12.0):
    return hem + curve * (1 - ((x - 250) / hem_w) ** 2)


def clip_stripes(shape_pts, y0, y1, step, width, vertical=False, x0=0, x1=500):
    out = []
    if vertical:
        x = x0
        while x < x1:
            r = [(x, y0), (x + width, y0), (x + width, y1), (x, y1)]
            c = polyclip(shape_pts, r)
            if len(c) > 2:
                out.append(P(c))
            x += step
    else:
        y = y0
        while y < y1:
            r = [(x0, y), (x1, y), (x1, y + width), (x0, y + width)]
            c = polyclip(shape_pts, r)
            if len(c) > 2:
                out.append(P(c))
            y += step
    return out


def point_in(pts, x, y):
    c = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


def dots_in(pts, step, r, x0=0, y0=0, y1=1000, margin=4, stagger=True):
    out = []
    row = 0
    y = y0
    while y < y1:
        x = x0 + (step / 2.0 if stagger and row % 2 else 0)
        while x < 500:
            ok = all(point_in(pts, x + dx, y + dy) for dx, dy in ((r + margin, 0), (-r - margin, 0),
                                                                  (0, r + margin), (0, -r - margin)))
            if ok:
                out.append((x, y))
            x += step
        y += step * 0.8
        row += 1
    return out


def garment(svg, col, sleeve_pieces, body_pieces, outline=None):
    if sleeve_pieces:
        svg.add(blob(sleeve_pieces, col, outline))
    if body_pieces:
        svg.add(blob(body_pieces, col, outline))


def folds(svg, col, ds):
    for d in ds:
        svg.add(line(d, shade(col, -0.12), DETAIL))


def buttons(svg, pts, col, r=5.5):
    for x, y in pts:
        svg.add(circle(x, y, r, fill=col, stroke=ink(col), stroke_width=2.2))
        svg.add(circle(x - r * 0.3, y - r * 0.3, r * 0.3, fill="#ffffff", opacity=0.7))


def bow_shape(cx, cy, s, col, tails=True):
    out = []
    if tails:
        out.append(solid("M%s %sl%s %sl%s %sz" % (f(cx - 3), f(cy + 2), f(-s * 0.7), f(s * 1.5), f(s * 0.5),
                                                 f(-s * 0.15)), col))
        out.append(solid("M%s %sl%s %sl%s %sz" % (f(cx + 3), f(cy + 2), f(s * 0.7), f(s * 1.5), f(-s * 0.5),
                                                 f(-s * 0.15)), col))
    out.append(solid("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(cy), f(cx - s * 0.6), f(cy - s * 0.9), f(cx - s * 1.4), f(cy - s * 0.5), f(cx - s * 1.2), f(cy + s * 0.2),
        f(cx - s * 1.0), f(cy + s * 0.8), f(cx - s * 0.4), f(cy + s * 0.5), f(cx), f(cy)), col))
    out.append(solid("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(cy), f(cx + s * 0.6), f(cy - s * 0.9), f(cx + s * 1.4), f(cy - s * 0.5), f(cx + s * 1.2), f(cy + s * 0.2),
        f(cx + s * 1.0), f(cy + s * 0.8), f(cx + s * 0.4), f(cy + s * 0.5), f(cx), f(cy)), col))
    out.append(solid(smooth(ell_pts(cx, cy, s * 0.3, s * 0.34, 14)), col))
    return out


def scallop_edge(x0, x1, y, n, amp):
    pts = []
    for i in range(n * 2 + 1):
        x = x0 + (x1 - x0) * i / (n * 2.0)
        pts.append((x, y + (amp if i % 2 == 1 else 0)))
    return pts


# ---------------------------------------------------------------------------
# Tops, shirts, coats, vests
# ---------------------------------------------------------------------------


def top_svgs(kind, pose):
    main = doll_svg()
    extra = []
    if kind == "tee":
        c = PAL["sky"]
        garment(main, c, sleeves(pose, 0.42, 6), [torso_piece("crew", 508, 5, flare=6)])
        folds(main, c, sleeve_ends(pose, 0.36, 6) + ["M230 470q-6 20 -2 34", "M280 490q4 10 2 18"])
        print_ = doll_svg()
        print_.add(solid(heart_d(250, 408, 22), PAL["pink"]))
        print_.add(shine("M236 398q4 -8 10 -6", 3.5))
        extra.append(print_)
    elif kind == "puff":
        c = PAL["pink"]
        puffs = []
        for side in "LR":
            p, r, d, n = limb_frame(POSE[pose]["arm" + side], ARM_R, 0.18)
            puffs.append(smooth(ell_pts(p[0], p[1], 30, 32, 28, rot=math.atan2(d[1], d[0]))))
        main.add(blob(sleeves(pose, 0.36, 8) + puffs, c))
        folds(main, c, sleeve_ends(pose, 0.33, 8))
        main.add(blob([torso_piece("crew", 496, 4, flare=2)], c))
        folds(main, c, ["M226 420q-4 30 0 60", "M274 420q4 30 0 60"])
        collar = doll_svg()
        lobes = [smooth([(250, 334), (252, 362), (276, 368), (296, 350), (282, 326)]),
                 smooth([(250, 334), (248, 362), (224, 368), (204, 350), (218, 326)])]
        for d in lobes:
            collar.add(solid(d, PAL["white"], "#c9a9bd"))
        collar.add(solid(smooth(ell_pts(250, 340, 6, 6, 12)), PAL["rose"]))
        extra.append(collar)
    elif kind == "stripes":
        c = PAL["butter"]
        arms = sleeves(pose, 1.9, 5)
        body = torso_pts(neck="boat", hem=512, ease=5, flare=8)
        main.add(blob(arms, c))
        main.add(blob([P(body)], c))
        sc = PAL["coral"]
        for d in clip_stripes(body, 352, 520, 34, 13):
            main.add(path(d, fill=sc))
        for side in "LR":
            arm = POSE[pose]["arm" + side]
            for s in (0.55, 0.95, 1.35):
                main.add(path(band(arm, ARM_R, s, 4.5, 11), fill=sc))
        folds(main, c, sleeve_ends(pose, 1.86, 5))
        main.add(line(P(body), ink(c), LINE))
    elif kind == "hoodie":
        c = PAL["lilac"]
        hood = smooth([(190, 340), (200, 300), (250, 292), (300, 300), (310, 340), (290, 362), (250, 372),
                       (210, 362)])
        main.add(blob([hood], shade(c, -0.05)))
        garment(main, c, sleeves(pose, 1.78, 8), [torso_piece("crew", 540, 9, flare=4, hem_curve=4)])
        main.add(blob(cuffs(pose, 1.95, 6, 14), c))
        main.add(blob([waistband(526, 11, 16)], c))
        main.add(line("M238 342l-4 52M262 342l4 52", "#f7f2f6", 3))
        main.add(circle(234, 398, 4, fill="#f7f2f6"))
        main.add(circle(266, 398, 4, fill="#f7f2f6"))
        pocket = doll_svg()
        pocket.add(solid(smooth([(206, 528), (214, 470), (286, 470), (294, 528)], True, 0.4), shade(c, 0.04)))
        pocket.add(line("M220 478q-6 20 -6 44M280 478q6 20 6 44", ink(c), DETAIL))
        extra.append(pocket)
    elif kind == "frilltank":
        c = PAL["mint"]
        body = torso_piece("strap", 500, 4, flare=4)
        main.add(line("M282 372L288 336M218 372L212 336", ink(c), 10))
        main.add(line("M282 372L288 336M218 372L212 336", c, 5))
        main.add(blob([body], c))
        fr = smooth([(190, 500)] + scallop_edge(190, 310, 520, 6, 14)[1:] + [(310, 500), (250, 496)])
        main.add(blob([fr], shade(c, 0.05)))
        folds(main, c, ["M230 380q-4 60 0 110", "M270 380q4 60 0 110"])
    elif kind == "sweater":
        c = PAL["teal"]
        garment(main, c, sleeves(pose, 1.82, 10, flare=4), [torso_piece("high", 520, 9, flare=4, hem_curve=4)])
        main.add(blob(cuffs(pose, 1.96, 7, 14), c))
        main.add(blob([waistband(508, 11, 16)], c))
        main.add(blob([smooth([(226, 290), (274, 290), (278, 326), (250, 332), (222, 326)], True, 0.5)], c))
        for x in range(230, 276, 8):
            main.add(line("M%s 296l0 28" % f(x), shade(c, -0.12), 2))
        folds(main, c, ["M236 350q-10 60 0 150", "M264 350q10 60 0 150", "M250 350l0 156"])
    elif kind == "sailor":
        c = PAL["white"]
        garment(main, c, sleeves(pose, 0.44, 6), [torso_piece("v", 508, 5, flare=6)], "#9fa9c6")
        folds(main, "#c0c8dc", sleeve_ends(pose, 0.38, 6))
        collar = doll_svg()
        cc = PAL["blue"]
        collar.add(blob([smooth([(250, 398), (226, 340), (240, 324), (204, 328), (190, 360), (210, 380)], True, 0.4),
                         smooth([(250, 398), (274, 340), (260, 324), (296, 328), (310, 360), (290, 380)], True, 0.4)], cc))
        collar.add(line("M250 384l-34 -52M250 384l34 -52", "#f7f2f6", 2.6))
        bow = doll_svg()
        bow.extend(bow_shape(250, 398, 22, PAL["red"]))
        extra += [collar, bow]
    elif kind == "croptop":
        c = PAL["coral"]
        puffs = []
        for side in "LR":
            p, r, d, n = limb_frame(POSE[pose]["arm" + side], ARM_R, 0.16)
            puffs.append(smooth(ell_pts(p[0], p[1], 26, 28, 28, rot=math.atan2(d[1], d[0]))))
        main.add(blob(puffs, c))
        main.add(blob([torso_piece("square", 462, 4, hem_curve=3)], c))
        folds(main, c, ["M236 380q-4 40 0 74", "M264 380q4 40 0 74"])
        bow = doll_svg()
        bow.extend(bow_shape(250, 372, 20, PAL["pink"], tails=False))
        extra.append(bow)
    return [main] + extra


TOPS = [("top01", "tee", "2layers"), ("top02", "puff", "2layers"), ("top03", "stripes", ""),
        ("top04", "hoodie", "2layers"), ("top05", "frilltank", ""), ("top06", "sweater", ""),
        ("top07", "sailor", "3layers"), ("top08", "croptop", "2layers")]


def shirt_svgs(kind, pose):
    main = doll_svg()
    if kind == "buttonup":
        c = PAL["sky"]
        garment(main, c, sleeves(pose, 1.9, 5), [torso_piece("v", 530, 5, flare=4, hem_curve=4)])
        main.add(blob(cuffs(pose, 1.96, 6, 12), c))
        main.add(blob([smooth([(250, 346), (234, 320), (214, 334), (230, 356)], True, 0.4),
                       smooth([(250, 346), (266, 320), (286, 334), (270, 356)], True, 0.4)], c))
        buttons(main, [(250, 410), (250, 450), (250, 490)], PAL["white"], 4.5)
        folds(main, c, ["M250 396l0 134"])
    elif kind == "plaid":
        c = PAL["red"]
        body = torso_pts(neck="v", hem=530, ease=5, flare=4, hem_curve=4)
        main.add(blob(sleeves(pose, 1.9, 5), c))
        main.add(blob([P(body)], c))
        for d in clip_stripes(body, 340, 540, 36, 10):
            main.add(path(d, fill=shade(c, -0.12), opacity=0.8))
        for d in clip_stripes(body, 300, 560, 36, 10, vertical=True, x0=172, x1=330):
            main.add(path(d, fill=shade(c, -0.12), opacity=0.6))
        main.add(line(P(body), ink(c), LINE))
        main.add(blob(cuffs(pose, 1.96, 6, 12), c))
        main.add(blob([smooth([(250, 346), (234, 320), (214, 334), (230, 356)], True, 0.4),
                       smooth([(250, 346), (266, 320), (286, 334), (270, 356)], True, 0.4)], c))
    elif kind == "polo":
        c = PAL["green"]
        garment(main, c, sleeves(pose, 0.46, 6), [torso_piece("crew", 520, 6, flare=4, hem_curve=4)])
        main.add(blob(cuffs(pose, 0.46, 7, 10), c))
        main.add(blob([smooth([(250, 336), (232, 318), (212, 330), (226, 352)], True, 0.4),
                       smooth([(250, 336), (268, 318), (288, 330), (274, 352)], True, 0.4)], c))
        buttons(main, [(250, 356), (250, 380)], PAL["white"], 4)
    elif kind == "frilly":
        c = PAL["cream"]
        garment(main, c, sleeves(pose, 1.7, 8, flare=8), [torso_piece("crew", 520, 5, flare=4, hem_curve=4)])
        folds(main, c, sleeve_ends(pose, 1.7, 8, 8))
        for side in "LR":
            arm = POSE[pose]["arm" + side]
            main.add(blob([band(arm, ARM_R, 1.78, 16, 16)], shade(c, 0.04)))
        jab = [smooth([(250, 334), (270, 354), (262, 372), (276, 392), (262, 414), (250, 420), (238, 414),
                       (224, 392), (238, 372), (230, 354)], True)]
        main.add(blob(jab, PAL["white"], "#c9b8a6"))
    return [main]


SHIRTS = [("shirt01", "buttonup", ""), ("shirt02", "plaid", ""), ("shirt03", "polo", ""), ("shirt04", "frilly", "")]


def coat_svgs(kind, pose):
    main = doll_svg()
    extra = []
    if kind == "trench":
        c = PAL["caramel"]
        hem = 720
        right = [(262, 326), (290, 332), (312, 342), (324, 352)]
        pts = []
        y = 380
        while y < hem:
            fl = max(0, (y - 480) / (hem - 480.0)) * 34
            pts.append((250 + torso_w(min(y, 600)) + 10 + fl, y))
            y += 40
        right += pts + [(250 + torso_w(600) + 44, hem), (272, hem + 6), (276, 420), (268, 352)]
        panels = [smooth(right), smooth(mirror_pts(right))]
        main.add(blob(sleeves(pose, 1.9, 9, flare=2), c))
        main.add(blob(panels, c))
        main.add(blob(cuffs(pose, 1.92, 9, 14), c))
        lap = [smooth([(262, 328), (286, 360), (272, 420), (258, 352)]), smooth(mirror_pts([(262, 328), (286, 360), (272, 420), (258, 352)]))]
        main.add(blob(lap, shade(c, 0.05)))
        belt = doll_svg()
        belt.add(blob([smooth([(176, 470), (250, 476), (324, 470), (326, 490), (250, 496), (174, 490)], True, 0.3)],
                      shade(c, -0.06)))
        belt.add(rect(238, 470, 24, 26, 4, fill="none", stroke=PAL["gold"], stroke_width=3.5))
        extra.append(belt)
        folds(main, c, ["M300 520l10 180", "M200 520l-10 180"])
    elif kind == "puffer":
        c = PAL["rose"]
        body = torso_pts(neck="high", hem=560, ease=16, flare=6, hem_curve=4)
        arms = sleeves(pose, 1.92, 14)
        main.add(blob(arms, c))
        main.add(blob([P(body)], c))
        for y in range(370, 560, 38):
            main.add(line("M%s %sq%s 8 %s 0" % (f(250 - torso_w(y) - 14), f(y), f(torso_w(y) + 14),
                                                f(2 * torso_w(y) + 28)), shade(c, -0.14), DETAIL))
        for side in "LR":
            arm = POSE[pose]["arm" + side]
            for s in (0.4, 0.8, 1.2, 1.6):
                main.add(line(cut_line(arm, ARM_R, s, 14, 6), shade(c, -0.14), DETAIL))
        main.add(line("M250 330l0 234", ink(c), 3))
        main.add(blob([smooth([(222, 288), (278, 288), (284, 330), (250, 338), (216, 330)], True, 0.5)], c))
    elif kind == "cardigan":
        c = PAL["mint"]
        hem = 560
        right = [(258, 328), (290, 332), (312, 342), (324, 352)]
        y = 380
        while y < hem:
            right.append((250 + torso_w(y) + 9, y))
            y += 36
        right += [(250 + torso_w(hem) + 9, hem), (262, hem + 4), (258, 420), (260, 360)]
        main.add(blob(sleeves(pose, 1.88, 9), c))
        main.add(blob([smooth(right), smooth(mirror_pts(right))], c))
        main.add(blob(cuffs(pose, 1.94, 8, 14), c))
        for sx in (1, -1):
            main.add(blob([smooth([(250 + sx * 6, hem - 14), (250 + sx * (torso_w(hem) + 10), hem - 14),
                                   (250 + sx * (torso_w(hem) + 10), hem + 2), (250 + sx * 6, hem + 4)], True, 0.3)], c))
        but = doll_svg()
        buttons(but, [(264, 410), (264, 450), (264, 490), (264, 530)], PAL["butter"], 6)
        extra.append(but)
    elif kind == "denim":
        c = PAL["denim"]
        hem = 500
        right = [(262, 326), (290, 332), (312, 342), (324, 352)]
        y = 380
        while y < hem:
            right.append((250 + torso_w(y) + 10, y))
            y += 36
        right += [(250 + torso_w(hem) + 10, hem), (266, hem + 4), (268, 400), (264, 350)]
        main.add(blob(sleeves(pose, 1.86, 8), c))
        main.add(blob([smooth(right), smooth(mirror_pts(right))], c))
        main.add(blob(cuffs(pose, 1.92, 8, 12), c))
        main.add(blob([smooth([(262, 326), (300, 346), (290, 380), (266, 360)]),
                       smooth(mirror_pts([(262, 326), (300, 346), (290, 380), (266, 360)]))], shade(c, 0.06)))
        for sx in (1, -1):
            main.add(rect(250 + sx * 40 - 14, 404, 28, 22, 4, fill="none", stroke=ink(c), stroke_width=2.4))
        main.add(line("M190 486l120 0", shade(c, 0.2), 2, opacity=0.8))
    return [main] + extra


COATS = [("coat01", "trench", "2layers"), ("coat02", "puffer", ""), ("coat03", "cardigan", "2layers"),
         ("coat04", "denim", "")]


def vest_svgs(kind, pose):
    main = doll_svg()
    extra = []
    if kind == "knit":
        c = PAL["butter"]
        body = torso_pts(neck="v", hem=520, ease=8, flare=2, hem_curve=4)
        main.add(blob([P(body)], c))
        for cx in (220, 280):
            for cy in (420, 470):
                d = P([(cx, cy - 18), (cx + 14, cy), (cx, cy + 18), (cx - 14, cy)])
                if point_in(body, cx, cy):
                    main.add(path(d, fill=PAL["coral"], opacity=0.8))
        main.add(blob([waistband(506, 10, 14)], c))
        main.add(line("M250 398l-26 -70M250 398l26 -70", shade(c, -0.16), 5))
    elif kind == "puffer":
        c = PAL["violet"]
        body = torso_pts(neck="high", hem=530, ease=14, flare=2, hem_curve=4)
        main.add(blob([P(body)], c))
        for y in range(372, 530, 38):
            main.add(line("M%s %sq%s 8 %s 0" % (f(250 - torso_w(y) - 12), f(y), f(torso_w(y) + 12),
                                                f(2 * torso_w(y) + 24)), shade(c, -0.14), DETAIL))
        main.add(line("M250 320l0 214", ink(c), 3))
    elif kind == "denim":
        c = PAL["denim"]
        right = [(264, 326), (290, 332), (312, 342), (322, 352), (316, 392), (308, 432), (300, 476),
                 (302, 510), (268, 514), (268, 400)]
        main.add(blob([smooth(right), smooth(mirror_pts(right))], c))
        for sx in (1, -1):
            main.add(rect(250 + sx * 36 - 13, 404, 26, 20, 4, fill="none", stroke=ink(c), stroke_width=2.4))
    elif kind == "waistcoat":
        c = PAL["berry"]
        right = [(250, 420), (266, 334), (290, 332), (312, 342), (322, 352), (316, 392), (308, 432),
                 (298, 476), (300, 520), (264, 536), (250, 552)]
        main.add(blob([smooth(sym(right))], c))
        main.add(line("M250 420l0 130", ink(c), DETAIL))
        but = doll_svg()
        buttons(but, [(258, 450), (258, 484), (258, 518)], PAL["gold"], 5.5)
        extra.append(but)
    return [main] + extra


VESTS = [("vest01", "knit", ""), ("vest02", "puffer", ""), ("vest03", "denim", ""), ("vest04", "waistcoat", "2layers")]


# ---------------------------------------------------------------------------
# Bottoms, skirts, dresses
# ---------------------------------------------------------------------------


def bottom_svgs(kind, pose):
    main = doll_svg()
    extra = []
    if kind == "jeans":
        c = PAL["denim"]
        main.add(blob(leg_cover(pose, 2.9, 5, flare=3) + [hip_piece(476, 5)], c))
        main.add(blob([waistband(474, 6, 14)], c))
        inseam(main, pose, c, 5, 3)
        folds(main, c, leg_ends(pose, 2.86, 5, 3))
        main.add(line("M250 490l0 50", ink(c), DETAIL))
        main.add(line("M206 494q16 14 30 2M294 494q-16 14 -30 2", shade(c, 0.2), 2.2, opacity=0.9))
        for side in "LR":
            leg = POSE[pose]["leg" + side]
            k = leg[1]
            main.add(line("M%s %sq8 6 16 0" % (f(k[0] - 8), f(k[1] - 4)), shade(c, -0.12), 2.2))
    elif kind == "shorts":
        c = PAL["peach"]
        main.add(blob(leg_cover(pose, 0.36, 7, flare=5) + [hip_piece(478, 5)], c))
        main.add(blob([waistband(476, 6, 14)], c))
        inseam(main, pose, c, 7, 5, 0.36)
        for side in "LR":
            main.add(blob([band(POSE[pose]["leg" + side], LEG_R, 0.32, 12, 14)], shade(c, 0.04)))
        main.add(line("M250 492l0 40", ink(c), DETAIL))
    elif kind == "wideleg":
        c = PAL["lilac"]
        main.add(blob(leg_cover(pose, 2.92, 8, flare=22) + [hip_piece(470, 6)], c))
        main.add(blob([waistband(468, 7, 16)], c))
        inseam(main, pose, c, 8, 22, 2.92)
        folds(main, c, leg_ends(pose, 2.88, 8, 22))
        for side in "LR":
            leg = POSE[pose]["leg" + side]
            a = limb_point(leg, 0.3)
            b = limb_point(leg, 2.8)
            main.add(line("M%s %sL%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])), shade(c, -0.12), DETAIL))
    elif kind == "overalls":
        c = PAL["blue"]
        main.add(blob(leg_cover(pose, 2.6, 6, flare=6) + [hip_piece(470, 6)], c))
        bib = smooth([(214, 400), (286, 400), (290, 480), (210, 480)], True, 0.2)
        main.add(blob([bib], c))
        main.add(line("M216 404L206 336M284 404L294 336", ink(c), 12))
        main.add(line("M216 404L206 336M284 404L294 336", c, 7))
        inseam(main, pose, c, 6, 6, 2.6)
        folds(main, c, leg_ends(pose, 2.56, 6, 6))
        for side in "LR":
            main.add(blob([band(POSE[pose]["leg" + side], LEG_R, 2.5, 8 + 6, 16)], shade(c, 0.05)))
        pocket = doll_svg()
        pocket.add(solid(smooth([(232, 420), (268, 420), (268, 452), (250, 460), (232, 452)], True, 0.3),
                         shade(c, 0.05)))
        buttons(pocket, [(218, 410), (282, 410)], PAL["gold"], 5.5)
        extra.append(pocket)
    elif kind == "joggers":
        c = PAL["grey"]
        main.add(blob(leg_cover(pose, 2.72, 10, flare=2) + [hip_piece(478, 6)], c))
        for side in "LR":
            main.add(blob([band(POSE[pose]["leg" + side], LEG_R, 2.82, 5, 22)], shade(c, -0.04)))
        main.add(blob([waistband(474, 7, 18)], c))
        inseam(main, pose, c, 10, 2, 2.72)
        main.add(line("M244 490l-6 30M256 490l6 30", "#f7f2f6", 3))
        for side in "LR":
            leg = POSE[pose]["leg" + side]
            a = limb_point(leg, 0.2)
            b = limb_point(leg, 2.6)
            sx = 1 if side == "R" else -1
            main.add(line("M%s %sL%s %s" % (f(a[0] + sx * 24), f(a[1]), f(b[0] + sx * 18), f(b[1])),
                          PAL["pink"], 5))
    elif kind == "capri":
        c = PAL["mint"]
        main.add(blob(leg_cover(pose, 1.6, 6, flare=4) + [hip_piece(476, 5)], c))
        for side in "LR":
            main.add(blob([band(POSE[pose]["leg" + side], LEG_R, 1.56, 11, 16)], shade(c, 0.05)))
        main.add(blob([waistband(474, 6, 14)], c))
        inseam(main, pose, c, 6, 4, 1.6)
        bow = doll_svg()
        bow.extend(bow_shape(250, 480, 16, PAL["pink"]))
        extra.append(bow)
    return [main] + extra


BOTTOMS = [("pants01", "jeans", ""), ("pants02", "shorts", ""), ("pants03", "wideleg", ""),
           ("pants04", "overalls", "2layers"), ("pants05", "joggers", ""), ("pants06", "capri", "2layers")]


def skirt_svgs(kind, pose, waist=478.0):
    main = doll_svg()
    extra = []
    if kind == "pleated":
        c = PAL["rose"]
        hem, hw = 640, 112
        pts = skirt_pts(pose, waist, hem, hw, waves=7, amp=-5, curve=10)
        main.add(blob([P(pts)], c))
        hw2 = hw + (16 if pose == "girl2" else 0)
        for i in range(-3, 4):
            x = 250 + i * hw2 / 3.6
            main.add(line("M%s %sL%s %s" % (f(250 + i * 12), f(waist + 14), f(x), f(hem_y(hem, hw2, x, 10) - 4)),
                          shade(c, -0.13), DETAIL))
        main.add(blob([waistband(waist - 2, 6, 14)], c))
    elif kind == "tutu":
        c = PAL["pink"]
        under = skirt_pts(pose, waist, 628, 150, ease=6, waves=10, amp=10, hip_y=520, curve=8)
        main.add(blob([P(under)], shade(c, 0.06)))
        over = doll_svg()
        top = skirt_pts(pose, waist, 600, 124, ease=5, waves=8, amp=9, hip_y=510, curve=8)
        over.add(blob([P(top)], c))
        hw2 = 124 + (16 if pose == "girl2" else 0)
        for i in range(-3, 4):
            x = 250 + i * hw2 / 3.8
            over.add(line("M%s %sQ%s %s %s %s" % (f(250 + i * 10), f(waist + 16), f(250 + i * 22), f(540), f(x),
                                                  f(590)), shade(c, -0.1), DETAIL))
        over.add(blob([waistband(waist - 2, 6, 14)], shade(c, -0.04)))
        for x, y in ((210, 560), (290, 575), (250, 540), (180, 590), (320, 590)):
            over.add(path(star_d(x, y, 6, 2.5, 4), fill="#ffffff", opacity=0.8))
        extra.append(over)
    elif kind == "aline":
        c = PAL["butter"]
        hem, hw = 700, 118
        main.add(blob([P(skirt_pts(pose, waist, hem, hw, curve=12))], c))
        main.add(blob([waistband(waist - 2, 6, 16)], c))
        folds(main, c, ["M222 520q-10 80 -22 170", "M278 520q10 80 22 170"])
        but = doll_svg()
        buttons(but, [(250, 520), (250, 560), (250, 600), (250, 640)], PAL["coral"], 6)
        extra.append(but)
    elif kind == "maxi":
        c = PAL["sky"]
        hem, hw = 930, 150
        main.add(blob([P(skirt_pts(pose, waist, hem, hw, waves=5, amp=8, hip_y=550, curve=14))], c))
        main.add(blob([waistband(waist - 2, 6, 16)], c))
        folds(main, c, ["M220 540q-30 180 -60 370", "M280 540q30 180 60 370", "M250 540q0 200 0 390",
                        "M236 560q-10 180 -30 360"])
        for x, y in ((200, 700), (300, 760), (240, 860), (320, 880), (180, 820), (270, 640)):
            main.add(path(flower_d(x, y, 9), fill="#ffffff", opacity=0.75))
            main.add(circle(x, y, 3, fill=PAL["butter"]))
    elif kind == "tiered":
        c = PAL["peach"]
        t1 = skirt_pts(pose, waist, 560, 92, waves=6, amp=6, hip_y=520, curve=6)
        t2 = skirt_pts(pose, 540, 624, 114, ease=6, waves=7, amp=7, hip_y=570, curve=8)
        t3 = skirt_pts(pose, 600, 690, 134, ease=10, waves=8, amp=8, hip_y=630, curve=10)
        main.add(blob([P(t3)], c))
        l2, l3 = doll_svg(), doll_svg()
        l2.add(blob([P(t2)], shade(c, 0.04)))
        l3.add(blob([P(t1)], shade(c, 0.08)))
        l3.add(blob([waistband(waist - 2, 6, 14)], c))
        extra += [l2, l3]
    elif kind == "plaid":
        c = PAL["green"]
        hem, hw = 650, 116
        pts = skirt_pts(pose, waist, hem, hw, waves=6, amp=-4, curve=10)
        main.add(blob([P(pts)], c))
        for d in clip_stripes(pts, waist + 20, hem + 20, 34, 9):
            main.add(path(d, fill=shade(c, -0.15), opacity=0.75))
        for d in clip_stripes(pts, waist, hem + 30, 34, 9, vertical=True, x0=136, x1=370):
            main.add(path(d, fill=shade(c, -0.15), opacity=0.55))
        for d in clip_stripes(pts, waist + 36, hem + 20, 68, 3):
            main.add(path(d, fill=PAL["butter"], opacity=0.9))
        main.add(path(P(pts), fill="none", stroke=ink(c), stroke_width=LINE, stroke_linejoin="round"))
        main.add(blob([waistband(waist - 2, 6, 14)], c))
    elif kind == "bubble":
        c = PAL["violet"]
        hem, hw = 610, 110
        pts = skirt_pts(pose, waist, hem, hw, hip_y=530, curve=10)
        main.add(blob([P(pts)], c))
        hw2 = hw + (16 if pose == "girl2" else 0)
        main.add(blob([smooth([(250 - hw2 + 6, hem - 10), (250, hem + 14), (250 + hw2 - 6, hem - 10),
                               (250 + hw2 - 18, hem + 10), (250, hem + 28), (250 - hw2 + 18, hem + 10)], True, 0.6)],
                      shade(c, -0.06)))
        main.add(blob([waistband(waist - 2, 6, 14)], c))
        main.add(shine("M200 530q-10 30 -14 60", 6, 0.35))
    elif kind == "skater":
        c = PAL["red"]
        hem, hw = 620, 134
        pts = skirt_pts(pose, waist, hem, hw, waves=9, amp=8, hip_y=500, curve=10)
        main.add(blob([P(pts)], c))
        hw2 = hw + (16 if pose == "girl2" else 0)
        for i in (-2, -1, 1, 2):
            x = 250 + i * hw2 / 2.6
            main.add(line("M%s %sQ%s %s %s %s" % (f(250 + i * 14), f(waist + 20), f(250 + i * 30), f(560), f(x),
                                                  f(hem_y(hem, hw2, x, 10) - 2)), shade(c, -0.13), DETAIL))
        belt = doll_svg()
        belt.add(blob([waistband(waist - 4, 7, 18)], PAL["butter"]))
        belt.add(rect(238, waist - 6, 24, 22, 4, fill="none", stroke=ink(PAL["butter"]), stroke_width=3))
        extra.append(belt)
    return [main] + extra


SKIRTS = [("skirt01", "pleated", ""), ("skirt02", "tutu", "2layers"), ("skirt03", "aline", "2layers"),
          ("skirt04", "maxi", ""), ("skirt05", "tiered", "3layers"), ("skirt06", "plaid", ""),
          ("skirt07", "bubble", ""), ("skirt08", "skater", "2layers")]


def dress_svgs(kind, pose):
    main = doll_svg()
    extra = []
    if kind == "sundress":
        c = PAL["butter"]
        main.add(line("M282 372L288 336M218 372L212 336", ink(c), 10))
        main.add(line("M282 372L288 336M218 372L212 336", c, 5))
        body = torso_piece("strap", 490, 4)
        sk = skirt_pts(pose, 470, 720, 130, waves=6, amp=6, curve=12)
        main.add(blob([body, P(sk)], c))
        folds(main, c, ["M222 520q-14 100 -30 190", "M278 520q14 100 30 190", "M250 530l0 190"])
        for x, y in dots_in(sk, 36, 5, y0=520, y1=720):
            main.add(circle(x, y, 5, fill="#ffffff", opacity=0.8))
        sash = doll_svg()
        sash.add(blob([waistband(466, 6, 18)], PAL["coral"]))
        sash.extend(bow_shape(282, 474, 18, PAL["coral"]))
        extra.append(sash)
    elif kind == "gown":
        c = PAL["lilac"]
        puffs = []
        for side in "LR":
            p, r, d, n = limb_frame(POSE[pose]["arm" + side], ARM_R, 0.18)
            puffs.append(smooth(ell_pts(p[0], p[1], 32, 34, 28, rot=math.atan2(d[1], d[0]))))
        main.add(blob(puffs, shade(c, 0.04)))
        sk = skirt_pts(pose, 470, 968, 200, waves=7, amp=10, hip_y=540, curve=16)
        main.add(blob([P(sk)], c))
        folds(main, c, ["M230 520q-40 200 -90 430", "M270 520q40 200 90 430", "M250 520q0 200 0 440",
                        "M240 540q-24 200 -50 400", "M260 540q24 200 50 400"])
        bod = doll_svg()
        bod.add(blob([torso_piece("sweet", 492, 4, hem_pts=[(280, 500)], hem_curve=16)], shade(c, -0.05)))
        bod.add(line("M250 372l0 110", shade(c, -0.2), DETAIL))
        for x, y in ((200, 700), (310, 640), (260, 820), (170, 880), (340, 900), (230, 600)):
            bod.add(path(star_d(x, y, 9, 3.5, 4), fill="#ffffff", opacity=0.85))
        bow = doll_svg()
        bow.extend(bow_shape(250, 494, 26, PAL["pink"]))
        extra += [bod, bow]
    elif kind == "sailordress":
        c = PAL["white"]
        sk = skirt_pts(pose, 470, 690, 126, waves=8, amp=-5, curve=10)
        garment(main, c, sleeves(pose, 0.44, 6), [torso_piece("v", 490, 5), P(sk)], "#9fa9c6")
        hw2 = 126 + (16 if pose == "girl2" else 0)
        for i in range(-3, 4):
            x = 250 + i * hw2 / 3.6
            main.add(line("M%s %sL%s %s" % (f(250 + i * 12), f(500), f(x), f(hem_y(690, hw2, x, 10) - 4)),
                          "#c0c8dc", DETAIL))
        main.add(path(P([(250 - hw2, 660), (250 + hw2, 660), (250 + hw2, 668), (250 - hw2, 668)]),
                      fill=PAL["blue"], opacity=0))
        collar = doll_svg()
        cc = PAL["blue"]
        collar.add(blob([smooth([(250, 398), (226, 340), (240, 324), (204, 328), (190, 360), (210, 380)], True, 0.4),
                         smooth([(250, 398), (274, 340), (260, 324), (296, 328), (310, 360), (290, 380)], True, 0.4)], cc))
        collar.add(line("M250 384l-34 -52M250 384l34 -52", "#f7f2f6", 2.6))
        collar.extend(bow_shape(250, 398, 22, PAL["red"]))
        collar.add(blob(cuffs(pose, 0.44, 7, 9), cc))
        extra.append(collar)
    elif kind == "pinafore":
        c = PAL["red"]
        sk = skirt_pts(pose, 474, 680, 120, curve=12)
        body = smooth([(214, 396), (286, 396), (292, 480), (208, 480)], True, 0.2)
        main.add(line("M220 400L210 336M280 400L290 336", ink(c), 14))
        main.add(line("M220 400L210 336M280 400L290 336", c, 9))
        main.add(blob([body, P(sk)], c))
        folds(main, c, ["M226 520q-12 90 -24 150", "M274 520q12 90 24 150"])
        pocket = doll_svg()
        pocket.add(solid(heart_d(250, 436, 20), PAL["pink"]))
        buttons(pocket, [(222, 406), (278, 406)], PAL["white"], 5)
        extra.append(pocket)
    elif kind == "ruffle":
        c = PAL["mint"]
        t3 = skirt_pts(pose, 560, 760, 140, ease=14, waves=8, amp=8, hip_y=600, curve=10)
        main.add(blob([P(t3)], shade(c, 0.07)))
        main.add(blob(sleeves(pose, 0.4, 8, flare=6), c))
        main.add(blob([torso_piece("square", 500, 5)], c))
        l2, l3 = doll_svg(), doll_svg()
        l2.add(blob([P(skirt_pts(pose, 520, 690, 124, ease=10, waves=7, amp=7, hip_y=560, curve=10))], shade(c, 0.04)))
        l3.add(blob([P(skirt_pts(pose, 478, 600, 100, waves=6, amp=6))], c))
        l3.add(blob([waistband(476, 6, 12)], shade(c, -0.05)))
        extra += [l2, l3]
    elif kind == "party":
        c = PAL["berry"]
        main.add(blob([torso_piece("sweet", 488, 4, hem_curve=8),
                       P(skirt_pts(pose, 474, 660, 150, waves=9, amp=10, hip_y=510, curve=10))], c))
        for x, y in ((210, 560), (290, 590), (250, 620), (180, 630), (320, 620), (240, 540)):
            main.add(path(star_d(x, y, 6, 2.4, 4), fill="#ffffff", opacity=0.8))
        belt = doll_svg()
        belt.add(blob([waistband(468, 6, 18)], PAL["butter"]))
        belt.extend(bow_shape(250, 478, 30, PAL["butter"]))
        extra.append(belt)
    elif kind == "stargown":
        c = PAL["blue"]
        sk = skirt_pts(pose, 470, 950, 170, waves=6, amp=10, hip_y=560, curve=14)
        garment(main, c, sleeves(pose, 1.9, 6, flare=20), [torso_piece("boat", 492, 5), P(sk)])
        folds(main, c, sleeve_ends(pose, 1.86, 6, 20) + ["M232 540q-30 200 -64 400", "M268 540q30 200 64 400"])
        stars = doll_svg()
        rnd = random.Random(7)
        for x, y in dots_in(sk, 44, 8, y0=520, y1=940):
            stars.add(path(star_d(x + rnd.uniform(-8, 8), y, 8, 3.5), fill=PAL["butter"]))
        stars.add(blob([waistband(466, 6, 12)], PAL["butter"]))
        extra.append(stars)
    elif kind == "lolita":
        c = PAL["pink"]
        main.add(blob(sleeves(pose, 0.42, 8, flare=8), c))
        sk = skirt_pts(pose, 474, 700, 150, waves=10, amp=10, hip_y=520, curve=12)
        main.add(blob([torso_piece("square", 490, 5), P(sk)], c))
        apron = doll_svg()
        ap = skirt_pts(pose, 480, 660, 96, ease=-10, waves=7, amp=8, hip_y=540, curve=10)
        apron.add(blob([P(ap)], PAL["white"], "#c9a9bd"))
        apron.add(blob([smooth([(226, 372), (274, 372), (278, 486), (222, 486)], True, 0.3)], PAL["white"], "#c9a9bd"))
        bow = doll_svg()
        bow.extend(bow_shape(250, 372, 22, PAL["rose"]))
        bow.add(blob([waistband(470, 6, 14)], PAL["rose"]))
        extra += [apron, bow]
    return [main] + extra


DRESSES = [("dress01", "sundress", "2layers"), ("dress02", "gown", "3layers"), ("dress03", "sailordress", "2layers"),
           ("dress04", "pinafore", "2layers"), ("dress05", "ruffle", "3layers"), ("dress06", "party", "2layers"),
           ("dress07", "stargown", "2layers"), ("dress08", "lolita", "3layers")]


# ---------------------------------------------------------------------------
# Legwear, shoes, gloves, food in hand
# ---------------------------------------------------------------------------


def tights_svgs(kind, pose):
    main = doll_svg()
    cols = {"solid": PAL["pink"], "stripes": PAL["white"], "dots": PAL["sky"], "sheer": PAL["violet"]}
    c = cols[kind]
    pieces = leg_cover(pose, 3.0, 1.5, end="round", feet=True, grow=1.0) + [hip_piece(496, 2.5, 596)]
    main.add(blob(pieces, c, "#c0a8c4" if kind == "stripes" else None))
    inseam(main, pose, c, 1.5, 0, 2.0)
    for side in "LR":
        leg = POSE[pose]["leg" + side]
        if kind == "stripes":
            s = 0.3
            while s < 3.0:
                main.add(path(band(leg, LEG_R, s, 1.5, 12), fill=PAL["rose"]))
                s += 0.32
        elif kind == "dots":
            s = 0.25
            k = 0
            while s < 2.9:
                p, r, d, n = limb_frame(leg, LEG_R, s)
                for o in ((-0.45, 0.45) if k % 2 else (0.0,)):
                    q = add(p, n, o * r)
                    main.add(circle(q[0], q[1], 4.2, fill="#ffffff"))
                s += 0.22
                k += 1
        elif kind == "sheer":
            s = 0.4
            while s < 2.9:
                p, r, d, n = limb_frame(leg, LEG_R, s)
                main.add(path(heart_d(p[0], p[1], 5), fill=shade(c, 0.12)))
                s += 0.3
        elif kind == "solid":
            p, r, d, n = limb_frame(leg, LEG_R, 0.3)
            main.add(shine("M%s %sl%s %s" % (f(p[0] - 10), f(p[1]), f(d[0] * 80), f(d[1] * 80)), 4, 0.3))
    return [main]


TIGHTS = [("tights01", "solid", ""), ("tights02", "stripes", ""), ("tights03", "dots", ""), ("tights04", "sheer", "")]


def legging_svgs(kind, pose):
    main = doll_svg()
    if kind == "ankle":
        c = PAL["violet"]
        main.add(blob(leg_cover(pose, 2.82, 2.5) + [hip_piece(488, 3)], c))
        inseam(main, pose, c, 2.5, 0, 2.8)
    elif kind == "sporty":
        c = PAL["teal"]
        main.add(blob(leg_cover(pose, 1.7, 2.5) + [hip_piece(488, 3)], c))
        inseam(main, pose, c, 2.5, 0, 1.7)
        for side in "LR":
            leg = POSE[pose]["leg" + side]
            sx = 1 if side == "R" else -1
            a, b = limb_point(leg, 0.1), limb_point(leg, 1.65)
            main.add(line("M%s %sL%s %s" % (f(a[0] + sx * 28), f(a[1]), f(b[0] + sx * 20), f(b[1])), "#f7f2f6", 5))
    elif kind == "lace":
        c = PAL["rose"]
        main.add(blob(leg_cover(pose, 1.5, 2.5) + [hip_piece(488, 3)], c))
        inseam(main, pose, c, 2.5, 0, 1.5)
        for side in "LR":
            leg = POSE[pose]["leg" + side]
            p, r, d, n = limb_frame(leg, LEG_R, 1.5)
            r += 3
            pts = []
            for i in range(9):
                t = -1 + 2 * i / 8.0
                pts.append(add(add(p, n, t * r), d, (8 if i % 2 else 0)))
            pts += [add(add(p, n, -r), d, -4), add(add(p, n, r), d, -4)]
            main.add(solid(smooth(pts, True), PAL["white"], "#c9a9bd", 2.4))
    return [main]


LEGGINGS = [("legging01", "ankle", ""), ("legging02", "sporty", ""), ("legging03", "lace", "")]


def warmer_svgs(kind, pose):
    main = doll_svg()
    for side in "LR":
        leg = POSE[pose]["leg" + side]
        if kind == "fluffy":
            c = PAL["cream"]
            puffs = []
            for s in (1.9, 2.15, 2.4, 2.65, 2.85):
                p, r, d, n = limb_frame(leg, LEG_R, s)
                puffs.append(smooth(ell_pts(p[0], p[1], r + 12, 16, 20, rot=math.atan2(n[1], n[0]))))
            main.add(blob(puffs, c))
            for s in (2.0, 2.5):
                main.add(line(cut_line(leg, LEG_R, s, 8, 4), shade(c, -0.12), DETAIL))
        elif kind == "ribbed":
            c = PAL["lilac"]
            main.add(blob(limb(leg, LEG_R, 1.75, 2.9, ease=8, flare=2), c))
            main.add(blob([band(leg, LEG_R, 1.8, 10, 14)], c))
            s = 1.95
            while s < 2.85:
                main.add(line(cut_line(leg, LEG_R, s, 8, 5), shade(c, -0.12), DETAIL))
                s += 0.15
        elif kind == "kneesocks":
            c = PAL["white"]
            main.add(blob(limb(leg, LEG_R, 1.05, 3.0, ease=2) + [smooth(foot_pts(pose, side, 1.5))], c, "#b0b8cf"))
            for s in (1.15, 1.3):
                main.add(path(band(leg, LEG_R, s, 2, 7), fill=PAL["sky"]))
        elif kind == "frilly":
            c = PAL["pink"]
            main.add(blob([smooth(foot_pts(pose, side, 1.5))] + limb(leg, LEG_R, 2.78, 3.0, ease=2), PAL["white"],
                          "#c9a9bd"))
            p, r, d, n = limb_frame(leg, LEG_R, 2.8)
            pts = []
            for i in range(11):
                t = -1 + 2 * i / 10.0
                pts.append(add(add(p, n, t * (r + 12)), d, (-9 if i % 2 else 0)))
            pts += [add(add(p, n, -r - 6), d, 8), add(add(p, n, r + 6), d, 8)]
            main.add(solid(smooth(pts, True), c))
    return [main]


WARMERS = [("warmer01", "fluffy", ""), ("warmer02", "ribbed", ""), ("warmer03", "kneesocks", ""),
           ("warmer04", "frilly", "")]


def _foot_clip(pose, side, poly, y0, y1=60):
    rect_local = [(-40, y0), (40, y0), (40, y1), (-40, y1)]
    r = [to_foot(pose, side, x, y) for x, y in rect_local]
    return polyclip(poly, r)


def shoe_svgs(kind, pose):
    main = doll_svg()
    for side in "LR":
        leg = POSE[pose]["leg" + side]
        foot = spline(foot_pts(pose, side, 3.5))
        tf = lambda x, y: to_foot(pose, side, x, y)  # noqa: E731
        if kind == "maryjane":
            c = PAL["red"]
            main.add(blob([P(_foot_clip(pose, side, foot, 14))], c))
            a, b = tf(-20, 12), tf(20, 12)
            main.add(line("M%s %sQ%s %s %s %s" % (f(a[0]), f(a[1]), f(tf(0, 4)[0]), f(tf(0, 4)[1]), f(b[0]), f(b[1])),
                          ink(c), 8))
            main.add(line("M%s %sQ%s %s %s %s" % (f(a[0]), f(a[1]), f(tf(0, 4)[0]), f(tf(0, 4)[1]), f(b[0]), f(b[1])),
                          c, 4))
            q = tf(14, 9)
            main.add(circle(q[0], q[1], 3.5, fill=PAL["butter"]))
            q = tf(-6, 34)
            main.add(shine("M%s %sl6 -4" % (f(q[0]), f(q[1])), 3.5, 0.55))
        elif kind == "sneaker":
            c = PAL["sky"]
            main.add(blob([P(foot)] + limb(leg, LEG_R, 2.9, 3.0, ease=6), c))
            sole = _foot_clip(pose, side, spline(foot_pts(pose, side, 5)), 38)
            main.add(solid(P(sole), "#f7f2f6", "#9aa6c2"))
            for y in (8, 16, 24):
                a, b = tf(-9, y), tf(9, y + 2)
                main.add(line("M%s %sL%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])), "#f7f2f6", 3))
        elif kind == "ankleboot":
            c = PAL["caramel"]
            main.add(blob([P(foot)] + limb(leg, LEG_R, 2.55, 3.0, ease=6, flare=2), c))
            main.add(blob([band(leg, LEG_R, 2.58, 8, 12)], shade(c, 0.06)))
            sole = _foot_clip(pose, side, spline(foot_pts(pose, side, 4.5)), 42)
            main.add(solid(P(sole), shade(c, -0.2)))
        elif kind == "tallboot":
            c = PAL["berry"]
            main.add(blob([P(foot)] + limb(leg, LEG_R, 1.1, 3.0, ease=6, flare=-2), c))
            main.add(blob([band(leg, LEG_R, 1.14, 9, 16)], shade(c, 0.05)))
            p, r, d, n = limb_frame(leg, LEG_R, 1.8)
            main.add(shine("M%s %sl%s %s" % (f(p[0] - 8), f(p[1] - 40), f(d[0] * 70), f(d[1] * 70)), 4.5, 0.35))
            sole = _foot_clip(pose, side, spline(foot_pts(pose, side, 4.5)), 42)
            main.add(solid(P(sole), shade(c, -0.2)))
        elif kind == "flat":
            c = PAL["pink"]
            for k in (1, -1):
                pts = [tf(-14 * k, 18), tf(12 * k, -4), tf(-10 * k, -24), tf(8 * k, -44)]
                main.add(line(smooth(pts, False), ink(c), 6.5))
                main.add(line(smooth(pts, False), c, 3.2))
            main.add(blob([P(_foot_clip(pose, side, foot, 20))], c))
            main.extend(bow_shape(*tf(0, 24), 8, PAL["rose"], tails=False))
        elif kind == "platform":
            c = PAL["lilac"]
            main.add(blob([P(foot)], c))
            sole = _foot_clip(pose, side, spline(foot_pts(pose, side, 6)), 36)
            low = [tf(-20, 44), tf(20, 44), tf(19, 56), tf(-19, 56)]
            main.add(blob([P(sole), smooth(low, True, 0.4)], PAL["butter"]))
            a, b = tf(-19, 12), tf(19, 12)
            main.add(line("M%s %sL%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])), shade(c, -0.2), 4))
        elif kind == "rainboot":
            c = PAL["butter"]
            main.add(blob([P(foot)] + limb(leg, LEG_R, 1.6, 3.0, ease=11, flare=-4), c))
            p, r, d, n = limb_frame(leg, LEG_R, 1.9)
            main.add(shine("M%s %sl%s %s" % (f(p[0] - 10), f(p[1] - 10), f(d[0] * 90), f(d[1] * 90)), 6, 0.5))
            sole = _foot_clip(pose, side, spline(foot_pts(pose, side, 4.5)), 42)
            main.add(solid(P(sole), shade(c, -0.18)))
        elif kind == "bunny":
            c = PAL["white"]
            ol = "#c0a8c4"
            for k in (-1, 1):
                e0 = tf(k * 10, 8)
                e2 = tf(k * 24, -34)
                e1 = tf(k * 22, -10)
                main.add(path(lock(e0, e1, e2, 16, 4), fill=c, stroke=ol, stroke_width=LINE))
                main.add(path(lock(tf(k * 11, 4), e1, tf(k * 22, -26), 7, 2), fill=PAL["pink"]))
            main.add(blob([P(spline(foot_pts(pose, side, 7)))], c, ol))
            for k in (-1, 1):
                q = tf(k * 7, 24)
                main.add(circle(q[0], q[1], 2.6, fill=LASH))
            q = tf(0, 31)
            main.add(ellipse(q[0], q[1], 3.5, 2.5, fill=PAL["pink"]))
    return [main]


SHOES = [("shoes01", "maryjane", ""), ("shoes02", "sneaker", ""), ("shoes03", "ankleboot", ""),
         ("shoes04", "tallboot", ""), ("shoes05", "flat", ""), ("shoes06", "platform", ""),
         ("shoes07", "rainboot", ""), ("shoes08", "bunny", "")]


def glove_svgs(kind, pose):
    main = doll_svg()
    for side in "LR":
        arm = POSE[pose]["arm" + side]
        if kind == "mitten":
            c = PAL["red"]
            main.add(blob(hand_shapes(pose, side, 1.0, 4.0) + limb(arm, ARM_R, 1.8, 2.0, ease=4), c))
            main.add(blob([band(arm, ARM_R, 1.86, 9, 16)], PAL["white"], "#c0a8c4"))
        elif kind == "lace":
            c = PAL["white"]
            main.add(blob(hand_shapes(pose, side, 1.0, 2.0) + limb(arm, ARM_R, 1.85, 2.0, ease=2), c, "#c0a8c4"))
            p, r, d, n = limb_frame(arm, ARM_R, 1.86)
            pts = []
            for i in range(9):
                t = -1 + 2 * i / 8.0
                pts.append(add(add(p, n, t * (r + 8)), d, (-7 if i % 2 else 0)))
            pts += [add(add(p, n, -r - 4), d, 6), add(add(p, n, r + 4), d, 6)]
            main.add(solid(smooth(pts, True), PAL["pink"], None, 2.4))
        elif kind == "opera":
            c = PAL["violet"]
            main.add(blob(hand_shapes(pose, side, 1.0, 2.0) + limb(arm, ARM_R, 1.15, 2.0, ease=2.5), c))
            p, r, d, n = limb_frame(arm, ARM_R, 1.5)
            main.add(shine("M%s %sl%s %s" % (f(p[0]), f(p[1]), f(d[0] * 40), f(d[1] * 40)), 3.5, 0.35))
        elif kind == "heart":
            c = PAL["pink"]
            main.add(blob(hand_shapes(pose, side, 1.0, 2.5) + limb(arm, ARM_R, 1.75, 2.0, ease=3), c))
            main.add(blob([band(arm, ARM_R, 1.8, 7, 10)], PAL["rose"]))
            hc, d = hand_center(pose, side)
            main.add(path(heart_d(hc[0], hc[1], 6), fill="#ffffff"))
    return [main]


GLOVES = [("glove01", "mitten", ""), ("glove02", "lace", ""), ("glove03", "opera", ""), ("glove04", "heart", "")]


def food_local(kind):
    """Food drawn with its grip at (0,0), rising up (negative y)."""
    out = []
    if kind == "icecream":
        cone = "M0 6L-16 -44L16 -44Z"
        out.append(solid(cone, "#e8b06a"))
        out.append(line("M-10 -30l14 14M-4 -42l14 14M6 -40l-12 14", shade("#e8b06a", -0.2), 2))
        out.append(blob([smooth(ell_pts(-8, -56, 16, 15, 18)), smooth(ell_pts(9, -56, 16, 15, 18)),
                         smooth(ell_pts(0, -76, 17, 16, 18))], PAL["pink"]))
        out.append(circle(2, -96, 6, fill=PAL["red"], stroke=ink(PAL["red"]), stroke_width=2.4))
        out.append(shine("M-8 -82q4 -6 10 -6", 3.5, 0.6))
    elif kind == "lollipop":
        out.append(rect(-3, -60, 6, 66, 3, fill="#f7f2f6", stroke="#b8a9c0", stroke_width=2.2))
        out.append(solid(smooth(ell_pts(0, -84, 28, 28, 30)), PAL["sky"]))
        sp = []
        for i in range(40):
            a = i * 0.45
            r = 2 + i * 0.6
            sp.append((r * math.cos(a), -84 + r * math.sin(a)))
        out.append(line(smooth(sp, False), "#ffffff", 4.5))
    elif kind == "boba":
        out.append(solid(P([(-20, -76), (20, -76), (15, 4), (-15, 4)]), PAL["peach"]))
        for x, y in ((-8, -8), (2, -6), (9, -12), (-3, -16), (6, -20), (-10, -20)):
            out.append(circle(x, y, 3.6, fill="#6b4a44"))
        out.append(solid(smooth([(-24, -78), (24, -78), (22, -90), (-22, -90)], True, 0.3), "#f7f2f6", "#b8a9c0"))
        out.append(rect(2, -120, 6, 38, 3, fill=PAL["pink"], stroke=ink(PAL["pink"]), stroke_width=2, transform="rotate(12 5 -100)"))
        out.append(solid(heart_d(0, -46, 8), PAL["pink"]))
    elif kind == "donut":
        out.append(path(smooth(ell_pts(0, -34, 32, 30, 32)) + smooth(ell_pts(0, -34, 11, 10, 20)[::-1]),
                        fill="#e8b06a", stroke=ink("#e8b06a"), stroke_width=LINE, fill_rule="evenodd"))
        icing = [(-28, -40), (-22, -58), (0, -64), (22, -58), (28, -40), (24, -28), (14, -30), (8, -20),
                 (-4, -26), (-14, -20), (-24, -28)]
        out.append(path(smooth(icing) + smooth(ell_pts(0, -36, 13, 12, 20)[::-1]), fill=PAL["pink"],
                        stroke=ink(PAL["pink"]), stroke_width=2.4, fill_rule="evenodd"))
        for x, y, c in ((-16, -48, PAL["sky"]), (10, -54, PAL["butter"]), (18, -38, PAL["mint"]),
                        (-20, -34, PAL["white"]), (0, -56, PAL["lilac"])):
            out.append(rect(x - 4, y - 1.5, 8, 3, 1.5, fill=c, transform="rotate(%d %d %d)" % ((x * 7) % 180, x, y)))
    return out


def food_svgs(kind, pose):
    main = doll_svg()
    hc, d = hand_center(pose, "R")
    main.add(group(food_local(kind), transform="translate(%s %s)" % (f(hc[0]), f(hc[1] + 4))))
    # fingers over the grip so the hand holds it
    pts = hand_shapes(pose, "R")
    fill = SKINS[1][0]
    del fill, pts
    return [main]


FOODS = [("food01", "icecream", ""), ("food02", "lollipop", ""), ("food03", "boba", ""), ("food04", "donut", "")]


# ---------------------------------------------------------------------------
# Shared accessories: they sit on the head, neck or chest, which both poses share
# ---------------------------------------------------------------------------


def scarf_svg(kind):
    svg = doll_svg()
    if kind == "knit":
        c = PAL["red"]
        wrap = smooth([(212, 296), (250, 306), (288, 296), (300, 318), (296, 348), (250, 360), (204, 348), (200, 318)])
        end = smooth([(266, 340), (298, 344), (304, 470), (296, 480), (270, 480), (266, 470)], True, 0.4)
        svg.add(blob([end], shade(c, -0.04)))
        svg.add(blob([wrap], c))
        for y in (380, 410, 440):
            svg.add(line("M270 %dl30 0" % y, shade(c, -0.14), DETAIL))
        for x in range(272, 300, 6):
            svg.add(line("M%d 482l0 14" % x, c, 3.2))
        svg.add(line("M220 320q30 12 60 0", shade(c, -0.14), DETAIL))
    elif kind == "boa":
        c = PAL["pink"]
        puffs = []
        for i in range(15):
            t = i / 14.0
            a = math.pi * (0.1 + 0.8 * t)
            x = 250 - 66 * math.cos(a)
            y = 320 + 30 * math.sin(a)
            puffs.append(smooth(ell_pts(x, y, 17, 15, 16)))
        for y in range(352, 520, 22):
            puffs.append(smooth(ell_pts(206 - (y - 352) * 0.05, y, 15, 14, 16)))
            puffs.append(smooth(ell_pts(294 + (y - 352) * 0.05, y, 15, 14, 16)))
        svg.add(blob(puffs, c))
    elif kind == "bandana":
        c = PAL["sky"]
        svg.add(blob([smooth([(214, 312), (250, 322), (286, 312), (290, 328), (250, 400), (210, 328)], True, 0.5)], c))
        for x, y in ((250, 350), (236, 334), (264, 334), (250, 376)):
            svg.add(circle(x, y, 3.6, fill="#ffffff"))
        svg.add(blob([smooth(ell_pts(290, 314, 10, 8, 14)), lock((292, 316), (318, 320), (326, 342), 12, 4)], c))
    elif kind == "striped":
        c = PAL["mint"]
        wrap = smooth([(210, 296), (250, 306), (290, 296), (302, 318), (298, 350), (250, 362), (202, 350), (198, 318)])
        ends = [smooth([(214, 340), (244, 344), (240, 560), (212, 560)], True, 0.3),
                smooth([(246, 346), (276, 344), (284, 520), (256, 526)], True, 0.3)]
        svg.add(blob(ends, c))
        for y0 in range(380, 560, 36):
            svg.add(path(P([(212, y0), (242, y0), (242, y0 + 14), (212, y0 + 14)]), fill=PAL["butter"]))
            if y0 < 510:
                svg.add(path(P([(250, y0 + 8), (278, y0 + 8), (279, y0 + 22), (251, y0 + 22)]), fill=PAL["butter"]))
        svg.add(blob([wrap], c))
        for x in range(250, 300, 12):
            svg.add(line("M%d 300l0 56" % x, PAL["butter"], 6))
        for x in range(202, 250, 12):
            svg.add(line("M%d 300l0 56" % x, PAL["butter"], 6))
        svg.add(path(wrap, fill="none", stroke=ink(c), stroke_width=LINE))
    return svg


SCARVES = [("scarf01", "knit", ""), ("scarf02", "boa", ""), ("scarf03", "bandana", ""), ("scarf04", "striped", "")]


def tie_svg(kind):
    svg = doll_svg()
    if kind == "bowtie":
        svg.extend(bow_shape(250, 334, 20, PAL["red"], tails=False))
    elif kind == "necktie":
        c = PAL["blue"]
        svg.add(blob([smooth([(242, 330), (258, 330), (262, 344), (250, 352), (238, 344)], True, 0.4)], c))
        svg.add(blob([P([(244, 350), (256, 350), (266, 450), (250, 470), (234, 450)])], c))
        for y in (380, 410, 440):
            svg.add(line("M240 %dl22 -12" % y, shade(c, 0.2), 4))
    elif kind == "ribbon":
        svg.extend(bow_shape(250, 338, 30, PAL["pink"]))
    elif kind == "jabot":
        c = PAL["white"]
        svg.add(blob([smooth([(250, 330), (276, 352), (264, 372), (280, 396), (264, 420), (250, 426), (236, 420),
                              (220, 396), (236, 372), (224, 352)])], c, "#c0a8c4"))
        svg.add(circle(250, 340, 7, fill=PAL["violet"], stroke=ink(PAL["violet"]), stroke_width=2.4))
    return svg


TIES = [("tie01", "bowtie", ""), ("tie02", "necktie", ""), ("tie03", "ribbon", ""), ("tie04", "jabot", "")]


def necklace_svg(kind):
    svg = doll_svg()
    if kind == "pearls":
        for i in range(17):
            a = math.pi * (0.08 + 0.84 * i / 16.0)
            svg.add(circle(250 - 44 * math.cos(a), 326 + 40 * math.sin(a), 6, fill=PAL["white"],
                           stroke="#c0a8c4", stroke_width=1.8))
            svg.add(circle(250 - 44 * math.cos(a) - 2, 324 + 40 * math.sin(a), 2, fill="#ffffff"))
    elif kind == "heart":
        c = PAL["gold"]
        svg.add(line("M212 318Q250 400 288 318", ink(c), 4))
        svg.add(line("M212 318Q250 400 288 318", c, 2.2))
        svg.add(solid(heart_d(250, 372, 13), PAL["rose"]))
        svg.add(shine("M243 366l4 -3", 3, 0.7))
    elif kind == "choker":
        c = PAL["violet"]
        svg.add(blob([smooth([(230, 296), (250, 300), (270, 296), (272, 308), (250, 312), (228, 308)], True, 0.5)], c))
        svg.add(solid(star_d(250, 322, 11, 5), PAL["butter"]))
    elif kind == "lei":
        cols = [PAL["pink"], PAL["butter"], PAL["coral"], PAL["lilac"]]
        for i in range(13):
            a = math.pi * (0.02 + 0.96 * i / 12.0)
            x, y = 250 - 58 * math.cos(a), 322 + 56 * math.sin(a)
            svg.add(solid(flower_d(x, y, 13, 5, i), cols[i % 4], None, 2.4))
            svg.add(circle(x, y, 3.5, fill="#ffffff"))
    return svg


NECKLACES = [("necklace01", "pearls", ""), ("necklace02", "heart", ""), ("necklace03", "choker", ""),
             ("necklace04", "lei", "")]


def hat_svg(kind):
    svg = doll_svg()
    if kind == "beret":
        c = PAL["red"]
        svg.add(blob([smooth(ell_pts(286, 62, 96, 40, 36, rot=0.2)), lock((300, 28), (304, 16), (296, 10), 10, 4)], c))
        svg.add(line("M200 72q80 30 170 10", shade(c, -0.14), DETAIL))
    elif kind == "sunhat":
        c = PAL["butter"]
        svg.add(blob([smooth(ell_pts(250, 92, 200, 44, 48))], c))
        svg.add(blob([smooth([(160, 90), (170, 30), (250, 6), (330, 30), (340, 90), (250, 104)])], c))
        svg.add(blob([smooth([(164, 74), (250, 86), (336, 74), (338, 92), (250, 104), (162, 92)], True, 0.5)], PAL["pink"]))
        svg.add(solid(flower_d(316, 80, 20, 5), PAL["white"], "#c0a8c4"))
        svg.add(circle(316, 80, 6, fill=PAL["butter"]))
    elif kind == "witch":
        c = PAL["violet"]
        svg.add(blob([smooth(ell_pts(250, 88, 176, 32, 44))], c))
        svg.add(blob([smooth([(176, 84), (214, 30), (250, 10), (330, 8), (290, 26), (300, 50), (324, 84), (250, 98)])], c))
        svg.add(blob([smooth([(180, 70), (250, 80), (320, 70), (322, 88), (250, 98), (178, 88)], True, 0.5)], PAL["butter"]))
        svg.add(solid(star_d(266, 54, 12, 5), PAL["butter"]))
    elif kind == "beanie":
        c = PAL["teal"]
        svg.add(blob([smooth([(140, 130), (150, 60), (250, 26), (350, 60), (360, 130), (250, 120)]),
                      smooth(ell_pts(250, 30, 22, 20, 20))], c))
        svg.add(blob([smooth([(136, 112), (250, 100), (364, 112), (366, 146), (250, 134), (134, 146)], True, 0.5)], shade(c, -0.04)))
        for x in range(150, 360, 14):
            svg.add(line("M%d %sl0 24" % (x, f(110 - 0.0 * x)), shade(c, -0.16), 2.2))
    elif kind == "crown":
        c = PAL["gold"]
        pts = [(186, 88), (180, 30), (212, 60), (250, 16), (288, 60), (320, 30), (314, 88)]
        svg.add(blob([P(pts)], c))
        svg.add(blob([smooth([(184, 80), (250, 76), (316, 80), (316, 98), (250, 94), (184, 98)], True, 0.5)], c))
        for x, y, col in ((250, 50, PAL["pink"]), (212, 76, PAL["sky"]), (288, 76, PAL["mint"])):
            svg.add(circle(x, y, 7, fill=col, stroke=ink(col), stroke_width=2))
        for x, y in ((180, 30), (250, 16), (320, 30)):
            svg.add(circle(x, y, 6, fill="#fff3c4", stroke=ink(c), stroke_width=2))
    elif kind == "headband":
        c = PAL["pink"]
        arc = crown_arc(196, 344, 20, 4)
        svg.add(line(smooth(arc, False), ink(c), 16))
        svg.add(line(smooth(arc, False), c, 10))
        svg.extend(bow_shape(310, 50, 30, c, tails=False))
    return svg


HATS = [("hat01", "beret", ""), ("hat02", "sunhat", ""), ("hat03", "witch", ""), ("hat04", "beanie", ""),
        ("hat05", "crown", ""), ("hat06", "headband", "")]


def glasses_svg(kind):
    svg = doll_svg()
    if kind == "round":
        c = PAL["caramel"]
        for x, y in (EYE_L, EYE_R):
            svg.add(circle(x, y, 36, fill="#ffffff", fill_opacity=0.18, stroke=c, stroke_width=5))
        svg.add(line("M236 198q14 -8 28 0", c, 5))
        svg.add(line("M164 196l-22 -4M336 196l22 -4", c, 5))
    elif kind == "heart":
        c = PAL["rose"]
        for x, y in (EYE_L, EYE_R):
            svg.add(path(heart_d(x, y + 4, 36), fill=shade(c, -0.15), fill_opacity=0.7, stroke=c, stroke_width=5))
            svg.add(shine("M%s %sl10 -8" % (f(x - 20), f(y - 6)), 4, 0.6))
        svg.add(line("M232 196q18 -8 36 0", c, 5))
    elif kind == "star":
        c = PAL["butter"]
        for x, y in (EYE_L, EYE_R):
            svg.add(path(star_d(x, y + 2, 44, 24), fill="#ffffff", fill_opacity=0.2, stroke=shade(c, -0.1),
                         stroke_width=5, stroke_linejoin="round"))
        svg.add(line("M236 200q14 -8 28 0", shade(c, -0.1), 5))
    elif kind == "cateye":
        c = PAL["violet"]
        for x, y in (EYE_L, EYE_R):
            sx = 1 if x > 250 else -1
            pts = [(x - sx * 30, y - 14), (x + sx * 34, y - 26), (x + sx * 38, y + 4), (x, y + 30), (x - sx * 30, y + 16)]
            svg.add(path(smooth(pts), fill="#ffffff", fill_opacity=0.18, stroke=c, stroke_width=6, stroke_linejoin="round"))
        svg.add(line("M230 192q20 -8 40 0", c, 5))
    return svg


GLASSES = [("glasses01", "round", ""), ("glasses02", "heart", ""), ("glasses03", "star", ""), ("glasses04", "cateye", "")]


def bag_svg(kind):
    svg = doll_svg()
    strap = "M206 336Q250 470 330 540"
    if kind == "round":
        c = PAL["butter"]
        svg.add(line(strap, ink(c), 8))
        svg.add(line(strap, c, 4))
        svg.add(blob([smooth(ell_pts(338, 566, 38, 36, 32))], c))
        svg.add(line("M302 556q36 -22 72 0", shade(c, -0.16), DETAIL))
        svg.add(solid(flower_d(338, 578, 11, 5), PAL["pink"], None, 2.2))
    elif kind == "heart":
        c = PAL["rose"]
        svg.add(line(strap, ink(c), 8))
        svg.add(line(strap, c, 4))
        svg.add(solid(heart_d(338, 568, 40), c))
        svg.add(shine("M318 548q6 -8 14 -6", 4, 0.6))
        svg.add(circle(338, 540, 5, fill=PAL["gold"], stroke=ink(PAL["gold"]), stroke_width=2))
    elif kind == "bunny":
        c = PAL["white"]
        ol = "#c0a8c4"
        svg.add(line(strap, ol, 8))
        svg.add(line(strap, PAL["pink"], 4))
        for k in (-1, 1):
            svg.add(path(lock((338 + k * 14, 540), (338 + k * 22, 500), (338 + k * 14, 478), 18, 6), fill=c, stroke=ol,
                         stroke_width=LINE))
        svg.add(blob([smooth(ell_pts(338, 570, 40, 34, 32))], c, ol))
        for k in (-1, 1):
            svg.add(circle(338 + k * 14, 566, 3.5, fill=LASH))
        svg.add(ellipse(338, 576, 5, 3.5, fill=PAL["pink"]))
    elif kind == "star":
        c = PAL["lilac"]
        svg.add(line(strap, ink(c), 8))
        svg.add(line(strap, c, 4))
        svg.add(solid(star_d(338, 568, 44, 24), c))
        svg.add(circle(338, 568, 8, fill=PAL["butter"], stroke=ink(PAL["butter"]), stroke_width=2))
    return svg


BAGS = [("bag01", "round", ""), ("bag02", "heart", ""), ("bag03", "bunny", ""), ("bag04", "star", "")]


def ear_svg(kind):
    svg = doll_svg()
    H = HAIR
    if kind == "cat":
        for sx in (1, -1):
            pts = [(250 + sx * 50, 64), (250 + sx * 112, 8), (250 + sx * 118, 92)]
            svg.add(blob([smooth(pts, True, 0.4)], H))
            svg.add(path(smooth([(250 + sx * 70, 62), (250 + sx * 108, 30), (250 + sx * 108, 76)], True, 0.4),
                         fill=PAL["pink"]))
    elif kind == "bunny":
        for sx in (1, -1):
            svg.add(blob([lock((250 + sx * 40, 80), (250 + sx * 66, 30), (250 + sx * 96, 24), 40, 30)], PAL["white"],
                         "#c0a8c4"))
            svg.add(path(lock((250 + sx * 44, 66), (250 + sx * 66, 34), (250 + sx * 92, 30), 18, 12),
                         fill=PAL["pink"]))
    elif kind == "bear":
        for sx in (1, -1):
            svg.add(blob([smooth(ell_pts(250 + sx * 96, 44, 36, 34, 28))], H))
            svg.add(ellipse(250 + sx * 96, 46, 18, 16, fill=shade(H, 0.1)))
    elif kind == "fox":
        c = PAL["coral"]
        for sx in (1, -1):
            pts = [(250 + sx * 40, 68), (250 + sx * 120, 8), (250 + sx * 122, 88)]
            svg.add(blob([smooth(pts, True, 0.3)], c))
            svg.add(path(smooth([(250 + sx * 66, 64), (250 + sx * 114, 26), (250 + sx * 112, 74)], True, 0.3),
                         fill=PAL["cream"]))
    return svg


EARS = [("ear01", "cat", ""), ("ear02", "bunny", ""), ("ear03", "bear", ""), ("ear04", "fox", "")]


def wings_svg(kind):
    svg = doll_svg()
    if kind == "fairy":
        c = PAL["sky"]
        for sx in (1, -1):
            up = smooth([(250 + sx * 20, 380), (250 + sx * 150, 220), (250 + sx * 230, 250), (250 + sx * 200, 380),
                         (250 + sx * 40, 410)])
            low = smooth([(250 + sx * 20, 410), (250 + sx * 170, 440), (250 + sx * 180, 540), (250 + sx * 100, 560),
                          (250 + sx * 30, 440)])
            svg.add(path(up, fill=c, fill_opacity=0.8, stroke=ink(c), stroke_width=LINE))
            svg.add(path(low, fill=c, fill_opacity=0.8, stroke=ink(c), stroke_width=LINE))
            svg.add(line("M%s 390Q%s 300 %s 260" % (f(250 + sx * 30), f(250 + sx * 130), f(250 + sx * 200)), "#ffffff", 3, 0.7))
            svg.add(line("M%s 420Q%s 470 %s 530" % (f(250 + sx * 30), f(250 + sx * 120), f(250 + sx * 150)), "#ffffff", 3, 0.7))
    elif kind == "angel":
        c = PAL["white"]
        ol = "#b8bcd8"
        for sx in (1, -1):
            feathers = []
            for k in range(5):
                feathers.append(lock((250 + sx * 30, 390 + k * 8), (250 + sx * (120 + k * 10), 330 + k * 30),
                                     (250 + sx * (200 - k * 22), 300 + k * 58), 64 - k * 6, 10))
            svg.add(blob(feathers, c, ol))
            for k in range(1, 5):
                svg.add(line("M%s %sQ%s %s %s %s" % (f(250 + sx * 40), f(392 + k * 8), f(250 + sx * (120 + k * 10)),
                                                     f(336 + k * 30), f(250 + sx * (196 - k * 22)), f(310 + k * 58)),
                             ol, 2.2))
    elif kind == "butterfly":
        c = PAL["butter"]
        for sx in (1, -1):
            up = smooth([(250 + sx * 20, 400), (250 + sx * 120, 230), (250 + sx * 220, 240), (250 + sx * 210, 360),
                         (250 + sx * 60, 420)])
            low = smooth([(250 + sx * 20, 420), (250 + sx * 180, 440), (250 + sx * 170, 560), (250 + sx * 60, 540)])
            svg.add(blob([up, low], c))
            svg.add(circle(250 + sx * 160, 300, 22, fill=PAL["coral"]))
            svg.add(circle(250 + sx * 120, 490, 16, fill=PAL["coral"]))
            svg.add(circle(250 + sx * 160, 300, 9, fill="#ffffff", opacity=0.8))
    elif kind == "bat":
        c = PAL["violet"]
        for sx in (1, -1):
            pts = [(250 + sx * 20, 380), (250 + sx * 120, 280), (250 + sx * 230, 300), (250 + sx * 210, 360),
                   (250 + sx * 200, 400), (250 + sx * 160, 380), (250 + sx * 140, 430), (250 + sx * 100, 400),
                   (250 + sx * 60, 450), (250 + sx * 30, 420)]
            svg.add(blob([smooth(pts, True, 0.5)], c))
            svg.add(line("M%s 370L%s 300M%s 370L%s 380M%s 370L%s 420" % (
                f(250 + sx * 40), f(250 + sx * 220), f(250 + sx * 40), f(250 + sx * 160), f(250 + sx * 40),
                f(250 + sx * 100)), shade(c, -0.14), DETAIL))
    return svg


WINGS = [("wings01", "fairy", ""), ("wings02", "angel", ""), ("wings03", "butterfly", ""), ("wings04", "bat", "")]


def pet_svg(kind):
    svg = doll_svg()
    ox, oy = 420, 900
    if kind == "kitten":
        c = PAL["peach"]
        svg.add(blob([lock((ox + 30, oy + 60), (ox + 80, oy + 30), (ox + 62, oy - 20), 14, 8)], c))
        svg.add(blob([smooth(ell_pts(ox, oy + 42, 40, 36, 30)), smooth(ell_pts(ox, oy - 14, 38, 33, 30)),
                      P([(ox - 34, oy - 24), (ox - 30, oy - 62), (ox - 8, oy - 40)]),
                      P([(ox + 34, oy - 24), (ox + 30, oy - 62), (ox + 8, oy - 40)])], c))
        _pet_face(svg, ox, oy - 12)
        svg.add(line("M%s %sl-14 -2M%s %sl14 -2" % (f(ox - 22), f(oy - 6), f(ox + 22), f(oy - 6)), ink(c), 2))
    elif kind == "puppy":
        c = PAL["cream"]
        svg.add(blob([smooth(ell_pts(ox, oy + 42, 40, 36, 30)), smooth(ell_pts(ox, oy - 14, 40, 34, 30))], c))
        for sx in (1, -1):
            svg.add(blob([lock((ox + sx * 28, oy - 40), (ox + sx * 50, oy - 20), (ox + sx * 40, oy + 8), 26, 14)],
                         PAL["caramel"]))
        svg.add(ellipse(ox + 16, oy - 24, 10, 8, fill=PAL["caramel"], opacity=0.6))
        _pet_face(svg, ox, oy - 12)
    elif kind == "bunny":
        c = PAL["white"]
        ol = "#c0a8c4"
        for sx in (1, -1):
            svg.add(path(lock((ox + sx * 12, oy - 36), (ox + sx * 20, oy - 80), (ox + sx * 14, oy - 104), 22, 10),
                         fill=c, stroke=ol, stroke_width=LINE))
        svg.add(blob([smooth(ell_pts(ox, oy + 42, 40, 36, 30)), smooth(ell_pts(ox, oy - 14, 36, 32, 30))], c, ol))
        _pet_face(svg, ox, oy - 12)
    elif kind == "chick":
        c = PAL["butter"]
        svg.add(blob([smooth(ell_pts(ox, oy + 20, 44, 50, 30)), lock((ox, oy - 30), (ox - 4, oy - 46), (ox + 8, oy - 52), 10, 3)], c))
        svg.add(blob([smooth(ell_pts(ox + 34, oy + 26, 14, 20, 16, rot=-0.5))], shade(c, -0.04)))
        svg.add(solid("M%s %sl14 0l-7 10z" % (f(ox - 7), f(oy + 6)), PAL["coral"], None, 2))
        for sx in (1, -1):
            svg.add(circle(ox + sx * 16, oy - 4, 4.2, fill=LASH))
            svg.add(circle(ox + sx * 16 - 1, oy - 5.5, 1.4, fill="#ffffff"))
            svg.add(ellipse(ox + sx * 26, oy + 10, 7, 4, fill=PAL["pink"], opacity=0.7))
        for sx in (1, -1):
            svg.add(line("M%s %sl0 12l-6 4M%s %sl6 4" % (f(ox + sx * 14), f(oy + 66), f(ox + sx * 14), f(oy + 78)),
                         PAL["coral"], 3.2))
    return svg


def _pet_face(svg, x, y):
    for sx in (1, -1):
        svg.add(circle(x + sx * 14, y - 4, 4.5, fill=LASH))
        svg.add(circle(x + sx * 14 - 1.2, y - 5.6, 1.5, fill="#ffffff"))
        svg.add(ellipse(x + sx * 24, y + 8, 7, 4, fill=PAL["pink"], opacity=0.7))
    svg.add(ellipse(x, y + 4, 4, 3, fill="#e36f8a"))
    svg.add(line("M%s %sq4 5 7 0q3 5 7 0" % (f(x - 7), f(y + 7)), LASH, 2))


PETS = [("pet01", "kitten", ""), ("pet02", "puppy", ""), ("pet03", "bunny", ""), ("pet04", "chick", "")]


def hairback_svg(kind):
    svg = doll_svg()
    H = HAIR
    if kind == "extension":
        svg.add(blob([back_mass(880, 150, tips=8, tip_depth=26, waist=140)], H))
        hair_style_lines(svg, ["M140 320q-20 260 -6 520", "M360 320q20 260 6 520", "M190 360l-6 480", "M310 360l6 480"])
    elif kind == "lowtails":
        for sx in (1, -1):
            svg.add(blob([lock((250 + sx * 100, 250), (250 + sx * 190, 420), (250 + sx * 130, 640), 70, 8, bulge=0.3)], H))
            svg.add(solid(smooth(ell_pts(250 + sx * 110, 262, 16, 12, 18)), PAL["sky"]))
    elif kind == "bow":
        c = PAL["pink"]
        svg.extend(bow_shape(352, 58, 46, c))
    return svg


HAIRBACKS = [("hairback01", "extension", ""), ("hairback02", "lowtails", ""), ("hairback03", "bow", "")]


def hairfront_svg(kind):
    svg = doll_svg()
    H = HAIR
    if kind == "sidebraid":
        parts = []
        beads = []
        for k in range(8):
            y = 240 + k * 32
            x = 360 - k * 4
            r = 21 - k * 1.0
            parts.append(smooth(ell_pts(x, y, r, r, 18)))
            beads.append((x, y, r))
        parts.append(lock((330, 480), (334, 500), (326, 530), 22, 4))
        svg.add(blob(parts, H))
        for x, y, r in beads:
            svg.add(line("M%s %sq%s %s %s 0" % (f(x - r * 0.7), f(y - r * 0.3), f(r * 0.7), f(r * 0.7), f(r * 1.4)),
                         shade(H, -0.16), DETAIL))
        svg.add(solid(smooth(ell_pts(332, 480, 14, 9, 16)), PAL["pink"]))
    elif kind == "ringlets":
        for sx in (1, -1):
            pts = []
            for k in range(6):
                pts.append(smooth(ell_pts(250 + sx * (122 + (k % 2) * 10), 230 + k * 34, 20, 20, 16)))
            svg.add(blob(pts, H))
            for k in range(6):
                svg.add(line("M%s %sq10 10 0 22" % (f(250 + sx * (118 + (k % 2) * 10)), f(220 + k * 34)),
                             shade(H, -0.16), DETAIL))
    elif kind == "locks":
        svg.add(blob([lock((250 + sx * 110, 170), (250 + sx * 140, 330), (250 + sx * 118, 560), 36, 4, bulge=0.2)
                      for sx in (1, -1)], H))
        hair_style_lines(svg, ["M140 220q26 160 0 300", "M360 220q-26 160 0 300"])
    return svg


HAIRFRONTS = [("hairfront01", "sidebraid", ""), ("hairfront02", "ringlets", ""), ("hairfront03", "locks", "")]


# ---------------------------------------------------------------------------
# Catalogue: categories, depths, layer names
# ---------------------------------------------------------------------------

# Draw depth of each slot's main layer; child layers take the next integers.
DEPTH = {
    "Wings": 2, "HairBack": 4, "Hair.back": 6, "Ear": 8, "Skin": 10,
    "Blush": 12, "Mark": 13, "Nose": 14, "Mouth": 15, "Eyes": 16, "EyeBow": 18,
    "Tights": 20, "Legging": 21, "Shoes": 22, "Warmer": 23,
    "Shirt": 24, "Top": 27, "Bottom": 31, "Skirt": 34, "Dress": 38,
    "Necklace": 42, "Tie": 43, "Vest": 45, "Coat": 48, "Glove": 51, "Scarf": 53, "Bag": 55, "Food": 57,
    "Hair": 60, "HairFront": 62, "Glasses": 64, "HairBang": 66, "Hat": 70, "Pet": 80,
}

LAYER_NAMES = {
    "top01": ["print"], "top02": ["collar"], "top04": ["pocket"], "top07": ["collar", "bow"], "top08": ["bow"],
    "coat01": ["belt"], "coat03": ["buttons"], "vest04": ["buttons"],
    "pants04": ["pocket"], "pants06": ["bow"],
    "skirt02": ["overskirt"], "skirt03": ["buttons"], "skirt05": ["tier2", "tier1"], "skirt08": ["belt"],
    "dress01": ["sash"], "dress02": ["bodice", "bow"], "dress03": ["collar"], "dress04": ["pocket"],
    "dress05": ["tier2", "tier1"], "dress06": ["belt"], "dress07": ["stars"], "dress08": ["apron", "bow"],
}

# key, title, slots, per pose?, list, draw function(kind, pose or None)
CATEGORIES = [
    ("hair", "Hair", ["Hair"], False, HAIRS, None),
    ("bangs", "Bangs", ["HairBang"], False, BANGS, None),
    ("hairback", "Hair extras (back)", ["HairBack"], False, HAIRBACKS, None),
    ("hairfront", "Hair extras (front)", ["HairFront"], False, HAIRFRONTS, None),
    ("eyes", "Eyes", ["Eyes"], False, EYES, None),
    ("eyebrows", "Eyebrows", ["EyeBow"], False, BROWS, None),
    ("mouths", "Mouths", ["Mouth"], False, MOUTHS, None),
    ("noses", "Noses", ["Nose"], False, NOSES, None),
    ("blush", "Blush", ["Blush"], False, BLUSHES, None),
    ("marks", "Face marks", ["Mark"], False, MARKS, None),
    ("ears", "Animal ears", ["Ear"], False, EARS, None),
    ("tops", "Tops", ["Top"], True, TOPS, top_svgs),
    ("shirts", "Shirts", ["Shirt"], True, SHIRTS, shirt_svgs),
    ("bottoms", "Trousers", ["Bottom"], True, BOTTOMS, bottom_svgs),
    ("skirts", "Skirts", ["Skirt"], True, SKIRTS, skirt_svgs),
    ("dresses", "Dresses", ["Dress", "Top", "Skirt", "Bottom"], True, DRESSES, dress_svgs),
    ("coats", "Coats", ["Coat"], True, COATS, coat_svgs),
    ("vests", "Vests", ["Vest"], True, VESTS, vest_svgs),
    ("tights", "Tights", ["Tights"], True, TIGHTS, tights_svgs),
    ("leggings", "Leggings", ["Legging"], True, LEGGINGS, legging_svgs),
    ("warmers", "Warmers & socks", ["Warmer"], True, WARMERS, warmer_svgs),
    ("shoes", "Shoes", ["Shoes"], True, SHOES, shoe_svgs),
    ("gloves", "Gloves", ["Glove"], True, GLOVES, glove_svgs),
    ("scarves", "Scarves", ["Scarf"], False, SCARVES, scarf_svg),
    ("ties", "Ties & bows", ["Tie"], False, TIES, tie_svg),
    ("necklaces", "Necklaces", ["Necklace"], False, NECKLACES, necklace_svg),
    ("glasses", "Glasses", ["Glasses"], False, GLASSES, glasses_svg),
    ("hats", "Hats", ["Hat"], False, HATS, hat_svg),
    ("bags", "Bags", ["Bag"], False, BAGS, bag_svg),
    ("wings", "Wings", ["Wings"], False, WINGS, wings_svg),
    ("pets", "Pets", ["Pet"], False, PETS, pet_svg),
    ("food", "Snacks", ["Food"], True, FOODS, food_svgs),
]


def shared_layers(cat, recipe):
    """SVG layers of a shared item, main first."""
    if cat == "hair":
        front, back = hair_svgs(recipe[1])
        return [("front", front, DEPTH["Hair"]), ("back", back, DEPTH["Hair.back"])]
    if cat == "eyes":
        main, iris = eyes_svgs(recipe)
        return [("main", main, DEPTH["Eyes"]), ("iris", iris, DEPTH["Eyes"] + 1)]
    fn = {"bangs": bang_svg, "hairback": hairback_svg, "hairfront": hairfront_svg, "eyebrows": None,
          "mouths": mouth_svg, "noses": nose_svg, "blush": blush_svg, "marks": mark_svg, "ears": ear_svg}
    if cat == "eyebrows":
        svg = brow_svg(recipe)
    elif cat in fn:
        svg = fn[cat](recipe[1])
    else:
        svg = [c for c in CATEGORIES if c[0] == cat][0][5](recipe[1])
    return [("main", svg, None)]


def item_tag(cat, recipe, nlayers):
    if cat == "hair":
        return "hair"
    if cat == "eyes":
        return "eyes"
    tag = recipe[2] if len(recipe) > 2 and isinstance(recipe[2], str) else ""
    want = {1: "", 2: "2layers", 3: "3layers"}[nlayers]
    assert tag == want, (recipe, tag, nlayers)
    return tag


def _names(ids, pose):
    per_pose = {c[0] for c in CATEGORIES if c[3]} | {"skin"}
    cat_of = {}
    for c in CATEGORIES:
        for recipe in c[4]:
            cat_of[recipe[0]] = c[0]
    return [i + "_" + pose if (i.startswith("skin") or cat_of.get(i) in per_pose) else i for i in ids]


_FACE1 = ["hair02", "bang02", "eyes02", "brow01", "mouth01", "nose01", "blush01"]
_FACE2 = ["hair04", "bang01", "eyes01", "brow03", "mouth02", "nose02", "blush02"]
DEFAULTS = {
    # template names, in the order the doll puts them on
    "doll": {"defaultDollItems": _names(["skin2"] + _FACE1 + ["top02", "skirt03", "shoes01"], "girl1"),
             "defaultGroupItems2": _names(["skin2"] + _FACE1 + ["dress06", "shoes01"], "girl2")},
    "doll2": {"defaultDollItems": _names(["skin4"] + _FACE2 + ["top01", "pants02", "shoes02"], "girl1"),
              "defaultGroupItems2": _names(["skin4"] + _FACE2 + ["dress01", "shoes02"], "girl2")},
}


def build_doll():
    items = []
    skins = []
    for t in range(len(SKINS)):
        files = {}
        for pose in POSES:
            files[pose] = save("doll/%s/skin_%d.svg" % (pose, t + 1), skin_svg(pose, t))
        skins.append({
            "id": "skin%d" % (t + 1), "category": "skin", "slots": ["Skin"], "tag": "", "shared": False,
            "templates": {p: "skin%d_%s" % (t + 1, p) for p in POSES},
            "layers": [{"name": "main", "depth": DEPTH["Skin"], "files": files}],
        })
    for key, title, slots, per_pose, specs, fn in CATEGORIES:
        for recipe in specs:
            iid = recipe[0]
            layers = []
            if per_pose:
                per = {pose: fn(recipe[1], pose) for pose in POSES}
                n = len(per["girl1"])
                assert n == len(per["girl2"]), iid
                names = ["main"] + LAYER_NAMES.get(iid, [])
                assert len(names) == n, (iid, names, n)
                base = DEPTH[slots[0]]
                for k in range(n):
                    files = {}
                    for pose in POSES:
                        suffix = "" if k == 0 else "_" + names[k]
                        files[pose] = save("items/%s/%s_%s%s.svg" % (key, iid, pose, suffix), per[pose][k])
                    layers.append({"name": names[k], "depth": base + k, "files": files})
                templates = {p: "%s_%s" % (iid, p) for p in POSES}
            else:
                lay = shared_layers(key, recipe)
                base = DEPTH[slots[0]]
                for k, (name, svg, depth) in enumerate(lay):
                    suffix = "" if name == "main" else "_" + name
                    if key == "hair":
                        suffix = "_" + name
                    rel = save("items/%s/%s%s.svg" % (key, iid, suffix), svg)
                    layers.append({"name": name, "depth": depth if depth is not None else base + k,
                                   "files": {p: rel for p in POSES}})
                templates = {p: iid for p in POSES}
            items.append({
                "id": iid, "category": key, "slots": list(slots), "tag": item_tag(key, recipe, len(layers)),
                "shared": not per_pose, "templates": templates, "layers": layers,
            })
    cats = [{"id": "skin", "title": "Skin", "slots": ["Skin"], "shared": False, "icon": "ui/group_skin.svg",
             "items": [s["id"] for s in skins]}]
    for key, title, slots, per_pose, specs, fn in CATEGORIES:
        cats.append({"id": key, "title": title, "slots": list(slots), "shared": not per_pose,
                     "icon": "ui/group_%s.svg" % key, "items": [s[0] for s in specs]})
    return skins, items, cats


# ---------------------------------------------------------------------------
# The tree (600 x 900) and its decor, one file per decor on the same canvas
# ---------------------------------------------------------------------------

TREE_TIERS = [(300, 96, 330, 124), (300, 220, 505, 190), (300, 390, 712, 256)]  # cx, apex y, base y, half width


def tier_pts(cx, top, base, hw, scallops=5, grow=0.0):
    pts = [(cx, top - grow)]
    pts.append((cx + hw * 0.45 + grow, top + (base - top) * 0.45))
    pts.append((cx + hw + grow, base - 14))
    for i in range(1, scallops * 2):
        x = cx + hw + grow - 2 * (hw + grow) * i / (scallops * 2.0)
        y = base + (14 if i % 2 == 1 else -2) + grow
        pts.append((x, y))
    pts.append((cx - hw - grow, base - 14))
    pts.append((cx - hw * 0.45 - grow, top + (base - top) * 0.45))
    return pts


def tree_halfwidth(y):
    best = 0.0
    for cx, top, base, hw in TREE_TIERS:
        if top <= y <= base:
            best = max(best, hw * (y - top) / (base - top))
    return best


def tree_foliage(svg, col, snow=False, sparkle=None):
    for cx, top, base, hw in TREE_TIERS[::-1]:
        pts = tier_pts(cx, top, base, hw)
        svg.add(solid(smooth(pts, True, 0.8), col, ink(col), LINE + 1))
        svg.add(path(smooth([(cx - hw * 0.2, top + 40), (cx - hw * 0.55, base - 20), (cx - hw * 0.2, base - 6)], False),
                     fill="none", stroke=shade(col, 0.1), stroke_width=10, stroke_linecap="round", opacity=0.5))
        for k in (-0.5, 0.0, 0.5):
            x = cx + k * hw
            svg.add(line("M%s %sq%s 10 %s 24" % (f(x), f(base - 30), f(k * 10), f(k * 14)), shade(col, -0.12), DETAIL))
        if snow:
            sp = [(cx, top + 2)] + [(cx + hw * 0.42 * t, top + (base - top) * 0.42 * t + (10 if i % 2 else 0))
                                    for i, t in enumerate((0.3, 0.55, 0.8, 1.0))]
            sp += [(cx - x + cx, y) for x, y in sp[:0:-1]][::-1][::-1]
            right = [(cx + hw * 0.45 * t, top + (base - top) * 0.45 * t) for t in (0.2, 0.5, 0.8, 1.0)]
            left = [(2 * cx - x, y) for x, y in right[::-1]]
            wave = [(cx + hw * 0.45 - i * hw * 0.9 / 6, top + (base - top) * 0.45 + (18 if i % 2 else 4)) for i in range(7)]
            svg.add(solid(smooth([(cx, top - 4)] + right + wave[1:-1] + left, True, 0.6), "#f4f8ff", "#b7c6e0", LINE))
    if sparkle:
        rnd = random.Random(3)
        for i in range(26):
            y = rnd.uniform(150, 690)
            w = tree_halfwidth(y) - 30
            if w < 10:
                continue
            x = 300 + rnd.uniform(-w, w)
            svg.add(path(star_d(x, y, 7, 2.5, 4), fill=sparkle))


def tree_base_svg():
    svg = Svg(TREE_W, TREE_H)
    svg.add(solid(smooth([(270, 690), (330, 690), (334, 790), (266, 790)], True, 0.3), "#b07a52"))
    svg.add(solid(smooth([(196, 768), (404, 768), (384, 884), (216, 884)], True, 0.25), PAL["coral"]))
    svg.add(solid(smooth([(184, 752), (416, 752), (416, 790), (184, 790)], True, 0.35), shade(PAL["coral"], 0.05)))
    svg.add(path(heart_d(300, 832, 18), fill=PAL["pink"]))
    tree_foliage(svg, "#7cc48a")
    return svg


def tree_points(seed, n, y0=170, y1=690, margin=34):
    rnd = random.Random(seed)
    pts = []
    tries = 0
    while len(pts) < n and tries < 5000:
        tries += 1
        y = rnd.uniform(y0, y1)
        w = tree_halfwidth(y) - margin
        if w < 6:
            continue
        x = 300 + rnd.uniform(-w, w)
        if all(dist((x, y), p) > 62 for p in pts):
            pts.append((x, y))
    return pts


def garland_pts(y, droop=30, n=24, inset=10):
    w = tree_halfwidth(y) - inset
    pts = []
    for i in range(n + 1):
        t = i / float(n)
        x = 300 - w + 2 * w * t
        pts.append((x, y - 30 + droop * math.sin(math.pi * t) + 60 * t))
    return pts


LINE_Y = {"Line1": 270, "Line2": 430, "Line3": 560, "Line4": 650}


def decor_points(slot):
    """Where the scattered pieces of a decor slot sit on the tree."""
    if slot in ("Flower1", "Flower2"):
        return tree_points(11 if slot == "Flower1" else 12, 7)
    if slot in ("Pearl1", "Pearl2"):
        return tree_points(21 if slot == "Pearl1" else 22, 9)
    return tree_points(31 if slot == "Pub1" else 32, 6, margin=40)


def inside(pts, window, r):
    """The points whose piece (about r around the point) lies wholly in window."""
    if window is None:
        return pts
    x, y, w, h = window
    return [(px, py) for px, py in pts if x + r <= px <= x + w - r and y + r <= py <= y + h - r]


def closeup_window(slot, side=150, r=30):
    """The square of the tree that holds the most whole pieces of a scattered decor."""
    pts = decor_points(slot)
    best = None
    for cx, cy in pts + [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a in pts for b in pts]:
        win = (cx - side / 2, cy - side / 2, side, side)
        n = len(inside(pts, win, r))
        if best is None or n > best[0]:
            best = (n, win)
    return best[1]


def decor_svg(slot, kind, window=None):
    """One decor on the tree canvas. With `window` (x, y, w, h) only the scattered pieces
    that lie wholly inside it are drawn: a group button shows a close-up of a few."""
    svg = Svg(TREE_W, TREE_H)
    if slot == "Tree":
        col = {"green": "#6fbf86", "snowy": "#6aae8e", "candy": PAL["pink"], "mint": PAL["mint"]}[kind]
        tree_foliage(svg, col, snow=(kind == "snowy"), sparkle="#ffffff" if kind in ("candy", "mint") else None)
    elif slot == "Light":
        pts = []
        for i in range(120):
            t = i / 119.0
            y = 150 + t * 540
            w = tree_halfwidth(y) - 16
            pts.append((300 + w * math.sin(t * math.pi * 7), y))
        svg.add(line(smooth(pts, False), "#5e7d62", 2.6))
        cols = [PAL["red"], PAL["butter"], PAL["sky"], PAL["pink"], PAL["mint"]]
        for i, (x, y) in enumerate(pts[3::5]):
            if kind == "bulbs":
                c = cols[i % len(cols)]
                svg.add(ellipse(x, y + 7, 6.5, 9, fill=c, stroke=ink(c), stroke_width=2))
                svg.add(rect(x - 3.5, y - 4, 7, 5, 1.5, fill="#8a8f9e"))
                svg.add(circle(x - 2, y + 4, 2, fill="#ffffff", opacity=0.8))
            else:
                g = svg.radial([(0, "#fff6c8", 1.0), (0.35, "#ffe58a", 0.9), (1, "#ffd86a", 0.0)])
                svg.add(circle(x, y, 14, fill=g))
                svg.add(circle(x, y, 4, fill="#fffbe6"))
    elif slot in LINE_Y:
        y = LINE_Y[slot]
        pts = garland_pts(y)
        if kind == "tinsel":
            c = PAL["gold"]
            svg.add(line(smooth(pts, False), ink(c), 14))
            svg.add(line(smooth(pts, False), c, 9))
            for x, yy in pts[1::2]:
                svg.add(line("M%s %sl5 -8M%s %sl-5 -8M%s %sl5 8" % (f(x), f(yy), f(x), f(yy), f(x), f(yy)), "#fff3c4", 2.2))
        elif kind == "beads":
            c = PAL["pink"]
            svg.add(line(smooth(pts, False), shade(c, -0.2), 2))
            for x, yy in spline(pts, False, 2)[::2]:
                svg.add(circle(x, yy, 6.5, fill=c, stroke=ink(c), stroke_width=1.8))
                svg.add(circle(x - 2, yy - 2, 2, fill="#ffffff", opacity=0.8))
        elif kind == "ribbon":
            c = PAL["red"]
            svg.add(line(smooth(pts, False), ink(c), 18))
            svg.add(line(smooth(pts, False), c, 12))
            svg.add(line(smooth(pts, False), shade(c, 0.18), 3, 0.8))
    elif slot in ("Flower1", "Flower2"):
        pts = inside(decor_points(slot), window, 24)
        cols = {"rose": PAL["rose"], "daisy": PAL["white"], "blossom": PAL["pink"]}
        c = cols[kind]
        for i, (x, y) in enumerate(pts):
            svg.add(solid(flower_d(x, y, 18, 5 if kind != "daisy" else 8, i), c, ink(c) if kind != "daisy" else "#c0a8c4"))
            svg.add(circle(x, y, 6, fill=PAL["butter"], stroke=ink(PAL["butter"]), stroke_width=1.6))
    elif slot == "Flag":
        pts = garland_pts(360, droop=50, n=10, inset=-10)
        svg.add(line(smooth(pts, False), "#8a6a5a", 2.6))
        cols = [PAL["pink"], PAL["butter"], PAL["mint"], PAL["sky"], PAL["lilac"]]
        for i in range(len(pts) - 1):
            a, b = pts[i], pts[i + 1]
            c = cols[i % len(cols)]
            m_ = lerp(a, b, 0.5)
            if kind == "pennants":
                svg.add(solid(P([a, b, (m_[0], m_[1] + 38)]), c, None, 2.4))
            else:
                svg.add(solid(heart_d(m_[0], m_[1] + 18, 15), c, None, 2.4))
    elif slot in ("Pearl1", "Pearl2"):
        pts = inside(decor_points(slot), window, 26)
        cols = {"baubles": [PAL["red"], PAL["sky"], PAL["butter"]], "pastel": [PAL["lilac"], PAL["mint"], PAL["pink"]]}[kind]
        for i, (x, y) in enumerate(pts):
            c = cols[i % 3]
            svg.add(rect(x - 5, y - 22, 10, 8, 2, fill=PAL["gold"], stroke=ink(PAL["gold"]), stroke_width=1.6))
            g = svg.radial([(0, shade(c, 0.2)), (1, c)], cx=0.35, cy=0.35, r=0.7)
            svg.add(circle(x, y, 17, fill=g, stroke=ink(c), stroke_width=2.4))
            svg.add(ellipse(x - 6, y - 6, 5, 3.5, fill="#ffffff", opacity=0.75, rot=-35))
    elif slot in ("Pub1", "Pub2"):
        pts = inside(decor_points(slot), window, 30)
        for i, (x, y) in enumerate(pts):
            if kind == "candycane":
                d = "M%s %sl0 -34q0 -14 12 -14q12 0 12 12" % (f(x), f(y + 22))
                svg.add(line(d, "#c9505f", 10))
                svg.add(line(d, "#ffffff", 6))
                svg.add(path(d, fill="none", stroke=PAL["red"], stroke_width=6, stroke_dasharray="6 6"))
            elif kind == "gingerbread":
                c = "#d39a64"
                sh = [smooth(ell_pts(x, y - 14, 11, 11, 16)), smooth([(x - 18, y - 2), (x + 18, y - 2), (x + 12, y + 26),
                                                                      (x - 12, y + 26)], True, 0.5)]
                svg.add(blob(sh, c))
                svg.add(circle(x - 4, y - 15, 1.8, fill=LASH))
                svg.add(circle(x + 4, y - 15, 1.8, fill=LASH))
                svg.add(line("M%s %sl20 0" % (f(x - 10), f(y + 8)), "#ffffff", 2.4))
            elif kind == "gift":
                c = [PAL["sky"], PAL["pink"], PAL["mint"]][i % 3]
                svg.add(solid(P([(x - 14, y - 10), (x + 14, y - 10), (x + 14, y + 16), (x - 14, y + 16)]), c))
                svg.add(rect(x - 3, y - 10, 6, 26, fill=PAL["butter"]))
                svg.extend(bow_shape(x, y - 12, 8, PAL["butter"], tails=False))
    elif slot == "Decor":
        if kind == "gifts":
            for x, y, w, h, c in ((150, 800, 90, 70, PAL["pink"]), (430, 806, 100, 64, PAL["sky"]),
                                  (470, 770, 60, 50, PAL["butter"]), (120, 840, 60, 44, PAL["mint"])):
                svg.add(solid(P([(x - w / 2, y - h / 2), (x + w / 2, y - h / 2), (x + w / 2, y + h / 2),
                                 (x - w / 2, y + h / 2)]), c))
                svg.add(rect(x - 6, y - h / 2, 12, h, fill="#ffffff", opacity=0.85))
                svg.extend(bow_shape(x, y - h / 2 - 2, 14, PAL["red"], tails=False))
        else:
            c = PAL["caramel"]
            x, y = 470, 800
            svg.add(blob([smooth(ell_pts(x, y + 30, 44, 44, 28)), smooth(ell_pts(x, y - 28, 36, 32, 28)),
                          smooth(ell_pts(x - 28, y - 54, 13, 13, 14)), smooth(ell_pts(x + 28, y - 54, 13, 13, 14)),
                          smooth(ell_pts(x - 40, y + 20, 14, 16, 14)), smooth(ell_pts(x + 40, y + 20, 14, 16, 14))], c))
            svg.add(ellipse(x, y - 18, 14, 10, fill=PAL["cream"]))
            _pet_face(svg, x, y - 24)
            svg.extend(bow_shape(x, y + 2, 14, PAL["red"], tails=False))
    elif slot == "Star":
        x, y = 300, 84
        if kind == "star":
            c = PAL["gold"]
            svg.add(solid(star_d(x, y, 56, 26), c, None, LINE + 1))
            svg.add(shine("M%s %sl8 -14" % (f(x - 14), f(y - 4)), 5, 0.6))
        elif kind == "heart":
            svg.add(solid(heart_d(x, y, 48), PAL["rose"], None, LINE + 1))
            svg.add(shine("M%s %sq6 -10 16 -10" % (f(x - 30), f(y - 14)), 5, 0.6))
        elif kind == "pinwheel":
            svg.extend(pinwheel(x, y, 56))
    return svg


def pinwheel(cx, cy, r, stick=False, cols=None):
    cols = cols or [PAL["pink"], PAL["butter"], PAL["mint"], PAL["sky"]]
    out = []
    if stick:
        out.append(line("M%s %sl0 %s" % (f(cx), f(cy), f(r * 2.4)), "#a57c5e", r * 0.14 + 3))
        out.append(line("M%s %sl0 %s" % (f(cx), f(cy), f(r * 2.4)), "#d6a77f", r * 0.14))
    for i in range(4):
        a = math.pi / 2 * i - math.pi / 4
        tip = (cx + r * math.cos(a), cy + r * math.sin(a))
        side = (cx + r * 0.72 * math.cos(a + 0.9), cy + r * 0.72 * math.sin(a + 0.9))
        d = "M%s %sL%s %sQ%s %s %s %sZ" % (f(cx), f(cy), f(tip[0]), f(tip[1]),
                                          f(cx + r * 0.95 * math.cos(a + 0.55)), f(cy + r * 0.95 * math.sin(a + 0.55)),
                                          f(side[0]), f(side[1]))
        c = cols[i % len(cols)]
        out.append(path(d, fill=c, stroke=ink(c), stroke_width=max(2.0, r * 0.05), stroke_linejoin="round"))
        fold = "M%s %sL%s %sL%s %sZ" % (f(cx), f(cy), f(tip[0]), f(tip[1]),
                                       f(cx + r * 0.45 * math.cos(a - 0.35)), f(cy + r * 0.45 * math.sin(a - 0.35)))
        out.append(path(fold, fill=shade(c, 0.1), stroke=ink(c), stroke_width=max(1.5, r * 0.035),
                        stroke_linejoin="round"))
    out.append(circle(cx, cy, r * 0.13, fill="#fff3c4", stroke="#c9974a", stroke_width=max(1.5, r * 0.04)))
    return out


DECOR = [
    ("Tree", ["green", "snowy", "candy", "mint"]),
    ("Light", ["bulbs", "fairy"]),
    ("Line1", ["tinsel", "beads", "ribbon"]), ("Line2", ["tinsel", "beads", "ribbon"]),
    ("Line3", ["tinsel", "beads", "ribbon"]), ("Line4", ["tinsel", "beads", "ribbon"]),
    ("Flower1", ["rose", "daisy"]), ("Flower2", ["blossom", "daisy"]),
    ("Flag", ["pennants", "hearts"]),
    ("Pearl1", ["baubles", "pastel"]), ("Pearl2", ["pastel", "baubles"]),
    ("Pub1", ["candycane", "gingerbread"]), ("Pub2", ["gift", "gingerbread"]),
    ("Decor", ["gifts", "teddy"]),
    ("Star", ["star", "heart", "pinwheel"]),
]
DECOR_DEPTH = {"Tree": 1, "Line1": 3, "Line2": 3, "Line3": 3, "Line4": 3, "Light": 5, "Flag": 6, "Flower1": 7,
               "Flower2": 7, "Pearl1": 8, "Pearl2": 8, "Pub1": 9, "Pub2": 9, "Decor": 10, "Star": 11}
DECOR_TITLES = {"Tree": "Tree", "Light": "Lights", "Line1": "Garland 1", "Line2": "Garland 2", "Line3": "Garland 3",
                "Line4": "Garland 4", "Flower1": "Flowers 1", "Flower2": "Flowers 2", "Flag": "Flags",
                "Pearl1": "Baubles 1", "Pearl2": "Baubles 2", "Pub1": "Charms 1", "Pub2": "Charms 2",
                "Decor": "Presents", "Star": "Tree top"}


def build_tree():
    base = save("tree/tree_base.svg", tree_base_svg())
    decors, groups = [], []
    for slot, kinds in DECOR:
        ids = []
        for k, kind in enumerate(kinds):
            did = "%s_%02d" % (slot.lower(), k + 1)
            rel = save("tree/%s.svg" % did, decor_svg(slot, kind))
            decors.append({"id": did, "slots": [slot], "file": rel, "depth": DECOR_DEPTH[slot], "template": did})
            ids.append(did)
        groups.append({"id": slot.lower(), "title": DECOR_TITLES[slot], "slot": slot,
                       "icon": "ui/decor_%s.svg" % slot.lower(), "decors": ids})
    default = ["tree_01", "light_01", "line1_01", "line2_02", "line3_03", "pearl1_01", "star_01", "decor_01"]
    return {"canvas": [TREE_W, TREE_H], "base": {"file": base, "depth": 0}, "decors": decors, "groups": groups,
            "defaultTreeDecor": default, "slotNotEmpty": ["Tree"]}


# ---------------------------------------------------------------------------
# Backgrounds (1920 x 1080). The doll stands in the middle third; floors start near y 860.
# ---------------------------------------------------------------------------


def sky(svg, top, bottom, h=BG_H):
    g = svg.linear([(0, top), (1, bottom)], 0, 0, 0, 1)
    svg.add(rect(0, 0, BG_W, h, fill=g))


def cloud(svg, x, y, s, col="#ffffff", op=1.0):
    parts = [smooth(ell_pts(x, y, 70 * s, 40 * s, 24)), smooth(ell_pts(x - 60 * s, y + 12 * s, 50 * s, 32 * s, 20)),
             smooth(ell_pts(x + 62 * s, y + 10 * s, 54 * s, 34 * s, 20)), smooth(ell_pts(x + 10 * s, y - 26 * s, 46 * s, 36 * s, 20))]
    svg.add(group([path(d) for d in parts], fill=col, opacity=op))


def sparkles(svg, seed, n, col="#ffffff", y0=0, y1=700, op=0.8, size=(6, 16)):
    rnd = random.Random(seed)
    for i in range(n):
        x, y = rnd.uniform(20, BG_W - 20), rnd.uniform(y0, y1)
        r = rnd.uniform(*size)
        svg.add(path(star_d(x, y, r, r * 0.35, 4), fill=col, opacity=op))


def hill(svg, y, amp, col, seed, n=6, outline=True):
    rnd = random.Random(seed)
    pts = [(-40, BG_H + 40)]
    for i in range(n + 1):
        x = -40 + (BG_W + 80) * i / float(n)
        pts.append((x, y + rnd.uniform(-amp, amp)))
    pts.append((BG_W + 40, BG_H + 40))
    svg.add(path(smooth(pts, True, 1.0), fill=col, stroke=ink(col) if outline else None, stroke_width=LINE if outline else None))


def round_tree(svg, x, y, s, col="#86c98a"):
    svg.add(rect(x - 10 * s, y - 10 * s, 20 * s, 90 * s, 6 * s, fill="#b0825c", stroke="#7d5a3e", stroke_width=3))
    svg.add(blob([smooth(ell_pts(x, y - 60 * s, 70 * s, 64 * s, 28)), smooth(ell_pts(x - 46 * s, y - 20 * s, 46 * s, 40 * s, 20)),
                  smooth(ell_pts(x + 46 * s, y - 22 * s, 48 * s, 40 * s, 20))], col))
    svg.add(ellipse(x - 24 * s, y - 84 * s, 20 * s, 12 * s, fill="#ffffff", opacity=0.3))


def window(svg, x, y, w, h, sky_top="#bfe3ff", sky_bot="#fde7f1", curtains=PAL["pink"]):
    g = svg.linear([(0, sky_top), (1, sky_bot)], 0, 0, 0, 1)
    svg.add(rect(x, y, w, h, 18, fill=g, stroke="#c99a7a", stroke_width=10))
    cloud(svg, x + w * 0.35, y + h * 0.35, 0.5)
    svg.add(line("M%s %sl0 %sM%s %sl%s 0" % (f(x + w / 2), f(y), f(h), f(x), f(y + h / 2), f(w)), "#c99a7a", 8))
    for sx in (0, 1):
        cx = x - 30 if sx == 0 else x + w + 30
        d = smooth([(cx - 40, y - 30), (cx + 40, y - 30), (cx + (30 if sx == 0 else -30) + 20, y + h * 0.5),
                    (cx + 40, y + h + 40), (cx - 40, y + h + 40), (cx - 30, y + h * 0.5)], True, 0.6)
        svg.add(solid(d, curtains))
    svg.add(rect(x - 90, y - 44, w + 180, 20, 10, fill="#d7a98a", stroke="#a97d60", stroke_width=3))


def bg_svg(kind):
    svg = Svg(BG_W, BG_H)
    if kind == "bedroom":
        svg.add(rect(0, 0, BG_W, BG_H, fill="#fbe1ea"))
        for x in range(0, BG_W, 80):
            svg.add(rect(x, 0, 40, 860, fill="#f8d3e0", opacity=0.6))
        window(svg, 760, 160, 400, 360)
        svg.add(rect(0, 840, BG_W, 240, fill="#e3b992"))
        for x in range(-60, BG_W, 180):
            svg.add(line("M%d 840l-40 240" % x, "#cf9f78", 4))
        svg.add(ellipse(960, 960, 520, 80, fill=PAL["lilac"], stroke=ink(PAL["lilac"]), stroke_width=LINE))
        svg.add(ellipse(960, 960, 420, 56, fill="none", stroke="#ffffff", stroke_width=6, opacity=0.6))
        # bed
        svg.add(solid(smooth([(60, 560), (520, 560), (520, 860), (60, 860)], True, 0.2), "#c99a7a"))
        svg.add(solid(smooth([(40, 680), (600, 680), (600, 880), (40, 880)], True, 0.2), PAL["sky"]))
        svg.add(solid(smooth(ell_pts(190, 650, 110, 46, 28)), PAL["white"], "#c0a8c4"))
        for x in range(90, 600, 60):
            svg.add(circle(x, 780, 8, fill="#ffffff", opacity=0.7))
        # shelf with toys
        svg.add(rect(1380, 300, 420, 24, 8, fill="#c99a7a", stroke="#9c7357", stroke_width=3))
        svg.add(solid(smooth(ell_pts(1460, 260, 34, 40, 20)), PAL["butter"]))
        svg.add(solid(heart_d(1580, 262, 36), PAL["rose"]))
        svg.add(rect(1660, 210, 70, 90, 10, fill=PAL["mint"], stroke=ink(PAL["mint"]), stroke_width=LINE))
        svg.add(solid(star_d(1600, 130, 40, 18), PAL["butter"]))
        # lamp
        svg.add(rect(1650, 640, 16, 210, 6, fill="#c99a7a"))
        svg.add(solid(P([(1590, 640), (1726, 640), (1700, 540), (1616, 540)]), PAL["butter"]))
        svg.add(ellipse(1658, 860, 70, 14, fill="#c99a7a"))
    elif kind == "park":
        sky(svg, "#a9dcff", "#fef3f8")
        for x, y, s_ in ((300, 160, 1.3), (1000, 120, 1.0), (1600, 200, 1.4)):
            cloud(svg, x, y, s_)
        svg.add(circle(1700, 110, 60, fill="#fff1a8"))
        hill(svg, 640, 40, "#a8dca0", 1)
        for x, y, s_ in ((180, 700, 1.3), (420, 660, 0.9), (1540, 680, 1.2), (1780, 640, 1.0)):
            round_tree(svg, x, y, s_)
        hill(svg, 800, 30, "#92cf8c", 2)
        svg.add(path(smooth([(700, 1100), (860, 860), (1060, 860), (1240, 1100)], True, 0.4), fill="#f3dcb8"))
        rnd = random.Random(5)
        for i in range(40):
            x, y = rnd.uniform(0, BG_W), rnd.uniform(860, 1060)
            if 640 < x < 1280:
                continue
            c = [PAL["pink"], PAL["white"], PAL["butter"]][i % 3]
            svg.add(solid(flower_d(x, y, 11, 5), c, None, 2))
        svg.add(rect(1300, 780, 240, 20, 8, fill="#c99a7a", stroke="#9c7357", stroke_width=3))
        svg.add(rect(1300, 740, 240, 20, 8, fill="#c99a7a", stroke="#9c7357", stroke_width=3))
        svg.add(rect(1320, 800, 14, 60, 4, fill="#9c7357"))
        svg.add(rect(1506, 800, 14, 60, 4, fill="#9c7357"))
    elif kind == "beach":
        sky(svg, "#8fd3ff", "#fff0e0", 700)
        svg.add(circle(1500, 220, 90, fill="#ffe08a"))
        svg.add(circle(1500, 220, 130, fill="#ffe08a", opacity=0.3))
        cloud(svg, 400, 170, 1.2)
        cloud(svg, 1100, 120, 0.8)
        svg.add(rect(0, 560, BG_W, 200, fill="#6ec6e6"))
        for y in (600, 650, 700):
            svg.add(line("M0 %dq120 -14 240 0t240 0t240 0t240 0t240 0t240 0t240 0t240 0" % y, "#ffffff", 4, 0.6))
        svg.add(path(smooth([(-40, 760), (600, 720), (1300, 740), (1960, 720), (1960, 1100), (-40, 1100)], True, 0.6),
                     fill="#f6dfb3", stroke="#d9b986", stroke_width=LINE))
        # umbrella
        svg.add(line("M1560 1000L1640 620", "#9c7357", 10))
        for i, c in enumerate((PAL["red"], PAL["white"], PAL["red"], PAL["white"])):
            a0, a1 = math.pi + i * math.pi / 4, math.pi + (i + 1) * math.pi / 4
            pts = [(1640, 620)] + [(1640 + 200 * math.cos(a0 + (a1 - a0) * t / 6.0), 620 + 110 * math.sin(a0 + (a1 - a0) * t / 6.0))
                                   for t in range(7)]
            svg.add(solid(P(pts), c, "#b44f63"))
        # palm
        svg.add(line("M240 1000Q260 700 340 460", "#b0825c", 30))
        for a in (-150, -110, -60, -20, 20):
            r = math.radians(a)
            svg.add(path(lock((340, 460), (340 + 140 * math.cos(r), 420 + 100 * math.sin(r)),
                              (340 + 230 * math.cos(r), 480 + 160 * math.sin(r) + 60), 46, 6), fill="#7cc48a",
                         stroke="#4f9a60", stroke_width=LINE))
        for x, y, c in ((700, 900, PAL["pink"]), (1250, 960, PAL["butter"])):
            svg.add(solid(star_d(x, y, 26, 13), c))
        svg.add(solid(smooth(ell_pts(1000, 940, 40, 26, 20)), "#f7c6d9"))
    elif kind == "citynight":
        sky(svg, "#3b3f8f", "#b38ad6")
        sparkles(svg, 9, 70, "#fff6c8", 0, 600, 0.9, (4, 10))
        svg.add(circle(1620, 180, 80, fill="#fff3c4"))
        svg.add(circle(1660, 160, 70, fill="#6d62b3", opacity=0.0))
        rnd = random.Random(4)
        x = -20
        while x < BG_W:
            w = rnd.uniform(120, 220)
            h = rnd.uniform(300, 620)
            c = rnd.choice(["#5b5fb0", "#6c6ac0", "#7b6fc8", "#5a68b8"])
            svg.add(rect(x, 900 - h, w, h + 200, 14, fill=c, stroke="#3f4285", stroke_width=LINE))
            for wy in range(int(900 - h + 30), 860, 56):
                for wx in range(int(x + 20), int(x + w - 30), 44):
                    lit = rnd.random() < 0.55
                    svg.add(rect(wx, wy, 24, 30, 5, fill="#ffe08a" if lit else "#4d4f96", opacity=0.95 if lit else 1))
            x += w + rnd.uniform(4, 30)
        svg.add(rect(0, 880, BG_W, 200, fill="#59508f"))
        for x in range(80, BG_W, 300):
            svg.add(rect(x, 700, 12, 200, 4, fill="#8a86c0"))
            g = svg.radial([(0, "#fff6c8", 0.9), (1, "#fff6c8", 0.0)])
            svg.add(circle(x + 6, 700, 60, fill=g))
            svg.add(circle(x + 6, 700, 14, fill="#fff6c8"))
    elif kind == "winter":
        sky(svg, "#bcd8ff", "#f4f7ff")
        sparkles(svg, 2, 50, "#ffffff", 0, 1000, 0.9, (5, 11))
        hill(svg, 650, 50, "#e6efff", 3)
        for x, s_ in ((150, 1.2), (380, 0.9), (1560, 1.1), (1790, 1.3)):
            for k in range(3):
                top = 420 - k * 0 + (1 - s_) * 200
                cx = x
                pts = [(cx, 420 + k * 110 - 120 * s_), (cx + (80 + k * 30) * s_, 540 + k * 110), (cx - (80 + k * 30) * s_, 540 + k * 110)]
                svg.add(solid(smooth(pts, True, 0.3), "#6aae8e"))
                svg.add(path(smooth([(cx, 424 + k * 110 - 120 * s_), (cx + 40 * s_, 480 + k * 110), (cx - 40 * s_, 480 + k * 110)], True, 0.3), fill="#ffffff"))
                del top
        hill(svg, 840, 20, "#f7faff", 4)
        # snowman
        svg.add(blob([smooth(ell_pts(1400, 880, 80, 74, 28)), smooth(ell_pts(1400, 760, 56, 52, 28))], "#ffffff", "#b7c6e0"))
        svg.add(circle(1382, 752, 6, fill=LASH))
        svg.add(circle(1418, 752, 6, fill=LASH))
        svg.add(solid("M1400 768l34 8l-34 8z", PAL["coral"], None, 2))
        svg.add(solid(smooth([(1346, 800), (1454, 800), (1458, 820), (1342, 820)], True, 0.4), PAL["red"]))
    elif kind == "garden":
        sky(svg, "#c9ecff", "#fff6ea")
        cloud(svg, 500, 150, 1.1)
        cloud(svg, 1500, 110, 0.9)
        hill(svg, 560, 30, "#b6e3a9", 6)
        for x in range(0, BG_W, 90):
            svg.add(rect(x + 10, 600, 40, 200, 16, fill="#fffaf4", stroke="#d8c8b8", stroke_width=3))
        svg.add(rect(0, 660, BG_W, 24, fill="#fffaf4", stroke="#d8c8b8", stroke_width=3))
        hill(svg, 780, 20, "#94d18c", 7)
        rnd = random.Random(8)
        for i in range(90):
            x, y = rnd.uniform(0, BG_W), rnd.uniform(780, 1070)
            if 700 < x < 1220 and y < 1000:
                continue
            c = [PAL["pink"], PAL["butter"], PAL["lilac"], PAL["coral"], PAL["white"]][i % 5]
            svg.add(line("M%s %sl0 40" % (f(x), f(y)), "#5fa466", 4))
            svg.add(solid(flower_d(x, y, 16, 5, i), c, None, 2.4))
            svg.add(circle(x, y, 5, fill=PAL["butter"] if c != PAL["butter"] else PAL["coral"]))
        for x, y in ((420, 420), (1480, 360)):
            for sx in (1, -1):
                svg.add(solid(smooth(ell_pts(x + sx * 22, y - 10, 22, 16, 16)), PAL["sky"]))
                svg.add(solid(smooth(ell_pts(x + sx * 16, y + 12, 14, 10, 14)), PAL["pink"]))
            svg.add(line("M%s %sl0 30" % (f(x), f(y - 16)), LASH, 5))
    elif kind == "cafe":
        svg.add(rect(0, 0, BG_W, BG_H, fill="#fbe9d6"))
        for x in range(0, BG_W, 120):
            svg.add(rect(x, 0, 60, 820, fill="#f7dcc2", opacity=0.7))
        svg.add(rect(0, 820, BG_W, 260, fill="#c99a7a"))
        svg.add(rect(1240, 560, 600, 300, 20, fill=PAL["rose"], stroke=ink(PAL["rose"]), stroke_width=LINE))
        svg.add(rect(1220, 540, 640, 40, 14, fill="#fff6ee", stroke="#d8b8a0", stroke_width=3))
        for i, c in enumerate((PAL["pink"], PAL["butter"], PAL["mint"])):
            x = 1320 + i * 180
            svg.add(solid(smooth([(x - 50, 540), (x + 50, 540), (x + 44, 480), (x - 44, 480)], True, 0.3), c))
            svg.add(solid(smooth(ell_pts(x, 478, 46, 16, 20)), "#fff6ee", "#d8b8a0"))
            svg.add(circle(x, 460, 12, fill=PAL["red"], stroke=ink(PAL["red"]), stroke_width=2.4))
        svg.add(rect(120, 140, 440, 300, 24, fill="#5f7f74", stroke="#c99a7a", stroke_width=16))
        for y in (210, 270, 330, 390):
            svg.add(line("M180 %dl200 0M420 %dl80 0" % (y, y), "#f4f8f4", 8, 0.8))
        for x in (700, 1000, 1300):
            svg.add(line("M%d 0l0 160" % x, "#9c7357", 4))
            svg.add(solid(smooth([(x - 60, 220), (x + 60, 220), (x + 30, 160), (x - 30, 160)], True, 0.3), PAL["butter"]))
            g = svg.radial([(0, "#fff6c8", 0.8), (1, "#fff6c8", 0.0)])
            svg.add(circle(x, 240, 90, fill=g))
        for x in (200, 520):
            svg.add(ellipse(x, 880, 130, 26, fill="#fff6ee", stroke="#d8b8a0", stroke_width=3))
            svg.add(rect(x - 10, 880, 20, 160, 6, fill="#9c7357"))
            svg.add(solid(smooth([(x - 30, 876), (x + 30, 876), (x + 26, 830), (x - 26, 830)], True, 0.3), PAL["sky"]))
    elif kind == "stage":
        svg.add(rect(0, 0, BG_W, BG_H, fill="#5a3d7a"))
        for i in range(5):
            x = 300 + i * 330
            g = svg.linear([(0, "#fff6c8", 0.55), (1, "#fff6c8", 0.0)], 0, 0, 0, 1)
            svg.add(path(P([(x - 30, 0), (x + 30, 0), (x + 240, 900), (x - 240, 900)]), fill=g))
        svg.add(path(smooth([(-40, 860), (BG_W + 40, 860), (BG_W + 40, 1100), (-40, 1100)], True, 0.2), fill="#c98a5a",
                     stroke="#9c6640", stroke_width=LINE))
        svg.add(ellipse(960, 930, 420, 60, fill="#fff6c8", opacity=0.35))
        for sx in (0, 1):
            for k in range(5):
                x = (k * 70) if sx == 0 else BG_W - k * 70
                svg.add(path(smooth([(x - 60, -20), (x + 60, -20), (x + (30 if sx == 0 else -30), 500), (x + 40, 900), (x - 40, 900)], True, 0.4),
                             fill=PAL["red"], stroke=ink(PAL["red"]), stroke_width=LINE))
        svg.add(path(smooth([(-20, -20), (BG_W + 20, -20), (BG_W + 20, 80)] + [(BG_W - i * 120, 80 + (40 if i % 2 else 0)) for i in range(1, 16)] + [(-20, 80)], True, 0.5),
                     fill=PAL["rose"], stroke=ink(PAL["rose"]), stroke_width=LINE))
        sparkles(svg, 12, 30, "#fff6c8", 100, 700, 0.7)
    elif kind == "candy":
        sky(svg, "#ffd6ec", "#e8dcff")
        for x, y, s_ in ((300, 150, 1.1), (1400, 180, 1.3)):
            cloud(svg, x, y, s_, "#ffffff", 0.9)
        hill(svg, 700, 60, "#f9b9d6", 10)
        for x, h, c in ((200, 360, PAL["sky"]), (420, 260, PAL["butter"]), (1520, 320, PAL["mint"]), (1760, 400, PAL["lilac"])):
            svg.add(rect(x - 8, 880 - h, 16, h, 6, fill="#fff6ee", stroke="#d8b8a0", stroke_width=3))
            svg.add(solid(smooth(ell_pts(x, 880 - h, 80, 80, 32)), c))
            sp = [(x + (4 + i * 1.7) * math.cos(i * 0.5), 880 - h + (4 + i * 1.7) * math.sin(i * 0.5)) for i in range(44)]
            svg.add(line(smooth(sp, False), "#ffffff", 8, 0.9))
        hill(svg, 860, 20, "#f7a8c9", 11)
        sparkles(svg, 13, 40, "#ffffff", 0, 700)
        for x, y in ((700, 960), (1200, 990), (1000, 930)):
            svg.add(solid(smooth(ell_pts(x, y, 36, 22, 20)), PAL["pink"]))
            svg.add(solid("M%s %sl-24 -14l0 28z" % (f(x - 34), f(y)), PAL["pink"], None, 2.4))
            svg.add(solid("M%s %sl24 -14l0 28z" % (f(x + 34), f(y)), PAL["pink"], None, 2.4))
    elif kind == "studio":
        g = svg.radial([(0, "#fff7fb"), (1, "#f3d6ea")], 0.5, 0.45, 0.7)
        svg.add(rect(0, 0, BG_W, BG_H, fill=g))
        svg.add(ellipse(960, 920, 700, 90, fill="#f0c8de"))
        sparkles(svg, 14, 40, "#ffffff", 0, 1000, 0.9)
        for i in range(16):
            x = 60 + i * 120
            svg.add(path(heart_d(x, 60 + (i % 2) * 30, 16), fill=[PAL["pink"], PAL["lilac"], PAL["sky"]][i % 3], opacity=0.7))
    return svg


BACKGROUNDS = [("bg01", "bedroom", "Bedroom"), ("bg02", "park", "Park"), ("bg03", "beach", "Beach"),
               ("bg04", "citynight", "City night"), ("bg05", "winter", "Winter"), ("bg06", "garden", "Flower garden"),
               ("bg07", "cafe", "Cafe"), ("bg08", "stage", "Stage"), ("bg09", "candy", "Candy land"),
               ("bg10", "studio", "Photo studio")]


def build_backgrounds():
    out = []
    for bid, kind, title in BACKGROUNDS:
        out.append({"id": bid, "title": title, "file": save("backgrounds/%s.svg" % bid, bg_svg(kind)),
                    "size": [BG_W, BG_H], "icon": "backgrounds/%s.svg" % bid})
    return out


# ---------------------------------------------------------------------------
# Embedding one picture in another (icons made from the real art)
# ---------------------------------------------------------------------------

_EMB = [0]


def embed(dst, src, crop, box):
    """Draw src's crop rectangle (x, y, w, h) fitted into box (x, y, w, h) of dst."""
    _EMB[0] += 1
    pre = "e%d" % _EMB[0]
    body = "".join(src.body)
    defs = "".join(src.defs)
    for d in src.defs:
        gid = d.split('id="', 1)[1].split('"', 1)[0]
        body = body.replace("url(#%s)" % gid, "url(#%s%s)" % (pre, gid))
        defs = defs.replace('id="%s"' % gid, 'id="%s%s"' % (pre, gid))
    if defs:
        dst.defs.append(defs)
    x, y, w, h = crop
    bx, by, bw, bh = box
    sc = min(bw / float(w), bh / float(h))
    tx = bx + (bw - w * sc) / 2.0 - x * sc
    ty = by + (bh - h * sc) / 2.0 - y * sc
    dst.add('<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(tx), f(ty), "%.4f" % sc, body))


# ---------------------------------------------------------------------------
# A rounded stroke lettering for the logo and numbers (no text elements)
# ---------------------------------------------------------------------------

GLYPHS = {
    "P": (46, "M0 100L0 0L24 0Q48 0 48 26Q48 52 24 52L0 52"),
    "i": (10, "M5 44L5 100"),
    "n": (48, "M0 44L0 100M0 66Q0 42 23 42Q46 42 46 66L46 100"),
    "w": (62, "M0 44L14 100L31 58L48 100L62 44"),
    "h": (48, "M0 0L0 100M0 66Q0 42 23 42Q46 42 46 66L46 100"),
    "e": (48, "M4 72L46 72Q46 42 24 42Q2 42 2 71Q2 100 26 100Q40 100 46 90"),
    "l": (16, "M2 0L2 86Q2 100 14 100"),
    "S": (52, "M48 14Q40 0 24 0Q2 0 2 25Q2 44 26 50Q52 57 52 77Q52 100 26 100Q8 100 0 86"),
    "t": (30, "M10 8L10 86Q10 100 26 100M0 44L28 44"),
    "y": (48, "M0 44L0 70Q0 92 23 92Q46 92 46 70M46 44L46 112Q46 134 22 134Q8 134 2 124"),
    " ": (26, ""),
    "1": (30, "M4 18L20 2L20 100M4 100L34 100"),
    "2": (50, "M2 22Q6 0 26 0Q48 0 48 24Q48 44 26 62L2 100L50 100"),
    "3": (48, "M2 14Q8 0 24 0Q46 0 46 24Q46 48 22 48Q48 48 48 74Q48 100 24 100Q6 100 0 86"),
}
DOTS = {"i": (5, 18)}


def lettering(text, x, y, size, colors, outline="#7b4a7a", width=None, spacing=14, shadow=True):
    """Stroke letters, baseline at y + size; returns (svg pieces, width)."""
    sc = size / 100.0
    w = width or 22
    pieces_o, pieces_c, pieces_h = [], [], []
    cx = x
    for i, ch in enumerate(text):
        adv, d = GLYPHS[ch]
        if d:
            t = 'translate(%s %s) scale(%s)' % (f(cx), f(y), "%.4f" % sc)
            col = colors[i % len(colors)]
            pieces_o.append('<path d="%s" transform="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                            'stroke-linejoin="round"/>' % (d, t, outline, f(w + 14)))
            pieces_c.append('<path d="%s" transform="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                            'stroke-linejoin="round"/>' % (d, t, col, f(w)))
            pieces_h.append('<path d="%s" transform="translate(%s %s) scale(%s)" fill="none" stroke="#ffffff" '
                            'stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" opacity="0.45"/>'
                            % (d, f(cx - 2 * sc), f(y - 3 * sc), "%.4f" % sc, f(w * 0.25)))
            if ch in DOTS:
                dx, dy = DOTS[ch]
                pieces_o.append(circle(cx + dx * sc, y + dy * sc, (w + 14) / 2.0 * sc * 1.1, fill=outline))
                pieces_c.append(circle(cx + dx * sc, y + dy * sc, w / 2.0 * sc * 1.1, fill=col))
        cx += (adv + spacing + w) * sc
    out = []
    if shadow:
        out.append('<g transform="translate(0 %s)" opacity="0.25">%s</g>' % (f(size * 0.06), "".join(pieces_o)))
    out += pieces_o + pieces_c + pieces_h
    return out, cx - x


def text_width(text, size, width=22, spacing=14):
    sc = size / 100.0
    return sum((GLYPHS[c][0] + spacing + width) * sc for c in text)


# ---------------------------------------------------------------------------
# UI: icons on 128 x 128, buttons and panels at their final size
# ---------------------------------------------------------------------------

ICON = 128
UI_OUT = "#7b4a7a"


def icon_base(col=PAL["pink"], size=ICON):
    svg = Svg(size, size)
    c = size / 2.0
    r = size * 0.45
    svg.add(circle(c, c + size * 0.03, r, fill=ink(col), opacity=0.35))
    svg.add(circle(c, c, r, fill=col, stroke=ink(col), stroke_width=size * 0.035))
    svg.add(path("M%s %sA%s %s 0 0 1 %s %s" % (f(c - r * 0.7), f(c - r * 0.35), f(r * 0.75), f(r * 0.75), f(c + r * 0.7),
                                               f(c - r * 0.35)), fill="none", stroke="#ffffff", stroke_width=size * 0.05,
                 stroke_linecap="round", opacity=0.45))
    return svg


def glyph(svg, d, w=9.0, col="#ffffff", out=UI_OUT, fill=False):
    if fill:
        svg.add(path(d, fill=col, stroke=out, stroke_width=w * 0.55, stroke_linejoin="round"))
    else:
        svg.add(path(d, fill="none", stroke=out, stroke_width=w + 6, stroke_linecap="round", stroke_linejoin="round"))
        svg.add(path(d, fill="none", stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round"))


def gear_d(cx, cy, r1, r2, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r1 if (i % 4) in (0, 1) else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return P(pts)


def ui_icon(name):
    cols = {"camera": PAL["sky"], "accept": PAL["rose"], "save": PAL["mint"], "load": PAL["butter"],
            "profile": PAL["lilac"], "back": PAL["sky"], "close": PAL["rose"], "undress": PAL["peach"],
            "tree_on": PAL["green"], "tree_off": PAL["grey"], "music_on": PAL["violet"], "music_off": PAL["grey"],
            "settings": PAL["teal"], "help": PAL["butter"], "next": PAL["mint"], "mirror": PAL["sky"],
            "doll1": PAL["pink"], "doll2": PAL["lilac"], "pose_girl1": PAL["pink"], "pose_girl2": PAL["sky"],
            "rate": PAL["butter"], "more_games": PAL["coral"], "share": PAL["sky"], "share_yes": PAL["green"],
            "share_no": PAL["grey"], "yes": PAL["green"], "no": PAL["rose"], "hide_doll2": PAL["grey"],
            "slider_hue": PAL["white"], "slider_saturation": PAL["white"], "slider_brightness": PAL["white"],
            "slider_contrast": PAL["white"], "zoom_reset": PAL["teal"], "home": PAL["pink"], "tint": PAL["white"],
            "privacy": PAL["grey"], "social": PAL["blue"]}
    svg = icon_base(cols[name])
    W = "#ffffff"
    if name == "camera":
        glyph(svg, smooth([(30, 50), (98, 50), (98, 92), (30, 92)], True, 0.3), 6, fill=True)
        glyph(svg, P([(48, 50), (56, 38), (72, 38), (80, 50)]), 6, fill=True)
        svg.add(circle(64, 71, 14, fill=PAL["sky"], stroke=UI_OUT, stroke_width=4))
        svg.add(circle(60, 67, 4, fill=W))
    elif name == "accept":
        svg.add(circle(64, 64, 34, fill=W, stroke=UI_OUT, stroke_width=5))
        svg.add(circle(64, 64, 22, fill=PAL["rose"], stroke=UI_OUT, stroke_width=4))
        svg.add(path(heart_d(64, 66, 9), fill=W))
    elif name == "save":
        glyph(svg, smooth([(32, 34), (96, 34), (96, 96), (32, 96)], True, 0.25), 6, fill=True)
        svg.add(rect(44, 34, 40, 22, 4, fill=PAL["mint"], stroke=UI_OUT, stroke_width=3.5))
        svg.add(path(heart_d(64, 78, 12), fill=PAL["pink"], stroke=UI_OUT, stroke_width=3))
    elif name == "load":
        glyph(svg, P([(28, 44), (52, 44), (58, 52), (100, 52), (100, 94), (28, 94)]), 6, fill=True)
        glyph(svg, "M64 86L64 62M52 72L64 60L76 72", 7, col=PAL["butter"])
    elif name == "profile":
        glyph(svg, smooth([(28, 38), (100, 38), (100, 92), (28, 92)], True, 0.25), 6, fill=True)
        svg.add(circle(50, 58, 9, fill=PAL["lilac"], stroke=UI_OUT, stroke_width=3))
        svg.add(path("M36 84Q50 62 64 84Z", fill=PAL["lilac"], stroke=UI_OUT, stroke_width=3))
        svg.add(line("M72 56L90 56M72 68L90 68M72 80L84 80", UI_OUT, 4))
    elif name in ("back", "next"):
        d = "M78 36L50 64L78 92" if name == "back" else "M50 36L78 64L50 92"
        glyph(svg, d, 13)
    elif name in ("close", "no", "share_no"):
        glyph(svg, "M44 44L84 84M84 44L44 84", 13)
    elif name in ("yes", "share_yes"):
        glyph(svg, "M38 66L56 84L90 44", 13)
    elif name == "undress":
        glyph(svg, "M64 46Q64 34 72 36Q78 40 72 46L64 52L30 78Q26 86 36 86L92 86Q102 86 98 78L64 52", 7)
    elif name in ("tree_on", "tree_off"):
        glyph(svg, P([(64, 26), (88, 60), (76, 60), (96, 88), (32, 88), (52, 60), (40, 60)]), 5,
              col="#9ad8a0" if name == "tree_on" else "#e6e9f2", fill=True)
        svg.add(rect(58, 88, 12, 12, 2, fill="#b0825c", stroke=UI_OUT, stroke_width=3))
        if name == "tree_on":
            svg.add(path(star_d(64, 26, 10, 4.5), fill=PAL["butter"], stroke=UI_OUT, stroke_width=2.5))
        else:
            glyph(svg, "M32 32L96 96", 9, col=PAL["rose"])
    elif name in ("music_on", "music_off"):
        glyph(svg, "M52 86L52 40L88 32L88 78", 8)
        svg.add(ellipse(44, 86, 12, 9, fill=W, stroke=UI_OUT, stroke_width=4, rot=-20))
        svg.add(ellipse(80, 78, 12, 9, fill=W, stroke=UI_OUT, stroke_width=4, rot=-20))
        if name == "music_off":
            glyph(svg, "M32 32L96 96", 9, col=PAL["rose"])
    elif name == "settings":
        svg.add(path(gear_d(64, 64, 34, 26, 8) + smooth(ell_pts(64, 64, 11, 11, 20)[::-1]), fill=W, stroke=UI_OUT,
                     stroke_width=4, stroke_linejoin="round", fill_rule="evenodd"))
    elif name == "help":
        glyph(svg, "M46 48Q46 30 64 30Q82 30 82 46Q82 58 64 64L64 74", 12)
        svg.add(circle(64, 94, 9, fill=W, stroke=UI_OUT, stroke_width=4))
    elif name == "mirror":
        glyph(svg, P([(56, 36), (56, 92), (28, 92)]), 5, fill=True)
        glyph(svg, P([(72, 36), (72, 92), (100, 92)]), 5, col=PAL["pink"], fill=True)
        svg.add(line("M64 28L64 100", UI_OUT, 3))
    elif name in ("doll1", "doll2", "hide_doll2"):
        svg.add(path(smooth([(30, 96), (30, 44), (64, 20), (98, 44), (98, 96), (64, 100)]), fill=HAIR, stroke=UI_OUT,
                     stroke_width=4))
        svg.add(blob([smooth(ell_pts(64, 60, 26, 28, 24)), smooth([(42, 102), (46, 84), (82, 84), (86, 102)], True, 0.4)],
                     SKINS[1][0], UI_OUT, 7))
        svg.add(path(smooth([(36, 60), (40, 36), (64, 26), (88, 36), (92, 60), (80, 46), (64, 44), (48, 46)]), fill=HAIR,
                     stroke=UI_OUT, stroke_width=4))
        svg.add(circle(54, 64, 3.5, fill=LASH))
        svg.add(circle(74, 64, 3.5, fill=LASH))
        svg.add(ellipse(48, 74, 5, 3, fill=PAL["pink"]))
        svg.add(ellipse(80, 74, 5, 3, fill=PAL["pink"]))
        if name == "hide_doll2":
            glyph(svg, "M32 32L96 96", 9, col=PAL["rose"])
        else:
            n = "1" if name == "doll1" else "2"
            svg.add(circle(100, 98, 20, fill=PAL["butter"], stroke=UI_OUT, stroke_width=4))
            wd = text_width(n, 22, 16, 0)
            pcs, wd = lettering(n, 100 - wd / 2.0 + 1, 87, 22, ["#ffffff"], UI_OUT, 16, spacing=0, shadow=False)
            svg.extend(pcs)
    elif name in ("pose_girl1", "pose_girl2"):
        pose = "girl1" if name == "pose_girl1" else "girl2"
        embed(svg, skin_svg(pose, 1), (40, 30, 420, 960), (20, 14, 88, 100))
    elif name == "rate":
        svg.add(path(star_d(64, 66, 38, 17), fill=PAL["white"], stroke=UI_OUT, stroke_width=5, stroke_linejoin="round"))
    elif name == "more_games":
        for x, y, c in ((36, 36, PAL["pink"]), (68, 36, PAL["mint"]), (36, 68, PAL["sky"]), (68, 68, PAL["butter"])):
            svg.add(rect(x, y, 26, 26, 8, fill=c, stroke=UI_OUT, stroke_width=4))
    elif name == "share":
        glyph(svg, "M44 64L84 42M44 64L84 86", 7)
        for x, y in ((44, 64), (84, 42), (84, 86)):
            svg.add(circle(x, y, 11, fill=W, stroke=UI_OUT, stroke_width=4))
    elif name == "slider_hue":
        for i in range(6):
            c = rgb2hex(*colorsys.hsv_to_rgb(i / 6.0, 0.55, 0.97))
            a0, a1 = 2 * math.pi * i / 6, 2 * math.pi * (i + 1) / 6
            pts = [(64, 64)] + [(64 + 36 * math.cos(a0 + (a1 - a0) * t / 6.0), 64 + 36 * math.sin(a0 + (a1 - a0) * t / 6.0))
                                for t in range(7)]
            svg.add(path(P(pts), fill=c))
        svg.add(circle(64, 64, 36, fill="none", stroke=UI_OUT, stroke_width=4))
    elif name == "slider_saturation":
        svg.add(path("M64 26Q96 64 92 80Q88 100 64 100Q40 100 36 80Q32 64 64 26Z", fill=PAL["rose"], stroke=UI_OUT,
                     stroke_width=4.5))
        svg.add(path("M64 26Q32 64 36 80Q40 100 64 100Z", fill="#c9c3cc"))
        svg.add(path("M64 26Q96 64 92 80Q88 100 64 100Q40 100 36 80Q32 64 64 26Z", fill="none", stroke=UI_OUT,
                     stroke_width=4.5))
    elif name == "slider_brightness":
        svg.add(circle(64, 64, 18, fill=PAL["butter"], stroke=UI_OUT, stroke_width=4))
        for i in range(8):
            a = 2 * math.pi * i / 8
            svg.add(line("M%s %sL%s %s" % (f(64 + 27 * math.cos(a)), f(64 + 27 * math.sin(a)), f(64 + 38 * math.cos(a)),
                                           f(64 + 38 * math.sin(a))), UI_OUT, 5))
    elif name == "slider_contrast":
        svg.add(circle(64, 64, 34, fill="#f7f2f6", stroke=UI_OUT, stroke_width=4.5))
        svg.add(path("M64 30A34 34 0 0 1 64 98Z", fill="#6d5a7a"))
    elif name == "tint":
        for i in range(12):
            c = rgb2hex(*colorsys.hsv_to_rgb(i / 12.0, 0.5, 0.98))
            a = 2 * math.pi * i / 12
            svg.add(circle(64 + 26 * math.cos(a), 64 + 26 * math.sin(a), 10, fill=c, stroke=UI_OUT, stroke_width=2))
    elif name == "zoom_reset":
        svg.add(circle(58, 58, 22, fill=W, stroke=UI_OUT, stroke_width=5))
        glyph(svg, "M74 74L94 94", 10)
        glyph(svg, "M50 58L66 58", 5, col=PAL["teal"])
    elif name == "home":
        glyph(svg, P([(64, 30), (98, 60), (88, 60), (88, 96), (40, 96), (40, 60), (30, 60)]), 5, fill=True)
        svg.add(path(heart_d(64, 72, 10), fill=PAL["pink"], stroke=UI_OUT, stroke_width=2.5))
    elif name == "privacy":
        glyph(svg, "M64 28L94 40Q94 84 64 100Q34 84 34 40Z", 5, fill=True)
        glyph(svg, "M50 64L60 74L78 54", 7, col=PAL["green"])
    elif name == "social":
        svg.add(path(heart_d(64, 66, 30), fill=W, stroke=UI_OUT, stroke_width=5))
        svg.add(path(heart_d(64, 66, 14), fill=PAL["pink"]))
    return svg


UI_ICONS = ["camera", "accept", "save", "load", "profile", "back", "close", "undress", "tree_on", "tree_off",
            "music_on", "music_off", "settings", "help", "next", "mirror", "doll1", "doll2", "hide_doll2",
            "pose_girl1", "pose_girl2", "rate", "more_games", "share", "share_yes", "share_no", "yes", "no",
            "slider_hue", "slider_saturation", "slider_brightness", "slider_contrast", "tint", "zoom_reset", "home",
            "privacy", "social"]


def panel_svg(w, h, col="#fff7fb", edge=PAL["pink"], title=False, r=40):
    svg = Svg(w, h)
    svg.add(rect(8, 14, w - 16, h - 18, r, fill=ink(edge), opacity=0.25))
    svg.add(rect(6, 6, w - 12, h - 16, r, fill=edge, stroke=ink(edge), stroke_width=5))
    svg.add(rect(20, 20, w - 40, h - 44, r - 12, fill=col))
    for x, y in ((34, 34), (w - 34, 34), (34, h - 54), (w - 34, h - 54)):
        svg.add(path(heart_d(x, y, 7), fill=edge, opacity=0.7))
    if title:
        svg.add(rect(w * 0.2, -0.0 + 2, w * 0.6, 70, 35, fill=edge, stroke=ink(edge), stroke_width=5, opacity=0))
    return svg


def pill_svg(w, h, col):
    svg = Svg(w, h)
    r = (h - 16) / 2.0
    svg.add(rect(6, 12, w - 12, h - 16, r, fill=ink(col), opacity=0.45))
    svg.add(rect(6, 4, w - 12, h - 16, r, fill=col, stroke=ink(col), stroke_width=4))
    svg.add(path("M%s %sL%s %s" % (f(r + 6), f(4 + (h - 16) * 0.3), f(w - r - 6), f(4 + (h - 16) * 0.3)), fill="none",
                 stroke="#ffffff", stroke_width=(h - 16) * 0.14, stroke_linecap="round", opacity=0.45))
    return svg


def track_svg(w, h, kind):
    svg = Svg(w, h)
    if kind == "hue":
        stops = [(i / 6.0, rgb2hex(*colorsys.hsv_to_rgb((i % 6) / 6.0, 0.6, 0.97))) for i in range(7)]
    elif kind == "saturation":
        stops = [(0, "#c9c3cc"), (1, PAL["rose"])]
    elif kind == "brightness":
        stops = [(0, "#5a4a66"), (0.5, PAL["pink"]), (1, "#fff4f8")]
    elif kind == "contrast":
        stops = [(0, "#b9aebf"), (1, "#4b3a5a")]
    elif kind == "progress_fill":
        stops = [(0, PAL["pink"]), (0.5, PAL["lilac"]), (1, PAL["sky"])]
    else:
        stops = [(0, "#f3e3ee"), (1, "#f8eef4")]
    g = svg.linear(stops, 0, 0, 1, 0)
    r = h / 2.0 - 3
    svg.add(rect(3, 3, w - 6, h - 6, r, fill=g, stroke=UI_OUT, stroke_width=4))
    svg.add(path("M%s %sL%s %s" % (f(r + 4), f(h * 0.32), f(w - r - 4), f(h * 0.32)), fill="none", stroke="#ffffff",
                 stroke_width=h * 0.12, stroke_linecap="round", opacity=0.4))
    return svg


def knob_svg():
    svg = Svg(64, 64)
    svg.add(circle(32, 35, 26, fill=UI_OUT, opacity=0.3))
    svg.add(circle(32, 32, 26, fill="#ffffff", stroke=UI_OUT, stroke_width=5))
    svg.add(path(heart_d(32, 33, 10), fill=PAL["pink"]))
    return svg


def frame_svg(size, col, selected=False):
    svg = Svg(size, size)
    r = size * 0.18
    svg.add(rect(4, 8, size - 8, size - 10, r, fill=ink(col), opacity=0.3))
    svg.add(rect(4, 4, size - 8, size - 10, r, fill="#fffafc", stroke=col if not selected else ink(PAL["rose"]),
                 stroke_width=6 if not selected else 9))
    if selected:
        svg.add(path(heart_d(size - 24, 24, 10), fill=PAL["rose"], stroke="#ffffff", stroke_width=3))
    return svg


def slot_svg(w, h, empty=False):
    svg = Svg(w, h)
    col = PAL["lilac"] if not empty else PAL["grey"]
    svg.add(rect(6, 12, w - 12, h - 16, 30, fill=ink(col), opacity=0.3))
    svg.add(rect(6, 6, w - 12, h - 16, 30, fill="#fffafc", stroke=col, stroke_width=6))
    svg.add(circle(h / 2.0 + 4, h / 2.0 - 4, h * 0.3, fill=col if not empty else "#eef0f6", stroke=ink(col), stroke_width=4))
    if empty:
        glyph(svg, "M%s %sL%s %sM%s %sL%s %s" % (f(h / 2.0 + 4), f(h * 0.3), f(h / 2.0 + 4), f(h * 0.6), f(h / 2.0 - 11),
                                                 f(h * 0.45), f(h / 2.0 + 19), f(h * 0.45)), 6, col=PAL["grey"])
    else:
        svg.add(path(heart_d(h / 2.0 + 4, h / 2.0 - 2, h * 0.14), fill="#ffffff"))
    return svg


GROUP_CROP = {
    "skin": ("girl1", (60, 20, 380, 960)), "hair": (None, (80, 10, 340, 650)), "bangs": (None, (120, 20, 260, 170)),
    "hairback": (None, (60, 200, 380, 460)), "hairfront": (None, (250, 200, 180, 340)),
    "eyes": (None, (150, 158, 200, 96)), "eyebrows": (None, (150, 120, 200, 60)), "mouths": (None, (215, 240, 70, 50)),
    "noses": (None, (234, 226, 32, 24)), "blush": (None, (150, 218, 200, 50)), "marks": (None, (300, 196, 64, 56)),
    "ears": (None, (110, 0, 280, 120)), "tops": ("girl1", (140, 290, 220, 240)), "shirts": ("girl1", (140, 290, 220, 260)),
    "bottoms": ("girl1", (150, 460, 200, 530)), "skirts": ("girl1", (120, 460, 260, 260)),
    "dresses": ("girl1", (110, 310, 280, 460)), "coats": ("girl1", (130, 300, 240, 440)),
    "vests": ("girl1", (160, 300, 180, 240)), "tights": ("girl1", (160, 470, 180, 520)),
    "leggings": ("girl1", (160, 470, 180, 520)), "warmers": ("girl1", (170, 720, 160, 280)),
    "shoes": ("girl1", (180, 890, 140, 100)), "gloves": ("girl1", (300, 540, 80, 110)),
    "scarves": (None, (180, 280, 140, 240)), "ties": (None, (205, 300, 90, 80)), "necklaces": (None, (186, 284, 128, 116)),
    "glasses": (None, (150, 150, 200, 100)), "hats": (None, (40, 0, 420, 170)), "bags": (None, (196, 330, 190, 290)),
    "wings": (None, (10, 210, 480, 370)), "pets": (None, (360, 820, 130, 170)), "food": ("girl1", (300, 470, 100, 170)),
}
GROUP_PICK = {"hair": "hair02", "bangs": "bang01", "hairback": "hairback02", "hairfront": "hairfront01",
              "eyes": "eyes02", "tops": "top02", "skirts": "skirt02", "dresses": "dress02", "shoes": "shoes01",
              "coats": "coat03", "bottoms": "pants01", "mouths": "mouth02", "marks": "mark02", "ears": "ear01",
              "hats": "hat02", "pets": "pet01", "food": "food01", "wings": "wings01", "tights": "tights02"}
GROUP_COL = [PAL["pink"], PAL["sky"], PAL["mint"], PAL["butter"], PAL["lilac"], PAL["peach"]]


def group_icon(cat, items_by_id, index):
    svg = frame_svg(ICON, GROUP_COL[index % len(GROUP_COL)])
    pose, crop = GROUP_CROP[cat]
    if cat == "skin":
        embed(svg, skin_svg("girl1", 2), crop, (14, 12, 100, 100))
        return svg
    cat_items = [i for i in items_by_id.values() if i["category"] == cat]
    pick = items_by_id.get(GROUP_PICK.get(cat, ""), cat_items[0] if cat_items else None)
    layers = sorted(pick["layers"], key=lambda l: l["depth"])
    for l in layers:
        rel = l["files"][pose or "girl1"]
        src = RENDERED[rel]
        embed(svg, src, crop, (16, 14, 96, 96))
    return svg


def sticker_svg(kind):
    if kind == "bubble":
        svg = Svg(600, 400)
        d = smooth([(60, 60), (540, 60), (560, 260), (360, 290), (300, 370), (290, 295), (60, 280), (40, 160)], True, 0.7)
        svg.add(solid(d, "#fffafc", PAL["rose"], 8))
        svg.add(path(heart_d(520, 90, 14), fill=PAL["pink"]))
        return svg, [90, 90, 420, 170]
    if kind == "banner":
        svg = Svg(700, 260)
        for sx in (0, 1):
            x = 40 if sx == 0 else 660
            k = 1 if sx == 0 else -1
            svg.add(solid(P([(x + k * 80, 80), (x - k * 30, 80), (x + k * 10, 140), (x - k * 30, 200), (x + k * 80, 200)]),
                          shade(PAL["rose"], -0.06)))
        svg.add(solid(smooth([(110, 50), (350, 70), (590, 50), (590, 190), (350, 210), (110, 190)], True, 0.4), PAL["rose"]))
        svg.add(line("M130 80Q350 100 570 80", "#ffffff", 4, 0.5))
        return svg, [140, 80, 420, 110]
    if kind == "heart":
        svg = Svg(500, 460)
        svg.add(solid(heart_d(250, 240, 200), PAL["pink"], None, 8))
        svg.add(path(heart_d(250, 236, 160), fill="#fffafc"))
        return svg, [120, 130, 260, 180]
    if kind == "cloud":
        svg = Svg(600, 400)
        parts = [smooth(ell_pts(300, 200, 220, 120, 40)), smooth(ell_pts(160, 220, 120, 90, 30)),
                 smooth(ell_pts(440, 220, 120, 90, 30)), smooth(ell_pts(230, 120, 100, 80, 30)),
                 smooth(ell_pts(380, 120, 110, 84, 30))]
        svg.add(blob(parts, "#fbfdff", PAL["sky"], 14))
        svg.add(circle(90, 350, 22, fill="#fbfdff", stroke=PAL["sky"], stroke_width=7))
        svg.add(circle(50, 385, 12, fill="#fbfdff", stroke=PAL["sky"], stroke_width=6))
        return svg, [130, 120, 340, 170]
    if kind == "star":
        svg = Svg(520, 520)
        svg.add(solid(star_d(260, 270, 250, 170, 12, round_=True), PAL["butter"], None, 8))
        svg.add(path(smooth(ell_pts(260, 270, 160, 160, 40)), fill="#fffbe8"))
        return svg, [130, 190, 260, 160]
    if kind == "tag":
        svg = Svg(600, 220)
        svg.add(solid(smooth([(70, 30), (560, 30), (580, 110), (560, 190), (70, 190), (20, 110)], True, 0.3), PAL["mint"]))
        svg.add(rect(50, 50, 500, 120, 40, fill="#fbfffd"))
        svg.add(circle(46, 110, 10, fill="#ffffff", stroke=ink(PAL["mint"]), stroke_width=4))
        return svg, [80, 60, 450, 100]


STICKERS = [("sticker01", "bubble", "Speech bubble"), ("sticker02", "banner", "Banner"), ("sticker03", "heart", "Heart frame"),
            ("sticker04", "cloud", "Thought cloud"), ("sticker05", "star", "Star burst"), ("sticker06", "tag", "Name tag")]


def build_stickers():
    out = []
    for sid, kind, title in STICKERS:
        svg, box = sticker_svg(kind)
        rel = save("stickers/%s.svg" % sid, svg)
        icon = frame_svg(ICON, PAL["sky"])
        embed(icon, svg, (0, 0, svg.w, svg.h), (16, 16, 96, 96))
        irel = save("stickers/%s_icon.svg" % sid, icon)
        out.append({"id": sid, "title": title, "file": rel, "size": [svg.w, svg.h], "text_box": box, "icon": irel,
                    "text_color": "#7b4a7a"})
    return out


def build_ui(items):
    ui = {}
    for name in UI_ICONS:
        ui[name] = {"file": save("ui/icon_%s.svg" % name, ui_icon(name)), "size": [ICON, ICON]}
    for name, (w, h, col) in {"panel_side": (600, 900, PAL["pink"]), "panel_side_right": (600, 900, PAL["sky"]),
                              "panel_dialog": (1000, 700, PAL["lilac"]), "panel_small": (800, 400, PAL["pink"]),
                              "panel_profile": (900, 900, PAL["peach"]), "panel_help": (1400, 860, PAL["mint"])}.items():
        ui[name] = {"file": save("ui/%s.svg" % name, panel_svg(w, h, edge=col)), "size": [w, h]}
    for name, col in (("pink", PAL["pink"]), ("mint", PAL["mint"]), ("sky", PAL["sky"]), ("butter", PAL["butter"]),
                      ("lilac", PAL["lilac"])):
        ui["button_" + name] = {"file": save("ui/button_%s.svg" % name, pill_svg(360, 120, col)), "size": [360, 120]}
    ui["button_round"] = {"file": save("ui/button_round.svg", icon_base(PAL["pink"])), "size": [ICON, ICON]}
    ui["page_button"] = {"file": save("ui/page_button.svg", icon_base(PAL["lilac"], 96)), "size": [96, 96]}
    ui["page_button_selected"] = {"file": save("ui/page_button_selected.svg", icon_base(PAL["rose"], 96)), "size": [96, 96]}
    for k in ("track", "hue", "saturation", "brightness", "contrast"):
        nm = "slider_track" if k == "track" else "slider_track_" + k
        ui[nm] = {"file": save("ui/%s.svg" % nm, track_svg(600, 40, k)), "size": [600, 40]}
    ui["slider_knob"] = {"file": save("ui/slider_knob.svg", knob_svg()), "size": [64, 64]}
    ui["progress_track"] = {"file": save("ui/progress_track.svg", track_svg(800, 48, "track")), "size": [800, 48]}
    ui["progress_fill"] = {"file": save("ui/progress_fill.svg", track_svg(800, 48, "progress_fill")), "size": [800, 48]}
    ui["item_frame"] = {"file": save("ui/item_frame.svg", frame_svg(160, PAL["pink"])), "size": [160, 160]}
    ui["item_frame_selected"] = {"file": save("ui/item_frame_selected.svg", frame_svg(160, PAL["pink"], True)), "size": [160, 160]}
    ui["group_frame"] = {"file": save("ui/group_frame.svg", frame_svg(ICON, PAL["sky"])), "size": [ICON, ICON]}
    ui["save_slot"] = {"file": save("ui/save_slot.svg", slot_svg(420, 150)), "size": [420, 150]}
    ui["save_slot_empty"] = {"file": save("ui/save_slot_empty.svg", slot_svg(420, 150, True)), "size": [420, 150]}
    inp = Svg(600, 90)
    inp.add(rect(4, 4, 592, 82, 30, fill="#fffafc", stroke=PAL["lilac"], stroke_width=5))
    ui["text_input"] = {"file": save("ui/text_input.svg", inp), "size": [600, 90]}
    frame = Svg(BG_W, BG_H)
    frame.add(path(P([(0, 0), (BG_W, 0), (BG_W, BG_H), (0, BG_H)]) + smooth([(40, 40), (40, BG_H - 40), (BG_W - 40, BG_H - 40),
                                                                          (BG_W - 40, 40)], True, 0.02),
                   fill="#fff7fb", fill_rule="evenodd", stroke=PAL["pink"], stroke_width=6))
    for x, y in ((40, 40), (BG_W - 40, 40), (40, BG_H - 40), (BG_W - 40, BG_H - 40)):
        frame.add(solid(heart_d(x, y + 4, 34), PAL["rose"], None, 5))
    for i in range(1, 12):
        x = i * BG_W / 12.0
        frame.add(path(star_d(x, 20, 12, 5, 4), fill=[PAL["butter"], PAL["sky"], PAL["mint"]][i % 3]))
        frame.add(path(star_d(x, BG_H - 20, 12, 5, 4), fill=[PAL["butter"], PAL["sky"], PAL["mint"]][i % 3]))
    ui["photo_frame"] = {"file": save("ui/photo_frame.svg", frame), "size": [BG_W, BG_H]}
    pal = Svg(512, 512)
    for j in range(8):
        for i in range(8):
            hue = i / 8.0
            sat = 0.15 + 0.7 * (j / 7.0) if j < 7 else 0.0
            val = 0.98 - 0.25 * (j / 7.0)
            c = rgb2hex(*colorsys.hsv_to_rgb(hue, sat, val)) if j < 7 else rgb2hex(*[1 - i / 8.0 * 0.85] * 3)
            pal.add(rect(8 + i * 62, 8 + j * 62, 56, 56, 14, fill=c, stroke="#ffffff", stroke_width=3))
    ui["palette"] = {"file": save("ui/palette.svg", pal), "size": [512, 512]}
    promo = Svg(960, 200)
    promo.add(rect(4, 4, 952, 192, 40, fill=PAL["lilac"], stroke=ink(PAL["lilac"]), stroke_width=6))
    promo.extend(pinwheel(110, 100, 70))
    for x, y in ((260, 60), (880, 150), (820, 50)):
        promo.add(path(star_d(x, y, 14, 5, 4), fill="#ffffff"))
    promo.add(rect(720, 60, 200, 80, 40, fill=PAL["butter"], stroke=ink(PAL["butter"]), stroke_width=5))
    promo.add(path("M800 78L842 100L800 122Z", fill="#ffffff", stroke=UI_OUT, stroke_width=4, stroke_linejoin="round"))
    ui["promo_banner"] = {"file": save("ui/promo_banner.svg", promo), "size": [960, 200],
                          "text_box": [220, 40, 480, 120]}
    # group buttons of the item browser
    by = {i["id"]: i for i in items}
    cats = ["skin"] + [c[0] for c in CATEGORIES]
    for n, cat in enumerate(cats):
        ui["group_" + cat] = {"file": save("ui/group_%s.svg" % cat, group_icon(cat, by, n)), "size": [ICON, ICON]}
    bg = frame_svg(ICON, PAL["mint"])
    embed(bg, bg_svg("park"), (0, 0, BG_W, BG_H), (14, 24, 100, 80))
    ui["group_background"] = {"file": save("ui/group_background.svg", bg), "size": [ICON, ICON]}
    tx = frame_svg(ICON, PAL["butter"])
    embed(tx, sticker_svg("bubble")[0], (0, 0, 600, 400), (16, 20, 96, 80))
    for y in (46, 60):
        tx.add(line("M44 %dL84 %d" % (y, y), UI_OUT, 5))
    ui["group_text"] = {"file": save("ui/group_text.svg", tx), "size": [ICON, ICON]}
    return ui


DECOR_CROP = {"Tree": (0, 20, 600, 880), "Light": (100, 200, 400, 400), "Line1": (160, 200, 280, 160),
              "Line2": (100, 360, 400, 160), "Line3": (60, 480, 480, 160), "Line4": (40, 570, 520, 160),
              "Flower1": (60, 140, 480, 560), "Flower2": (60, 140, 480, 560), "Flag": (60, 280, 480, 200),
              "Pearl1": (60, 140, 480, 560), "Pearl2": (60, 140, 480, 560), "Pub1": (60, 140, 480, 560),
              "Pub2": (60, 140, 480, 560), "Decor": (60, 690, 480, 200), "Star": (236, 20, 128, 128)}


def build_decor_icons():
    out = {}
    for n, (slot, kinds) in enumerate(DECOR):
        icon = frame_svg(ICON, GROUP_COL[n % len(GROUP_COL)])
        box = (14, 12, 100, 102)
        if slot in ("Star", "Decor"):
            embed(icon, decor_svg(slot, kinds[0]), DECOR_CROP[slot], box)
        elif slot in ("Flag", "Flower1", "Flower2", "Pearl1", "Pearl2", "Pub1", "Pub2"):
            # A close-up of a few pieces on a patch of green, big enough to tell apart.
            icon.add(rect(18, 16, 92, 92, 20, fill="#cdebd6"))
            icon.add(path(star_d(34, 32, 7, 3, 4), fill="#ffffff", opacity=0.9))
            win = DECOR_CROP["Flag"] if slot == "Flag" else closeup_window(slot)
            embed(icon, decor_svg(slot, kinds[0], win), win, box)
        else:
            # The tree paled behind the lights or the garland, whose height on the tree
            # tells the garlands apart.
            if slot != "Tree":
                embed(icon, tree_base_svg(), (0, 0, TREE_W, TREE_H), box)
                icon.add(rect(14, 10, 100, 104, 16, fill="#fffafc", opacity=0.55))
            embed(icon, decor_svg(slot, kinds[0]), (0, 0, TREE_W, TREE_H), box)
        out["decor_" + slot.lower()] = {"file": save("ui/decor_%s.svg" % slot.lower(), icon), "size": [ICON, ICON]}
    return out


# ---------------------------------------------------------------------------
# Menu, welcome picture and app icon
# ---------------------------------------------------------------------------

LOGO_COLS = [PAL["rose"], PAL["coral"], PAL["butter"], PAL["mint"], PAL["sky"], PAL["lilac"], PAL["berry"]]


def logo_svg():
    svg = Svg(1200, 420)
    pcs, w1 = lettering("Pinwheel", 0, 0, 100, LOGO_COLS, width=24)
    pcs2, w2 = lettering("Style", 0, 0, 100, LOGO_COLS[2:] + LOGO_COLS[:2], width=24)
    size1, size2 = 150, 120
    wl1 = text_width("Pinwheel", size1, 24)
    wl2 = text_width("Style", size2, 24)
    x1 = 600 - wl1 / 2.0 + 60
    p1, _ = lettering("Pinwheel", x1, 40, size1, LOGO_COLS, width=24)
    p2, _ = lettering("Style", 600 - wl2 / 2.0 + 150, 230, size2, LOGO_COLS[2:] + LOGO_COLS[:2], width=24)
    svg.extend(pinwheel(x1 - 100, 150, 80, stick=False))
    svg.extend(p1 + p2)
    for x, y, r in ((1120, 60, 22), (1080, 300, 14), (260, 330, 18), (1150, 210, 10)):
        svg.add(path(star_d(x, y, r, r * 0.36, 4), fill=PAL["butter"], stroke=UI_OUT, stroke_width=3, stroke_linejoin="round"))
    del pcs, pcs2, w1, w2
    return svg


def menu_bg_svg():
    svg = Svg(BG_W, BG_H)
    sky(svg, "#ffd9ec", "#dff0ff")
    g = svg.radial([(0, "#ffffff", 0.8), (1, "#ffffff", 0.0)], 0.5, 0.35, 0.5)
    svg.add(rect(0, 0, BG_W, BG_H, fill=g))
    for i in range(14):
        a = 2 * math.pi * i / 14
        svg.add(path(P([(960, 380), (960 + 1400 * math.cos(a), 380 + 1400 * math.sin(a)),
                        (960 + 1400 * math.cos(a + 0.2), 380 + 1400 * math.sin(a + 0.2))]), fill="#ffffff", opacity=0.18))
    for x, y, s_ in ((260, 180, 1.2), (1640, 140, 1.0), (1400, 300, 0.7)):
        cloud(svg, x, y, s_)
    hill(svg, 820, 40, "#bfe6b3", 21)
    hill(svg, 920, 30, "#a8dca0", 22)
    rnd = random.Random(31)
    for i in range(9):
        x = 80 + i * 220 + rnd.uniform(-30, 30)
        y = 700 + rnd.uniform(-40, 80)
        r = rnd.uniform(50, 80)
        cols = [LOGO_COLS[(i + k) % len(LOGO_COLS)] for k in range(4)]
        svg.extend(pinwheel(x, y, r, stick=True, cols=cols))
    sparkles(svg, 41, 40, "#ffffff", 0, 700, 0.9)
    return svg


def dressed_doll(pose, ids, by):
    """A doll picture composed from catalogue layers in depth order."""
    layers = []
    for n, i in enumerate(ids):
        for k, l in enumerate(by[i]["layers"]):
            layers.append((l["depth"], n, k, l["files"][pose]))
    layers.sort()
    svg = doll_svg()
    for _, _, _, rel in layers:
        embed(svg, RENDERED[rel], (0, 0, DOLL_W, DOLL_H), (0, 0, DOLL_W, DOLL_H))
    return svg


WELCOME_DOLL = ["skin2", "hair04", "bang01", "eyes02", "brow03", "mouth02", "blush01", "nose01", "dress06", "shoes01",
                "hat06"]


def welcome_svg(by):
    svg = Svg(1200, 800)
    g = svg.linear([(0, "#fff0f7"), (1, "#e6f3ff")], 0, 0, 0, 1)
    svg.add(rect(6, 6, 1188, 788, 60, fill=g, stroke=PAL["pink"], stroke_width=12))
    svg.add(ellipse(420, 740, 220, 30, fill="#f3d6ea"))
    svg.extend(pinwheel(820, 280, 150, stick=True))
    embed(svg, dressed_doll("girl2", WELCOME_DOLL, by), (0, 0, DOLL_W, DOLL_H), (170, 30, 500, 740))
    b, box = sticker_svg("bubble")
    embed(svg, b, (0, 0, 600, 400), (700, 470, 420, 280))
    sparkles(svg, 51, 24, PAL["butter"], 20, 760, 0.9)
    return svg, [760, 520, 300, 130]


def app_icon_svg():
    svg = Svg(256, 256)
    g = svg.linear([(0, "#ffd3e6"), (1, "#cfe6ff")], 0, 0, 1, 1)
    svg.add(rect(8, 8, 240, 240, 56, fill=g, stroke="#e48ab0", stroke_width=8))
    svg.add(path(star_d(206, 54, 16, 6, 4), fill="#ffffff"))
    svg.add(path(star_d(54, 206, 12, 4, 4), fill="#ffffff"))
    svg.add(line("M128 140L128 236", "#a57c5e", 14))
    svg.add(line("M128 140L128 236", "#d6a77f", 8))
    svg.extend(pinwheel(128, 120, 88, stick=False))
    svg.add(circle(128, 120, 12, fill="#fff3c4", stroke="#c9974a", stroke_width=3))
    return svg


def build_menu(items):
    by = {i["id"]: i for i in items}
    out = {"logo": {"file": save("menu/logo.svg", logo_svg()), "size": [1200, 420]},
           "background": {"file": save("menu/menu_bg.svg", menu_bg_svg()), "size": [BG_W, BG_H]}}
    w, box = welcome_svg(by)
    out["welcome"] = {"file": save("menu/welcome.svg", w), "size": [1200, 800], "text_box": box}
    tut = dressed_doll("girl1", ["skin3", "hair01", "bang03", "eyes05", "brow01", "mouth01", "blush01", "nose01", "top01",
                                 "skirt01", "shoes02"], by)
    out["tutorial_guide"] = {"file": save("menu/guide_doll.svg", tut), "size": [DOLL_W, DOLL_H]}
    out["app_icon"] = {"file": save("icon/pinwheel-style.svg", app_icon_svg()), "size": [256, 256]}
    return out


# ---------------------------------------------------------------------------
# main
# ---------------------------------------------------------------------------


def main():
    skins, items, cats = build_doll()
    manifest = {
        "format": 1,
        "note": "Generated by make_art.py; see content/README.md for the conventions.",
        "canvas": {"doll": [DOLL_W, DOLL_H], "tree": [TREE_W, TREE_H], "background": [BG_W, BG_H]},
        "poses": list(POSES),
        "depths": DEPTH,
        "slotNotEmpty": ["Skin", "Eyes", "Mouth"],
        "defaults": DEFAULTS,
        "groups": cats,
        "skins": skins,
        "items": items,
        "tree": build_tree(),
        "backgrounds": build_backgrounds(),
        "stickers": build_stickers(),
    }
    manifest["ui"] = build_ui(items)
    manifest["ui"].update(build_decor_icons())
    manifest["menu"] = build_menu(items + skins)
    with open(os.path.join(ROOT, "manifest.json"), "w") as fh:
        json.dump(manifest, fh, indent=1, sort_keys=False)
        fh.write("\n")
    print("wrote %d SVG files and manifest.json" % len(WRITTEN))


if __name__ == "__main__":
    main()
