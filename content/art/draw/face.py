"""Face parts (shared by both poses: the head never moves)."""

import math

from .style import DOLL_H, DOLL_W
from .colours import ink, shade
from .svg import Svg, f
from .geometry import (P, circle, ell_pts, ellipse, heart_d, line, path, polyclip, rect, smooth, solid,
                       star_d, star_pts)
from .doll import BROW_Y, CHEEK_L, CHEEK_R, EYE_L, EYE_R, MOUTH, NOSE


LASH = "#3f2a3a"


def eye_shape(w, ht, hb, tilt=0.0, p=1.0, n=40):
    """Right-eye opening around (0,0); the outer corner is +x."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        x = w * c
        y = (hb if s > 0 else ht) * (abs(s) ** p) * (1 if s > 0 else -1)
        y -= tilt * c * (1 - abs(s)) * 0.9 + tilt * c * 0.35
        pts.append((x, y))
    return pts


def _place_eye(pts, side):
    cx, cy = EYE_R if side == "R" else EYE_L
    sx = 1 if side == "R" else -1
    return [(cx + sx * x, cy + y) for x, y in pts]


EYES = [
    # id, shape args, iris colour, iris radius, iris offset y, extras
    ("eyes01", dict(w=26, ht=31, hb=29), "#6aa5e8", 20, 3, "round"),
    ("eyes02", dict(w=29, ht=33, hb=30, p=0.9), "#d27fc9", 22, 4, "sparkle"),
    ("eyes03", dict(w=30, ht=22, hb=20, tilt=7), "#6fc39a", 18, 2, "almond"),
    ("eyes04", dict(w=29, ht=24, hb=18, tilt=12), "#e0a43f", 17, 1, "cat"),
    ("eyes05", dict(w=28, ht=27, hb=25, tilt=-8), "#9a7bdc", 20, 3, "droopy"),
    ("eyes06", dict(w=29, ht=14, hb=24, p=1.3), "#c98a5a", 18, 6, "sleepy"),
    ("eyes07", dict(w=27, ht=32, hb=30), "#f0789a", 21, 3, "star"),
    ("eyes08", dict(w=30, ht=30, hb=27, tilt=4), "#59c3cc", 22, 3, "heart"),
]


def eyes_svgs(recipe):
    eid, args, col, ir, oy, kind = recipe
    main, iris = Svg(DOLL_W, DOLL_H), Svg(DOLL_W, DOLL_H)
    for side in "LR":
        sx = 1 if side == "R" else -1
        local = eye_shape(**args)
        shape = _place_eye(local, side)
        main.add(path(smooth(shape), fill="#fffdfd", stroke="#d7c3cf", stroke_width=1.6))
        # iris geometry, clipped to the opening shrunk by half the lid line
        inset = [(x * 0.9, y * 0.9 + 0.8) for x, y in local]
        clip = _place_eye(inset, side)
        cx, cy = EYE_R if side == "R" else EYE_L
        icx, icy = cx - sx * 1.5, cy + oy
        if kind == "sleepy":
            icy += 2
        # A plain disc of the iris colour, a little smaller than the iris that covers it:
        # the item button shows the main layer only, and the eye colour is the choice.
        main.add(path(P(polyclip(ell_pts(icx, icy, ir * 0.94, ir * 1.0, 48), clip)), fill=col))
        # upper lid: thick line over the top of the opening, flick at the outer corner
        n = len(local)
        top = [local[i] for i in range(n // 2, n)] + [local[0]]
        topw = _place_eye(top, side)
        w = args["w"]
        outer = _place_eye([(w + 7, -10 - args.get("tilt", 0) * 0.5), (w + 1, -2)], side)
        main.add(line(smooth(topw + [outer[0]], False), LASH, 6.5))
        lash2 = _place_eye([(w * 0.55, -args["ht"] * 0.85), (w * 0.85, -args["ht"] * 0.95 - 6)], side)
        main.add(line(P(lash2, False), LASH, 3.2))
        bot = [local[i] for i in range(2, n // 2 - 6)]
        main.add(line(smooth(_place_eye(bot, side), False), LASH, 2.4, opacity=0.75))
        disc = polyclip(ell_pts(icx, icy, ir, ir * 1.08, 48), clip)
        iris.add(path(P(disc), fill=col))
        ring = polyclip(ell_pts(icx, icy, ir * 0.78, ir * 0.86, 40), clip)
        iris.add(path(P(ring), fill=shade(col, -0.08)))
        iris.add(path(P(polyclip(ell_pts(icx, icy - ir * 0.35, ir * 0.86, ir * 0.55, 40), clip)),
                      fill=shade(col, -0.2), opacity=0.55))
        if kind == "star":
            pup = polyclip(star_pts(icx, icy + 1, ir * 0.55, ir * 0.25), clip)
        elif kind == "heart":
            pup = None
            iris.add(path(heart_d(icx, icy + 1, ir * 0.42), fill=shade(col, -0.3)))
        else:
            pr = ir * (0.42 if kind not in ("cat",) else 0.3)
            pup = polyclip(ell_pts(icx, icy + 1, pr * (0.6 if kind == "cat" else 1), pr * 1.3, 32), clip)
        if pup:
            iris.add(path(P(pup), fill=shade(col, -0.33)))
        low = polyclip(ell_pts(icx, icy + ir * 0.55, ir * 0.6, ir * 0.3, 30), clip)
        iris.add(path(P(low), fill=shade(col, 0.14), opacity=0.8))
        hx = icx - sx * ir * 0.38
        iris.add(ellipse(hx, icy - ir * 0.42, ir * 0.32, ir * 0.36, fill="#ffffff"))
        iris.add(circle(icx + sx * ir * 0.42, icy + ir * 0.32, ir * 0.13, fill="#ffffff"))
        if kind == "sparkle":
            iris.add(path(star_d(icx + sx * ir * 0.3, icy - ir * 0.05, ir * 0.22, ir * 0.07, 4),
                          fill="#ffffff"))
    return main, iris


BROW = "#8a5a3c"

BROWS = [
    ("brow01", [(-20, 4), (-4, -5), (20, -2)], 6.0),
    ("brow02", [(-22, 1), (0, -3), (22, -1)], 9.0),
    ("brow03", [(-16, 5), (0, -4), (16, 3)], 7.0),
    ("brow04", [(-22, 6), (4, -4), (22, -9)], 6.5),
    ("brow05", [(-20, -6), (0, -3), (20, 6)], 6.0),
    ("brow06", None, 0),
]


def brow_svg(recipe):
    bid, pts, wdt = recipe
    svg = Svg(DOLL_W, DOLL_H)
    for side in "LR":
        cx = EYE_R[0] if side == "R" else EYE_L[0]
        sx = 1 if side == "R" else -1
        if pts is None:  # round "maro" dots
            svg.add(ellipse(cx - sx * 8, BROW_Y + 2, 9, 6, fill=BROW))
            continue
        q = [(cx + sx * x, BROW_Y + y) for x, y in pts]
        svg.add(line(smooth(q, False), ink(BROW), wdt + 3))
        svg.add(line(smooth(q, False), BROW, wdt))
    return svg


LIP = "#c4506b"


def mouth_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    x, y = MOUTH
    if kind == "smile":
        svg.add(line("M%s %sQ%s %s %s %s" % (f(x - 15), f(y - 3), f(x), f(y + 10), f(x + 15), f(y - 3)), LIP, 4))
    elif kind == "open":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 17), f(y - 4), f(x), f(y - 1), f(x + 17), f(y - 4),
                                                 f(x), f(y + 24), f(x - 17), f(y - 4))
        svg.add(solid(d, "#a63d5a", "#8a2e48", 3))
        svg.add(path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 9), f(y + 10), f(x), f(y + 4), f(x + 9), f(y + 10),
                                                        f(x), f(y + 17), f(x - 9), f(y + 10)), fill="#f28da3"))
    elif kind == "cat":
        svg.add(line("M%s %sq7 8 14 0q7 8 14 0" % (f(x - 14), f(y - 2)), LIP, 3.6))
    elif kind == "o":
        svg.add(solid(smooth(ell_pts(x, y + 3, 7, 9, 20)), "#a63d5a", "#8a2e48", 3))
    elif kind == "tongue":
        svg.add(line("M%s %sQ%s %s %s %s" % (f(x - 16), f(y - 2), f(x), f(y + 9), f(x + 16), f(y - 2)), LIP, 4))
        svg.add(solid("M%s %sq0 12 7 12q7 0 7 -12z" % (f(x + 1), f(y + 3)), "#f28da3", "#c4506b", 2.5))
    elif kind == "grin":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 20), f(y - 5), f(x), f(y - 1), f(x + 20), f(y - 5),
                                                 f(x), f(y + 20), f(x - 20), f(y - 5))
        svg.add(solid(d, "#a63d5a", "#8a2e48", 3))
        svg.add(path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
            f(x - 17), f(y - 3), f(x), f(y), f(x + 17), f(y - 3), f(x + 14), f(y + 3), f(x), f(y + 6), f(x - 14),
            f(y + 3)), fill="#ffffff"))
    elif kind == "pout":
        svg.add(solid("M%s %sq8 -7 16 0q-8 8 -16 0z" % (f(x - 8), f(y + 2)), "#ee8aa0", LIP, 2.6))
    elif kind == "smirk":
        svg.add(line("M%s %sQ%s %s %s %s" % (f(x - 12), f(y + 2), f(x + 4), f(y + 8), f(x + 15), f(y - 5)), LIP, 4))
    return svg


MOUTHS = [("mouth01", "smile"), ("mouth02", "open"), ("mouth03", "cat"), ("mouth04", "o"),
          ("mouth05", "tongue"), ("mouth06", "grin"), ("mouth07", "pout"), ("mouth08", "smirk")]


def nose_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    x, y = NOSE
    c = "#d98f7f"
    if kind == "dot":
        svg.add(ellipse(x, y, 3.4, 2.6, fill=c))
    elif kind == "curve":
        svg.add(line("M%s %sq5 3 0 7" % (f(x + 1), f(y - 6)), c, 3))
    elif kind == "button":
        svg.add(ellipse(x, y, 8, 5.5, fill="#f4b3a3", stroke=c, stroke_width=2.2))
        svg.add(ellipse(x - 2, y - 1.5, 2.5, 1.6, fill="#ffffff", opacity=0.8))
    elif kind == "cat":
        svg.add(solid("M%s %sl12 0l-6 7z" % (f(x - 6), f(y - 3)), "#f29aa8", "#c96a7d", 2.2))
    return svg


NOSES = [("nose01", "dot"), ("nose02", "curve"), ("nose03", "button"), ("nose04", "cat")]


def blush_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    c = "#f58fa6"
    for cx, cy in (CHEEK_L, CHEEK_R):
        if kind == "round":
            svg.add(ellipse(cx, cy, 22, 12, fill=c, opacity=0.55))
        elif kind == "soft":
            g = svg.radial([(0, c, 0.75), (1, c, 0.0)])
            svg.add(ellipse(cx, cy, 30, 18, fill=g))
        elif kind == "lines":
            svg.add(ellipse(cx, cy, 20, 10, fill=c, opacity=0.35))
            for k in (-9, 0, 9):
                svg.add(line("M%s %sl-6 9" % (f(cx + k + 3), f(cy - 5)), shade(c, -0.12), 2.6))
        elif kind == "hearts":
            svg.add(path(heart_d(cx, cy, 10), fill=c, opacity=0.8))
    return svg


BLUSHES = [("blush01", "round"), ("blush02", "soft"), ("blush03", "lines"), ("blush04", "hearts")]


def mark_svg(kind):
    svg = Svg(DOLL_W, DOLL_H)
    if kind == "freckles":
        for cx, cy in (CHEEK_L, CHEEK_R):
            for dx, dy in ((-10, -4), (2, -8), (10, 0), (-3, 4), (14, -9)):
                svg.add(circle(cx + dx, cy + dy - 4, 2.3, fill="#c98a6a"))
    elif kind == "star":
        svg.add(solid(star_d(CHEEK_R[0] + 14, CHEEK_R[1] - 10, 12, 5.5), "#f7c94f", "#d49a2a", 2.4))
    elif kind == "heart":
        svg.add(solid(heart_d(CHEEK_L[0] - 6, CHEEK_L[1] - 8, 9), "#f0708f", "#c44a68", 2.4))
    elif kind == "mole":
        svg.add(circle(EYE_R[0] + 18, EYE_R[1] + 36, 3, fill="#6b4a44"))
    elif kind == "bandage":
        x, y = CHEEK_R[0] + 8, CHEEK_R[1] - 6
        svg.add(rect(x - 20, y - 8, 40, 16, 7, fill="#f6c9a8", stroke="#cf9a7c", stroke_width=2.2,
                     transform="rotate(-20 %s %s)" % (f(x), f(y))))
        svg.add(rect(x - 7, y - 6, 14, 12, 3, fill="#f9dcc5", transform="rotate(-20 %s %s)" % (f(x), f(y))))
    return svg


MARKS = [("mark01", "freckles"), ("mark02", "star"), ("mark03", "heart"), ("mark04", "mole"),
         ("mark05", "bandage")]
