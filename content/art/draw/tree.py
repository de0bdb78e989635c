"""The tree (600 x 900) and its decor, one file per decor on the same canvas."""

import math
import random

from .style import DETAIL, LINE, PAL, TREE_H, TREE_W
from .colours import ink, shade
from .svg import Svg, f, save
from .geometry import (P, blob, circle, dist, ell_pts, ellipse, flower_d, heart_d, lerp, line, path, rect,
                       shine, smooth, solid, star_d)
from .doll import spline
from .face import LASH
from .garment import bow_shape
from .accessories import _pet_face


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
