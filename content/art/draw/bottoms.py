"""Bottoms, skirts, dresses."""

import random

from .style import DETAIL, LINE, PAL
from .colours import ink, shade
from .svg import f
from .geometry import P, blob, circle, flower_d, heart_d, line, path, rect, shine, smooth, solid, star_d
from .doll import LEG_R, POSE, band, limb_point, torso_piece
from .garment import (bow_shape, buttons, clip_stripes, cuffs, doll_svg, dots_in, folds, garment, hem_y,
                      hip_piece, inseam, leg_cover, leg_ends, puff_sleeves, sailor_collar, skirt_pts,
                      sleeve_ends, sleeves, straps, waistband)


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
        straps(main, c, "M216 404L206 336M284 404L294 336", 12)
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
        straps(main, c)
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
        puffs = puff_sleeves(pose, 0.18, 32, 34)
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
        sailor_collar(collar, cc)
        collar.extend(bow_shape(250, 398, 22, PAL["red"]))
        collar.add(blob(cuffs(pose, 0.44, 7, 9), cc))
        extra.append(collar)
    elif kind == "pinafore":
        c = PAL["red"]
        sk = skirt_pts(pose, 474, 680, 120, curve=12)
        body = smooth([(214, 396), (286, 396), (292, 480), (208, 480)], True, 0.2)
        straps(main, c, "M220 400L210 336M280 400L290 336", 14)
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
