"""Garment building blocks (per pose)."""

import math

from .style import DETAIL, DOLL_H, DOLL_W, LINE
from .colours import ink, shade
from .svg import Svg, f
from .geometry import P, blob, circle, ell_pts, line, polyclip, smooth, solid, sym
from .doll import ARM_R, LEG_R, POSE, _limb_at, band, cut_line, foot_pts, limb, limb_frame, spline, torso_w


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


def puff_sleeves(pose, s, rx, ry):
    """Round puffs at the shoulders, turned along each upper arm."""
    puffs = []
    for side in "LR":
        p, r, d, n = limb_frame(POSE[pose]["arm" + side], ARM_R, s)
        puffs.append(smooth(ell_pts(p[0], p[1], rx, ry, 28, rot=math.atan2(d[1], d[0]))))
    return puffs


THIN_STRAPS = "M282 372L288 336M218 372L212 336"


def straps(svg, col, d=THIN_STRAPS, width=10):
    """Shoulder straps: an outline stroke with the fill colour inside, both taken from col."""
    svg.add(line(d, ink(col), width))
    svg.add(line(d, col, width - 5))


def sailor_collar(svg, col):
    """The square sailor collar with its white trim line, drawn from the neck's V."""
    svg.add(blob([smooth([(250, 398), (226, 340), (240, 324), (204, 328), (190, 360), (210, 380)], True, 0.4),
                  smooth([(250, 398), (274, 340), (260, 324), (296, 328), (310, 360), (290, 380)], True, 0.4)], col))
    svg.add(line("M250 384l-34 -52M250 384l34 -52", "#f7f2f6", 2.6))


def leggings(svg, pose, col, s1, seam=None):
    """Close-fitting legwear from the hips down to s1 along the legs, with its inseam
    (down to seam, s1 unless given)."""
    svg.add(blob(leg_cover(pose, s1, 2.5) + [hip_piece(488, 3)], col))
    inseam(svg, pose, col, 2.5, 0, s1 if seam is None else seam)


def open_front(hem, ease, top, tail):
    """The right half of a jacket worn open: shoulder points, the side seam ease px outside
    the body down to the hem, then tail back up the opening. Mirror it for the left half."""
    right = list(top)
    y = 380
    while y < hem:
        right.append((250 + torso_w(y) + ease, y))
        y += 36
    return right + [(250 + torso_w(hem) + ease, hem)] + tail
