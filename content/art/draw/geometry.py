"""Geometry helpers."""

import math

from .style import DETAIL, LINE, OUT
from .colours import ink
from .svg import f


def P(points, closed=True):
    """Polyline path data."""
    if not points:
        return ""
    s = "M" + " ".join("%s %s" % (f(x), f(y)) for x, y in points[:1])
    s += "".join("L%s %s" % (f(x), f(y)) for x, y in points[1:])
    return s + ("Z" if closed else "")


def smooth(points, closed=True, k=1.0):
    """Catmull-Rom spline through the points, as cubic Bezier path data."""
    n = len(points)
    if n < 3:
        return P(points, closed)
    out = ["M%s %s" % (f(points[0][0]), f(points[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0 * k, p1[1] + (p2[1] - p0[1]) / 6.0 * k)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0 * k, p2[1] - (p3[1] - p1[1]) / 6.0 * k)
        out.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        out.append("Z")
    return "".join(out)


def mirror_pts(points, cx=250):
    return [(2 * cx - x, y) for x, y in points]


def sym(right_half, cx=250):
    """Closed outline from the right half (top to bottom, centre to centre)."""
    left = mirror_pts(right_half[::-1], cx)
    pts = right_half + left[1:-1] if right_half[0][0] == cx else right_half + left
    return pts


def ell_pts(cx, cy, rx, ry, n=48, a0=0.0, a1=2 * math.pi, rot=0.0):
    out = []
    cr, sr = math.cos(rot), math.sin(rot)
    for i in range(n):
        a = a0 + (a1 - a0) * i / (n if a1 - a0 >= 2 * math.pi - 1e-9 else (n - 1))
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return out


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s)


def norm(v):
    d = math.hypot(v[0], v[1]) or 1.0
    return (v[0] / d, v[1] / d)


def perp(v):
    return (-v[1], v[0])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attrs(kw))


def ellipse(cx, cy, rx, ry, rot=0, **kw):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (f(cx), f(cy), f(rx), f(ry), t, attrs(kw))


def rect(x, y, w, h, r=0, **kw):
    rr = ' rx="%s" ry="%s"' % (f(r), f(r)) if r else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (f(x), f(y), f(w), f(h), rr, attrs(kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, attrs(kw))


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(' %s="%s"' % (k, f(v) if isinstance(v, float) else v))
    return "".join(out)


def group(items, **kw):
    return "<g%s>%s</g>" % (attrs(kw), "".join(items))


def blob(shapes, fill, outline=None, width=OUT):
    """Union look: every outline first, then every fill, so inner seams vanish."""
    outline = outline or ink(fill)
    return (group([path(d) for d in shapes], fill=outline, stroke=outline, stroke_width=width,
                  stroke_linejoin="round")
            + group([path(d) for d in shapes], fill=fill))


def solid(d, fill, outline=None, width=LINE):
    outline = outline or ink(fill)
    return path(d, fill=fill, stroke=outline, stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round")


def line(d, color, width=DETAIL, opacity=None):
    return path(d, fill="none", stroke=color, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round", opacity=opacity)


def shine(d, width=5.0, opacity=0.45):
    return path(d, fill="none", stroke="#ffffff", stroke_width=width, stroke_linecap="round",
                opacity=opacity)


def polyclip(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex clip polygon."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    # make the clip counter-clockwise in screen space for the inside test
    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    if area < 0:
        clip = clip[::-1]
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out


def star_pts(cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_d(cx, cy, s):
    """Heart of width about 2s, centred at cx,cy."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + s * 0.95),
        f(cx - s * 1.35), f(cy + s * 0.1), f(cx - s * 0.9), f(cy - s * 1.05), f(cx), f(cy - s * 0.38),
        f(cx + s * 0.9), f(cy - s * 1.05), f(cx + s * 1.35), f(cy + s * 0.1), f(cx), f(cy + s * 0.95)))


def star_d(cx, cy, r1, r2=None, n=5, rot=-math.pi / 2, round_=True):
    r2 = r2 if r2 is not None else r1 * 0.5
    pts = star_pts(cx, cy, r1, r2, n, rot)
    return smooth(pts, True, 0.35) if round_ else P(pts)


def flower_d(cx, cy, r, petals=5, rot=0.0):
    """Rounded flower outline made of petal bumps."""
    pts = []
    m = petals * 8
    for i in range(m):
        a = rot + 2 * math.pi * i / m
        rr = r * (0.72 + 0.28 * abs(math.cos(petals * a / 2)))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth(pts, True)
