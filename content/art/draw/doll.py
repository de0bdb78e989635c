"""The doll: one head for both poses, limbs per pose."""

import math

from .style import DOLL_H, DOLL_W, SKINS
from .colours import shade
from .svg import Svg, f
from .geometry import P, add, blob, ell_pts, ellipse, heart_d, lerp, line, norm, path, perp, smooth, sym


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
