"""Colour helpers."""

import colorsys


def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb2hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v * 255)))) for v in (r, g, b))


def shade(c, dl=-0.22, ds=0.0):
    """Lighter or darker colour of the same hue (dl in HLS lightness)."""
    h, l, s = colorsys.rgb_to_hls(*hex2rgb(c))
    l = max(0.0, min(1.0, l + dl))
    s = max(0.0, min(1.0, s + ds))
    return rgb2hex(*colorsys.hls_to_rgb(h, l, s))


def ink(c):
    """Outline colour for a fill: darker and a little richer."""
    return shade(c, -0.30, 0.05)


def mix(a, b, t):
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(*[x + (y - x) * t for x, y in zip(ra, rb)])
