"""Tops, shirts, coats, vests."""

from .style import DETAIL, LINE, PAL
from .colours import ink, shade
from .svg import f
from .geometry import (P, blob, circle, ell_pts, heart_d, line, mirror_pts, path, rect, shine, smooth, solid,
                       sym)
from .doll import ARM_R, POSE, band, cut_line, torso_piece, torso_pts, torso_w
from .garment import (bow_shape, buttons, clip_stripes, cuffs, doll_svg, folds, garment, open_front,
                      point_in, puff_sleeves, sailor_collar, scallop_edge, sleeve_ends, sleeves, straps,
                      waistband)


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
        puffs = puff_sleeves(pose, 0.18, 30, 32)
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
        straps(main, c)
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
        sailor_collar(collar, cc)
        bow = doll_svg()
        bow.extend(bow_shape(250, 398, 22, PAL["red"]))
        extra += [collar, bow]
    elif kind == "croptop":
        c = PAL["coral"]
        puffs = puff_sleeves(pose, 0.16, 26, 28)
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
        right = open_front(hem, 9, [(258, 328), (290, 332), (312, 342), (324, 352)],
                           [(262, hem + 4), (258, 420), (260, 360)])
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
        right = open_front(hem, 10, [(262, 326), (290, 332), (312, 342), (324, 352)],
                           [(266, hem + 4), (268, 400), (264, 350)])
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
