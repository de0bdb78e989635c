"""Backgrounds (1920 x 1080). The doll stands in the middle third; floors start near y 860."""

import math
import random

from .style import BG_H, BG_W, LINE, PAL
from .colours import ink
from .svg import Svg, f, save
from .geometry import (P, blob, circle, ell_pts, ellipse, flower_d, group, heart_d, line, path, rect, smooth,
                       solid, star_d)
from .face import LASH
from .hair import lock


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
