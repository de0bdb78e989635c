#!/usr/bin/env python3
"""Builds the catalogue and the three scenes from art/manifest.json.

    python3 content/make_content.py           (--check: only report whether it would)

writes content/resources/*.json (every item, skin and decor template, and the colour
material) and content/scenes/Menu.json, Tutorial.json and Game.json. The output is
deterministic: running it again changes nothing unless this script or the manifest
changed. Standard library only.

Every scene is laid out for three layouts (LAYOUTS below): roomy sideways (desktops,
tablets), compact sideways (phones held sideways) and upright (phones and tablets held
upright). Each scene is one description: its builder runs once per layout, reading the
layout being built (L) wherever a placement differs, and merge() folds the three object
trees into one scene file whose objects carry what differs ("layouts" in
platform/engine/scene_file.hpp). The trees must agree on everything but placement (names,
components, bindings, texts on buttons), so a control added to a screen is in every
layout, placed by the same code.

Coordinates are world units, origin at the centre, y up. The roomy layout is drawn on a
1920 x 1080 canvas and its numbers are canvas pixels; the phone layouts are designed in
points (CSS pixels) of the phone they are for, and pk() turns those into world units.
A position measured from an edge of the screen (A(x, y, ax, ay)) follows that edge when
the window is wider or narrower. Higher depth draws on top; the dolls and the tree use
depths 0-99, so every screen sits at 100 or above and the dialogs above the screens.
"""

import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "art", "manifest.json"), encoding="utf-8") as f:
    M = json.load(f)

# ---- look --------------------------------------------------------------------------

INK = "#6b4a78"        # body text: a soft plum that reads on every pastel panel
INK_SOFT = "#8d72a0"   # captions and hints
ROSE = "#d9578a"       # titles and messages
WHITE = "#ffffff"
DIM = "#4a305c99"      # the veil behind a dialog; it also keeps taps off the screen below
BEYOND = "#4a305c73"   # the world beyond the photo while she frames it
DOLL_SIZE = [450, 900]  # the 500 x 1000 doll canvas at 0.9
TREE_SIZE = [600, 900]  # the tree canvas at its own size: the big tree is as tall as the doll

SLIDER_ROWS = [("Hue", "SliderHue", "SetMatColor", "slider_hue", "slider_track_hue"),
               ("Sat", "SliderSaturation", "SetValue", "slider_saturation",
                "slider_track_saturation"),
               ("Brit", "SliderBrightness", "SetValue", "slider_brightness",
                "slider_track_brightness"),
               ("Cont", "SliderContrast", "SetValue", "slider_contrast",
                "slider_track_contrast")]

ZODIAC = [("\u2648", "Aries"), ("\u2649", "Taurus"), ("\u264a", "Gemini"),
          ("\u264b", "Cancer"), ("\u264c", "Leo"), ("\u264d", "Virgo"),
          ("\u264e", "Libra"), ("\u264f", "Scorpio"), ("\u2650", "Sagittarius"),
          ("\u2651", "Capricorn"), ("\u2652", "Aquarius"), ("\u2653", "Pisces")]

STICKER_TEXT = {"sticker01": "Hello!", "sticker02": "Best day ever", "sticker03": "Love it",
                "sticker04": "Dreaming\u2026", "sticker05": "Wow!", "sticker06": "Fashion star"}


def art(path):
    """A path under art/ as the content folder knows it."""
    return "art/" + path


def ui(key):
    return art(M["ui"][key]["file"])


# ---- layouts -----------------------------------------------------------------------


class Layout:
    """A layout: the height of its reference canvas (world units), the window shapes it
    serves (width / height), the smaller side of its smallest control (world units) and
    the window it is designed on (points), whose height gives the units of a point."""

    def __init__(self, name, height, aspect, finger, design):
        self.name = name
        self.height = height
        self.aspect = aspect
        self.finger = finger
        self.pt = height / design[1]  # world units per point on the design window
        self.widest = height * aspect[1]

    def as_json(self):
        return {"name": self.name, "height": self.height,
                "aspect": [round(self.aspect[0], 4), round(self.aspect[1], 4)],
                "finger": self.finger}


# The roomy layout is drawn on 1920 x 1080 and holds from 4:3 tablets to wide desktop
# windows; a finger is 44 points on a window of 1173 x 660 or more (16:9) or 1024 x 768.
ROOMY = Layout("roomy", 1080, (4 / 3, 2.37), 72, (1920, 1080))
# Phones held sideways, drawn for 844 x 390 points: three units a point, a finger 132.
COMPACT = Layout("compact", 1170, (2.1, 2.4), 132, (844, 390))
# Phones and tablets held upright, drawn for 390 x 844 points: 2.5 units a point.
UPRIGHT = Layout("upright", 2110, (0.44, 0.78), 110, (390, 844))
LAYOUTS = [ROOMY, COMPACT, UPRIGHT]
L = ROOMY  # the layout being built


class A:
    """A point measured from an edge of the screen: ax and ay from -1 (left, bottom)
    through 0 (the centre) to 1 (right, top)."""

    def __init__(self, x, y, ax=0, ay=0):
        self.x, self.y, self.ax, self.ay = x, y, ax, ay

    def __add__(self, d):
        return A(self.x + d[0], self.y + d[1], self.ax, self.ay)

    def scaled(self, k):
        return A(self.x * k, self.y * k, self.ax, self.ay)


def scaled(v, k):
    if isinstance(v, A):
        return v.scaled(k)
    if isinstance(v, (list, tuple)):
        return type(v)(scaled(e, k) for e in v)
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return v * k
    return v


def pk(roomy, compact=None, upright=None):
    """The value for the layout being built: `roomy` in canvas pixels, the phone layouts'
    in points of their phones (turned into world units). A phone value left out is the
    other phone's."""
    if L is ROOMY:
        return roomy
    v = compact if L is COMPACT else upright
    if v is None:
        v = upright if L is COMPACT else compact
    return scaled(v, L.pt)


def by_layout(roomy, compact, upright):
    """Anything that differs by layout, as it is (no units turned)."""
    return {"roomy": roomy, "compact": compact, "upright": upright}[L.name]


def paged():
    """The phone layouts show the item browser and the colour controls one at a time."""
    return L is not ROOMY


def font(roomy, points):
    return round(pk(roomy, points, points), 1)


# ---- building blocks ---------------------------------------------------------------


def num(v):
    return round(float(v), 2)


def obj(name, comps=None, children=None, pos=None, scale=None, active=True, tag=None,
        layout_shown=None):
    """An object. `pos` may be an A (measured from an edge). `layout_shown`, for objects
    only a layout shows (the pager's tabs), is whether this layout shows it; nothing else
    may show or hide them."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layout_shown is not None:
        o["_layout_shown"] = True
        active = layout_shown
    if not active:
        o["active"] = False
    if pos is not None:
        if isinstance(pos, A):
            o["position"] = [num(pos.x), num(pos.y)]
            if pos.ax or pos.ay:
                o["_anchor"] = [pos.ax, pos.ay]
        else:
            o["position"] = [num(v) for v in pos]
    if scale is not None:
        o["scale"] = num(scale) if isinstance(scale, (int, float)) else [num(v) for v in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def point(p):
    """A point field of a component, measured from an edge when it is an A."""
    if isinstance(p, A):
        v = {"_point": [num(p.x), num(p.y)]}
        if p.ax or p.ay:
            v["_anchor"] = [p.ax, p.ay]
        return v
    return [num(v) for v in p]


def sprite(picture, size, depth, **extra):
    c = {"kind": "Sprite", "size": [num(v) for v in size], "depth": depth}
    if picture:
        c["picture"] = picture
    c.update(extra)
    return c


def tr(context, comment):
    """What translators see beside a label's text: which meaning of a short text it is (the
    context, shared by the texts of one question or panel) and where it shows."""
    return {"context": context, "comment": comment}


def label(text, size, depth, font=36, color=INK, align=None, wrap=False, **extra):
    c = {"kind": "Label", "text": text, "size": [num(v) for v in size], "depth": depth,
         "fontSize": num(font), "color": color}
    if align:
        c["align"] = align
    if wrap:
        c["wrap"] = True
    c.update(extra)
    return c


def call(target, kind, op, *args):
    b = {"target": target, "kind": kind, "op": op}
    if len(args) == 1:
        b["arg"] = args[0]
    elif args:
        b["args"] = list(args)
    return b


def button(calls, **extra):
    c = {"kind": "Button", "onClick": list(calls)}
    c.update(extra)
    return c


def show(path):
    return call("/" + ROOT_OBJECT, "UiActions", "Show", path)


def hide(path):
    return call("/" + ROOT_OBJECT, "UiActions", "Hide", path)


def toggle(path):
    return call("/" + ROOT_OBJECT, "UiActions", "Toggle", path)


ROOT_OBJECT = "Game"  # the object that carries UiActions in the scene being built


def icon_button(name, icon, pos, depth, calls, size=100, extra=(), active=True, children=()):
    """A round icon button from art/ui."""
    return obj(name, [sprite(ui(icon), (size, size), depth), button(calls)] + list(extra),
               list(children), pos=pos, active=active)


def pill(name, text, pos, depth, calls, art_key="button_pink", size=(360, 120), font=44,
         extra=(), active=True, children=(), pad=(40, 20), wrap=False, layout_shown=None,
         note=None):
    """A wide button from art/ui with a word on it (`note`: tr() for translators)."""
    return obj(name, [sprite(ui(art_key), size, depth), button(calls)] + list(extra),
               [obj("Text", [label(text, (size[0] - pad[0], size[1] - pad[1]), depth + 2,
                                   font=font, wrap=wrap, **(note or {}))])]
               + list(children), pos=pos, active=active, layout_shown=layout_shown)


def text(name, words, pos, size, depth, font=36, color=INK, align=None, wrap=False,
         active=True, **extra):
    return obj(name, [label(words, size, depth, font=font, color=color, align=align, wrap=wrap,
                            **extra)], pos=pos, active=active)


def keyboard_hint(o, without, note=None):
    """A text for a keyboard or a mouse: where the player has neither, `without` shows
    (`note`: tr() for translators, for `without`)."""
    o["components"].append(dict({"kind": "KeyboardHint", "withoutKeyboard": without}, **(note or {})))
    return o


# Wider and taller than any window a layout serves: a veil or a backdrop of this size
# covers the screen whatever its shape.
COVER = (2700, 2200)


def veil(depth):
    """A full-screen veil that dims what lies below and keeps taps from reaching it."""
    return obj("Veil", [label("", COVER, depth, background=DIM, raycastTarget=True)])


def dialog_size(roomy=(1000, 640)):
    return pk(roomy, (400, 300), (350, 380))


def dialog(name, title, message, buttons, depth, comps=(), size=None, answers_y=None,
           note=None, message_note=None):
    """A hidden modal question: veil, panel, title, message and its buttons (answers made
    with `answers_y`); `note` and `message_note` (tr()) are for its title and message."""
    w, h = size or dialog_size()
    answers_y = answer_y(h) if answers_y is None else answers_y
    # The message fills the room between the title and the answer buttons.
    title_h = pk(80, 30, 30)
    top = h / 2 - pk(160, 56, 56)
    bottom = answers_y + pk(80, 42, 42)
    children = [veil(depth),
                obj("Panel", [sprite(ui("panel_dialog"), (w, h), depth + 1)]),
                text("Title", title, (0, h / 2 - pk(105, 34, 34)), (w - pk(120, 40, 40), title_h),
                     depth + 3, font=font(56, 21), color=ROSE, **(note or {})),
                text("Message", message, (0, (top + bottom) / 2),
                     (w - pk(160, 50, 40), top - bottom), depth + 3, font=font(36, 15),
                     wrap=True, **(message_note or {}))]
    children += buttons
    return obj(name, list(comps), children, active=False)


def answer_y(h):
    """Where a dialog of height `h` has its answer buttons."""
    return -h / 2 + pk(165, 70, 78)


def answer(name, icon, x, depth, calls, caption, y=None, h=None, note=None):
    """A round answer button of a dialog with its caption underneath (`note`: tr())."""
    y = answer_y(h or dialog_size()[1]) if y is None else y
    size = pk(130, 52, 56)
    return obj(name, [sprite(ui(icon), (size, size), depth + 4), button(calls)],
               [text("Caption", caption, (0, -size / 2 - pk(30, 12, 12)),
                     (pk(260, 120, 120), pk(50, 20, 20)), depth + 4, font=font(30, 13),
                     **(note or {}))],
               pos=(pk(x, x * 0.4, x * 0.36), y))


def grown_up_gate(root, depth):
    """The question before a link leaves the game, and the controller's component that asks
    it: what the link opens and a product to type on a number pad (the code writes both)."""
    gate = "/" + root
    if L is ROOMY:
        # The question over two rows of five digits, the erase and answer keys at the end
        # of the rows.
        w, h = 1000, 700
        key, keys_font, entry_at, entry_size = (116, 104), 48, (0, 22), (220, 84)

        def at(n):
            row, col = (0, n - 1) if n else (1, 4)
            if n > 5:
                row, col = 1, n - 6
            return -330 + 130 * col, -105 - 120 * row
        erase_at, ok_at = (330, -105), (330, -225)
        message = None
    else:
        # A phone's pad (1 2 3 / 4 5 6 / 7 8 9 / erase 0 answer): beside the question where
        # the phone lies sideways, under it where it stands.
        p = L.pt
        w, h = pk((0, 0), (620, 350), (370, 470))
        key, keys_font = pk((0, 0), (60, 46), (72, 48)), font(0, 20)
        step_x, step_y = pk(0, 68, 84), pk(0, 54, 56)
        pad_x, pad_y = pk((0, 0), (160, 60), (0, 10))
        entry_at, entry_size = pk((0, 0), (-130, -100), (0, 75)), pk((0, 0), (160, 50), (140, 46))
        message = pk(((0, 0), (0, 0)), ((-130, 30), (300, 130)), ((0, 142), (320, 74)))

        def at(n):
            row, col = ((n - 1) // 3, (n - 1) % 3) if n else (3, 1)
            return pad_x + step_x * (col - 1), pad_y - step_y * row
        erase_at, ok_at = at(0), at(0)
        erase_at = (erase_at[0] - step_x, erase_at[1])
        ok_at = (ok_at[0] + step_x, ok_at[1])
    keys = [pill("Digit%d" % n, str(n), at(n), depth + 4, [call(gate, "GrownUpGate", "Digit", ".")],
                 art_key="button_sky", size=key, font=keys_font, note={"translate": False})
            for n in range(10)]
    round_key = min(key)
    keys.append(icon_button("Erase", "back", erase_at, depth + 4,
                            [call(gate, "GrownUpGate", "Erase")], size=round_key))
    keys.append(icon_button("GateOk", "yes", ok_at, depth + 4,
                            [call(gate, "GrownUpGate", "Submit")], size=round_key))
    entry = obj("Entry", [sprite(ui("text_input"), entry_size, depth + 3),
                          label("?", (entry_size[0] - pk(20, 8, 8), entry_size[1] - pk(8, 4, 4)),
                                depth + 4, font=font(54, 24), translate=False)], pos=entry_at)
    close = pk(84, 44, 44)
    box = dialog("GrownUpGate", "A question for a grown-up", "", keys + [entry,
        icon_button("GateClose", "close", (w / 2 - close / 2 - pk(16, 6, 6),
                                           h / 2 - close / 2 - pk(16, 6, 6)), depth + 5,
                    [call(gate, "GrownUpGate", "Cancel")], size=close)], depth,
        size=(w, h), answers_y=pk(-10, 0, 0),
        note=tr("grown-up question", "Title of the question a grown-up answers before a link "
                "(rating, more games, the privacy page) leaves the game: the child fetches a "
                "grown-up. Not a warning about grown-up content."))
    # The title clear of the cross.
    t = next(c for c in box["children"] if c["name"] == "Title")
    t["components"][0]["size"][0] = num(w - 2 * (close + pk(16, 6, 6) + pk(8, 4, 4)))
    if message:
        # The question beside or above the pad, not where a dialog has its message.
        (mx, my), (mw, mh) = message
        m = next(c for c in box["children"] if c["name"] == "Message")
        m["position"] = [num(mx), num(my)]
        m["components"][0]["size"] = [num(mw), num(mh)]
    comp = {"kind": "GrownUpGate", "dialog": "/GrownUpGate",
            "question": "/GrownUpGate/Message", "entry": "/GrownUpGate/Entry",
            "digits": ["/GrownUpGate/Digit%d" % n for n in range(10)],
            "erase": "/GrownUpGate/Erase", "ok": "/GrownUpGate/GateOk"}
    return box, comp


def exit_question(name, message, depth):
    """The question before the game closes (the Back key, the menu's close button)."""
    asked = "exit question"
    return dialog(name, "Leave the game?", message, [
        answer("Yes", "yes", -150, depth, [call("/" + name, "AsktoExit", "YesToExit")], "Leave",
               note=tr(asked, "Answer that closes the game.")),
        answer("No", "no", 150, depth, [call("/" + name, "AsktoExit", "NoExit")], "Stay",
               note=tr(asked, "Answer that goes on playing."))],
        depth, comps=[{"kind": "AsktoExit"}],
        note=tr(asked, "Title of the question before the game closes (the Back key or the "
                "close button)."),
        message_note=tr(asked, "Under the question before the game closes."))


def music_source():
    return {"kind": "AudioSource", "clip": "sound/music.wav", "playOnEnable": True,
            "volume": 0.6}


def player_setting(root, toggle_path):
    return {"kind": "PlayerSetting", "toggle": toggle_path, "myAudio": "/" + root,
            "musicison": ui("music_on"), "musicisoff": ui("music_off")}


# ---- the catalogue -----------------------------------------------------------------


def _path_points(d):
    """The outline of an SVG path as polygons, curves by their end and control points (the
    art's paths use M, L, C, Q, Z and their relative forms)."""
    import re
    tokens = re.findall(r'[MLCQZmlcqz]|-?[0-9]*\.?[0-9]+(?:e-?[0-9]+)?', d)
    polys, poly, x, y, cmd, i = [], [], 0.0, 0.0, None, 0
    arity = {"M": 2, "L": 2, "C": 6, "Q": 4}
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in "Zz":
                if poly:
                    polys.append(poly)
                poly = []
            continue
        n = arity[cmd.upper()]
        vals = [float(v) for v in tokens[i:i + n]]
        i += n
        rel = cmd.islower()
        pts = [(vals[k] + (x if rel else 0), vals[k + 1] + (y if rel else 0))
               for k in range(0, n, 2)]
        if cmd in "Mm":
            if poly:
                polys.append(poly)
            poly = [pts[0]]
            cmd = "l" if rel else "L"  # further pairs after M are lines
        else:
            poly.extend(pts)
        x, y = pts[-1]
    if poly:
        polys.append(poly)
    return polys


def _area(polys):
    total = 0.0
    for p in polys:
        total += abs(sum(p[k][0] * p[k - 1][1] - p[k - 1][0] * p[k][1] for k in range(len(p)))) / 2
    return total


def _length(polys):
    return sum(math.dist(p[k - 1], p[k]) for p in polys for k in range(1, len(p)))


def tone_of(file):
    """The main colour of a picture: the fill that covers the most of it, by area and as
    opaque as drawn, as "#rrggbb" (outlines do not count, but the frame around a
    see-through fill, such as a glasses' lens, does). The colour swatches and "surprise me" start from it, and it tells
    whether the picture has colour of its own."""
    import xml.etree.ElementTree as ET
    root = ET.parse(os.path.join(HERE, file)).getroot()
    weight = {}
    strokes = []

    def hexcolour(v):
        return v.lower() if v and len(v) == 7 and v.startswith("#") else None

    def walk(el, fill, stroke, width, opacity):
        a = el.attrib
        fill = a.get("fill", fill)
        stroke = a.get("stroke", stroke)
        width = float(a.get("stroke-width", width))
        opacity *= float(a.get("opacity", 1))
        tag = el.tag.split("}")[-1]
        if tag == "defs":
            return
        polys, area = None, 0.0
        if tag == "path":
            polys = _path_points(a["d"])
            area = _area(polys)
        elif tag == "circle":
            r = float(a["r"])
            area, length = math.pi * r * r, 2 * math.pi * r
        elif tag == "ellipse":
            rx, ry = float(a["rx"]), float(a["ry"])
            area, length = math.pi * rx * ry, math.pi * (rx + ry)
        elif tag == "rect":
            w, h = float(a["width"]), float(a["height"])
            area, length = w * h, 2 * (w + h)
        if tag in ("path", "circle", "ellipse", "rect"):
            if polys is not None:
                length = _length(polys)
            f, s = hexcolour(fill), hexcolour(stroke)
            if f and f == s:
                f = s = None  # the outline drawn as a wider shape under the fill
            seen = opacity * float(a.get("fill-opacity", 1)) if f else 0
            if f:
                weight[f] = weight.get(f, 0) + area * seen
            if s and not f:
                strokes.append(s)
            elif s and seen < 0.5:
                # A frame around a see-through fill (glasses): the frame is what shows.
                w = length * width * opacity * float(a.get("stroke-opacity", 1))
                weight[s] = weight.get(s, 0) + w
        for child in el:
            walk(child, fill, stroke, width, opacity)

    walk(root, "#000000", None, 1.0, 1.0)
    if not any(hexcolour(c.get("fill")) for c in root.iter() if c.tag.split("}")[-1] != "svg"):
        # Line art (brows, a mouth): the colour line over its dark outline, the lightest.
        if strokes:
            return max(strokes, key=lambda c: sum(int(c[i:i + 2], 16) for i in (1, 3, 5)))
        return "#cc8c66"
    # Ties go to the first colour in text order, so the result never depends on hashing.
    order = list(weight)
    return max(order, key=lambda c: (weight[c], -order.index(c)))


# Below this chroma (the largest channel less the smallest) a picture has no colour of its
# own: white, cream or grey art, which the colour material tints instead of turning.
PLAIN_CHROMA = 0.15


def plain_luma(tone):
    """What the picture's sprite tells the colour material: the luma of its main colour when
    it has no colour of its own, else 0 (platform/engine/kernel/colour_kernel.hpp)."""
    r, g, b = (int(tone[i:i + 2], 16) / 255 for i in (1, 3, 5))
    if max(r, g, b) - min(r, g, b) >= PLAIN_CHROMA:
        return 0
    return round(0.213 * r + 0.715 * g + 0.072 * b, 4)


def toned_sprite(file, size, depth):
    """A picture of a piece, marked for the colour material when it has no colour of its
    own."""
    plain = plain_luma(tone_of(file))
    return sprite(file, size, depth, **({"plain": plain} if plain else {}))


def layer_sprite(layer, pose):
    return toned_sprite(art(layer["files"][pose]), DOLL_SIZE, layer["depth"])


def item_template(item, pose):
    main, rest = item["layers"][0], item["layers"][1:]
    # The layer the sliders write first: for eyes, the iris.
    toned = rest[0] if item["tag"] == "eyes" and rest else main
    t = obj(item["templates"][pose],
            [layer_sprite(main, pose), {"kind": "EquippableItem", "neededslot": item["slots"]},
             {"kind": "ItemTone", "tone": tone_of(art(toned["files"][pose]))}],
            [obj(layer["name"], [layer_sprite(layer, pose)]) for layer in rest],
            tag=item["tag"])
    return t


def item_templates(records):
    out, seen = [], set()
    for item in records:
        for pose in M["poses"]:
            name = item["templates"][pose]
            if name in seen:  # a shared item has one template for both poses
                continue
            seen.add(name)
            out.append(item_template(item, pose))
    return out


def decor_templates():
    out = []
    for d in M["tree"]["decors"]:
        out.append(obj(d["template"], [toned_sprite(art(d["file"]), TREE_SIZE, d["depth"]),
                                       {"kind": "EquippableDecor", "neededslot": d["slots"]},
                                       {"kind": "ItemTone", "tone": tone_of(art(d["file"]))}]))
    return out


def catalogue():
    files = {
        "materials.json": {
            "comment": "The colour material; its neutral values leave every pixel unchanged.",
            "materials": [{"name": "_Matcolor",
                           "floats": {"_HueShift": 0, "_Saturation": 0.5, "_Brightness": 0.5,
                                      "_Contrast": 0.5}}]},
        "skins.json": {"comment": "Bodies, one per skin tone and pose.",
                       "templates": item_templates(M["skins"])},
        "items.json": {"comment": "Everything a doll can wear; per-pose garments have one "
                                  "template per pose.",
                       "templates": item_templates(M["items"])},
        "decor.json": {"comment": "Tree decor.", "templates": decor_templates()},
    }
    return files


# ---- shared lookups ----------------------------------------------------------------

ITEMS = {i["id"]: i for i in M["skins"] + M["items"]}


def templates_for(ids, pose):
    return [ITEMS[i]["templates"][pose] for i in ids]


def group_icon(group):
    return art(group["icon"])




# ---- the Game scene ----------------------------------------------------------------

# Depths of the dress-up scene.
D_BG = -50
D_STICKER = 90
D_GUI = 100        # panels of the main screen
D_BTN = 110        # its buttons
D_BROWSER = 118    # scroll views (for drags between buttons)
D_CELL = 120       # item and group buttons in the grids
D_TIP = 140
D_SETTINGS = 150
D_DOLL2 = 160
D_READY = 170
D_TITLE = 175
D_PROFILE = 200
D_SAVE = 220
D_ASK = 300
D_HELP = 320
D_EXIT = 400

GUI = "/GUI"
SEL = GUI + "/SelectionScreen"
RIGHT = SEL + "/RightPanel"
BROWSE = RIGHT + "/Browse"
DRESS = BROWSE + "/DressPanel"
TREEP = BROWSE + "/TreePanel"
COLOUR = RIGHT + "/ColourPanel"
GRIDS = DRESS + "/ItemScroll/Grids"


class DressUp:
    """Where the dress-up screen puts things in the layout being built: the top bar, the
    left column, the panel of groups, items and colours, and the stage between them. The
    tutorial's pictures of the screen are drawn from the same numbers."""

    def __init__(self):
        self.button = pk(100, 44, 44)          # the round buttons of the bars
        if L is ROOMY:
            y = 470
            self.plate = (A(186, y, -1, 0), (350, 128))
            self.top = [A(423 + 106 * i, y, -1, 0) for i in range(8)]
            self.help, self.settings = A(-165, y, 1, 0), A(-57, y, 1, 0)
            self.left = [A(80, yy, -1, 0) for yy in (300, 188, 76, -36, -176, -288, -410)]
            self.undress = self.top[4]
        elif L is COMPACT:
            y = -28
            # Tall enough for her name over two lines of her job.
            self.plate = (A(76, -29, -1, 1), (140, 54))
            top = [A(174 + 48 * i, y, -1, 1) for i in range(7)]
            grid = [A(28 + 48 * (i % 2), -78 - 48 * (i // 2), -1, 1) for i in range(10)]
            self.left = grid[:7]
            self.undress, self.help, self.settings = grid[7], grid[8], grid[9]
            # The bar has no room for the hanger: it stands with the doll's buttons.
            self.top = top[:4] + [self.undress] + top[4:]
        else:
            self.plate = (A(86, -28, -1, 1), (160, 48))
            share, album, self.help, self.settings = (A(-172 + 48 * i, -28, 1, 1)
                                                      for i in range(4))
            row = [A(-125 + 50 * i, -78, 0, 1) for i in range(6)]
            self.top = row + [share, album]
            self.undress = row[4]
            self.left = [A(28, -130 - 48 * i, -1, 1) for i in range(7)]
        self.top = [scaled(p, 1 if L is ROOMY else L.pt) for p in self.top]
        self.left = [scaled(p, 1 if L is ROOMY else L.pt) for p in self.left]
        k = 1 if L is ROOMY else L.pt
        self.plate = (scaled(self.plate[0], k), scaled(self.plate[1], k))
        self.help, self.settings = scaled(self.help, k), scaled(self.settings, k)

        # The panel of groups, items and colours; its children are placed from its centre.
        self.panel_at = pk(A(-340, -57.5, 1, 0), A(-162, 0, 1, 0), A(0, 186, 0, -1))
        self.panel = pk((660, 935), (312, 378), (378, 360))
        self.cell = pk(128, 70, 66)            # item buttons
        self.group_cell = pk(84, 46, 44)       # group buttons
        self.cell_gap = pk(8, 4, 4)
        self.target_cell = pk(76, 44, 44)      # the strip of worn pieces
        self.swatch = pk(72, 44, 44)
        if L is ROOMY:
            self.tabs = [(-190, 407.5, 250), (70, 407.5, 250), (70, 407.5, 250), (265, 407.5, 80)]
            self.groups = ((-215, 201.5), (2 * 84 + 16, 316), 2)  # centre, size, columns
            self.items = ((100, 201.5), (3 * 128 + 2 * 8 + 16, 316), 3)
            self.strip_y = -0.5
            self.slider_ys = [-86.5, -168.5, -250.5, -332.5]
            self.icon_x, self.slider_x, self.slider_w = -275, 35, 490
            self.swatch_y = -416.5
            self.words, self.picker = ((35, -82.5), 480), ((35, -288.5), (480, 320), 6)
            self.tab_h = 80
        elif L is COMPACT:
            p = L.pt
            self.tabs = [(-128 * p, (161 - 48 * i) * p, 44 * p) for i in range(4)]
            self.groups = ((-50 * p, 0), (100 * p, 366 * p), 2)
            self.items = ((77 * p, 0), (150 * p, 366 * p), 2)
            self.content_x = 26 * p  # right of the column of tabs
            self.strip_y = 159 * p
            self.slider_ys = [(107 - 52 * i) * p for i in range(4)]
            self.icon_x, self.slider_x, self.slider_w = -83 * p, 38 * p, 176 * p
            self.swatch_y = -101 * p
            self.words, self.picker = ((45 * p, 107 * p), 206 * p), ((26 * p, -40 * p),
                                                                  (244 * p, 236 * p), 5)
            self.tab_h = 44 * p
        else:
            p = L.pt
            self.tabs = [(x * p, 151 * p, w * p) for x, w in
                         ((-127, 112), (-21, 88), (79, 100), (158, 46))]
            self.groups = ((0, 99 * p), (366 * p, 48 * p), 0)  # one row that scrolls sideways
            self.items = ((0, -50.5 * p), (366 * p, 239 * p), 5)
            self.strip_y = 99 * p
            self.slider_ys = [(47 - 49 * i) * p for i in range(4)]
            self.icon_x, self.slider_x, self.slider_w = -166 * p, 20 * p, 290 * p
            self.swatch_y = -149 * p
            self.words, self.picker = ((20 * p, 47 * p), 326 * p), ((0, -55 * p),
                                                                  (366 * p, 144 * p), 8)
            self.tab_h = 46 * p
        self.strip_w = pk(600, 244, 366)
        if L is not COMPACT:
            self.content_x = 0
        self.slider_h = pk(44, 28, 24)
        self.slider_touch = pk(76, 46, 46)
        self.icon = pk(62, 34, 34)

        # The stage: where the dolls', the tree's and the stickers' points may be dragged
        # (`stage`), and what the screen shows of it (`seen`: right of the left buttons,
        # under the top bar, clear of the item panel), where a doll's head and body stay and
        # a sticker switched on finds a free spot.
        if L is ROOMY:
            self.doll = (-400, -85)
            self.small_tree, self.small_tree_scale = (-130, -215), 0.58
            self.doll2 = A(-885, -95, 1, 0)
            self.profile_doll, self.profile_scale = A(380, -50, -1, 0), 0.85
            self.stage = (A(80, -470, -1, 0), A(-720, 380, 1, 0))
            self.seen = (A(130, -540, -1, 0), A(-670, 420, 1, 0))
            self.tip = A(-890, 330, 1, 0)
            self.hint = A(-920, 150, 1, 0)
        elif L is COMPACT:
            p = L.pt
            self.doll = (-167 * p, -41 * p)
            self.small_tree, self.small_tree_scale = (-32 * p, -116 * p), 0.5
            self.doll2 = A(-393 * p, -41 * p, 1, 0)
            self.profile_doll, self.profile_scale = A(80 * p, -20 * p, -1, 0), 0.7
            self.stage = (A(110 * p, -160 * p, -1, 0), A(-338 * p, 120 * p, 1, 0))
            self.seen = (A(100 * p, -195 * p, -1, 0), A(-322 * p, 145 * p, 1, 0))
            self.tip = A(-420 * p, -92 * p, 1, 1)
            self.hint = A(-450 * p, 30 * p, 1, 0)
        else:
            p = L.pt
            self.doll = A(152 * p, 126 * p, -1, 0)
            self.small_tree, self.small_tree_scale = A(-66 * p, 36 * p, 1, 0), 0.5
            self.doll2 = A(-100 * p, 126 * p, 1, 0)
            self.profile_doll, self.profile_scale = A(66 * p, -106 * p, -1, 1), 0.52
            self.stage = (A(80 * p, -40 * p, -1, 0), A(-40 * p, 200 * p, 1, 0))
            self.seen = (A(54 * p, -56 * p, -1, 0), A(-4 * p, 322 * p, 1, 0))
            self.tip = A(0, -144 * p, 0, 1)
            self.hint = A(30 * p, -22 * p, 0, 0)

    def in_panel(self, local):
        """A point of the panel in world units (for the tutorial's marks)."""
        at = self.panel_at
        if isinstance(at, A):
            return A(at.x + local[0], at.y + local[1], at.ax, at.ay)
        return (at[0] + local[0], at[1] + local[1])

    def browser_top(self):
        (x, y), (w, h), _ = self.items
        return y + h / 2 - pk(4, 2, 2)

    def group_at(self, i):
        """Where the i-th group button of the column sits, from the panel's centre."""
        (x, y), (w, h), cols = self.groups
        c, gap = self.group_cell, self.cell_gap
        if cols == 0:
            return (x - w / 2 + pk(2, 2, 2) + c / 2 + i * (c + gap), y)
        left = x - (cols * c + (cols - 1) * gap) / 2
        return (left + c / 2 + (i % cols) * (c + gap),
                y + h / 2 - pk(4, 2, 2) - c / 2 - (i // cols) * (c + gap))

    def item_at(self, i):
        (x, y), (w, h), cols = self.items
        c, gap = self.cell, self.cell_gap
        left = x - (cols * c + (cols - 1) * gap) / 2
        return (left + c / 2 + (i % cols) * (c + gap),
                self.browser_top() - c / 2 - (i // cols) * (c + gap))

    def strip_at(self, i):
        c = self.target_cell
        return (self.content_x - self.strip_w / 2 + pk(2, 2, 2) + c / 2 + i * (c + pk(6, 4, 4)),
                self.strip_y)


def grid(name, columns, cell, spacing, top_left, children=(), active=True, rows=0):
    """A grid; its authored children are placed where the grid would lay them, so that a
    grid shown for the first time looks right before its layout runs."""
    placed = []
    for i, child in enumerate(children):
        if columns:
            col, row = i % columns, i // columns
        else:
            col, row = i // max(rows, 1), i % max(rows, 1)
        child = dict(child)
        child["position"] = [num(col * (cell[0] + spacing[0]) + cell[0] / 2),
                             num(-(row * (cell[1] + spacing[1]) + cell[1] / 2))]
        placed.append(child)
    c = {"kind": "Grid", "columns": columns, "cellSize": [num(v) for v in cell],
         "spacing": [num(v) for v in spacing]}
    if not columns:
        c["rows"] = rows
    return obj(name, [c], placed, pos=top_left, active=active)


def scroll(name, centre, size, content, depth=D_BROWSER, horizontal=False):
    # A fade over the window's end while the list goes on past it.
    w, h = size
    cue_w = pk(44, 16, 16)
    if horizontal:
        cue = obj("More", [sprite(ui("scroll_more_right"), (cue_w, h), depth + 20,
                                  raycastTarget=False)], pos=(w / 2 - cue_w / 2, 0), active=False)
    else:
        cue_h = pk(56, 20, 20)
        cue = obj("More", [sprite(ui("scroll_more"), (w, cue_h), depth + 20, raycastTarget=False)],
                  pos=(0, -h / 2 + cue_h / 2), active=False)
    return obj(name, [{"kind": "ScrollView", "size": [num(v) for v in size], "depth": depth,
                       "vertical": not horizontal, "horizontal": horizontal,
                       "endCue": "./More"}], [content, cue], pos=centre)


def cell_grid(name, columns, cell, view, children=(), active=True):
    """A grid of square cells filling a scroll view of size `view` from its top-left
    corner (a grid of no columns is one row that scrolls sideways)."""
    gap = DressUp().cell_gap
    if columns:
        left = -(columns * cell + (columns - 1) * gap) / 2
        return grid(name, columns, (cell, cell), (gap, gap), (left, view[1] / 2 - pk(4, 2, 2)),
                    children, active)
    return grid(name, 0, (cell, cell), (gap, gap), (-view[0] / 2 + pk(2, 2, 2), cell / 2),
                children, active, rows=1)


def cell_button(name, picture, calls, trim=True, icon=0.83, wide=False):
    """An item-frame button with a picture inside (`icon`: its share of the frame)."""
    c = DressUp().cell
    size = (c * 0.875, c * 0.49) if wide else (c * icon, c * icon)
    comps = [sprite(ui("item_frame"), (c, c), D_CELL), button(calls)]
    return obj(name, comps, [obj("Icon", [sprite(picture, size, D_CELL + 1,
                                                 trim=trim, raycastTarget=False)])])


def game_templates():
    """Button templates that the browsers and the slot page copy; kept in a hidden parent."""
    d = DressUp()
    item_button = cell_button("ItemButton", None, [
        call("/Game", "GameCore", "ButtonItemPressed", "."),
        call("/Game", "SwitchSlider", "SwitchColorSlider")])
    decor_button = cell_button("DecorButton", None, [
        call("/Game", "TreeManage", "ButtonItemPressed", "."),
        call("/Game", "SwitchSlider", "SwitchColorSlider")])
    t = d.target_cell
    target_cell = obj("TargetCell", [sprite(ui("item_frame"), (t, t), D_CELL),
                                     button([call("/Game", "TargetStrip", "ChoosePiece", ".")])], [
        obj("Icon", [sprite(None, (t * 0.85, t * 0.85), D_CELL + 1, trim=True,
                            raycastTarget=False)]),
        # Over the plain frame, under the picture.
        obj("Mark", [sprite(ui("item_frame_selected"), (t, t), D_CELL,
                            raycastTarget=False)], active=False)])
    g = d.group_cell
    decor_group = obj("DecorGroupButton", [
        sprite(None, (g, g), D_CELL),
        button([call("/Game", "TreeManage", "OnGroupBtnPressed", ".")])],
        [chosen_mark((g * 1.2, g * 1.2), D_CELL - 1)])
    return obj("Templates", children=[item_button, decor_button, target_cell, decor_group,
                                      slot_object("SlotButton"), doll2_card(), album_cell()],
               active=False)


def slot_card(name, size, depth, calls, extra=(), name_comp=None, empty_name="Empty Slot"):
    """A save slot card: her picture over the heart, her name right of it. Cards are drawn
    at any size from the 420 x 150 art."""
    w, h = size
    k = w / 420
    return obj(name, [sprite(ui("save_slot"), size, depth)] + list(extra) + [button(calls)], [
        # Her picture over the heart, once a doll is saved in the slot.
        obj("Picture", [sprite(None, (100 * k, 125 * k), depth + 1, raycastTarget=False)],
            pos=(-132 * k, 3 * k), active=False),
        # The name's box starts right of the picture, so that a long name (or a long
        # "Empty Slot" in another language) is drawn smaller rather than under her.
        obj("Name", [name_comp or label(empty_name, (250 * k, 90 * k), depth + 2,
                                        font=font(26, 13), align="right",
                                        **tr("save slot", "What a save slot shows while no "
                                             "doll is saved in it."))],
            pos=(55 * k, 0)),
    ])


def save_card_size():
    return pk((420, 150), (190, 68), (176, 63))


def slot_object(name):
    """A save slot: its name is the slot name, its label the saved doll's name."""
    return slot_card(name, save_card_size(), D_SAVE + 4, [
        call("/Game", "GameCore", "SaveOrLoad", "."),
        call(".", "ShowSlotName", "UpdateSaveName")], extra=[{"kind": "ShowSlotName"}])


def slot_keys():
    """Every slot as a plain name holder that stores "Empty Slot" for its slot on a first
    start. The page's eight slot objects start only when the page is first opened and never
    stand for slots 9 to 24 at start, so without these pages 2 and 3 would show blank cards
    and the second-doll list bare numbers. They come last, so that a name finds the page's
    slot object first."""
    return obj("SlotKeys", children=[obj("/slotsave%d" % n, [{"kind": "ShowSlotName"}])
                                     for n in range(1, 25)])


def groups_object():
    """The item groups and decor groups: records only, never shown."""
    items = []
    for g in M["groups"]:
        if g["id"] == "skin":
            continue  # skins have their own grid of choices
        c = {"kind": "ItemGroup", "CanBeShareGroup": g["shared"],
             "items": templates_for(g["items"], "girl1")}
        if not g["shared"]:
            c["itemsGirl2"] = templates_for(g["items"], "girl2")
        items.append(obj(g["id"], [c]))
    decor = []
    g_cell = DressUp().group_cell
    for g in M["tree"]["groups"]:
        decor.append(obj(g["id"], [sprite(group_icon(g), (g_cell, g_cell), 0),
                                   {"kind": "DecorGroup", "decors": g["decors"]}]))
    return obj("Groups", children=[obj("Items", children=items),
                                   obj("Decor", children=decor)], active=False)


def name_plate(d):
    s = next(s for s in M["stickers"] if s["id"] == "sticker06")
    at, (w, h) = d.plate
    # The plate is a way into the profile too: it is where a player looks for her name.
    return obj("NamePlate", [sprite(art(s["file"]), (w, h), D_GUI),
                             button([call("/Game", "GameCore", "GotoProfile")])], [
        # Long names and jobs shrink to fit the plate.
        text("MyName", "Your Character", (w * 0.02, h * by_layout(0.12, 0.2, 0.24)),
             (w * 0.86, h * by_layout(0.38, 0.28, 0.38)), D_GUI + 2, font=font(32, 15),
             color=INK,
             **tr("doll's name", "The doll's name until the player gives her one, on the "
                  "name plate and in the save slots.")),
        # On a phone the job (or the hint) takes two lines of the small plate.
        text("MyJob", "Tap here to write her profile", (w * 0.02, -h * by_layout(0.2, 0.13, 0.2)),
             (w * 0.9, h * by_layout(0.3, 0.4, 0.5)), D_GUI + 2, font=font(21, 11),
             color=INK_SOFT, wrap=L is not ROOMY),
    ], pos=at)


def top_bar(d):
    b = d.button
    names = [("ProfileBtn", "profile", []), ("SaveBtn", "save", []), ("LoadBtn", "load", []),
             ("CameraBtn", "camera", []), ("UndressBtn", "undress", []),
             ("TreeBtn", "tree_on", [call("/Game", "GameCore", "ControlTree")]),
             ("ShareLookBtn", "share", [call("/Game", "ShareLook", "OpenShare")]),
             ("AlbumBtn", "album", [call("/Game", "PhotoAlbum", "OpenAlbum")])]
    buttons = [icon_button(n, icon, at, D_BTN, calls, size=b)
               for (n, icon, calls), at in zip(names, d.top)]
    buttons += [
        icon_button("HelpBtn", "help", d.help, D_BTN,
                    [call("/Game", "HelpButton", "DisplayTutorial")], size=b),
        icon_button("SettingsBtn", "settings", d.settings, D_BTN,
                    [show(GUI + "/SettingsVeil"),
                     call(GUI + "/SettingPanel", "PositionTween", "PlayForward")], size=b),
    ]
    return obj("TopBar", children=[name_plate(d)] + buttons)


def ring_mark(button, size):
    """A round button that shows a choice: a ring (its "Chosen" child) while the choice
    holds, which the code shows (the pose she has, a doll mirrored)."""
    ring = size + pk(22, 6, 6)
    button["children"] = button.get("children", []) + [
        obj("Chosen", [sprite(ui("swatch_ring"), (ring, ring), D_BTN + 1, raycastTarget=False)],
            active=False)]
    return button


def left_panel(d):
    b = d.button
    at = d.left
    return obj("LeftPanel", children=[
        ring_mark(icon_button("Girl1", "pose_girl1", at[0], D_BTN,
                              [call("/Game", "AskToChangePose", "CheckPoseName", ".")], size=b), b),
        ring_mark(icon_button("Girl2", "pose_girl2", at[1], D_BTN,
                              [call("/Game", "AskToChangePose", "CheckPoseName", ".")], size=b), b),
        ring_mark(icon_button("MirrorBtn", "mirror", at[2], D_BTN,
                              [call("/Game", "ZoomManager", "FlipDoll1")], size=b), b),
        icon_button("Doll2Btn", "doll2", at[3], D_BTN,
                    [toggle(GUI + "/Doll2Panel"),
                     call("/Game", "LoadNewDoll", "UpdateDollList")], size=b),
        # Apart from the others, so that a look is not undone by a near miss.
        icon_button("UndoBtn", "undo", at[4], D_BTN, [call("/Game", "LookUndo", "Undo")], size=b),
        icon_button("RedoBtn", "redo", at[5], D_BTN, [call("/Game", "LookUndo", "Redo")], size=b),
        icon_button("SurpriseBtn", "surprise", at[6], D_BTN,
                    [call("/Game", "SurpriseMe", "Surprise"),
                     call("/Game", "SwitchSlider", "SwitchColorSlider")], size=b),
    ])


def doll2_card_size():
    return pk((306, 84), (196, 54), (178, 50))


def doll2_card():
    """A slot in the second-doll picker; the code names it after its slot, writes the
    number and the doll's name on it, and greys it when the slot holds no doll."""
    w, h = doll2_card_size()
    return obj("Doll2SlotCard", [
        sprite(ui("save_slot"), (w, h), D_DOLL2 + 3),
        button([call("/Game", "LoadNewDoll", "ChooseSlot", ".")]),
    ], [text("Name", "", (w * 0.16, 0), (w * 0.62, h * 0.81), D_DOLL2 + 4, font=font(22, 11),
             align="left", wrap=True),
        obj("Picture", [sprite(None, (h * 0.64, h * 0.81), D_DOLL2 + 4, raycastTarget=False)],
            pos=(-w * 0.366, h * 0.012), active=False)])


def doll2_panel():
    d = D_DOLL2
    w, h = pk((720, 600), (420, 320), (370, 360))
    at = pk(A(510, 40, -1, 0), A(-107, -20), A(0, -288, 0, 1))
    b, step = pk(88, 44, 48), pk(124, 56, 68)
    buttons = [("MoveDoll1", "doll1", "Move 1", [call("/Game", "ZoomManager", "TurnOnDoll1")],
                "the player's fingers now move the first doll (1 is her number)"),
               ("MoveDoll2", "doll2", "Move 2", [call("/Game", "ZoomManager", "TurnOnDoll2")],
                "the player's fingers now move the second doll, the saved one brought beside "
                "the first"),
               ("MirrorDoll2", "mirror", "Mirror 2",
                [call("/Game", "ZoomManager", "FlipDoll2")], "turns the second doll round"),
               ("HideDoll2", "hide_doll2", "Hide 2", [call("/Game", "LoadNewDoll", "HideDoll")],
                "takes the second doll off the stage"),
               ("Doll2Close", "close", "Close", [hide(GUI + "/Doll2Panel")],
                "closes this panel")]
    row_y = -h / 2 + pk(112, 50, 60)
    row = []
    for i, (name, icon, caption, calls, does) in enumerate(buttons):
        x = step * (i - 2)
        btn = icon_button(name, icon, (x, row_y), d + 2, calls, size=b)
        # The ones that stand for a state show it: whose the fingers are, a doll mirrored.
        row.append(ring_mark(btn, b) if name in ("MoveDoll1", "MoveDoll2", "MirrorDoll2")
                   else btn)
        row.append(text(name + "Caption", caption, (x, row_y - b / 2 - pk(20, 9, 10)),
                        (step - pk(4, 2, 2), pk(34, 15, 15)), d + 2, font=font(24, 11),
                        **tr("second-doll panel", "Caption under an icon button of the "
                             "second-doll panel, a few letters wide: " + does + ".")))
    cw, ch = doll2_card_size()
    cols, gap = 2, pk(8, 6, 6)
    # Above the button row, with the next row peeking to show that the list goes on.
    view = (cols * cw + (cols - 1) * gap + pk(16, 6, 6), pk(300, 170, 150))
    cards = grid("Slots", cols, (cw, ch), (gap, gap),
                 (-(cols * cw + (cols - 1) * gap) / 2, view[1] / 2 - pk(4, 2, 2)))
    return obj("Doll2Panel", [], [
        obj("Panel", [sprite(ui("panel_small"), (w, h), d)]),
        text("Title", "Bring a saved doll", (0, h / 2 - pk(55, 20, 20)), (w - pk(120, 40, 30),
                                                                          pk(50, 20, 20)),
             d + 2, font=font(36, 16), color=ROSE),
        text("Hint", "Tap a saved doll to bring her beside yours.",
             (0, h / 2 - pk(100, 42, 46)), (w - pk(100, 30, 20), pk(36, 16, 30)), d + 2,
             font=font(24, 12), color=INK_SOFT, wrap=L is UPRIGHT),
        scroll("SlotScroll", (0, pk(30, 20, 35)), view, cards, depth=d + 2),
    ] + row, pos=at, active=False)


def chosen_mark(size, depth):
    """The pink frame behind the open group or the chosen sign, a ring around it; the code
    shows it."""
    return obj("Chosen", [sprite(ui("item_frame_selected"), size, depth, raycastTarget=False)],
               active=False)


def browser_category(name, icon):
    g = DressUp().group_cell
    return obj(name, [sprite(icon, (g, g), D_CELL),
                      button([call("/Game", "GameCore", "ShowItemsinGroup", "."),
                              call("/Game", "SwitchSlider", "SwitchColorSlider")])],
               [chosen_mark((g * 1.2, g * 1.2), D_CELL - 1)])


def group_column_entries():
    """(button name, icon, group id or None) in the order of the group column: the skin,
    background and text grids first, then the item groups head to toe."""
    out = []
    for g in M["groups"]:
        if g["id"] == "skin":
            out += [("skin", group_icon(g), None), ("scene", ui("group_background"), None),
                    ("text", ui("group_text"), None)]
        else:
            out.append(("Group_" + g["id"], group_icon(g), g["id"]))
    return out


def group_lock(gid):
    """The lock in the corner of an item group's button: it shows whether "surprise me"
    keeps what the group wears (the code shows it open or closed). The lock beside the
    tabs locks and unlocks the open group."""
    g = DressUp().group_cell
    size = g * 0.48
    corner = g / 2 - size / 2 + g * 0.07
    return obj("Lock", [sprite(ui("lock_off"), (size, size), D_CELL + 3, raycastTarget=False)],
               pos=(corner, corner))


def group_buttons():
    g = DressUp().group_cell
    out = []
    for name, icon, gid in group_column_entries():
        if gid is None:
            out.append(browser_category(name, icon))
            continue
        out.append(obj(name, [
            sprite(icon, (g, g), D_CELL),
            button([call("/Game", "GameCore", "CreateNewItemButtons", "/Groups/Items/" + gid),
                    call("/Game", "SwitchSlider", "SwitchColorSlider")])],
            [chosen_mark((g * 1.2, g * 1.2), D_CELL - 1), group_lock(gid)]))
    return out


def choice_grids(d):
    (_, view, cols) = d.items
    skins = []
    for s in M["skins"]:
        t = s["templates"]
        skins.append(cell_button(s["id"], art(s["layers"][0]["files"]["girl1"]), [
            call("/Game", "GameCore", "ToogleSkin", t["girl1"], t["girl2"]),
            call("/Game", "SwitchSlider", "SwitchColorSlider")]))
    scenes = []
    for b in M["backgrounds"]:
        scenes.append(cell_button(b["id"], art(b["icon"]), [
            call("/Game", "GameCore", "ToggleBackground", art(b["file"])),
            call("/Game", "SwitchSlider", "SwitchColorSlider")], trim=False, wide=True))
    texts = []
    c = d.cell
    for s in M["stickers"]:
        # The sticker icons come framed already.
        texts.append(obj(s["id"], [sprite(art(s["icon"]), (c, c), D_CELL), button([
            call("/Game", "SwitchSlider", "ShowText", "/Stickers/" + s["id"]),
            call("/Game", "SwitchSlider", "SwitchColorSlider")])],
            [chosen_mark((c * 1.12, c * 1.12), D_CELL - 1)]))
    return obj("Grids", children=[
        cell_grid("ItemGrid", cols, c, view, active=False),
        cell_grid("SkinGrid", cols, c, view, skins),
        cell_grid("SceneGrid", cols, c, view, scenes, active=False),
        cell_grid("TextGrid", cols, c, view, texts, active=False),
    ])


def group_column(d, name, children=()):
    (centre, view, cols) = d.groups
    return scroll(name, centre, view, cell_grid("Groups", cols, d.group_cell, view, children),
                  horizontal=cols == 0)


def item_scroll(d, name, content):
    (centre, view, _) = d.items
    return scroll(name, centre, view, content)


def colour_panel(d):
    rows = []
    sw = d.slider_w
    for (short, kind, op, icon, track), y in zip(SLIDER_ROWS, d.slider_ys):
        slider = obj("Slider", [
            {"kind": "Slider", "size": [num(sw), num(d.slider_h)], "depth": D_BTN + 2,
             "touch": num(d.slider_touch), "value": 0 if short == "Hue" else 0.5,
             "trackPicture": ui(track), "knobPicture": ui("slider_knob"),
             "onValueChanged": [call(".", kind, op)]},
            {"kind": kind, "mat": "_Matcolor", "mPanel": COLOUR, "BGPanel": RIGHT},
        ], pos=(d.slider_x - d.icon_x, 0))
        rows.append(obj(short + "Row", [sprite(ui(icon), (d.icon, d.icon), D_BTN)], [slider],
                        pos=(d.icon_x, y)))
    (px, py), psize, pcols = d.picker
    (wx, tint_y), ww = d.words  # the row's icon stands beside the words
    field_h = pk(76, 46, 46)
    tint = obj("TintRow", [sprite(ui("tint"), (d.icon, d.icon), D_BTN)], [
        # Her own words for the sticker, as long as a job may be.
        obj("Words", [sprite(ui("text_input"), (ww, field_h), D_BTN + 1),
                      {"kind": "TextInput", "size": [num(ww - pk(30, 10, 10)), num(field_h)],
                       "depth": D_BTN + 2, "placeholder": "Type the sticker's words",
                       **tr("sticker words field", "Hint in the empty field where the "
                            "player types a sticker's own words."),
                       "fontSize": font(26, 14), "maxLength": 32, "background": "#00000000"},
                      {"kind": "StickerWords"}], pos=(wx - d.icon_x, 0)),
        obj("Picker", [
            {"kind": "ColorPicker", "size": [num(v) for v in psize], "depth": D_BTN + 2,
             "columns": pcols, "onColorChanged": [call(".", "TintSlider", "SetToColorCurrent")]},
            {"kind": "TintSlider"}], pos=(px - d.icon_x, py - tint_y))],
        pos=(d.icon_x, tint_y), active=False)
    # What she wears (or the tree, on the Tree tab), one cell a piece: a tap chooses the
    # piece that the sliders colour, and a frame marks it.
    t = d.target_cell
    strip = scroll("TargetScroll", (d.content_x, d.strip_y), (d.strip_w, t + pk(8, 4, 4)),
                   obj("TargetGrid", [{"kind": "Grid", "columns": 0, "rows": 1,
                                       "cellSize": [num(t), num(t)],
                                       "spacing": [num(pk(6, 4, 4))] * 2}],
                       pos=(-d.strip_w / 2 + pk(2, 2, 2), t / 2 + pk(4, 2, 2))),
                   horizontal=True)
    return obj("ColourPanel", [{"kind": "Panel", "size": [num(v) for v in d.panel]}],
               rows + [tint, strip, swatch_row(d)])


SWATCHES = 10


def swatch_row(d):
    """Ready colours under the sliders, in a row that scrolls sideways where it is wider
    than the tracks; the code tints each cell with what the colour target would look like
    in it."""
    s = d.swatch
    gap = pk(8, 4, 4)
    ring = s * 1.2
    cells = [obj("Swatch%d" % i, [sprite(ui("swatch"), (s, s), D_BTN + 2),
                                  button([call("/Game", "SwatchRow", "PickSwatch", ".")])],
                 [obj("Chosen", [sprite(ui("swatch_ring"), (ring, ring), D_BTN + 3,
                                        raycastTarget=False)], active=False)])
             for i in range(SWATCHES)]
    width = d.strip_w if L is not ROOMY else d.slider_w
    x = d.content_x if L is not ROOMY else d.slider_x
    return scroll("SwatchRow", (x, d.swatch_y), (width, s + pk(8, 4, 4)),
                  grid("Cells", 0, (s, s), (gap, gap), (-width / 2 + s * 0.1 + 1, s / 2 + 1),
                       cells, rows=1), depth=D_BTN + 1, horizontal=True)


TAB_ICONS = {"Dress": "group_dresses", "Tree": "decor_tree", "Colour": "slider_hue"}
TAB_NOTES = {
    "Dress": tr("dress-up tab", "Tab over the right-hand panel that shows the groups of "
                "clothes, hair and face parts."),
    "Tree": tr("dress-up tab", "Tab over the right-hand panel that shows the decorations "
               "for the tree beside the doll."),
    "Colour": tr("dress-up tab", "Tab over the panel of groups (on a phone) that shows the "
                 "colour sliders instead of the items."),
}


def tab_face(d, key, words, depth, note=True):
    """What a tab shows: its icon and its word on the roomy screen; on a phone held
    sideways a column of icons, upright a row of words (no room for both)."""
    x, y, w = d.tabs[["Dress", "Tree", "Colour"].index(key)]
    h = d.tab_h
    icon = min(h * 0.77, w * 0.6)
    icon_x = -w / 2 + h * 0.55 if L is ROOMY else 0
    text_at, text_w = ((h * 0.5, 0), w - h * 1.1) if L is ROOMY else ((0, 0), w - pk(0, 8, 10))
    return [obj("Icon", [sprite(ui(TAB_ICONS[key]), (icon, icon), depth + 1, raycastTarget=False)],
                pos=(icon_x, 0), layout_shown=L is not UPRIGHT),
            obj("Text", [label(words, (text_w, h * 0.7), depth + 2, font=font(34, 14),
                               **TAB_NOTES[key])], pos=text_at, layout_shown=L is not COMPACT)]


def tab_button(d, key, words, pill_art, calls, layout_shown=None, children=()):
    x, y, w = d.tabs[["Dress", "Tree", "Colour"].index(key)]
    return obj(key + "Tab", [sprite(ui(pill_art), (w, d.tab_h), D_BTN), button(calls)],
               tab_face(d, key, words, D_BTN) + list(children), pos=(x, y),
               layout_shown=layout_shown)


def tab_fade(name, d, key):
    """Pales a tab: the one of the panel not shown, or of the page not on show."""
    x, y, w = d.tabs[["Dress", "Tree", "Colour"].index(key)]
    return obj(name, [label("", (w - pk(8, 4, 4), d.tab_h - pk(8, 4, 4)), D_BTN + 5,
                            background="#ffffff99")], pos=(x, y))


def tab_buttons(d):
    pager = call(RIGHT, "Pager", "ShowPage", 0)
    return [
        tab_button(d, "Dress", "Wardrobe", "button_pink",
                   [show(DRESS), hide(TREEP), pager,
                    call("/Game", "GameCore", "ResizeTree", "/Tree")]),
        tab_button(d, "Tree", "Tree", "button_mint",
                   [show(TREEP), hide(DRESS), pager,
                    call("/Game", "GameCore", "ReturnDefaultSizeTree", "/Tree")]),
        tab_button(d, "Colour", "Colours", "button_sky", [call(RIGHT, "Pager", "ShowPage", 1)],
                   layout_shown=paged(), children=[
                       # On the items' page the Colours tab is pale, on its own page the
                       # Wardrobe and Tree tabs are (the pager shows one of them).
                       obj("Fade", [label("", (d.tabs[2][2] - pk(8, 4, 4),
                                               d.tab_h - pk(8, 4, 4)), D_BTN + 5,
                                          background="#ffffff99")], active=False)]),
        obj("PageFades", children=[tab_fade("FadeDressTab", d, "Dress"),
                                   tab_fade("FadeTreeTab", d, "Tree")], active=False),
    ]


def lock_button(d):
    """Locks the open group: "surprise me" keeps what it wears. Shown while an item group
    is open."""
    x, y, w = d.tabs[3]
    size = min(w, d.tab_h)
    return icon_button("OpenLock", "lock_off", (x, y), D_BTN,
                       [call("/Game", "SurpriseMe", "ToggleOpenLock")], size=size, active=False)


def fade_tab(d, key):
    """Pales the tab of the panel that is not shown."""
    return tab_fade("Fade" + key, d, key)


def right_panel(d):
    dress = obj("DressPanel", children=[
        fade_tab(d, "Tree"),
        group_column(d, "GroupScroll", group_buttons()),
        item_scroll(d, "ItemScroll", choice_grids(d)),
    ])
    (_, view, cols) = d.items
    tree = obj("TreePanel", children=[
        fade_tab(d, "Dress"),
        group_column(d, "DecorGroupScroll"),
        item_scroll(d, "DecorScroll", cell_grid("DecorGrid", cols, d.cell, view)),
    ], active=False)
    browse = obj("Browse", children=[dress, tree])
    # The phone layouts have no room for the browser and the colours at once: one shows at
    # a time, and the Colours tab switches.
    pager = {"kind": "Pager", "pages": [BROWSE, COLOUR], "paged": paged(),
             "marks": [RIGHT + "/ColourTab/Fade", RIGHT + "/PageFades"]}
    return obj("RightPanel", [sprite(ui("panel_side_right"), d.panel, D_GUI),
                              {"kind": "Panel", "size": [num(v) for v in d.panel]}, pager],
               tab_buttons(d) + [lock_button(d), browse, colour_panel(d)], pos=d.panel_at)


def setting_panel():
    d = D_SETTINGS
    w, h = pk((640, 400), (470, 190), (360, 240))
    off = pk(A(-335, 800, 1, 0), A(0, 120, 0, 1), A(0, 150, 0, 1))
    on = pk(A(-335, 250, 1, 0), A(0, -104, 0, 1), A(0, -180, 0, 1))
    icon, step = pk(104, 48, 50), pk(150, 100, 86)
    # Four icons a row: music, the title screen, rating, more games.
    xs = [step * (i - 1.5) for i in range(4)]
    top = h / 2 - pk(160, 70, 80)  # the icon row
    close = pk(80, 44, 44)
    caption_y = top - icon / 2 - pk(20, 10, 10)
    caption = (step - pk(4, 4, 4), pk(34, 16, 16))
    list_h = pk(76, 44, 44)
    list_y = -h / 2 + pk(70, 30, 56)
    return obj("SettingPanel", [{"kind": "PositionTween", "from": point(off), "to": point(on),
                                 "duration": 0.35}], [
        obj("Panel", [sprite(ui("panel_small"), (w, h), d)]),
        text("Title", "Settings", (0, h / 2 - pk(52, 22, 24)), (pk(300, 160, 160), pk(50, 20, 22)),
             d + 2, font=font(40, 18), color=ROSE,
             **tr("settings", "Title of the small settings panel.")),
        icon_button("MusicBtn", "music_on", (xs[0], top), d + 2,
                    [call("/Game", "PlayerSetting", "ToggleMusic")], size=icon),
        icon_button("HomeBtn", "home", (xs[1], top), d + 2,
                    [call("/Game", "SceneSwitch", "OpenMenu")], size=icon),
        icon_button("RateBtn", "rate", (xs[2], top), d + 2, [], size=icon),
        icon_button("MoreGamesBtn", "more_games", (xs[3], top), d + 2, [], size=icon),
        text("MusicCaption", "Music", (xs[0], caption_y), caption, d + 2, font=font(24, 12),
             **tr("settings", "Caption under the button that switches the music on or "
                  "off.")),
        text("HomeCaption", "Start screen", (xs[1], caption_y), caption, d + 2,
             font=font(24, 12),
             **tr("settings", "Caption under the button that goes back to the game's start "
                  "screen (the one with \"Show me\" and \"Just play\"); the doll being "
                  "dressed is kept.")),
        text("RateCaption", "Rate us", (xs[2], caption_y), caption, d + 2, font=font(24, 12),
             **tr("settings", "Caption under the button that opens the game's page in the "
                  "app store (after the grown-up question), to give it stars.")),
        text("MoreCaption", "More games", (xs[3], caption_y), caption, d + 2, font=font(24, 12),
             **tr("settings", "Caption under the button that shows the makers' other "
                  "games (after the grown-up question).")),
        # The language list: the device's language first, then each language in its own
        # words; a pick changes every screen at once.
        text("LanguageCaption", "Language", (-pk(180, 125, 125), list_y),
             (pk(150, 80, 80), pk(40, 18, 18)), d + 2, font=font(26, 12), align="right",
             **tr("settings", "Caption before the list of languages.")),
        obj("LanguageList", [
            {"kind": "PopupList", "size": [num(v) for v in pk((300, 76), (160, 44), (200, 44))],
             "depth": d + 2, "value": "Device language",
             **tr("language list", "First entry of the language list: the game speaks the "
                  "language of the device (or browser), whatever it is."),
             "background": "#fffafcff",
             "fontSize": font(28, 14), "rowHeight": num(list_h),
             # Columns to the right, as many as the screen's width takes (one where the
             # phone stands); the list moves left and up where it would run off the screen.
             "rowsPerColumn": by_layout(8, 4, 8),
             "onChange": [call(".", "LanguageChoice", "Choose")]},
            {"kind": "LanguageChoice"}], pos=(pk(55, 0, 20), list_y)),
        icon_button("SettingsClose", "close",
                    (w / 2 - close / 2 - pk(20, 6, 6), h / 2 - close / 2 - pk(20, 6, 6)), d + 3,
                    close_settings(), size=close),
    ], pos=off)


def close_settings():
    return [hide(GUI + "/SettingsVeil"),
            call(GUI + "/SettingPanel", "PositionTween", "PlayBackwards")]


def settings_veil():
    """Keeps taps off the wardrobe while the settings are open; a tap on it closes them."""
    return obj("SettingsVeil", [label("", COVER, D_SETTINGS - 1, background=DIM,
                                      raycastTarget=True), button(close_settings())],
               active=False)


def tips(d):
    w, h = pk((330, 120), (180, 64), (200, 60))
    # The whole bubble closes it: a finger finds it more easily than a cross.
    tip = obj("Tip", [{"kind": "TipGame"}], [
        obj("Bubble", [sprite(ui("panel_small"), (w, h), D_TIP),
                       button([call(GUI + "/Tip", "TipGame", "SelfHide")])]),
        text("Text", "Drag to move her, pinch or scroll to zoom, double-tap to reset.",
             (-w * 0.05, 0), (w * 0.82, h * 0.82), D_TIP + 2, font=font(22, 11), wrap=True),
        obj("Cross", [sprite(ui("close"), (h * 0.36, h * 0.36), D_TIP + 3,
                             raycastTarget=False)], pos=(w / 2 - h * 0.2, h / 2 - h * 0.2)),
    ], pos=d.tip)
    hw, hh = pk((470, 90), (240, 50), (300, 48))
    hint = obj("Hint", [{"kind": "SelfDestroy"}], [
        # A tap anywhere on it closes it at once.
        obj("Bubble", [sprite(ui("panel_small"), (hw + pk(30, 10, 10), hh + pk(24, 8, 8)), D_TIP),
                       button([call(GUI + "/Hint", "SelfDestroy", "Now")])]),
        text("Text", "Pick a group below, then tap an item to put it on!" if L is UPRIGHT
             else "Pick a group on the right, then tap an item to put it on!", (0, 0), (hw, hh),
             D_TIP + 2, font=font(28, 14), wrap=True),
    ], pos=d.hint)
    return [tip, hint]


def gui():
    d = DressUp()
    return obj("GUI", children=[
        top_bar(d), left_panel(d), doll2_panel(),
        obj("SelectionScreen", children=[right_panel(d)]),
        settings_veil(), setting_panel(),
    ] + tips(d))


def sticker_places():
    """Where each text sticker appears when it is switched on (the player can drag it):
    around the doll, inside the stage."""
    d = DressUp()
    offsets = by_layout(
        {"sticker01": (380, 365), "sticker02": (0, -370), "sticker03": (580, 315),
         "sticker04": (280, 385), "sticker05": (620, -245), "sticker06": (0, -385)},
        {"sticker01": (330, 330), "sticker02": (60, -360), "sticker03": (520, 280),
         "sticker04": (250, 380), "sticker05": (560, -230), "sticker06": (60, -380)},
        {"sticker01": (130, 380), "sticker02": (120, -400), "sticker03": (260, 300),
         "sticker04": (120, 420), "sticker05": (250, -260), "sticker06": (110, -410)})
    doll = d.doll if isinstance(d.doll, A) else A(d.doll[0], d.doll[1])
    return {k: doll + v for k, v in offsets.items()}


STICKER_SCALE = 0.6


def stickers():
    out = []
    d = DressUp()
    at = sticker_places()
    for s in M["stickers"]:
        k = STICKER_SCALE
        w, h = s["size"]
        bx, by, bw, bh = s["text_box"]
        # The label sits on the object itself (the tint colours it); the picture is moved
        # so that the label lands on the sticker's text area.
        dx = (bx + bw / 2 - w / 2) * k
        dy = -(by + bh / 2 - h / 2) * k
        out.append(obj(s["id"], [
            # Her own words may be long: they shrink as far as they still read.
            label(STICKER_TEXT[s["id"]], (bw * k, bh * k), D_STICKER + 1,
                  font=round(min(bh * k * 0.42, 44)), color=s["text_color"], wrap=True,
                  smallestFontSize=16,
                  **tr("sticker", "Words on a text sticker that the player drags onto the "
                       "picture; short and cheerful, as a child would write them.")),
            {"kind": "Drag", "stageMin": point(d.stage[0]), "stageMax": point(d.stage[1]),
             "onMove": [call("/Game", "LookUndo", "Record")],
             # A tap chooses it: its words and colour are what the controls then change.
             "onTap": [call("/Game", "SwitchSlider", "ChooseText", ".")]},
        ], [obj("Picture", [sprite(art(s["file"]), (w * k, h * k), D_STICKER)],
                pos=(-dx, -dy))], pos=at[s["id"]], active=False))
    return obj("Stickers", children=out)


# Each doll and the tree draw as one layer, so that their pieces never interleave when the
# player drags one over the other: the tree at the back, the second doll in front.
LAYER_TREE, LAYER_DOLL, LAYER_DOLL2 = 1, 2, 3


def doll_object(name, pos, defaults, layer, active=True, enabled=True, scale=None):
    d = DressUp()
    comps = [{"kind": "Doll", "defaultDollItems": defaults[0], "defaultGroupItems2": defaults[1],
              "mat": "_Matcolor"},
             {"kind": "PinchZoom", "enabled": enabled},
             # Her head and body stay in view: under the top bar, clear of the side buttons.
             {"kind": "Drag", "enabled": enabled, "stageMin": point(d.seen[0]),
              "stageMax": point(d.seen[1]), "keepMin": [-90, 0], "keepMax": [90, 420]},
             {"kind": "DepthGroup", "depth": layer}]
    return obj(name, comps, pos=pos, active=active, scale=scale)


ZODIAC_NOTE = tr("zodiac sign", "A zodiac sign on the doll's profile page, after its symbol: "
                 "keep the symbol in front.")


def profile_page():
    d = D_PROFILE
    if L is ROOMY:
        card, card_size = A(-420, -10, 1, 0), (780, 940)

        def at(x, y):  # from the card's centre
            return A(card.x + x, card.y + y + 10, 1, 0)
        title, title_box, title_font = at(0, 395), (600, 70), 54
        cap_w, cap_h, cap_font = 680, 40, 28
        fields = {"Name": (at(0, 330), at(0, 275), (680, 72)),
                  "Job": (at(0, 205), at(0, 150), (680, 72))}
        field_font = 34
        zodiac_cap, zodiac, zodiac_box = at(0, 90), at(150, 90), (380, 46)
        sign, sign_cols, sign_font = (160, 76), 4, 21
        sign_at = lambda col, row: at(-(4 * 160 + 3 * 14) / 2 + 80 + col * 174, 40 - row * 86)
        bio_cap, bio, bio_box, bio_font = at(0, -200), at(0, -290), (680, 150), 24
        back, save, buttons = at(-80, -420), at(80, -420), 100
    else:
        p = L.pt
        if L is COMPACT:
            card, card_size = A(-266 * p, 0, 1, 0), (520 * p, 378 * p)

            def at(x, y):
                return A(card.x + x * p, y * p, 1, 0)
            title, title_box, title_font = at(0, 162), (300 * p, 28 * p), 20
            cap_w, cap_h, cap_font = 230 * p, 16 * p, 12
            fields = {"Name": (at(-125, 133), at(-125, 102), (240 * p, 46 * p)),
                      "Job": (at(125, 133), at(125, 102), (240 * p, 46 * p))}
            zodiac_cap, zodiac, zodiac_box = at(-125, 70), at(125, 70), (230 * p, 20 * p)
            sign, sign_cols = (80 * p, 44 * p), 6
            sign_at = lambda col, row: at(-210 + col * 84, 38 - row * 48)
            bio_cap, bio, bio_box, bio_font = at(-125, -44), at(0, -116), (500 * p, 100 * p), 12
            back, save, buttons = at(-232, 162), at(232, 162), 44 * p
        else:
            card, card_size = A(0, 321 * p, 0, -1), (378 * p, 630 * p)

            def at(x, y):
                return A(x * p, card.y + y * p, 0, -1)
            title = A(70 * p, -60 * p, 0, 1)
            title_box, title_font = (220 * p, 36 * p), 22
            cap_w, cap_h, cap_font = 346 * p, 16 * p, 12
            fields = {"Name": (at(0, 292), at(0, 263), (366 * p, 46 * p)),
                      "Job": (at(0, 235), at(0, 207), (366 * p, 46 * p))}
            zodiac_cap, zodiac, zodiac_box = at(0, 178), at(100, 178), (160 * p, 20 * p)
            sign, sign_cols = (86 * p, 44 * p), 4
            sign_at = lambda col, row: at(-138 + col * 92, 148 - row * 48)
            bio_cap, bio, bio_box, bio_font = at(0, 14), at(0, -62), (366 * p, 140 * p), 12.5
            back, save, buttons = at(-70, -272), at(70, -272), 48 * p
        field_font = 15
        title_font, cap_font, sign_font = title_font * p, cap_font * p, 12 * p
        bio_font = bio_font * p
        field_font *= p

    def caption(name, words, pos, what):
        return text(name, words, pos, (cap_w, cap_h), d + 2, font=cap_font, color=INK_SOFT,
                    align="left", **tr("profile page", "Caption over the field " + what +
                                       " on the doll's profile page."))

    def field(name, pos, size, placeholder, multiline=False, limit=40, size_font=field_font):
        c = {"kind": "TextInput", "size": [num(size[0] - pk(0, 8, 8)), num(size[1])],
             "depth": d + 3, "placeholder": placeholder, "fontSize": num(size_font),
             "maxLength": limit, "background": "#00000000"}
        if multiline:
            c["multiline"] = True
        return obj(name, [sprite(ui("text_input"), size, d + 2), c], pos=pos)

    signs = []
    for i, (sym, name) in enumerate(ZODIAC):
        col, row = i % sign_cols, i // sign_cols
        signs.append(pill("Sign" + name, sym + " " + name, sign_at(col, row), d + 2, [
            call("/Game", "UiActions", "SetText", "/ProfilePage/Zodiac", sym + " " + name)],
            art_key=["button_lilac", "button_sky", "button_mint", "button_butter"][i % 4],
            # One size for all twelve, small enough that the longest names of every language
            # fit, so that none shrinks alone: on one line where the pills are wide, on up to
            # two on a phone.
            size=sign, font=sign_font, pad=(pk(10, 8, 8), pk(10, 6, 6)), wrap=L is not ROOMY,
            children=[chosen_mark((sign[0] + pk(18, 6, 6), sign[1] + pk(18, 6, 6)), d + 1)],
            note=ZODIAC_NOTE))
    name_cap, name_at, name_box = fields["Name"]
    job_cap, job_at, job_box = fields["Job"]
    return obj("ProfilePage", children=[
        obj("Card", [sprite(ui("panel_profile"), card_size, d)], pos=card),
        text("Title", "Her profile", title, title_box, d + 2, font=title_font, color=ROSE,
             **tr("profile page", "Title of the doll's profile page (her name, job, zodiac "
                  "sign and story).")),
        caption("NameCaption", "Name", name_cap, "for the doll's name"),
        field("NameInput", name_at, name_box, "What is her name?", limit=18),
        caption("JobCaption", "Job", job_cap, "for what the doll does for a living"),
        field("JobInput", job_at, job_box, "What does she do?", limit=32),
        caption("ZodiacCaption", "Zodiac sign", zodiac_cap,
                "of the twelve zodiac signs to choose from"),
        text("Zodiac", "", zodiac, zodiac_box, d + 2, font=pk(32, 14, 14), color=ROSE,
             align="right", **ZODIAC_NOTE),
    ] + signs + [
        caption("BioCaption", "About her", bio_cap, "for the doll's story"),
        # Five lines take the longest story.
        field("BioInput", bio, bio_box, "Her story, her hobbies, her dreams\u2026",
              multiline=True, limit=200, size_font=bio_font),
        icon_button("QuitProfileBtn", "back", back, d + 3, [], size=buttons),
        icon_button("SaveProfileBtn", "save", save, d + 3, [], size=buttons),
    ], active=False)


def page_frame():
    """The panel of a page that fills the screen (save and load, share, album)."""
    return pk(((1240, 940), (0, -20)), ((832, 378), (0, 0)), ((378, 820), (0, 0)))


# The save page's title: the code puts the load page's and the slot choice's titles there
# with the same context (scene/save_load.cpp, scene/share_look.cpp).
SAVE_PAGE_TITLE = tr("save page title", "Title of the page of 24 save slots when the player "
                     "saves the doll; shown in capitals.")


def save_load_page():
    d = D_SAVE
    (pw, ph), (px, py) = page_frame()
    cell = save_card_size()
    cols = by_layout(2, 4, 2)
    spacing = pk((50, 20), (8, 8), (8, 8))
    top = pk(290, 126, 320)
    top_left = (-(cols * cell[0] + (cols - 1) * spacing[0]) / 2, top)
    head_y = pk(372, 162, 370)
    page_y, page_x, page_b = pk(-425, -70, -10), pk(130, 52, 56), pk(96, 44, 48)
    pages = []
    names = ["1", "2", "3"]
    for i, n in enumerate(names):
        # The page on show wears the pink disc.
        marks = [(show if m == n else hide)("/SaveLoadPage/%s/Current" % m) for m in names]
        pages.append(obj(n, [sprite(ui("page_button"), (page_b, page_b), d + 4),
                             # A message about a slot of the page before goes with it.
                             button([call("/Game", "PageSave", "ShowSavePage", "."),
                                     hide("/SaveLoadPage/Notif")] + marks)],
                         [obj("Current", [sprite(ui("page_button_selected"), (page_b, page_b),
                                                 d + 5, raycastTarget=False)], active=n == "1"),
                          text("Number", n, (0, 0), (page_b * 0.8, page_b * 0.8), d + 6,
                               font=font(44, 20), color=WHITE)],
                         pos=(page_x * (i - 1), page_y)))
    pill_size = pk((240, 80), (150, 44), (220, 46))
    back = pk(96, 44, 48)
    return obj("SaveLoadPage", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_dialog"), (pw, ph), d + 1)], pos=(px, py)),
        text("Title", "Save game", (0, head_y), pk((700, 80), (360, 30), (200, 34)), d + 3,
             font=font(60, 22), color=ROSE, capitals=True, **SAVE_PAGE_TITLE),
        icon_button("BackBtn", "back", (pk(-530, -380, -150), head_y), d + 3,
                    [call("/Game", "GameCore", "BacktoMain")], size=back),
        grid("Page", cols, cell, spacing, top_left, [slot_object("/slotsave1")]),
        # Between the page buttons and the panel's border, two lines when it needs them.
        text("Notif", "", pk((390, -425), (270, -70), (0, -70)), pk((340, 76), (200, 44),
                                                                 (350, 44)),
             d + 3, font=font(30, 13), color=ROSE, wrap=True, active=False),
        text("PagesCaption", "Page", (page_x * -1 - pk(120, 60, 64), page_y),
             pk((140, 50), (64, 20), (60, 20)), d + 3, font=font(30, 13), color=INK_SOFT,
             **tr("save page", "Caption before the buttons 1, 2 and 3 that turn the save "
                  "slots' pages.")),
        # Over the slots while a second browser tab of the game shows them: the first one
        # keeps the dolls, and this one takes them over when that one closes.
        text("ElsewhereNote", "Your dolls are open in another tab of Pinwheel Style. Save and "
             "load them there, or close that tab: this one then takes them over.",
             pk((0, -35), (0, 50), (0, 180)), pk((1130, 680), (780, 190), (366, 300)), d + 7,
             font=font(44, 17), color=ROSE, wrap=True, background="#fffafcff",
             raycastTarget=True, active=False),
        # Every doll into one file; dropping such a file on the window brings them back.
        pill("BackupBtn", "Back up all", pk((440, 372), (320, 162), (0, -150)), d + 3,
             [call("/Game", "ShareLook", "ExportBackup")], art_key="button_mint",
             size=pill_size, font=font(30, 14),
             note=tr("save page", "Button that writes every saved doll into one backup file "
                     "(in the Downloads folder).")),
        # Where files cannot be dropped (a phone's browser), a file picker brings them.
        pill("RestoreBtn", "Restore dolls", pk((-470, -425), (-320, -70), (0, -210)), d + 3,
             [call("/Game", "ShareLook", "PickFile")], art_key="button_mint",
             size=pill_size, font=font(30, 14), active=False,
             note=tr("save page", "Button that opens a backup file (made with the button "
                     "that backs up all dolls) to bring its dolls back.")),
    ] + pages, active=False)


def share_panel():
    """Her code to pass to a friend, and a field for a friend's code."""
    d = D_ASK
    (w, h), _ = pk(((1240, 860), 0), ((832, 378), 0), ((378, 740), 0))
    inner = w - pk(200, 72, 18)
    ys = by_layout(
        dict(title=330, close=370, cap1=255, code=150, copy=25, cap2=-70, field=-130, use=-240,
             message=-325, drop=-375),
        dict(title=162, close=162, cap1=130, code=88, copy=34, cap2=6, field=-26, use=-80,
             message=-120, drop=-150),
        dict(title=340, close=340, cap1=290, code=195, copy=92, cap2=-10, field=-48,
             use=-110, message=-220, drop=-275))
    ys = {k: pk(v, v, v) for k, v in ys.items()}
    code_h = pk(150, 70, 150)
    cap_h = pk(44, 18, 36)
    button_size = pk((380, 96), (200, 44), (220, 46))
    use_size = pk((420, 96), (220, 44), (240, 46))
    # Beside the button above them where there is room, under it where there is not (the
    # browser shows both; elsewhere the one above stands alone).
    pick_at = pk((420, -240), (150, -80), (0, -165))
    link_at = pk((420, 25), (150, 34), (0, 37))
    use_x = pk(0, -110, 0)

    def caption(name, words, y):
        return text(name, words, (0, y), (inner, cap_h), d + 3, font=font(30, 12),
                    color=INK_SOFT, wrap=L is UPRIGHT)

    close = pk(90, 44, 44)
    return obj("SharePanel", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_dialog"), (w, h), d + 1)]),
        text("Title", "Share her look", (0, ys["title"]), pk((800, 80), (400, 30), (250, 34)),
             d + 3, font=font(56, 21), color=ROSE,
             **tr("share panel", "Title of the panel that shows the doll's code, to pass to "
                  "a friend, and takes a friend's code.")),
        icon_button("ShareClose", "close", (w / 2 - close / 2 - pk(60, 6, 6), ys["close"]), d + 4,
                    [call("/Game", "ShareLook", "ClosePanel")], size=close),
        caption("CodeCaption", "Her code: a friend who enters it gets the same doll",
                ys["cap1"]),
        # Room for the longest code: five lines of a long story.
        text("Code", "", (0, ys["code"]), (inner, code_h), d + 3, font=font(22, 10), wrap=True,
             breakWords=True, background="#fffafcff"),
        pill("CopyBtn", "Copy her code", (use_x, ys["copy"]), d + 3,
             [call("/Game", "ShareLook", "CopyCode")], size=button_size, font=font(36, 15),
             note=tr("share panel", "Button that copies the doll's code to the clipboard.")),
        # In a browser, a link that opens the game with her waiting for a slot.
        pill("LinkBtn", "Copy her link", link_at, d + 3,
             [call("/Game", "ShareLook", "CopyLink")], art_key="button_mint",
             size=pk((300, 96), (200, 44), (220, 46)), font=font(36, 15), active=False,
             note=tr("share panel", "Button that copies a link to the game in the browser: a "
                     "friend who opens it gets the same doll.")),
        keyboard_hint(caption("EnterCaption", "A friend's code (Ctrl+V pastes it)", ys["cap2"]),
                      "A friend's code",
                      tr("share panel", "Caption above the field for a friend's code, on a "
                         "phone or a tablet (with a keyboard it also says how to paste).")),
        obj("CodeField", [sprite(ui("text_input"), (inner, pk(80, 46, 46)), d + 3),
                          {"kind": "TextInput", "size": [num(inner - pk(40, 12, 12)),
                                                         num(pk(80, 46, 46))],
                           "depth": d + 4, "placeholder": "PW2-...", "fontSize": font(24, 13),
                           **tr("share panel", "How a code starts, as a hint in the empty "
                                "field for a friend's code: keep it as it is."),
                           "maxLength": 4096, "background": "#00000000"}],
            pos=(0, ys["field"])),
        pill("UseCodeBtn", "Put her in a slot", (use_x, ys["use"]), d + 3,
             [call("/Game", "ShareLook", "UseCode")], art_key="button_lilac", size=use_size,
             font=font(36, 15)),
        pill("PickBtn", "Open a file", pick_at, d + 3,
             [call("/Game", "ShareLook", "PickFile")], art_key="button_mint",
             size=pk((300, 96), (200, 44), (220, 46)), font=font(36, 15), active=False,
             note=tr("share panel", "Button that opens the file picker, to bring in a photo "
                     "from the game, a save file or a backup of dolls.")),
        text("Message", "", (0, ys["message"]), (inner, pk(44, 20, 44)), d + 3,
             font=font(30, 13), color=ROSE, wrap=L is UPRIGHT),
        keyboard_hint(text("DropHint",
                           "Drop a photo from the game or a backup of dolls on the window.",
                           (0, ys["drop"]), (inner, pk(36, 16, 36)), d + 3, font=font(24, 11),
                           color=INK_SOFT, wrap=L is UPRIGHT), ""),
    ], active=False)


def album_sizes():
    """The album's print (a photo with a white border), the photo on it, and the photo
    shown big: boxes that a photo of either shape fits into."""
    cell = pk((262, 158), (176, 106), (176, 106))
    return cell, (cell[0] * 0.916, cell[1] * 0.854), pk((1024, 576), (480, 270), (360, 560))


def album_cell():
    """A thumbnail in the album; the code names it after its photo and puts the picture on."""
    d = D_SAVE
    cell, thumb, _ = album_sizes()
    return obj("AlbumCell", [
        label("", cell, d + 3, background="#eadcf4ff", raycastTarget=True),
        button([call("/Game", "PhotoAlbum", "ShowPhoto", ".")], size=[num(v) for v in cell]),
    ], [obj("Picture", [sprite(None, thumb, d + 4, raycastTarget=False, trim=True)],
            active=False)])


def photo_album():
    """The photos taken, newest first; a tap shows one big, to share or delete."""
    d = D_SAVE
    (pw, ph), (px, py) = page_frame()
    cell, _, big = album_sizes()
    cols, gap = by_layout(4, 4, 2), pk((18, 18), (10, 10), (10, 10))
    view = (cols * cell[0] + (cols - 1) * gap[0] + pk(24, 8, 8), pk(660, 268, 620))
    view_y = pk(-65, -36, -30)
    head_y = pk(372, 162, 380)
    back = pk(96, 44, 48)
    back_x = pk(-530, -380, -150)
    cells = grid("Photos", cols, cell, gap,
                 (-(cols * cell[0] + (cols - 1) * gap[0]) / 2, view[1] / 2 - pk(6, 3, 3)))
    button_size = pk((300, 100), (160, 44), (160, 48))
    buttons_y = pk(-370, -162, -360)
    viewer = obj("Viewer", children=[
        veil(d + 10),
        obj("Panel", [sprite(ui("panel_dialog"), (pw, ph), d + 11)], pos=(px, py)),
        obj("Picture", [sprite(None, big, d + 13, trim=True)], pos=(0, pk(40, 20, 30))),
        icon_button("ViewerClose", "back", (back_x, head_y), d + 13,
                    [call("/Game", "PhotoAlbum", "ClosePhoto")], size=back),
        pill("ShareBtn", "Share", (-pk(190, 100, 90), buttons_y), d + 13,
             [call("/Game", "PhotoAlbum", "SharePhoto")], art_key="button_sky", size=button_size,
             font=font(40, 16), note=tr("photo", "Button under a photo shown big: shares it.")),
        pill("DeleteBtn", "Delete", (pk(190, 100, 90), buttons_y), d + 13,
             [call("/Game", "PhotoAlbum", "AskDelete")], art_key="button_pink", size=button_size,
             font=font(40, 16), note=tr("photo", "Button under a photo shown big: deletes it "
                                        "(after a question).")),
    ], active=False)
    return obj("PhotoAlbum", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_dialog"), (pw, ph), d + 1)], pos=(px, py)),
        text("Title", "Photo album", (0, head_y), pk((700, 80), (360, 30), (200, 34)), d + 3,
             font=font(60, 22), color=ROSE,
             **tr("photo album", "Title of the page that shows the photos taken in the "
                  "game.")),
        icon_button("AlbumClose", "back", (back_x, head_y), d + 3,
                    [call("/Game", "PhotoAlbum", "CloseAlbum")], size=back),
        text("Hint", "Tap a photo to see it big, to share it or to delete it.",
             (0, pk(300, 130, 338)), pk((900, 44), (600, 18), (360, 36)), d + 3,
             font=font(28, 12), color=INK_SOFT, wrap=L is UPRIGHT),
        scroll("AlbumScroll", (0, view_y), view, cells, depth=d + 2),
        text("Empty", "No photos yet. Tap the camera to take your first one!", (0, pk(-30, -20, 0)),
             pk((800, 160), (500, 80), (340, 120)), d + 3, font=font(40, 17), wrap=True,
             color=INK_SOFT, active=False),
        viewer,
    ], active=False)


def photo_shape(art_key="photo_frame"):
    """The photo's frame art and size: sideways, or its upright twin where the screen is
    upright (the photo is what the framing screen shows)."""
    if L is UPRIGHT:
        return art_key + "_upright", (1080, 1920)
    return art_key, (1920, 1080)


def beyond(size, depth):
    """The world beyond the photo, dimmed while she frames it: four flat strips around the
    frame, as far out as a frame zoomed down can show (flat fills cost no picture)."""
    w, h = size
    strips = [("Top", (0, h), (3 * w, h)), ("Bottom", (0, -h), (3 * w, h)),
              ("Left", (-w, 0), (w, h)), ("Right", (w, 0), (w, h))]
    return [obj(name, [label("", sz, depth, background=BEYOND, raycastTarget=False)], pos=at)
            for name, at, sz in strips]


def ready_screen():
    d = D_READY
    frame, size = photo_shape()
    accept, cancel = pk(150, 64, 72), pk(100, 48, 48)
    return obj("ReadyScreen", children=[
        # The code fits the frame to the photo's part of the screen; beyond it the screen
        # is dimmed.
        obj("Frame", [sprite(ui(frame), size, d, raycastTarget=False)], [
            obj("Beyond", children=beyond(size, d - 1))]),
        text("Hint", "Pinch or drag to frame your doll, then tap the shutter to take the photo.",
             pk(A(0, 455), A(0, -26, 0, 1), A(0, -44, 0, 1)), pk((1100, 64), (600, 30), (340, 56)),
             d + 2, font=font(32, 14), background="#fff6fbd9", wrap=L is UPRIGHT),
        icon_button("AcceptBtn", "accept", pk(A(-160, -400, 1, 0), A(-50, 50, 1, -1),
                                              A(0, 64, 0, -1)), d + 2, [], size=accept),
        icon_button("CancelBtn", "back", pk(A(130, -420, -1, 0), A(40, 40, -1, -1),
                                            A(40, 52, -1, -1)), d + 2,
                    [call("/Game", "GameCore", "BacktoMain")], size=cancel),
    ], active=False)


def game_title():
    """What the photo shows over the scene: the frame and the game's name. Drawn for a
    photo of its own size; the code fits it to the photo's part of the screen."""
    logo = M["menu"]["logo"]
    frame, size = photo_shape()
    return obj("gameTitle", children=[
        obj("Frame", [sprite(ui(frame), size, D_TITLE, raycastTarget=False)]),
        obj("Logo", [sprite(art(logo["file"]), by_layout((540, 189), (540, 189), (640, 224)),
                            D_TITLE + 1)], pos=by_layout((620, 390), (620, 390), (0, -770))),
    ], active=False)


HELP_ROWS = [
    [("group_hair", "Tap a group, then an item to put it on. Tap the item again to take "
                    "it off."),
     ("slider_hue", "Tap a piece in the strip above the sliders, then slide to recolour "
                    "it."),
     ("group_text", "Stickers can be dragged anywhere and coloured from the palette."),
     ("decor_tree", "The tree tab makes the tree big: decorate it, then go back to the "
                    "wardrobe."),
     ("zoom_reset", "Drag to move a doll, pinch or scroll to zoom. Double-tap brings her "
                    "back to her place."),
     ("undo", "The arrows undo and redo what you changed: try anything, nothing is lost.")],
    [("profile", "Write her name, job, zodiac sign and story."),
     ("save", "Save up to 24 dolls on three pages; the folder loads them back."),
     ("doll2", "Bring a saved doll beside yours and choose which one your fingers move."),
     ("pose_girl2", "Change her pose; the mirror turns her round."),
     ("camera", "Take a photo for your gallery and share it with your friends."),
     ("surprise", "\u201cSurprise me\u201d puts on a whole new outfit. The lock beside the "
                  "tabs keeps what the open group wears.")],
]


HOW_TO_PLAY = tr("how to play", "The menu's button that starts the tutorial, and the title of "
                 "the help panel in the dress-up screen.")

# Where the colour controls are a page of their own, the help says how to get there.
HELP_PAGED = {"slider_hue": "The colours tab shows what she wears: tap a piece, then slide "
                            "to recolour it."}


def help_panel():
    d = D_HELP
    rows = []
    entries = [(col, i, icon, words) for col, column in enumerate(HELP_ROWS)
               for i, (icon, words) in enumerate(column)]
    if L is ROOMY:
        size, title_y, close_at, close = (1400, 860), 335, (640, 370), 96
        # One size for every row: small enough that the longest in every language fits
        # without shrinking alone.
        icon, box, dx, text_font = 92, (520, 110), 320, 23
        # The rows close up a little when a column holds more than five.
        step = min(122, 540 // (max(len(c) for c in HELP_ROWS) - 1))
        place = lambda col, i: (-615 + 655 * col, 215 - step * i)
    elif L is COMPACT:
        p = L.pt
        size, title_y, close_at, close = (832 * p, 378 * p), 162 * p, (390 * p, 162 * p), 44 * p
        icon, box, dx, text_font = 40 * p, (330 * p, 50 * p), 190 * p, 12 * p
        place = lambda col, i: ((-386 + 412 * col) * p, (126 - 56 * i) * p)
    else:
        p = L.pt
        size, title_y, close_at, close = (378 * p, 830 * p), 384 * p, (165 * p, 386 * p), 44 * p
        icon, box, dx, text_font = 40 * p, (300 * p, 58 * p), 180 * p, 12 * p
        place = lambda col, i: (-158 * p, (336 - 62 * (col * len(HELP_ROWS[0]) + i)) * p)
    for col, i, picture, words in entries:
        if paged():
            words = HELP_PAGED.get(picture, words)
        rows.append(obj("Row%d%d" % (col, i), [sprite(ui(picture), (icon, icon), d + 3)], [
            text("Text", words, (dx, 0), box, d + 3, font=text_font, wrap=True,
                 align="left")], pos=place(col, i)))
    return obj("HelpPanel", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_help"), size, d + 1)]),
        text("Title", "How to play", (0, title_y), pk((700, 80), (360, 30), (240, 36)), d + 3,
             font=font(60, 22), color=ROSE, **HOW_TO_PLAY),
    ] + rows + [
        icon_button("HelpClose", "close", close_at, d + 4,
                    [call("/Game", "HelpButton", "TurnOffTutorial")], size=close),
    ], active=False)


def game_scene():
    global ROOT_OBJECT
    ROOT_OBJECT = "Game"
    defaults = M["defaults"]
    core = {
        "kind": "GameCore",
        "ItemScrollView": DRESS + "/ItemScroll",
        "SkinGrid": GRIDS + "/SkinGrid",
        "SceneGrid": GRIDS + "/SceneGrid",
        "TextGrid": GRIDS + "/TextGrid",
        "ItemGrid": GRIDS + "/ItemGrid",
        "myitem": "/Templates/ItemButton",
        "ShowNotifSaveLoad": "/SaveLoadPage/Notif",
        "SaveLoadLabel": "/SaveLoadPage/Title",
        "sliderhue": COLOUR + "/HueRow/Slider",
        "sliderSat": COLOUR + "/SatRow/Slider",
        "sliderBright": COLOUR + "/BritRow/Slider",
        "sliderCont": COLOUR + "/ContRow/Slider",
        "SelectionScreen": SEL,
        "GUI": GUI,
        "ProfilePage": "/ProfilePage",
        "SaveLoadPage": "/SaveLoadPage",
        "ReadyScreen": "/ReadyScreen",
        "SettingPanel": GUI + "/SettingPanel",
        "SharingNotif": "/SharingNotif",
        "AskToExitNotif": "/AskToExitNotif",
        "currentTree": "/Tree",
        "gameTitle": "/gameTitle",
        "smallPos": "/smallPos",
        "smalltreePos": "/smalltreePos",
        "Background": "/Background",
        "CaptureSound": "sound/camera.wav",
        "rate_btn": GUI + "/SettingPanel/RateBtn",
        "moregame_btn": GUI + "/SettingPanel/MoreGamesBtn",
        "camera_btn": GUI + "/TopBar/CameraBtn",
        "accept_btn": "/ReadyScreen/AcceptBtn",
        "save_btn": GUI + "/TopBar/SaveBtn",
        "save1_btn": "/ProfilePage/SaveProfileBtn",
        "load_btn": GUI + "/TopBar/LoadBtn",
        "profile_btn": GUI + "/TopBar/ProfileBtn",
        "quitprofile_btn": "/ProfilePage/QuitProfileBtn",
        "undress_btn": GUI + "/TopBar/UndressBtn",
        "treecontrol_btn": GUI + "/TopBar/TreeBtn",
        "treeon": ui("tree_on"),
        "treeoff": ui("tree_off"),
        "CharacterName": "/ProfilePage/NameInput",
        "CharacterJob": "/ProfilePage/JobInput",
        "CharacterBio": "/ProfilePage/BioInput",
        "CharacterZodiac": "/ProfilePage/Zodiac",
        "myname": GUI + "/TopBar/NamePlate/MyName",
        "myjob": GUI + "/TopBar/NamePlate/MyJob",
        "doll": "/Doll",
        "doll2": "/Doll2",
        "Matcolor": "_Matcolor",
        "slotNotEmpty": M["slotNotEmpty"],
        "ReplaceNotif": "/ReplaceNotif",
    }
    gate, gate_comp = grown_up_gate("Game", D_ASK + 50)
    d = DressUp()
    controller = obj("Game", [
        core,
        music_source(),  # the camera sound plays only while this source is on (the music)
        player_setting("Game", GUI + "/SettingPanel/MusicBtn"),
        {"kind": "UiActions"},
        {"kind": "SwitchSlider", "TintSlider": COLOUR + "/TintRow",
         "HueSlider": COLOUR + "/HueRow", "SatSlider": COLOUR + "/SatRow",
         "BritSlider": COLOUR + "/BritRow", "ContSlider": COLOUR + "/ContRow",
         "avoid": ["/Doll", "/Doll2", "/Tree"], "stageMin": point(d.seen[0]),
         "stageMax": point(d.seen[1])},
        {"kind": "TargetStrip", "doll": "/Doll", "tree": "/Tree", "background": "/Background",
         "treePanel": TREEP,
         "grid": COLOUR + "/TargetScroll/TargetGrid", "cell": "/Templates/TargetCell",
         "scroll": COLOUR + "/TargetScroll", "hue": COLOUR + "/HueRow/Slider",
         "saturation": COLOUR + "/SatRow/Slider", "brightness": COLOUR + "/BritRow/Slider",
         "contrast": COLOUR + "/ContRow/Slider", "switcher": "/Game"},
        {"kind": "ZoomManager", "doll1": "/Doll", "doll2": "/Doll2"},
        {"kind": "AskToChangePose", "HiddenGroups": [], "ChangePoseWarning": "/ChangePoseWarning"},
        {"kind": "HelpButton", "LeftPanel": GUI + "/LeftPanel", "RightPanel": RIGHT,
         "TutorialPanel": "/HelpPanel"},
        {"kind": "TreeManage", "ItemScrollView": TREEP + "/DecorScroll",
         "itemGrid": TREEP + "/DecorScroll/DecorGrid",
         "groupGrid": TREEP + "/DecorGroupScroll/Groups",
         "sampleItem": "/Templates/DecorButton", "sampleGroup": "/Templates/DecorGroupButton",
         "decorgroups": ["/Groups/Decor/" + g["id"] for g in M["tree"]["groups"]],
         "slotNotEmpty": M["tree"]["slotNotEmpty"], "tree": "/Tree"},
        {"kind": "PageSave", "theSlot": "/Templates/SlotButton", "Page": "/SaveLoadPage/Page",
         "FirstSlotNum": 1, "ElsewhereNote": "/SaveLoadPage/ElsewhereNote"},
        {"kind": "StateMarks", "core": "/Game", "treeManage": "/Game",
         "frame": ui("item_frame"), "frameOn": ui("item_frame_selected"),
         "choiceGrids": [GRIDS + "/SkinGrid", GRIDS + "/SceneGrid", GRIDS + "/TextGrid"],
         "groupGrid": DRESS + "/GroupScroll/Groups",
         "signs": ["/ProfilePage/Sign" + sign for _, sign in ZODIAC],
         "zodiac": "/ProfilePage/Zodiac", "moveMark": "/MoveMark",
         "poseButtons": [GUI + "/LeftPanel/Girl1", GUI + "/LeftPanel/Girl2"],
         "mirrorButtons": [GUI + "/LeftPanel/MirrorBtn", GUI + "/Doll2Panel/MirrorDoll2"],
         "moveButtons": [GUI + "/Doll2Panel/MoveDoll1", GUI + "/Doll2Panel/MoveDoll2"]},
        {"kind": "LoadNewDoll", "doll2": "/Doll2", "slotCard": "/Templates/Doll2SlotCard",
         "slotGrid": GUI + "/Doll2Panel/SlotScroll/Slots", "cardFull": ui("save_slot"),
         "cardEmpty": ui("slot_none")},
        {"kind": "KeepLook", "Stickers": "/Stickers"},
        {"kind": "LookUndo", "Stickers": "/Stickers", "undo_btn": GUI + "/LeftPanel/UndoBtn",
         "redo_btn": GUI + "/LeftPanel/RedoBtn", "poseChoice": "/Game"},
        {"kind": "SurpriseMe",
         "groups": ["/Groups/Items/" + g["id"] for g in M["groups"] if g["id"] != "skin"],
         "locks": [DRESS + "/GroupScroll/Groups/Group_%s/Lock" % g["id"] for g in M["groups"]
                   if g["id"] != "skin"],
         "openLock": RIGHT + "/OpenLock", "itemGrid": GRIDS + "/ItemGrid",
         "lockedPicture": ui("lock_on"), "unlockedPicture": ui("lock_off"), "mat": "_Matcolor"},
        {"kind": "SwatchRow", "row": COLOUR + "/SwatchRow", "sliderRow": COLOUR + "/HueRow",
         "cells": [COLOUR + "/SwatchRow/Cells/Swatch%d" % i for i in range(SWATCHES)],
         "hue": COLOUR + "/HueRow/Slider", "saturation": COLOUR + "/SatRow/Slider",
         "brightness": COLOUR + "/BritRow/Slider", "contrast": COLOUR + "/ContRow/Slider"},
        {"kind": "PhotoAlbum", "Panel": "/PhotoAlbum", "Scroll": "/PhotoAlbum/AlbumScroll",
         "Grid": "/PhotoAlbum/AlbumScroll/Photos", "Cell": "/Templates/AlbumCell",
         "EmptyText": "/PhotoAlbum/Empty", "Viewer": "/PhotoAlbum/Viewer",
         "ViewerPicture": "/PhotoAlbum/Viewer/Picture", "DeleteQuestion": "/AlbumDeleteNotif"},
        # Back closes the topmost open panel or dialog (order_closers puts them in order),
        # then the Tree tab; on the plain dress-up screen it asks whether to leave.
        gate_comp,
        {"kind": "SceneSwitch"},
        {"kind": "BackKey", "question": "/AskToExitNotif", "view": TREEP,
         "leaveView": RIGHT + "/DressTab",
         "closers": [GUI + "/SettingPanel/SettingsClose", GUI + "/Doll2Panel/Doll2Close",
                     "/ReadyScreen/CancelBtn", "/ProfilePage/QuitProfileBtn",
                     "/SaveLoadPage/BackBtn", "/SharePanel/ShareClose",
                     "/PhotoAlbum/AlbumClose", "/PhotoAlbum/Viewer/ViewerClose",
                     "/AlbumDeleteNotif/No", "/ImportNotif/No", "/ChangePoseWarning/No",
                     "/SharingNotif/No", "/ReplaceNotif/No", "/GrownUpGate/GateClose",
                     "/HelpPanel/HelpClose", "/AskToExitNotif/No"]},
        {"kind": "ShareLook", "Panel": "/SharePanel", "CodeText": "/SharePanel/Code",
         "CodeInput": "/SharePanel/CodeField", "Message": "/SharePanel/Message",
         "ImportQuestion": "/ImportNotif",
         "PickButtons": ["/SharePanel/PickBtn", "/SaveLoadPage/RestoreBtn"],
         "LinkButtons": ["/SharePanel/LinkBtn"]},
    ])
    tree = obj("Tree", [
        {"kind": "MyTree", "defaultTreeDecor": M["tree"]["defaultTreeDecor"]},
        sprite(art(M["tree"]["base"]["file"]), TREE_SIZE, M["tree"]["base"]["depth"]),
        {"kind": "DepthGroup", "depth": LAYER_TREE},
    ], pos=d.doll)
    d1 = defaults["doll"]
    doll = doll_object("Doll", d.doll, (d1["defaultDollItems"], d1["defaultGroupItems2"]),
                       LAYER_DOLL)
    # The second doll is first shown by a load, and a doll puts its default outfit on when
    # it is first shown: with defaults it would dress a loaded doll over. So it has none.
    doll2 = doll_object("Doll2", d.doll2, ([], []), LAYER_DOLL2, active=False, enabled=False)
    pose = "change-pose question"
    warn = dialog("ChangePoseWarning", "Change pose?",
                  "She will put on the outfit of the new pose. Save her first if you want to "
                  "keep this look!", [
                      answer("Yes", "yes", -150, D_ASK, [
                          call("/Game", "AskToChangePose", "HideWarningYES"),
                          call("/Doll", "Doll", "SwitchPose"),
                          call("/Game", "AskToChangePose", "StartDressUp")], "Change",
                          note=tr(pose, "Answer that switches the doll to the other pose.")),
                      answer("No", "no", 150, D_ASK, [
                          call("/Game", "AskToChangePose", "HideWarningNO")], "Keep",
                          note=tr(pose, "Answer that keeps the pose (and the outfit) the doll "
                                  "has now."))],
                  D_ASK, note=tr(pose, "Title of the question before the doll changes pose "
                                 "(she then puts on that pose's outfit)."))
    photo = "share-photo question"
    share = dialog("SharingNotif", "Photo taken!",
                   "Your photo is in the gallery. Share it with your friends?", [
                       answer("Yes", "share_yes", -150, D_ASK,
                              [call("/Game", "GameCore", "OKToSharePhoto")], "Share",
                              note=tr("photo", "Answer that shares the photo just taken.")),
                       answer("No", "share_no", 150, D_ASK,
                              [call("/Game", "GameCore", "NotSharePhoto")], "Not now",
                              note=tr(photo, "Answer that does not share the photo just "
                                      "taken (it stays in the gallery)."))],
                   D_ASK, note=tr(photo, "Title of the question after a photo: it is in the "
                                  "gallery; share it?"))
    # Its title and message name the two dolls when it is asked.
    # Beside each answer, the doll it keeps: the one on the stage beside Replace, the saved
    # one beside Keep (as slot cards draw them; the code sets the pictures).
    pw_, ph_ = pk((144, 180), (56, 70), (56, 70))
    pictures = [obj(name, [sprite(None, (pw_, ph_), D_ASK + 4, raycastTarget=False)],
                    [obj("Frame", [sprite(ui("item_frame"), (pw_ * 1.22, ph_ * 1.18), D_ASK + 3,
                                          raycastTarget=False)])],
                    pos=(x, pk(-140, -84, -118)), active=False)
                for name, x in (("NowPicture", -pk(360, 150, 128)),
                                ("SavedPicture", pk(360, 150, 128)))]
    asked = "replace question"
    replace = dialog("ReplaceNotif", "Replace this doll?", "", [
        answer("Yes", "yes", -150, D_ASK, [call("/Game", "GameCore", "ReplaceSave")], "Replace",
               note=tr(asked, "Answer that saves the doll on the stage over the one in the "
                       "slot.")),
        answer("No", "no", 150, D_ASK, [call("/Game", "GameCore", "KeepSave")], "Keep",
               note=tr(asked, "Answer that keeps the doll already saved in the slot (nothing "
                       "is saved)."))] +
        pictures, D_ASK, note=tr(asked, "Title of the question before a save over a slot that "
                                 "holds a doll; the code names the doll when it can."))
    leave = exit_question("AskToExitNotif", "Your saved dolls stay safe in their slots.", D_EXIT)
    objects = [
        controller,
        backdrop(art(M["backgrounds"][9]["file"]), D_BG, texture=True),
        tree,
        doll,
        doll2,
        obj("smallPos", pos=d.profile_doll, scale=d.profile_scale),
        obj("smalltreePos", pos=d.small_tree, scale=d.small_tree_scale),
        stickers(),
        # Over the doll the fingers move, while two dolls stand on the stage.
        text("MoveMark", "\u25bc", (0, 0), (80, 70), D_STICKER - 1, font=64, color=ROSE,
             active=False),
        groups_object(),
        game_templates(),
        gui(),
        ready_screen(),
        game_title(),
        profile_page(),
        save_load_page(),
        share_panel(),
        photo_album(),
        dialog("AlbumDeleteNotif", "Delete this photo?",
               "It will be gone from your gallery for good.", [
                   answer("Yes", "yes", -150, D_ASK,
                          [call("/Game", "PhotoAlbum", "ConfirmDelete")], "Delete",
                          note=tr("photo", "Answer that deletes the photo.")),
                   answer("No", "no", 150, D_ASK, [call("/Game", "PhotoAlbum", "CancelDelete")],
                          "Keep", note=tr("delete-photo question", "Answer that keeps the "
                                          "photo: it is not deleted."))], D_ASK,
               note=tr("delete-photo question", "Title of the question before a photo of "
                       "the album is deleted.")),
        dialog("ImportNotif", "Bring back your dolls?", "", [
            answer("Yes", "yes", -150, D_ASK, [call("/Game", "ShareLook", "ConfirmImport")],
                   "Bring back", note=tr("restore question", "Answer that puts the dolls of "
                                         "a backup back into their slots.")),
            answer("No", "no", 150, D_ASK, [call("/Game", "ShareLook", "CancelImport")],
                   "Not now", note=tr("restore question", "Answer that leaves the slots as "
                                      "they are."))], D_ASK),
        warn,
        share,
        replace,
        gate,
        help_panel(),
        leave,
        slot_keys(),
    ]
    return {"scene": "Game", "objects": objects}




def backdrop(picture, depth, texture=False):
    """A 1920 x 1080 picture behind a whole scene, as large as covers the widest and the
    tallest window the layout serves (what leaves the screen is cut off)."""
    k = max(L.widest / 1920, L.height / 1080)
    size = [num(1920 * k), num(1080 * k)]
    if texture:
        return obj("Background", [{"kind": "TextureWidget", "texture": picture, "size": size,
                                   "depth": depth}])
    return obj("Background", [sprite(picture, size, depth)])


# ---- the menu ----------------------------------------------------------------------

D_MENU_EU = 300
D_MENU_EXIT = 400


# The web page says the same while the game downloads (platform/web/page/loader.js).
LOADING = tr("progress", "Under a loading bar, while the next screen (or the game itself) "
             "loads.")


def menu_scene():
    global ROOT_OBJECT
    ROOT_OBJECT = "Menu"
    menu = M["menu"]
    welcome = menu["welcome"]
    wx, wy, ww, wh = welcome["text_box"]
    w, h = welcome["size"]
    wk = pk(1000 / 1200, 360 / 1200, 370 / 1200)  # the welcome picture's scale
    welcome_at = pk((70, 80), (-60, 0), (0, 70))
    greet_at = ((wx + ww / 2 - w / 2) * wk + welcome_at[0],
                -(wy + wh / 2 - h / 2) * wk + welcome_at[1])
    big = pk((420, 140), (200, 56), (250, 64))
    logo_size = pk((800, 280), (400, 140), (340, 119))
    normal = obj("normaltime", children=[
        obj("Logo", [sprite(art(menu["logo"]["file"]), logo_size, 10)],
            pos=pk((150, 250), (90, 120), (0, 300))),
        # Standing clear of the buttons along the bottom.
        obj("Guide", [sprite(art(menu["tutorial_guide"]["file"]), pk((370, 740), (150, 300),
                                                                   (150, 300)), 10)],
            pos=pk(A(290, -45, -1, 0), A(110, -20, -1, 0), (0, 40))),
        pill("PlayBtn", "Play", pk((150, -50), (90, -10), (0, -190)), 20,
             [call("/Menu", "Menu", "GameScene", ".")], art_key="button_pink", size=big,
             font=font(56, 24), note=tr("menu", "The menu's big button that starts dressing "
                                        "up.")),
        pill("TutorialBtn", "How to play", pk((150, -220), (90, -80), (0, -270)), 20,
             [call("/Menu", "Menu", "TutorialScene", ".")], art_key="button_mint",
             size=big, font=font(46, 20), note=HOW_TO_PLAY),
    ])
    start = pk((380, 130), (180, 52), (240, 60))
    first = obj("firsttime", children=[
        obj("Welcome", [sprite(art(welcome["file"]), (w * wk, h * wk), 10)], pos=welcome_at),
        obj("Logo", [sprite(art(menu["logo"]["file"]), pk((600, 210), (200, 70), (300, 105)),
                            12)], pos=pk(A(360, 410, -1, 0), A(110, -40, -1, 1), (0, 320))),
        text("Greeting", "Welcome! Shall I show you around?", greet_at, (ww * wk, wh * wk), 12,
             font=font(30, 13), wrap=True),
        pill("StartTutorialBtn", "Show me", pk((-330, -330), (275, 50), (0, -170)), 20,
             [call("/Menu", "Menu", "TutorialScene", ".")], art_key="button_mint",
             size=start, font=font(46, 20),
             note=tr("first-start greeting", "Answer to the greeting on the first start "
                     "(\"Shall I show you around?\"): starts the tutorial.")),
        pill("SkipBtn", "Just play", pk((110, -330), (275, -20), (0, -250)), 20,
             [call("/Menu", "Menu", "GameScene", ".")], art_key="button_pink", size=start,
             font=font(46, 20),
             note=tr("first-start greeting", "Answer to the greeting on the first start: no "
                     "tutorial, straight to dressing up.")),
    ], active=False)
    icon = pk(100, 44, 44)
    corner = pk(A(90, -470, -1, 0), A(28, 28, -1, -1), A(28, 28, -1, -1))
    step = pk(110, 50, 50)
    bar = obj("BottomBar", children=[
        icon_button("MusicBtn", "music_on", corner, 30,
                    [call("/Menu", "PlayerSetting", "ToggleMusic")], size=icon),
        icon_button("SocialBtn", "social", corner + (step, 0), 30,
                    [call("/Menu", "Menu", "GoToFB")], size=icon),
        icon_button("PolicyBtn", "privacy", corner + (2 * step, 0), 30, [], size=icon,
                    active=False),
        icon_button("PrivacyPageBtn", "privacy", corner + (2 * step, 0), 30, [], size=icon,
                    active=False),
        icon_button("ExitBtn", "close", pk(A(-90, 470, 1, 0), A(-28, -28, 1, 1),
                                           A(-28, -28, 1, 1)), 30, [show("/AskToExit")],
                    size=pk(90, 44, 44)),
    ])
    promo_box = M["ui"]["promo_banner"]["text_box"]
    pw, ph = M["ui"]["promo_banner"]["size"]
    pkk = pk(0.6, 0.3, 0.229)  # the banner's scale
    close = pk(76, 44, 44)
    bw, bh = pw * pkk, ph * pkk
    promo = obj("Promo", [sprite(ui("promo_banner"), (bw, bh), 40),
                          button([call("/Promo", "MyAds", "GotoGame")]), {"kind": "MyAds"}], [
        text("Text", "New: Pinwheel Caf\u00e9! Tap to see it.",
             ((promo_box[0] + promo_box[2] / 2 - pw / 2) * pkk, 0),
             (promo_box[2] * pkk, promo_box[3] * pkk), 42, font=font(22, 11), color=WHITE,
             wrap=True),
        # Over the banner's corner, not on it: a tap beside the cross opens the banner.
        icon_button("Close", "close", (bw / 2 - close / 2, bh / 2 + close / 2 + 1), 44,
                    [call("/Promo", "MyAds", "DeleteAds")], size=close),
    ], pos=pk(A(-310, -466, 1, 0), A(-150, 34, 1, -1), A(-116, 36, 1, -1)))
    loading = obj("LoadingBar", [{"kind": "ProgressBar",
                                  "size": [num(v) for v in pk((700, 30), (300, 12), (300, 12))],
                                  "depth": 50, "value": 0, "fillColor": "#ee7aa0",
                                  "trackColor": "#ffffffcc"}],
                  [text("Text", "Loading\u2026", (0, pk(45, 20, 20)),
                        pk((400, 50), (200, 22), (200, 22)), 50, font=font(32, 15), color=INK,
                        **LOADING)],
                  pos=pk((150, -385), (120, -165), (0, -120)), active=False)
    consent_size = pk((1200, 780), (640, 360), (370, 600))
    consent_y = -consent_size[1] / 2 + pk(175, 64, 80)
    consent = dialog("EUPolicyPanel", "Your privacy",
                     "Pinwheel Style is free. On phones and tablets it shows ads, and with "
                     "your permission our ad partners may use the device's advertising ID to "
                     "choose them. This version shows no ads and has no advertising ID, so "
                     "nothing about you is shared; your answer is kept for later. You can "
                     "change your mind any time with the shield button on the menu.",
                     [answer("Agree", "yes", -170, D_MENU_EU, [], "I agree", y=consent_y,
                             note=tr("ads consent", "Answer that allows personalised ads.")),
                      answer("Deny", "no", 170, D_MENU_EU, [], "No, thanks", y=consent_y,
                             note=tr("ads consent", "Answer that refuses personalised ads."))],
                     D_MENU_EU, size=consent_size, answers_y=consent_y,
                     note=tr("ads consent", "Title of the question about personalised ads, "
                             "asked of players in the European Economic Area."))
    leave = exit_question("AskToExit", "See you soon!", D_MENU_EXIT)
    gate, gate_comp = grown_up_gate("Menu", D_MENU_EU + 50)
    controller = obj("Menu", [
        {"kind": "Menu",
         "firsttime": "/firsttime", "normaltime": "/normaltime",
         "loadingbar": "/LoadingBar", "EUPolicyPanel": "/EUPolicyPanel",
         "btn_normalpolicy": "/BottomBar/PrivacyPageBtn", "btn_policy": "/BottomBar/PolicyBtn",
         "btn_agree": "/EUPolicyPanel/Agree", "btn_deny": "/EUPolicyPanel/Deny",
         "buttons": ["/normaltime/PlayBtn", "/normaltime/TutorialBtn",
                     "/firsttime/StartTutorialBtn", "/firsttime/SkipBtn",
                     "/BottomBar/MusicBtn", "/BottomBar/SocialBtn", "/BottomBar/ExitBtn"]},
        music_source(),
        player_setting("Menu", "/BottomBar/MusicBtn"),
        {"kind": "UiActions"},
        {"kind": "BackKey", "question": "/AskToExit",
         "closers": ["/AskToExit/No", "/GrownUpGate/GateClose"]},
        gate_comp,
    ])
    objects = [
        controller,
        backdrop(art(menu["background"]["file"]), 0),
        normal, first, bar, promo, loading, consent, gate, leave,
    ]
    return {"scene": "Menu", "objects": objects}


# ---- the tutorial ------------------------------------------------------------------

TUTORIAL_TALK = [
    "Hi, I'm Pia! I'll show you how Pinwheel Style works. Tap the arrow to go on.",
    "Up at the top are your tools. The card opens my profile: my name, my job, my zodiac "
    "sign and my story.",
    "The disk saves me into one of 24 slots on three pages, and the folder loads a saved "
    "doll back.",
    "The camera takes a photo: pinch or drag to frame me, tap the shutter, and the photo goes "
    "to your gallery. You can share it too!",
    "The hanger takes my clothes off. Don't worry: my skin, eyes and mouth always stay.",
    "The tree button shows or hides my tree, and the gear opens the settings, where you can "
    "switch the music off.",
    "On the left, the two little girls change my pose, the mirror turns me round, and the "
    "doll button brings a saved friend to stand beside me.",
    "On the right are the groups: hair, eyes, tops, dresses and many more. Tap a group, then "
    "tap an item to put it on; tap it again to take it off.",
    "Skin tones, backgrounds and text stickers have groups too. Stickers can be dragged "
    "anywhere on the picture.",
    "The strip above the sliders shows what I wear: tap a piece, then slide to change its "
    "hue, saturation, brightness and contrast. Stickers get a palette instead.",
    "The tree tab makes my tree big so you can decorate it with lights, garlands, baubles "
    "and a star on top!",
    "This is my friend, back from a save slot! The doll buttons choose which of us your "
    "fingers move. Drag to move, pinch to zoom, double-tap to reset.",
    "Changing the pose puts on that pose's outfit, so save first. Ready? Tap the arrow and "
    "let's dress up!",
]
# Lines that name where things are, as the layouts have them.
TUTORIAL_UPRIGHT = {
    7: "Below me are the groups: hair, eyes, tops, dresses and many more. Tap a group, then "
       "tap an item to put it on; tap it again to take it off."}
TUTORIAL_PAGED = {
    9: "The colours tab shows what I wear: tap a piece, then slide to change its hue, "
       "saturation, brightness and contrast. Stickers get a palette instead."}


def tutorial_talk():
    lines = list(TUTORIAL_TALK)
    for i, words in (TUTORIAL_PAGED.items() if paged() else []):
        lines[i] = words
    for i, words in (TUTORIAL_UPRIGHT.items() if L is UPRIGHT else []):
        lines[i] = words
    return lines


def tutorial_marks(d):
    """What each step of the tutorial points at (a pink frame around each): (where,
    size); a size of None frames a tab."""
    b = d.button * 1.24
    g, c, t = d.group_cell * 1.24, d.cell * 1.17, d.target_cell * 1.1
    groups = lambda *ids: [(d.in_panel(d.group_at(i)), g) for i in ids]
    # The strip and the sliders; on a phone the Colours tab that shows them (the same
    # number of marks in each layout, the ones a layout has no use for not shown).
    colour = [(d.in_panel(d.strip_at(len(MOCK_WORN) - 1)), t)] + [
        (d.in_panel((d.icon_x, y)), d.icon * 1.35) for y in d.slider_ys]
    if paged():
        colour = [(d.in_panel(d.tabs[2][:2]), None, True)] + [(at, size, False)
                                                             for at, size in colour[1:]]
    else:
        colour = [(at, size, True) for at, size in colour]
    return [
        [],
        [(d.top[0], b)],
        [(d.top[1], b), (d.top[2], b)],
        [(d.top[3], b)],
        [(d.undress, b)],
        [(d.top[5], b), (d.settings, b)],
        [(p, b) for p in d.left[:4]],
        groups(3, 4) + [(d.in_panel(d.item_at(0)), c)],
        groups(0, 1, 2),
        colour,
        [(d.in_panel(d.tabs[1][:2]), None)],
        [],
        [],
    ]


def tutorial_scene():
    global ROOT_OBJECT
    ROOT_OBJECT = "Tutorial"
    d = DressUp()
    bg = M["backgrounds"][9]
    guide = M["menu"]["tutorial_guide"]
    # The talk box stays put when the screen is wider: the marks inside it are measured
    # from the edges their buttons are.
    talk_at = pk((-250, -390), (-107, -120), (20, 232))
    talk_size = pk((620, 300), (380, 128), (350, 150))
    label_at = pk((-55, -12), (-28, -6), (-26, -8))  # clear of the Next button in the corner
    label_size = pk((480, 170), (300, 96), (280, 110))
    labels = []
    for i, (words, marks) in enumerate(zip(tutorial_talk(), tutorial_marks(d))):
        frames = []
        for k, (at, size, *shown) in enumerate(marks):
            box = (d.tabs[1][2] + pk(24, 8, 8), d.tab_h + pk(14, 8, 8)) if size is None else (
                size, size)
            if not isinstance(at, A):
                at = A(at[0], at[1])
            local = A(at.x - talk_at[0] - label_at[0], at.y - talk_at[1] - label_at[1], at.ax,
                      at.ay)
            # Behind what it points at (the pictures of the screens draw at 43 and up).
            frames.append(obj("Mark%d" % k, [sprite(ui("item_frame_selected"), box, 41,
                                                    raycastTarget=False)], pos=local,
                              layout_shown=shown[0] if shown else None))
        labels.append(obj("Talk%02d" % i, [label(words, label_size, 62, font=font(29, 13),
                                                  wrap=True, align="left")], frames,
                          pos=label_at, active=i == 0))
    tw, th = talk_size
    nxt, prev = pk(112, 48, 48), pk(84, 44, 44)
    talk = obj("TalkBox", children=[
        obj("Panel", [sprite(ui("panel_dialog"), talk_size, 60)]),
        text("Speaker", "Pia", (-tw / 2 + pk(100, 40, 40), th / 2 - pk(38, 14, 16)),
             pk((160, 50), (80, 20), (80, 22)), 62, font=font(34, 15), color=ROSE,
             **tr("tutorial guide", "The name of the doll who shows the player around in the "
                  "tutorial, over what she says. Keep it, or write it in your script.")),
    ] + labels + [
        icon_button("Next", "next", (tw / 2 - nxt / 2 - pk(24, 8, 8), -th / 2 + nxt / 2 + pk(14, 6, 6)),
                    64, [], size=nxt, extra=[
                        {"kind": "TweenTrigger", "enabled": False, "tweens": ["/Guide"]}]),
        # Above Next, clear of the text.
        icon_button("Prev", "back", (tw / 2 - nxt / 2 - pk(24, 8, 8),
                                     -th / 2 + nxt + prev / 2 + pk(30, 10, 10)), 64,
                    [call("/Tutorial", "Tutorial", "GoBack")], size=prev, active=False),
    ], pos=talk_at)
    # The guide steps aside after the greeting, to make room for the screens she shows.
    guide_from = pk(A(-260, 20), A(-107, 0), A(0, 60))
    guide_to = pk(A(310, -20, -1, 0), A(160, -30), A(80, 0))
    guide_obj = obj("Guide", [sprite(art(guide["file"]), (400, 800), 30),
                              {"kind": "PositionTween", "from": point(guide_from),
                               "to": point(guide_to), "duration": 0.6}], pos=guide_from)
    main_menu = obj("MainMenu", children=mock_main_screen(d))
    dress_menu = obj("DressUpMenu", children=mock_dress_panel(d), active=False)
    d2 = M["defaults"]["doll2"]
    # A friend to show at the second-doll step, in the second doll's default outfit.
    friend = obj("Doll2", [{"kind": "Doll", "defaultDollItems": d2["defaultDollItems"],
                            "defaultGroupItems2": d2["defaultGroupItems2"],
                            "mat": "_Matcolor"}, {"kind": "DepthGroup", "depth": 20}],
                 pos=pk(A(-630, -40, 1, 0), A(-393, -41, 1, 0), A(-100, 126, 1, 0)), scale=0.9,
                 active=False)
    controller = obj("Tutorial", [
        {"kind": "Tutorial", "buttonNext": "/TalkBox/Next",
         "talking": ["/TalkBox/Talk%02d" % i for i in range(len(TUTORIAL_TALK))],
         "Doll2": "/Doll2", "ProgressBar": "/Progress", "MainMenu": "/MainMenu",
         "DressUpMenu": "/DressUpMenu", "buttonBack": "/TalkBox/Prev",
         "buttonSkip": "/SkipTutorial"},
        music_source(),
        player_setting("Tutorial", "/MusicBtn"),
        {"kind": "UiActions"},
        # Back turns back a page; on the first page it goes back to the menu.
        {"kind": "SceneSwitch"},
        {"kind": "BackKey", "question": "/AskToExit",
         "closers": ["/AskToExit/No", "/TalkBox/Prev"],
         "otherwise": [call("/Tutorial", "SceneSwitch", "OpenMenu")]},
    ])
    leave = exit_question("AskToExit", "See you soon!", D_MENU_EXIT)
    objects = [
        controller,
        backdrop(art(bg["file"]), 0),
        main_menu, dress_menu, friend, guide_obj, talk, leave,
        pill("SkipTutorial", "Skip", pk(A(170, 470, -1, 0), A(63, -28, -1, 1), A(71, -28, -1, 1)),
             70, [call("/Tutorial", "Tutorial", "Skip")], art_key="button_pink",
             size=pk((220, 90), (110, 44), (120, 46)), font=font(40, 18),
             note=tr("tutorial", "Button in the tutorial's corner that ends it and goes to "
                     "dressing up.")),
        icon_button("MusicBtn", "music_on", pk(A(80, -470, -1, 0), A(28, 28, -1, -1),
                                               A(-28, -130, 1, 1)), 70,
                    [call("/Tutorial", "PlayerSetting", "ToggleMusic")], size=pk(90, 44, 44)),
        # Between the guide and the friend, above the talk box.
        obj("Progress", [{"kind": "ProgressBar",
                          "size": [num(v) for v in pk((520, 30), (260, 12), (260, 12))],
                          "depth": 80, "value": 0, "fillColor": "#ee7aa0",
                          "trackColor": "#ffffffcc"}],
            [text("Text", "Loading\u2026", (0, pk(45, 20, 20)),
                  pk((400, 50), (200, 22), (200, 22)), 80, font=font(32, 15), **LOADING)],
            pos=pk((-150, 90), (-107, 60), (0, 100)), active=False),
    ]
    return {"scene": "Tutorial", "objects": objects}


# A few pieces she might wear, for the strip above the sliders; the last is the target.
MOCK_WORN = ["hair01", "eyes01", "mouth01", "top01", "skirt01", "shoes01"]


def picture(name, key, pos, size, depth):
    return obj(name, [sprite(ui(key), (size, size), depth)], pos=pos)


def mock_main_screen(d):
    """What the top bar and the left column of the dress-up screen look like."""
    keys = ["profile", "save", "load", "camera", "undress", "tree_on", "share", "album"]
    b = d.button
    out = [picture("Mock_" + k, k, at, b, 43) for k, at in zip(keys, d.top)]
    out += [picture("Mock_help", "help", d.help, b, 43),
            picture("Mock_settings", "settings", d.settings, b, 43)]
    for k, at in zip(["pose_girl1", "pose_girl2", "mirror", "doll2"], d.left):
        out.append(picture("Mock_" + k, k, at, b, 43))
    return out


def mock_dress_panel(d):
    """What the item-selection panel looks like, with a few real items in it (on a phone,
    its page of items). Each layout shows the pieces its own screen has."""
    out = [obj("Panel", [sprite(ui("panel_side_right"), d.panel, 40)], pos=d.panel_at)]

    def inside(name, comps, children, local, shown=True):
        return obj(name, comps, children, pos=d.in_panel(local), layout_shown=shown)
    words = {"Dress": "Wardrobe", "Tree": "Tree", "Colour": "Colours"}
    arts = {"Dress": "button_pink", "Tree": "button_mint", "Colour": "button_sky"}
    for i, key in enumerate(["Dress", "Tree", "Colour"]):
        x, y, w = d.tabs[i]
        out.append(inside("Mock_tab_" + key, [sprite(ui(arts[key]), (w, d.tab_h), 43)],
                          tab_face(d, key, words[key], 43), (x, y),
                          shown=key != "Colour" or paged()))
    x, y, w = d.tabs[1]
    out.append(inside("Mock_fade", [label("", (w - 8, d.tab_h - 8), 46,
                                          background="#ffffff99")], [], (x, y)))
    g = d.group_cell
    for i, (name, icon, _gid) in enumerate(group_column_entries()[:14]):
        out.append(inside("Mock_" + name, [sprite(icon, (g, g), 43)], [], d.group_at(i),
                          shown=i < by_layout(8, 14, 8)))
    hair = next(gr for gr in M["groups"] if gr["id"] == "hair")
    c = d.cell
    for i, item_id in enumerate(hair["items"][:10]):
        item = ITEMS[item_id]
        out.append(inside("Mock_item_" + item_id, [sprite(ui("item_frame"), (c, c), 43)], [
            obj("Icon", [sprite(art(item["layers"][0]["files"]["girl1"]), (c * 0.83, c * 0.83),
                                44, trim=True)])], d.item_at(i), shown=i < by_layout(6, 10, 10)))
    # The colours, where they share the panel with the items (a phone has a page for them).
    t = d.target_cell
    for i, item_id in enumerate(MOCK_WORN):
        frame = "item_frame_selected" if i == len(MOCK_WORN) - 1 else "item_frame"
        out.append(inside("Mock_worn_" + item_id, [sprite(ui(frame), (t, t), 43)], [
            obj("Icon", [sprite(art(ITEMS[item_id]["layers"][0]["files"]["girl1"]),
                                (t * 0.85, t * 0.85), 44, trim=True)])], d.strip_at(i),
            shown=not paged()))
    for (short, _kind, _op, icon, track), y in zip(SLIDER_ROWS, d.slider_ys):
        out.append(inside("Mock_icon_" + short, [sprite(ui(icon), (d.icon, d.icon), 43)], [],
                          (d.icon_x, y), shown=not paged()))
        # A picture of a slider: a track and its knob, where the value puts it.
        k = d.slider_h
        knob_x = d.slider_w * ((0.2 if short == "Hue" else 0.5) - 0.5)
        out.append(inside("Mock_slider_" + short, [
            sprite(ui(track), (d.slider_w, k * 0.3), 43)], [
            obj("Knob", [sprite(ui("slider_knob"), (k, k), 44)], pos=(knob_x, 0))],
            (d.slider_x, y), shown=not paged()))
    return out


# ---- the Back key ------------------------------------------------------------------


def order_closers(doc):
    """Back presses the first of its closers that is shown, so they go topmost first, as the
    scene declares its panels: the higher a panel's top depth, the earlier; at equal depths
    the panel declared later (it draws over the other), and a panel inside another before
    it. A scene lists its closers in any order."""
    roots = doc["objects"]

    def find(parts):
        o = next(r for r in roots if r["name"] == parts[0])
        for name in parts[1:]:
            o = next(c for c in o.get("children", []) if c["name"] == name)
        return o

    def top_depth(o):
        depths = [c["depth"] for c in o.get("components", []) if "depth" in c]
        depths += [top_depth(c) for c in o.get("children", [])]
        return max((d for d in depths if d is not None), default=None)

    def key(closer):
        panel = closer.strip("/").split("/")[:-1]
        index = next(i for i, r in enumerate(roots) if r["name"] == panel[0])
        return (-(top_depth(find(panel)) or 0), -index, -len(panel))

    def visit(o):
        for c in o.get("components", []):
            if c["kind"] == "BackKey":
                c["closers"] = sorted(c["closers"], key=key)
        for child in o.get("children", []):
            visit(child)

    for r in roots:
        visit(r)
    return doc


# ---- one scene file from the layouts -----------------------------------------------

class LayoutMismatch(Exception):
    pass


def plain(v):
    """A field value without its edge: (value, anchor or None)."""
    if isinstance(v, dict) and "_point" in v:
        return v["_point"], v.get("_anchor")
    return v, None


def merge_object(trees, path):
    """One object from its build in each layout (trees[i] for LAYOUTS[i]): the first
    layout's values, and under "layouts" what each layout places otherwise."""
    base = trees[0]
    where = path + "/" + str(base.get("name"))

    def fail(why):
        raise LayoutMismatch("%s: %s" % (where, why))

    for t in trees[1:]:
        for key in ("name", "tag", "template"):
            if t.get(key) != base.get(key):
                fail("the layouts differ in %s (%r, %r)" % (key, base.get(key), t.get(key)))
        if [c["kind"] for c in t.get("components", [])] != [
                c["kind"] for c in base.get("components", [])]:
            fail("the layouts give it other components")
        if len(t.get("children", [])) != len(base.get("children", [])):
            fail("the layouts give it other children")
    owned = any("_layout_shown" in t for t in trees)
    if owned and not all("_layout_shown" in t for t in trees):
        fail("shown by some layouts only: every layout must say whether it shows it")
    out = {k: v for k, v in base.items() if not k.startswith("_") and k not in (
        "components", "children")}
    placements = {}
    for lay, t in zip(LAYOUTS, trees):
        entry = {}
        if t.get("position") != base.get("position"):
            entry["position"] = t.get("position", [0, 0])
        if t.get("_anchor"):
            entry["anchor"] = t["_anchor"]
        if t.get("scale") != base.get("scale"):
            entry["scale"] = t.get("scale", 1)
        if t.get("active", True) != base.get("active", True):
            if not owned:
                fail("shown in one layout and hidden in another")
            entry["active"] = t.get("active", True)
        comps = []
        for bc, tc in zip(base.get("components", []), t.get("components", [])):
            fields, anchors = {}, {}
            for key in sorted(set(bc) | set(tc)):
                if key == "kind":
                    continue
                bv, _ = plain(bc.get(key))
                tv, anchor = plain(tc.get(key))
                # What a control does (its events) is the same in every layout.
                if key.startswith("on") or key == "tweens":
                    if bc.get(key) != tc.get(key):
                        fail("what its %s %s does differs between layouts" % (bc["kind"], key))
                    continue
                if key not in tc:
                    fail("%s.%s is set in one layout only" % (bc["kind"], key))
                if tv != bv or anchor:
                    fields[key] = tv
                if anchor:
                    anchors[key] = anchor
            if fields:
                c = {"kind": bc["kind"]}
                c.update(sorted(fields.items()))
                if anchors:
                    c["anchors"] = anchors
                comps.append(c)
        if comps:
            entry["components"] = comps
        if entry:
            placements[lay.name] = entry
    if "components" in base:
        out["components"] = []
        for c in base["components"]:
            out["components"].append({k: plain(v)[0] for k, v in c.items()})
    if placements:
        out["layouts"] = placements
    if "children" in base:
        out["children"] = [merge_object([t["children"][i] for t in trees], where)
                           for i in range(len(base["children"]))]
    return out


def merge(build):
    """The scene `build` makes, built once per layout and merged into one file."""
    global L
    docs = []
    for lay in LAYOUTS:
        L = lay
        docs.append(build())
    L = ROOMY
    base = docs[0]
    if any(len(d["objects"]) != len(base["objects"]) for d in docs):
        raise LayoutMismatch("%s: the layouts give it other objects" % base["scene"])
    objects = [merge_object([d["objects"][i] for d in docs], "")
               for i in range(len(base["objects"]))]
    return {"scene": base["scene"], "layouts": [lay.as_json() for lay in LAYOUTS],
            "objects": objects}


# ---- output ------------------------------------------------------------------------


def dump(doc):
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def write(rel, doc, check):
    """Writes the file if its text changed; with `check`, only tells whether it would."""
    return write_text(os.path.join(HERE, rel), dump(doc), check)


def write_text(path, new, check):
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old == new:
        return False
    if not check:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(new)
    return True


# The pieces' ids that look codes carry (saves/format/piece_ids.hpp): the list only grows at
# its end, so that an id never changes meaning, whatever order the catalogue takes.
PIECE_IDS = os.path.join(os.path.dirname(HERE), "saves", "format", "piece_ids.inc")
PIECE_IDS_HEAD = """// Made by content/make_content.py: the pieces' ids, in order, for look codes. Append
// only: a piece keeps its place (its id) for ever, even when the catalogue drops it, and a
// new piece goes at the end. Never reorder, remove or rename a line.
"""


def piece_ids_text(docs):
    known = []
    if os.path.exists(PIECE_IDS):
        with open(PIECE_IDS, encoding="utf-8") as f:
            known = re.findall(r'^"([A-Za-z0-9_-]+)",$', f.read(), re.M)
    seen = set(known)
    for name in ("items.json", "skins.json", "decor.json"):
        for t in docs[name]["templates"]:
            if t["name"] not in seen:
                seen.add(t["name"])
                known.append(t["name"])
    return PIECE_IDS_HEAD + "".join('"%s",\n' % n for n in known)


def main(argv):
    check = "--check" in argv
    changed = []
    docs = catalogue()
    for name, doc in docs.items():
        if write(os.path.join("resources", name), doc, check):
            changed.append("resources/" + name)
    if write_text(PIECE_IDS, piece_ids_text(docs), check):
        changed.append("saves/format/piece_ids.inc")
    for name, build in [("Menu", menu_scene), ("Tutorial", tutorial_scene),
                        ("Game", game_scene)]:
        if write(os.path.join("scenes", name + ".json"), order_closers(merge(build)), check):
            changed.append("scenes/" + name + ".json")
    if check:
        if changed:
            print("content: out of date, run content/make_content.py: " + ", ".join(changed))
            return 1
        print("content: up to date")
        return 0
    print("content: " + (", ".join(changed) if changed else "up to date"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
