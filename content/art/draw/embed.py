"""Embedding one picture in another (icons made from the real art)."""

from .svg import f


_EMB = [0]


def embed(dst, src, crop, box):
    """Draw src's crop rectangle (x, y, w, h) fitted into box (x, y, w, h) of dst."""
    _EMB[0] += 1
    pre = "e%d" % _EMB[0]
    body = "".join(src.body)
    defs = "".join(src.defs)
    for d in src.defs:
        gid = d.split('id="', 1)[1].split('"', 1)[0]
        body = body.replace("url(#%s)" % gid, "url(#%s%s)" % (pre, gid))
        defs = defs.replace('id="%s"' % gid, 'id="%s%s"' % (pre, gid))
    if defs:
        dst.defs.append(defs)
    x, y, w, h = crop
    bx, by, bw, bh = box
    sc = min(bw / float(w), bh / float(h))
    tx = bx + (bw - w * sc) / 2.0 - x * sc
    ty = by + (bh - h * sc) / 2.0 - y * sc
    dst.add('<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(tx), f(ty), "%.4f" % sc, body))
