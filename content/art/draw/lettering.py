"""A rounded stroke lettering for the logo and numbers (no text elements)."""

from .svg import f
from .geometry import circle


GLYPHS = {
    "P": (46, "M0 100L0 0L24 0Q48 0 48 26Q48 52 24 52L0 52"),
    "i": (10, "M5 44L5 100"),
    "n": (48, "M0 44L0 100M0 66Q0 42 23 42Q46 42 46 66L46 100"),
    "w": (62, "M0 44L14 100L31 58L48 100L62 44"),
    "h": (48, "M0 0L0 100M0 66Q0 42 23 42Q46 42 46 66L46 100"),
    "e": (48, "M4 72L46 72Q46 42 24 42Q2 42 2 71Q2 100 26 100Q40 100 46 90"),
    "l": (16, "M2 0L2 86Q2 100 14 100"),
    "S": (52, "M48 14Q40 0 24 0Q2 0 2 25Q2 44 26 50Q52 57 52 77Q52 100 26 100Q8 100 0 86"),
    "t": (30, "M10 8L10 86Q10 100 26 100M0 44L28 44"),
    "y": (48, "M0 44L0 70Q0 92 23 92Q46 92 46 70M46 44L46 112Q46 134 22 134Q8 134 2 124"),
    " ": (26, ""),
    "1": (30, "M4 18L20 2L20 100M4 100L34 100"),
    "2": (50, "M2 22Q6 0 26 0Q48 0 48 24Q48 44 26 62L2 100L50 100"),
    "3": (48, "M2 14Q8 0 24 0Q46 0 46 24Q46 48 22 48Q48 48 48 74Q48 100 24 100Q6 100 0 86"),
}
DOTS = {"i": (5, 18)}


def lettering(text, x, y, size, colors, outline="#7b4a7a", width=None, spacing=14, shadow=True):
    """Stroke letters, baseline at y + size; returns (svg pieces, width)."""
    sc = size / 100.0
    w = width or 22
    pieces_o, pieces_c, pieces_h = [], [], []
    cx = x
    for i, ch in enumerate(text):
        adv, d = GLYPHS[ch]
        if d:
            t = 'translate(%s %s) scale(%s)' % (f(cx), f(y), "%.4f" % sc)
            col = colors[i % len(colors)]
            pieces_o.append('<path d="%s" transform="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                            'stroke-linejoin="round"/>' % (d, t, outline, f(w + 14)))
            pieces_c.append('<path d="%s" transform="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                            'stroke-linejoin="round"/>' % (d, t, col, f(w)))
            pieces_h.append('<path d="%s" transform="translate(%s %s) scale(%s)" fill="none" stroke="#ffffff" '
                            'stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" opacity="0.45"/>'
                            % (d, f(cx - 2 * sc), f(y - 3 * sc), "%.4f" % sc, f(w * 0.25)))
            if ch in DOTS:
                dx, dy = DOTS[ch]
                pieces_o.append(circle(cx + dx * sc, y + dy * sc, (w + 14) / 2.0 * sc * 1.1, fill=outline))
                pieces_c.append(circle(cx + dx * sc, y + dy * sc, w / 2.0 * sc * 1.1, fill=col))
        cx += (adv + spacing + w) * sc
    out = []
    if shadow:
        out.append('<g transform="translate(0 %s)" opacity="0.25">%s</g>' % (f(size * 0.06), "".join(pieces_o)))
    out += pieces_o + pieces_c + pieces_h
    return out, cx - x


def text_width(text, size, width=22, spacing=14):
    sc = size / 100.0
    return sum((GLYPHS[c][0] + spacing + width) * sc for c in text)
