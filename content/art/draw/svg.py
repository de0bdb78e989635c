"""SVG document."""

import os

# content/art: the pictures are written below it, at the paths the manifest names.
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.nid = 0

    def add(self, s):
        self.body.append(s)
        return self

    def extend(self, items):
        for s in items:
            self.body.append(s)
        return self

    def gid(self, prefix="g"):
        self.nid += 1
        return "%s%d" % (prefix, self.nid)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self.gid("lg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join(
            '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a) if a < 1 else "1")
            for o, c, a in _stops(stops))
        c = (lambda v: f(v)) if user else (lambda v: f(v * 100) + "%")
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, c(x1), c(y1), c(x2), c(y2), units, st))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self.gid("rg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join(
            '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a) if a < 1 else "1")
            for o, c, a in _stops(stops))
        c = (lambda v: f(v)) if user else (lambda v: f(v * 100) + "%")
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>'
                         % (gid, c(cx), c(cy), c(r), c(cx), c(cy), units, st))
        return "url(#%s)" % gid

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        return "\n".join(out)


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


# Every picture drawn so far, by its path under content/art, in drawing order. Pictures
# are kept rather than written at once so that later pictures can embed earlier ones and
# so that --check can compare without touching the files.
RENDERED = {}


def save(rel, svg):
    RENDERED[rel] = svg
    return rel
