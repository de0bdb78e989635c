"""Hair. Every piece is drawn in HAIR so pieces match until recoloured."""

import math

from .style import DETAIL, DOLL_H, DOLL_W, HAIR
from .colours import shade
from .svg import Svg, f
from .geometry import add, blob, ell_pts, line, norm, path, perp, smooth, solid
from .doll import CROWN_C, CROWN_RX, CROWN_RY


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
