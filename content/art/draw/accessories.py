"""Shared accessories: they sit on the head, neck or chest, which both poses share."""

import math

from .style import DETAIL, HAIR, LINE, PAL
from .colours import ink, shade
from .svg import f
from .geometry import (P, blob, circle, ell_pts, ellipse, flower_d, heart_d, line, path, shine, smooth,
                       solid, star_d)
from .doll import EYE_L, EYE_R
from .face import LASH
from .hair import back_mass, crown_arc, hair_style_lines, lock
from .garment import bow_shape, doll_svg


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
