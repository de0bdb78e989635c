"""Menu, welcome picture and app icon."""

import math
import random

from .style import BG_H, BG_W, DOLL_H, DOLL_W, PAL
from .svg import RENDERED, Svg, save
from .geometry import P, circle, ellipse, line, path, rect, star_d
from .garment import doll_svg
from .tree import pinwheel
from .backgrounds import cloud, hill, sky, sparkles
from .embed import embed
from .lettering import lettering, text_width
from .ui import UI_OUT, sticker_svg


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
