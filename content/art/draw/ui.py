"""UI: icons on 128 x 128, buttons and panels at their final size."""

import colorsys
import math

from .style import BG_H, BG_W, HAIR, PAL, SKINS, TREE_H, TREE_W
from .colours import ink, rgb2hex, shade
from .svg import RENDERED, Svg, f, save
from .geometry import P, blob, circle, ell_pts, ellipse, heart_d, line, path, rect, smooth, solid, star_d
from .doll import skin_svg
from .face import LASH
from .catalogue import CATEGORIES
from .tree import DECOR, closeup_window, decor_svg, pinwheel, tree_base_svg
from .backgrounds import bg_svg
from .embed import embed
from .lettering import lettering, text_width


ICON = 128
UI_OUT = "#7b4a7a"


def icon_base(col=PAL["pink"], size=ICON):
    svg = Svg(size, size)
    c = size / 2.0
    r = size * 0.45
    svg.add(circle(c, c + size * 0.03, r, fill=ink(col), opacity=0.35))
    svg.add(circle(c, c, r, fill=col, stroke=ink(col), stroke_width=size * 0.035))
    svg.add(path("M%s %sA%s %s 0 0 1 %s %s" % (f(c - r * 0.7), f(c - r * 0.35), f(r * 0.75), f(r * 0.75), f(c + r * 0.7),
                                               f(c - r * 0.35)), fill="none", stroke="#ffffff", stroke_width=size * 0.05,
                 stroke_linecap="round", opacity=0.45))
    return svg


def glyph(svg, d, w=9.0, col="#ffffff", out=UI_OUT, fill=False):
    if fill:
        svg.add(path(d, fill=col, stroke=out, stroke_width=w * 0.55, stroke_linejoin="round"))
    else:
        svg.add(path(d, fill="none", stroke=out, stroke_width=w + 6, stroke_linecap="round", stroke_linejoin="round"))
        svg.add(path(d, fill="none", stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round"))


def gear_d(cx, cy, r1, r2, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r1 if (i % 4) in (0, 1) else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return P(pts)


def ui_icon(name):
    cols = {"camera": PAL["sky"], "accept": PAL["rose"], "save": PAL["mint"], "load": PAL["butter"],
            "profile": PAL["lilac"], "back": PAL["sky"], "close": PAL["rose"], "undress": PAL["peach"],
            "tree_on": PAL["green"], "tree_off": PAL["grey"], "music_on": PAL["violet"], "music_off": PAL["grey"],
            "settings": PAL["teal"], "help": PAL["butter"], "next": PAL["mint"], "mirror": PAL["sky"],
            "doll1": PAL["pink"], "doll2": PAL["lilac"], "pose_girl1": PAL["pink"], "pose_girl2": PAL["sky"],
            "rate": PAL["butter"], "more_games": PAL["coral"], "share": PAL["sky"], "share_yes": PAL["green"],
            "share_no": PAL["grey"], "yes": PAL["green"], "no": PAL["rose"], "hide_doll2": PAL["grey"],
            "slider_hue": PAL["white"], "slider_saturation": PAL["white"], "slider_brightness": PAL["white"],
            "slider_contrast": PAL["white"], "zoom_reset": PAL["teal"], "home": PAL["pink"], "tint": PAL["white"],
            "privacy": PAL["grey"], "social": PAL["blue"], "undo": PAL["pink"], "redo": PAL["pink"],
            "surprise": PAL["violet"], "lock_on": PAL["rose"], "lock_off": PAL["white"],
            "album": PAL["coral"]}
    svg = icon_base(cols[name])
    W = "#ffffff"
    if name == "camera":
        glyph(svg, smooth([(30, 50), (98, 50), (98, 92), (30, 92)], True, 0.3), 6, fill=True)
        glyph(svg, P([(48, 50), (56, 38), (72, 38), (80, 50)]), 6, fill=True)
        svg.add(circle(64, 71, 14, fill=PAL["sky"], stroke=UI_OUT, stroke_width=4))
        svg.add(circle(60, 67, 4, fill=W))
    elif name == "accept":
        svg.add(circle(64, 64, 34, fill=W, stroke=UI_OUT, stroke_width=5))
        svg.add(circle(64, 64, 22, fill=PAL["rose"], stroke=UI_OUT, stroke_width=4))
        svg.add(path(heart_d(64, 66, 9), fill=W))
    elif name == "save":
        glyph(svg, smooth([(32, 34), (96, 34), (96, 96), (32, 96)], True, 0.25), 6, fill=True)
        svg.add(rect(44, 34, 40, 22, 4, fill=PAL["mint"], stroke=UI_OUT, stroke_width=3.5))
        svg.add(path(heart_d(64, 78, 12), fill=PAL["pink"], stroke=UI_OUT, stroke_width=3))
    elif name == "load":
        glyph(svg, P([(28, 44), (52, 44), (58, 52), (100, 52), (100, 94), (28, 94)]), 6, fill=True)
        glyph(svg, "M64 86L64 62M52 72L64 60L76 72", 7, col=PAL["butter"])
    elif name == "profile":
        glyph(svg, smooth([(28, 38), (100, 38), (100, 92), (28, 92)], True, 0.25), 6, fill=True)
        svg.add(circle(50, 58, 9, fill=PAL["lilac"], stroke=UI_OUT, stroke_width=3))
        svg.add(path("M36 84Q50 62 64 84Z", fill=PAL["lilac"], stroke=UI_OUT, stroke_width=3))
        svg.add(line("M72 56L90 56M72 68L90 68M72 80L84 80", UI_OUT, 4))
    elif name in ("back", "next"):
        d = "M78 36L50 64L78 92" if name == "back" else "M50 36L78 64L50 92"
        glyph(svg, d, 13)
    elif name in ("close", "no", "share_no"):
        glyph(svg, "M44 44L84 84M84 44L44 84", 13)
    elif name in ("yes", "share_yes"):
        glyph(svg, "M38 66L56 84L90 44", 13)
    elif name == "undress":
        glyph(svg, "M64 46Q64 34 72 36Q78 40 72 46L64 52L30 78Q26 86 36 86L92 86Q102 86 98 78L64 52", 7)
    elif name in ("tree_on", "tree_off"):
        glyph(svg, P([(64, 26), (88, 60), (76, 60), (96, 88), (32, 88), (52, 60), (40, 60)]), 5,
              col="#9ad8a0" if name == "tree_on" else "#e6e9f2", fill=True)
        svg.add(rect(58, 88, 12, 12, 2, fill="#b0825c", stroke=UI_OUT, stroke_width=3))
        if name == "tree_on":
            svg.add(path(star_d(64, 26, 10, 4.5), fill=PAL["butter"], stroke=UI_OUT, stroke_width=2.5))
        else:
            glyph(svg, "M32 32L96 96", 9, col=PAL["rose"])
    elif name in ("music_on", "music_off"):
        glyph(svg, "M52 86L52 40L88 32L88 78", 8)
        svg.add(ellipse(44, 86, 12, 9, fill=W, stroke=UI_OUT, stroke_width=4, rot=-20))
        svg.add(ellipse(80, 78, 12, 9, fill=W, stroke=UI_OUT, stroke_width=4, rot=-20))
        if name == "music_off":
            glyph(svg, "M32 32L96 96", 9, col=PAL["rose"])
    elif name == "settings":
        svg.add(path(gear_d(64, 64, 34, 26, 8) + smooth(ell_pts(64, 64, 11, 11, 20)[::-1]), fill=W, stroke=UI_OUT,
                     stroke_width=4, stroke_linejoin="round", fill_rule="evenodd"))
    elif name == "help":
        glyph(svg, "M46 48Q46 30 64 30Q82 30 82 46Q82 58 64 64L64 74", 12)
        svg.add(circle(64, 94, 9, fill=W, stroke=UI_OUT, stroke_width=4))
    elif name == "mirror":
        glyph(svg, P([(56, 36), (56, 92), (28, 92)]), 5, fill=True)
        glyph(svg, P([(72, 36), (72, 92), (100, 92)]), 5, col=PAL["pink"], fill=True)
        svg.add(line("M64 28L64 100", UI_OUT, 3))
    elif name in ("doll1", "doll2", "hide_doll2"):
        svg.add(path(smooth([(30, 96), (30, 44), (64, 20), (98, 44), (98, 96), (64, 100)]), fill=HAIR, stroke=UI_OUT,
                     stroke_width=4))
        svg.add(blob([smooth(ell_pts(64, 60, 26, 28, 24)), smooth([(42, 102), (46, 84), (82, 84), (86, 102)], True, 0.4)],
                     SKINS[1][0], UI_OUT, 7))
        svg.add(path(smooth([(36, 60), (40, 36), (64, 26), (88, 36), (92, 60), (80, 46), (64, 44), (48, 46)]), fill=HAIR,
                     stroke=UI_OUT, stroke_width=4))
        svg.add(circle(54, 64, 3.5, fill=LASH))
        svg.add(circle(74, 64, 3.5, fill=LASH))
        svg.add(ellipse(48, 74, 5, 3, fill=PAL["pink"]))
        svg.add(ellipse(80, 74, 5, 3, fill=PAL["pink"]))
        if name == "hide_doll2":
            glyph(svg, "M32 32L96 96", 9, col=PAL["rose"])
        else:
            n = "1" if name == "doll1" else "2"
            svg.add(circle(100, 98, 20, fill=PAL["butter"], stroke=UI_OUT, stroke_width=4))
            wd = text_width(n, 22, 16, 0)
            pcs, wd = lettering(n, 100 - wd / 2.0 + 1, 87, 22, ["#ffffff"], UI_OUT, 16, spacing=0, shadow=False)
            svg.extend(pcs)
    elif name in ("pose_girl1", "pose_girl2"):
        pose = "girl1" if name == "pose_girl1" else "girl2"
        embed(svg, skin_svg(pose, 1), (40, 30, 420, 960), (20, 14, 88, 100))
    elif name == "rate":
        svg.add(path(star_d(64, 66, 38, 17), fill=PAL["white"], stroke=UI_OUT, stroke_width=5, stroke_linejoin="round"))
    elif name == "more_games":
        for x, y, c in ((36, 36, PAL["pink"]), (68, 36, PAL["mint"]), (36, 68, PAL["sky"]), (68, 68, PAL["butter"])):
            svg.add(rect(x, y, 26, 26, 8, fill=c, stroke=UI_OUT, stroke_width=4))
    elif name == "share":
        glyph(svg, "M44 64L84 42M44 64L84 86", 7)
        for x, y in ((44, 64), (84, 42), (84, 86)):
            svg.add(circle(x, y, 11, fill=W, stroke=UI_OUT, stroke_width=4))
    elif name == "slider_hue":
        for i in range(6):
            c = rgb2hex(*colorsys.hsv_to_rgb(i / 6.0, 0.55, 0.97))
            a0, a1 = 2 * math.pi * i / 6, 2 * math.pi * (i + 1) / 6
            pts = [(64, 64)] + [(64 + 36 * math.cos(a0 + (a1 - a0) * t / 6.0), 64 + 36 * math.sin(a0 + (a1 - a0) * t / 6.0))
                                for t in range(7)]
            svg.add(path(P(pts), fill=c))
        svg.add(circle(64, 64, 36, fill="none", stroke=UI_OUT, stroke_width=4))
    elif name == "slider_saturation":
        svg.add(path("M64 26Q96 64 92 80Q88 100 64 100Q40 100 36 80Q32 64 64 26Z", fill=PAL["rose"], stroke=UI_OUT,
                     stroke_width=4.5))
        svg.add(path("M64 26Q32 64 36 80Q40 100 64 100Z", fill="#c9c3cc"))
        svg.add(path("M64 26Q96 64 92 80Q88 100 64 100Q40 100 36 80Q32 64 64 26Z", fill="none", stroke=UI_OUT,
                     stroke_width=4.5))
    elif name == "slider_brightness":
        svg.add(circle(64, 64, 18, fill=PAL["butter"], stroke=UI_OUT, stroke_width=4))
        for i in range(8):
            a = 2 * math.pi * i / 8
            svg.add(line("M%s %sL%s %s" % (f(64 + 27 * math.cos(a)), f(64 + 27 * math.sin(a)), f(64 + 38 * math.cos(a)),
                                           f(64 + 38 * math.sin(a))), UI_OUT, 5))
    elif name == "slider_contrast":
        svg.add(circle(64, 64, 34, fill="#f7f2f6", stroke=UI_OUT, stroke_width=4.5))
        svg.add(path("M64 30A34 34 0 0 1 64 98Z", fill="#6d5a7a"))
    elif name == "tint":
        for i in range(12):
            c = rgb2hex(*colorsys.hsv_to_rgb(i / 12.0, 0.5, 0.98))
            a = 2 * math.pi * i / 12
            svg.add(circle(64 + 26 * math.cos(a), 64 + 26 * math.sin(a), 10, fill=c, stroke=UI_OUT, stroke_width=2))
    elif name == "zoom_reset":
        svg.add(circle(58, 58, 22, fill=W, stroke=UI_OUT, stroke_width=5))
        glyph(svg, "M74 74L94 94", 10)
        glyph(svg, "M50 58L66 58", 5, col=PAL["teal"])
    elif name == "home":
        glyph(svg, P([(64, 30), (98, 60), (88, 60), (88, 96), (40, 96), (40, 60), (30, 60)]), 5, fill=True)
        svg.add(path(heart_d(64, 72, 10), fill=PAL["pink"], stroke=UI_OUT, stroke_width=2.5))
    elif name == "privacy":
        glyph(svg, "M64 28L94 40Q94 84 64 100Q34 84 34 40Z", 5, fill=True)
        glyph(svg, "M50 64L60 74L78 54", 7, col=PAL["green"])
    elif name in ("undo", "redo"):
        # A curved arrow turning back (undo) or on (redo).
        d = "M86 90Q100 56 74 48Q60 44 40 48" if name == "undo" else "M42 90Q28 56 54 48Q68 44 88 48"
        head = "M52 34L38 48L52 62" if name == "undo" else "M76 34L90 48L76 62"
        glyph(svg, d, 11)
        glyph(svg, head, 11)
    elif name == "surprise":
        # A wand with sparkles: a new outfit in one tap.
        glyph(svg, "M40 92L78 54", 9)
        svg.add(path(star_d(82, 48, 20, 8), fill=PAL["butter"], stroke=UI_OUT, stroke_width=4,
                     stroke_linejoin="round"))
        svg.add(path(star_d(42, 42, 9, 4), fill=W, stroke=UI_OUT, stroke_width=3))
        svg.add(path(star_d(94, 88, 8, 3.5), fill=PAL["pink"], stroke=UI_OUT, stroke_width=3))
    elif name in ("lock_on", "lock_off"):
        # Closed and coloured when the group is kept; open and pale when it is not.
        shackle = "M48 60L48 46Q48 30 64 30Q80 30 80 46L80 60" if name == "lock_on" else \
            "M48 60L48 46Q48 30 64 30Q80 30 80 46L80 50"
        body = PAL["butter"] if name == "lock_on" else "#e6e1ea"
        svg.add(path(shackle, fill="none", stroke=UI_OUT, stroke_width=11, stroke_linecap="round"))
        svg.add(path(shackle, fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round"))
        svg.add(rect(38, 58, 52, 40, 9, fill=body, stroke=UI_OUT, stroke_width=5))
        svg.add(circle(64, 76, 5, fill=UI_OUT))
    elif name == "album":
        # Two photos, the front one a little landscape with a heart for a sun.
        glyph(svg, P([(26, 44), (78, 32), (88, 76), (36, 88)]), 6, fill=True)
        svg.add(rect(42, 46, 60, 50, 6, fill=W, stroke=UI_OUT, stroke_width=4))
        svg.add(path(P([(48, 90), (64, 70), (74, 80), (82, 72), (96, 90)]), fill=PAL["green"]))
        svg.add(path(heart_d(84, 60, 7), fill=PAL["pink"]))
    elif name == "social":
        svg.add(path(heart_d(64, 66, 30), fill=W, stroke=UI_OUT, stroke_width=5))
        svg.add(path(heart_d(64, 66, 14), fill=PAL["pink"]))
    return svg


UI_ICONS = ["camera", "accept", "save", "load", "profile", "back", "close", "undress", "tree_on", "tree_off",
            "music_on", "music_off", "settings", "help", "next", "mirror", "doll1", "doll2", "hide_doll2",
            "pose_girl1", "pose_girl2", "rate", "more_games", "share", "share_yes", "share_no", "yes", "no",
            "slider_hue", "slider_saturation", "slider_brightness", "slider_contrast", "tint", "zoom_reset", "home",
            "privacy", "social", "undo", "redo", "surprise", "lock_on", "lock_off",
            "album"]


def panel_svg(w, h, col="#fff7fb", edge=PAL["pink"], title=False, r=40):
    svg = Svg(w, h)
    svg.add(rect(8, 14, w - 16, h - 18, r, fill=ink(edge), opacity=0.25))
    svg.add(rect(6, 6, w - 12, h - 16, r, fill=edge, stroke=ink(edge), stroke_width=5))
    svg.add(rect(20, 20, w - 40, h - 44, r - 12, fill=col))
    for x, y in ((34, 34), (w - 34, 34), (34, h - 54), (w - 34, h - 54)):
        svg.add(path(heart_d(x, y, 7), fill=edge, opacity=0.7))
    if title:
        svg.add(rect(w * 0.2, -0.0 + 2, w * 0.6, 70, 35, fill=edge, stroke=ink(edge), stroke_width=5, opacity=0))
    return svg


def pill_svg(w, h, col):
    svg = Svg(w, h)
    r = (h - 16) / 2.0
    svg.add(rect(6, 12, w - 12, h - 16, r, fill=ink(col), opacity=0.45))
    svg.add(rect(6, 4, w - 12, h - 16, r, fill=col, stroke=ink(col), stroke_width=4))
    svg.add(path("M%s %sL%s %s" % (f(r + 6), f(4 + (h - 16) * 0.3), f(w - r - 6), f(4 + (h - 16) * 0.3)), fill="none",
                 stroke="#ffffff", stroke_width=(h - 16) * 0.14, stroke_linecap="round", opacity=0.45))
    return svg


def scroll_fade_svg(w, h, horizontal=False):
    """The end of a list that goes on: the panel's own colour fading in over the last row,
    with a small arrow the way the list goes."""
    svg = Svg(w, h)
    if horizontal:
        fade = svg.linear([(0, "#fff7fb", 0), (0.7, "#fff7fb", 0.95)], 0, 0, 1, 0)
        svg.add(rect(0, 0, w, h, 0, fill=fade))
        x, y = w - 18, h / 2
        svg.add(line("M%s %sL%s %sL%s %s" % (f(x - 8), f(y - 14), f(x + 4), f(y), f(x - 8), f(y + 14)),
                     PAL["rose"], 6))
    else:
        fade = svg.linear([(0, "#fff7fb", 0), (0.7, "#fff7fb", 0.95)], 0, 0, 0, 1)
        svg.add(rect(0, 0, w, h, 0, fill=fade))
        x, y = w / 2, h - 20
        svg.add(line("M%s %sL%s %sL%s %s" % (f(x - 16), f(y - 8), f(x), f(y + 6), f(x + 16), f(y - 8)),
                     PAL["rose"], 6))
    return svg


def track_svg(w, h, kind):
    svg = Svg(w, h)
    if kind == "hue":
        stops = [(i / 6.0, rgb2hex(*colorsys.hsv_to_rgb((i % 6) / 6.0, 0.6, 0.97))) for i in range(7)]
    elif kind == "saturation":
        stops = [(0, "#c9c3cc"), (1, PAL["rose"])]
    elif kind == "brightness":
        stops = [(0, "#5a4a66"), (0.5, PAL["pink"]), (1, "#fff4f8")]
    elif kind == "contrast":
        stops = [(0, "#b9aebf"), (1, "#4b3a5a")]
    elif kind == "progress_fill":
        stops = [(0, PAL["pink"]), (0.5, PAL["lilac"]), (1, PAL["sky"])]
    else:
        stops = [(0, "#f3e3ee"), (1, "#f8eef4")]
    g = svg.linear(stops, 0, 0, 1, 0)
    r = h / 2.0 - 3
    svg.add(rect(3, 3, w - 6, h - 6, r, fill=g, stroke=UI_OUT, stroke_width=4))
    svg.add(path("M%s %sL%s %s" % (f(r + 4), f(h * 0.32), f(w - r - 4), f(h * 0.32)), fill="none", stroke="#ffffff",
                 stroke_width=h * 0.12, stroke_linecap="round", opacity=0.4))
    return svg


def knob_svg():
    svg = Svg(64, 64)
    svg.add(circle(32, 35, 26, fill=UI_OUT, opacity=0.3))
    svg.add(circle(32, 32, 26, fill="#ffffff", stroke=UI_OUT, stroke_width=5))
    svg.add(path(heart_d(32, 33, 10), fill=PAL["pink"]))
    return svg


def frame_svg(size, col, selected=False):
    svg = Svg(size, size)
    r = size * 0.18
    svg.add(rect(4, 8, size - 8, size - 10, r, fill=ink(col), opacity=0.3))
    svg.add(rect(4, 4, size - 8, size - 10, r, fill="#fffafc", stroke=col if not selected else ink(PAL["rose"]),
                 stroke_width=6 if not selected else 9))
    if selected:
        svg.add(path(heart_d(size - 24, 24, 10), fill=PAL["rose"], stroke="#ffffff", stroke_width=3))
    return svg


def slot_svg(w, h, empty=False, plus=True):
    """A save slot's card; an empty one is grey, with a plus where a doll can be saved."""
    svg = Svg(w, h)
    col = PAL["lilac"] if not empty else PAL["grey"]
    svg.add(rect(6, 12, w - 12, h - 16, 30, fill=ink(col), opacity=0.3))
    svg.add(rect(6, 6, w - 12, h - 16, 30, fill="#fffafc", stroke=col, stroke_width=6))
    svg.add(circle(h / 2.0 + 4, h / 2.0 - 4, h * 0.3, fill=col if not empty else "#eef0f6", stroke=ink(col), stroke_width=4))
    if empty and plus:
        glyph(svg, "M%s %sL%s %sM%s %sL%s %s" % (f(h / 2.0 + 4), f(h * 0.3), f(h / 2.0 + 4), f(h * 0.6), f(h / 2.0 - 11),
                                                 f(h * 0.45), f(h / 2.0 + 19), f(h * 0.45)), 6, col=PAL["grey"])
    elif not empty:
        svg.add(path(heart_d(h / 2.0 + 4, h / 2.0 - 2, h * 0.14), fill="#ffffff"))
    return svg


GROUP_CROP = {
    "skin": ("girl1", (60, 20, 380, 960)), "hair": (None, (80, 10, 340, 650)), "bangs": (None, (120, 20, 260, 170)),
    "hairback": (None, (60, 200, 380, 460)), "hairfront": (None, (250, 200, 180, 340)),
    "eyes": (None, (150, 158, 200, 96)), "eyebrows": (None, (150, 120, 200, 60)), "mouths": (None, (215, 240, 70, 50)),
    "noses": (None, (234, 226, 32, 24)), "blush": (None, (150, 218, 200, 50)), "marks": (None, (300, 196, 64, 56)),
    "ears": (None, (110, 0, 280, 120)), "tops": ("girl1", (140, 290, 220, 240)), "shirts": ("girl1", (140, 290, 220, 260)),
    "bottoms": ("girl1", (150, 460, 200, 530)), "skirts": ("girl1", (120, 460, 260, 260)),
    "dresses": ("girl1", (110, 310, 280, 460)), "coats": ("girl1", (130, 300, 240, 440)),
    "vests": ("girl1", (160, 300, 180, 240)), "tights": ("girl1", (160, 470, 180, 520)),
    "leggings": ("girl1", (160, 470, 180, 520)), "warmers": ("girl1", (170, 720, 160, 280)),
    "shoes": ("girl1", (180, 890, 140, 100)), "gloves": ("girl1", (300, 540, 80, 110)),
    "scarves": (None, (180, 280, 140, 240)), "ties": (None, (205, 300, 90, 80)), "necklaces": (None, (186, 284, 128, 116)),
    "glasses": (None, (150, 150, 200, 100)), "hats": (None, (40, 0, 420, 170)), "bags": (None, (196, 330, 190, 290)),
    "wings": (None, (10, 210, 480, 370)), "pets": (None, (360, 820, 130, 170)), "food": ("girl1", (300, 470, 100, 170)),
}
GROUP_PICK = {"hair": "hair02", "bangs": "bang01", "hairback": "hairback02", "hairfront": "hairfront01",
              "eyes": "eyes02", "tops": "top02", "skirts": "skirt02", "dresses": "dress02", "shoes": "shoes01",
              "coats": "coat03", "bottoms": "pants01", "mouths": "mouth02", "marks": "mark02", "ears": "ear01",
              "hats": "hat02", "pets": "pet01", "food": "food01", "wings": "wings01", "tights": "tights02"}
GROUP_COL = [PAL["pink"], PAL["sky"], PAL["mint"], PAL["butter"], PAL["lilac"], PAL["peach"]]


def group_icon(cat, items_by_id, index):
    svg = frame_svg(ICON, GROUP_COL[index % len(GROUP_COL)])
    pose, crop = GROUP_CROP[cat]
    if cat == "skin":
        embed(svg, skin_svg("girl1", 2), crop, (14, 12, 100, 100))
        return svg
    cat_items = [i for i in items_by_id.values() if i["category"] == cat]
    pick = items_by_id.get(GROUP_PICK.get(cat, ""), cat_items[0] if cat_items else None)
    layers = sorted(pick["layers"], key=lambda l: l["depth"])
    for l in layers:
        rel = l["files"][pose or "girl1"]
        src = RENDERED[rel]
        embed(svg, src, crop, (16, 14, 96, 96))
    return svg


def sticker_svg(kind):
    if kind == "bubble":
        svg = Svg(600, 400)
        d = smooth([(60, 60), (540, 60), (560, 260), (360, 290), (300, 370), (290, 295), (60, 280), (40, 160)], True, 0.7)
        svg.add(solid(d, "#fffafc", PAL["rose"], 8))
        svg.add(path(heart_d(520, 90, 14), fill=PAL["pink"]))
        return svg, [90, 90, 420, 170]
    if kind == "banner":
        svg = Svg(700, 260)
        for sx in (0, 1):
            x = 40 if sx == 0 else 660
            k = 1 if sx == 0 else -1
            svg.add(solid(P([(x + k * 80, 80), (x - k * 30, 80), (x + k * 10, 140), (x - k * 30, 200), (x + k * 80, 200)]),
                          shade(PAL["rose"], -0.06)))
        svg.add(solid(smooth([(110, 50), (350, 70), (590, 50), (590, 190), (350, 210), (110, 190)], True, 0.4), PAL["rose"]))
        svg.add(line("M130 80Q350 100 570 80", "#ffffff", 4, 0.5))
        return svg, [140, 80, 420, 110]
    if kind == "heart":
        svg = Svg(500, 460)
        svg.add(solid(heart_d(250, 240, 200), PAL["pink"], None, 8))
        svg.add(path(heart_d(250, 236, 160), fill="#fffafc"))
        # Inside the inner heart, below the dip between its lobes.
        return svg, [150, 165, 200, 140]
    if kind == "cloud":
        svg = Svg(600, 400)
        parts = [smooth(ell_pts(300, 200, 220, 120, 40)), smooth(ell_pts(160, 220, 120, 90, 30)),
                 smooth(ell_pts(440, 220, 120, 90, 30)), smooth(ell_pts(230, 120, 100, 80, 30)),
                 smooth(ell_pts(380, 120, 110, 84, 30))]
        svg.add(blob(parts, "#fbfdff", PAL["sky"], 14))
        svg.add(circle(90, 350, 22, fill="#fbfdff", stroke=PAL["sky"], stroke_width=7))
        svg.add(circle(50, 385, 12, fill="#fbfdff", stroke=PAL["sky"], stroke_width=6))
        return svg, [130, 120, 340, 170]
    if kind == "star":
        svg = Svg(520, 520)
        svg.add(solid(star_d(260, 270, 250, 170, 12, round_=True), PAL["butter"], None, 8))
        svg.add(path(smooth(ell_pts(260, 270, 160, 160, 40)), fill="#fffbe8"))
        return svg, [130, 190, 260, 160]
    if kind == "tag":
        svg = Svg(600, 220)
        svg.add(solid(smooth([(70, 30), (560, 30), (580, 110), (560, 190), (70, 190), (20, 110)], True, 0.3), PAL["mint"]))
        svg.add(rect(50, 50, 500, 120, 40, fill="#fbfffd"))
        svg.add(circle(46, 110, 10, fill="#ffffff", stroke=ink(PAL["mint"]), stroke_width=4))
        return svg, [80, 60, 450, 100]


STICKERS = [("sticker01", "bubble", "Speech bubble"), ("sticker02", "banner", "Banner"), ("sticker03", "heart", "Heart frame"),
            ("sticker04", "cloud", "Thought cloud"), ("sticker05", "star", "Star burst"), ("sticker06", "tag", "Name tag")]


def build_stickers():
    out = []
    for sid, kind, title in STICKERS:
        svg, box = sticker_svg(kind)
        rel = save("stickers/%s.svg" % sid, svg)
        icon = frame_svg(ICON, PAL["sky"])
        embed(icon, svg, (0, 0, svg.w, svg.h), (16, 16, 96, 96))
        irel = save("stickers/%s_icon.svg" % sid, icon)
        out.append({"id": sid, "title": title, "file": rel, "size": [svg.w, svg.h], "text_box": box, "icon": irel,
                    "text_color": "#7b4a7a"})
    return out



def photo_frame_svg(w, h):
    """A border of hearts and stars round a photo of w x h."""
    frame = Svg(w, h)
    frame.add(path(P([(0, 0), (w, 0), (w, h), (0, h)]) + smooth([(40, 40), (40, h - 40), (w - 40, h - 40),
                                                              (w - 40, 40)], True, 0.02),
                   fill="#fff7fb", fill_rule="evenodd", stroke=PAL["pink"], stroke_width=6))
    for x, y in ((40, 40), (w - 40, 40), (40, h - 40), (w - 40, h - 40)):
        frame.add(solid(heart_d(x, y + 4, 34), PAL["rose"], None, 5))
    stars = max(2, round(w / 160))
    for i in range(1, stars):
        x = i * w / float(stars)
        frame.add(path(star_d(x, 20, 12, 5, 4), fill=[PAL["butter"], PAL["sky"], PAL["mint"]][i % 3]))
        frame.add(path(star_d(x, h - 20, 12, 5, 4), fill=[PAL["butter"], PAL["sky"], PAL["mint"]][i % 3]))
    return frame

def build_ui(items):
    ui = {}
    for name in UI_ICONS:
        ui[name] = {"file": save("ui/icon_%s.svg" % name, ui_icon(name)), "size": [ICON, ICON]}
    for name, (w, h, col) in {"panel_side": (600, 900, PAL["pink"]), "panel_side_right": (600, 900, PAL["sky"]),
                              "panel_dialog": (1000, 700, PAL["lilac"]), "panel_small": (800, 400, PAL["pink"]),
                              "panel_profile": (900, 900, PAL["peach"]), "panel_help": (1400, 860, PAL["mint"])}.items():
        ui[name] = {"file": save("ui/%s.svg" % name, panel_svg(w, h, edge=col)), "size": [w, h]}
    for name, col in (("pink", PAL["pink"]), ("mint", PAL["mint"]), ("sky", PAL["sky"]), ("butter", PAL["butter"]),
                      ("lilac", PAL["lilac"])):
        ui["button_" + name] = {"file": save("ui/button_%s.svg" % name, pill_svg(360, 120, col)), "size": [360, 120]}
    ui["button_round"] = {"file": save("ui/button_round.svg", icon_base(PAL["pink"])), "size": [ICON, ICON]}
    ui["page_button"] = {"file": save("ui/page_button.svg", icon_base(PAL["lilac"], 96)), "size": [96, 96]}
    ui["page_button_selected"] = {"file": save("ui/page_button_selected.svg", icon_base(PAL["rose"], 96)), "size": [96, 96]}
    ui["scroll_more"] = {"file": save("ui/scroll_more.svg", scroll_fade_svg(400, 70)), "size": [400, 70]}
    ui["scroll_more_right"] = {"file": save("ui/scroll_more_right.svg", scroll_fade_svg(70, 120, True)),
                               "size": [70, 120]}
    for k in ("track", "hue", "saturation", "brightness", "contrast"):
        nm = "slider_track" if k == "track" else "slider_track_" + k
        ui[nm] = {"file": save("ui/%s.svg" % nm, track_svg(600, 40, k)), "size": [600, 40]}
    # A ready colour: white so that the sprite's tint shows the colour itself.
    sw = Svg(64, 64)
    sw.add(circle(32, 34, 27, fill=UI_OUT, opacity=0.3))
    sw.add(circle(32, 32, 27, fill="#ffffff", stroke="#e4dbe9", stroke_width=4))
    sw.add(circle(24, 22, 7, fill="#ffffff", opacity=0.55))
    ui["swatch"] = {"file": save("ui/swatch.svg", sw), "size": [64, 64]}
    # The ring around the ready colour the piece wears.
    ring = Svg(64, 64)
    ring.add(circle(32, 32, 28, fill="none", stroke=PAL["rose"], stroke_width=5))
    ui["swatch_ring"] = {"file": save("ui/swatch_ring.svg", ring), "size": [64, 64]}
    ui["slider_knob"] = {"file": save("ui/slider_knob.svg", knob_svg()), "size": [64, 64]}
    ui["progress_track"] = {"file": save("ui/progress_track.svg", track_svg(800, 48, "track")), "size": [800, 48]}
    ui["progress_fill"] = {"file": save("ui/progress_fill.svg", track_svg(800, 48, "progress_fill")), "size": [800, 48]}
    ui["item_frame"] = {"file": save("ui/item_frame.svg", frame_svg(160, PAL["pink"])), "size": [160, 160]}
    ui["item_frame_selected"] = {"file": save("ui/item_frame_selected.svg", frame_svg(160, PAL["pink"], True)), "size": [160, 160]}
    ui["group_frame"] = {"file": save("ui/group_frame.svg", frame_svg(ICON, PAL["sky"])), "size": [ICON, ICON]}
    ui["save_slot"] = {"file": save("ui/save_slot.svg", slot_svg(420, 150)), "size": [420, 150]}
    ui["save_slot_empty"] = {"file": save("ui/save_slot_empty.svg", slot_svg(420, 150, True)), "size": [420, 150]}
    # A slot without a doll where none can be saved (the second-doll picker).
    ui["slot_none"] = {"file": save("ui/slot_none.svg", slot_svg(420, 150, True, False)), "size": [420, 150]}
    inp = Svg(600, 90)
    inp.add(rect(4, 4, 592, 82, 30, fill="#fffafc", stroke=PAL["lilac"], stroke_width=5))
    ui["text_input"] = {"file": save("ui/text_input.svg", inp), "size": [600, 90]}
    # The photo's frame, for a photo taken sideways and for its upright twin.
    ui["photo_frame"] = {"file": save("ui/photo_frame.svg", photo_frame_svg(BG_W, BG_H)),
                         "size": [BG_W, BG_H]}
    ui["photo_frame_upright"] = {"file": save("ui/photo_frame_upright.svg",
                                              photo_frame_svg(BG_H, BG_W)), "size": [BG_H, BG_W]}
    pal = Svg(512, 512)
    for j in range(8):
        for i in range(8):
            hue = i / 8.0
            sat = 0.15 + 0.7 * (j / 7.0) if j < 7 else 0.0
            val = 0.98 - 0.25 * (j / 7.0)
            c = rgb2hex(*colorsys.hsv_to_rgb(hue, sat, val)) if j < 7 else rgb2hex(*[1 - i / 8.0 * 0.85] * 3)
            pal.add(rect(8 + i * 62, 8 + j * 62, 56, 56, 14, fill=c, stroke="#ffffff", stroke_width=3))
    ui["palette"] = {"file": save("ui/palette.svg", pal), "size": [512, 512]}
    promo = Svg(960, 200)
    promo.add(rect(4, 4, 952, 192, 40, fill=PAL["lilac"], stroke=ink(PAL["lilac"]), stroke_width=6))
    promo.extend(pinwheel(110, 100, 70))
    for x, y in ((260, 60), (880, 150), (820, 50)):
        promo.add(path(star_d(x, y, 14, 5, 4), fill="#ffffff"))
    promo.add(rect(720, 60, 200, 80, 40, fill=PAL["butter"], stroke=ink(PAL["butter"]), stroke_width=5))
    promo.add(path("M800 78L842 100L800 122Z", fill="#ffffff", stroke=UI_OUT, stroke_width=4, stroke_linejoin="round"))
    ui["promo_banner"] = {"file": save("ui/promo_banner.svg", promo), "size": [960, 200],
                          "text_box": [220, 40, 480, 120]}
    # group buttons of the item browser
    by = {i["id"]: i for i in items}
    cats = ["skin"] + [c[0] for c in CATEGORIES]
    for n, cat in enumerate(cats):
        ui["group_" + cat] = {"file": save("ui/group_%s.svg" % cat, group_icon(cat, by, n)), "size": [ICON, ICON]}
    bg = frame_svg(ICON, PAL["mint"])
    embed(bg, bg_svg("park"), (0, 0, BG_W, BG_H), (14, 24, 100, 80))
    ui["group_background"] = {"file": save("ui/group_background.svg", bg), "size": [ICON, ICON]}
    tx = frame_svg(ICON, PAL["butter"])
    embed(tx, sticker_svg("bubble")[0], (0, 0, 600, 400), (16, 20, 96, 80))
    for y in (46, 60):
        tx.add(line("M44 %dL84 %d" % (y, y), UI_OUT, 5))
    ui["group_text"] = {"file": save("ui/group_text.svg", tx), "size": [ICON, ICON]}
    return ui


DECOR_CROP = {"Tree": (0, 20, 600, 880), "Light": (100, 200, 400, 400), "Line1": (160, 200, 280, 160),
              "Line2": (100, 360, 400, 160), "Line3": (60, 480, 480, 160), "Line4": (40, 570, 520, 160),
              "Flower1": (60, 140, 480, 560), "Flower2": (60, 140, 480, 560), "Flag": (60, 280, 480, 200),
              "Pearl1": (60, 140, 480, 560), "Pearl2": (60, 140, 480, 560), "Pub1": (60, 140, 480, 560),
              "Pub2": (60, 140, 480, 560), "Decor": (60, 690, 480, 200), "Star": (236, 20, 128, 128)}


def build_decor_icons():
    out = {}
    for n, (slot, kinds) in enumerate(DECOR):
        icon = frame_svg(ICON, GROUP_COL[n % len(GROUP_COL)])
        box = (14, 12, 100, 102)
        if slot in ("Star", "Decor"):
            embed(icon, decor_svg(slot, kinds[0]), DECOR_CROP[slot], box)
        elif slot in ("Flag", "Flower1", "Flower2", "Pearl1", "Pearl2", "Pub1", "Pub2"):
            # A close-up of a few pieces on a patch of green, big enough to tell apart.
            icon.add(rect(18, 16, 92, 92, 20, fill="#cdebd6"))
            icon.add(path(star_d(34, 32, 7, 3, 4), fill="#ffffff", opacity=0.9))
            win = DECOR_CROP["Flag"] if slot == "Flag" else closeup_window(slot)
            embed(icon, decor_svg(slot, kinds[0], win), win, box)
        else:
            # The tree paled behind the lights or the garland, whose height on the tree
            # tells the garlands apart.
            if slot != "Tree":
                embed(icon, tree_base_svg(), (0, 0, TREE_W, TREE_H), box)
                icon.add(rect(14, 10, 100, 104, 16, fill="#fffafc", opacity=0.55))
            embed(icon, decor_svg(slot, kinds[0]), (0, 0, TREE_W, TREE_H), box)
        out["decor_" + slot.lower()] = {"file": save("ui/decor_%s.svg" % slot.lower(), icon), "size": [ICON, ICON]}
    return out
