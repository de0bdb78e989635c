"""Legwear, shoes, gloves, food in hand."""

import math

from .style import DETAIL, LINE, PAL, SKINS
from .colours import ink, shade
from .svg import f
from .geometry import (P, add, blob, circle, ell_pts, ellipse, group, heart_d, line, path, polyclip, rect,
                       shine, smooth, solid)
from .doll import (ARM_R, LEG_R, POSE, band, cut_line, foot_pts, hand_center, hand_shapes, limb, limb_frame,
                   limb_point, spline, to_foot)
from .face import LASH
from .hair import lock
from .garment import bow_shape, doll_svg, hip_piece, inseam, leg_cover, leggings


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
        leggings(main, pose, c, 2.82, 2.8)
    elif kind == "sporty":
        c = PAL["teal"]
        leggings(main, pose, c, 1.7)
        for side in "LR":
            leg = POSE[pose]["leg" + side]
            sx = 1 if side == "R" else -1
            a, b = limb_point(leg, 0.1), limb_point(leg, 1.65)
            main.add(line("M%s %sL%s %s" % (f(a[0] + sx * 28), f(a[1]), f(b[0] + sx * 20), f(b[1])), "#f7f2f6", 5))
    elif kind == "lace":
        c = PAL["rose"]
        leggings(main, pose, c, 1.5)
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
