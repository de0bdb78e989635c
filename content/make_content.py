#!/usr/bin/env python3
"""Builds the catalogue and the three scenes from art/manifest.json.

    python3 content/make_content.py           (--check: only report whether it would)

writes content/resources/*.json (every item, skin and decor template, and the colour
material) and content/scenes/Menu.json, Tutorial.json and Game.json. The output is
deterministic: running it again changes nothing unless this script or the manifest
changed. Standard library only.

Coordinates are canvas units: 1920 x 1080, origin at the centre, y up. Higher depth draws
on top; the dolls and the tree use depths 0-99, so every screen sits at 100 or above and
the dialogs above the screens.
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
# Where each text sticker appears when it is switched on (the player can drag it).
STICKER_AT = {"sticker01": (-90, 280), "sticker02": (-470, -455), "sticker03": (110, 230),
              "sticker04": (-190, 300), "sticker05": (150, -330), "sticker06": (-470, -470)}
STICKER_SCALE = 0.6


def art(path):
    """A path under art/ as the content folder knows it."""
    return "art/" + path


def ui(key):
    return art(M["ui"][key]["file"])


# ---- building blocks ---------------------------------------------------------------


def obj(name, comps=None, children=None, pos=None, scale=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(float(v), 2) for v in pos]
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def sprite(picture, size, depth, **extra):
    c = {"kind": "Sprite", "size": [round(float(v), 2) for v in size], "depth": depth}
    if picture:
        c["picture"] = picture
    c.update(extra)
    return c


def tr(context, comment):
    """What translators see beside a label's text: which meaning of a short text it is (the
    context, shared by the texts of one question or panel) and where it shows."""
    return {"context": context, "comment": comment}


def label(text, size, depth, font=36, color=INK, align=None, wrap=False, **extra):
    c = {"kind": "Label", "text": text, "size": list(size), "depth": depth, "fontSize": font,
         "color": color}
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


def icon_button(name, icon, pos, depth, calls, size=100, extra=(), active=True):
    """A round icon button from art/ui."""
    return obj(name, [sprite(ui(icon), (size, size), depth), button(calls)] + list(extra),
               pos=pos, active=active)


def pill(name, text, pos, depth, calls, art_key="button_pink", size=(360, 120), font=44,
         extra=(), active=True, children=(), pad=(40, 20), wrap=False, note=None):
    """A wide button from art/ui with a word on it (`note`: tr() for translators)."""
    return obj(name, [sprite(ui(art_key), size, depth), button(calls)] + list(extra),
               [obj("Text", [label(text, (size[0] - pad[0], size[1] - pad[1]), depth + 2,
                                   font=font, wrap=wrap, **(note or {}))])]
               + list(children), pos=pos, active=active)


def text(name, words, pos, size, depth, font=36, color=INK, align=None, wrap=False,
         active=True, **extra):
    return obj(name, [label(words, size, depth, font=font, color=color, align=align, wrap=wrap,
                            **extra)], pos=pos, active=active)


def keyboard_hint(o, without, note=None):
    """A text for a keyboard or a mouse: where the player has neither, `without` shows
    (`note`: tr() for translators, for `without`)."""
    o["components"].append(dict({"kind": "KeyboardHint", "withoutKeyboard": without}, **(note or {})))
    return o


def veil(depth):
    """A full-screen veil that dims what lies below and keeps taps from reaching it."""
    return obj("Veil", [label("", (1920, 1080), depth, background=DIM, raycastTarget=True)])


def dialog(name, title, message, buttons, depth, comps=(), size=(1000, 640), answers_y=-155,
           note=None, message_note=None):
    """A hidden modal question: veil, panel, title, message and its buttons (answers made
    with `answers_y`); `note` and `message_note` (tr()) are for its title and message."""
    w, h = size
    # The message fills the room between the title and the answer buttons.
    top, bottom = h / 2 - 160, answers_y + 80
    children = [veil(depth),
                obj("Panel", [sprite(ui("panel_dialog"), size, depth + 1)]),
                text("Title", title, (0, h / 2 - 105), (w - 120, 80), depth + 3, font=56,
                     color=ROSE, **(note or {})),
                text("Message", message, (0, (top + bottom) / 2), (w - 160, top - bottom),
                     depth + 3, font=36, wrap=True, **(message_note or {}))]
    children += buttons
    return obj(name, list(comps), children, active=False)


def answer(name, icon, x, depth, calls, caption, y=-155, note=None):
    """A round answer button of a dialog with its caption underneath (`note`: tr())."""
    return obj(name, [sprite(ui(icon), (130, 130), depth + 4), button(calls)],
               [text("Caption", caption, (0, -95), (260, 50), depth + 4, font=30,
                     **(note or {}))],
               pos=(x, y))


def grown_up_gate(root, depth):
    """The question before a link leaves the game, and the controller's component that asks
    it: what the link opens and a product to type on a number pad (the code writes both)."""
    gate = "/" + root
    keys = []
    # Two rows of five digits, the erase and answer keys at the end of the rows.
    for n in range(10):
        row, col = (0, n - 1) if n else (1, 4)
        if n > 5:
            row, col = 1, n - 6
        keys.append(pill("Digit%d" % n, str(n), (-330 + 130 * col, -105 - 120 * row), depth + 4,
                         [call(gate, "GrownUpGate", "Digit", ".")],
                         art_key="button_sky", size=(116, 104), font=48,
                         note={"translate": False}))
    keys.append(icon_button("Erase", "back", (330, -105), depth + 4,
                            [call(gate, "GrownUpGate", "Erase")], size=104))
    keys.append(icon_button("GateOk", "yes", (330, -225), depth + 4,
                            [call(gate, "GrownUpGate", "Submit")], size=104))
    entry = obj("Entry", [sprite(ui("text_input"), (220, 84), depth + 3),
                          label("?", (200, 76), depth + 4, font=54, translate=False)],
                pos=(0, 22))
    box = dialog("GrownUpGate", "A question for a grown-up", "", keys + [entry,
        icon_button("GateClose", "close", (440, 250), depth + 5,
                    [call(gate, "GrownUpGate", "Cancel")], size=84)], depth,
        size=(1000, 700), answers_y=-10,
        note=tr("grown-up question", "Title of the question a grown-up answers before a link "
                "(rating, more games, the privacy page) leaves the game: the child fetches a "
                "grown-up. Not a warning about grown-up content."))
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

# Where a dragged doll's or sticker's centre may go: left of the item panel and below the
# top bar, so that at least half of it stays in view and out from under the panels.
STAGE_MIN = [-880, -470]
STAGE_MAX = [240, 380]
# What the screen shows of the stage: right of the left buttons, under the top bar, left of
# the item panel. A sticker switched on finds a free spot inside it.
STAGE_SEEN_MIN = [-830, -540]
STAGE_SEEN_MAX = [290, 420]

DOLL_AT = (-470, -85)          # the main doll, and the big tree in its place
SMALL_TREE_AT = (-170, -215)   # the tree beside the doll
SMALL_TREE_SCALE = 0.58
DOLL2_AT = (95, -95)
PROFILE_DOLL_AT = (-560, -50)  # the doll on the profile page
PROFILE_DOLL_SCALE = 0.85

PANEL_X = 620                  # the item-selection panel on the right
PANEL_Y = -57.5
PANEL_SIZE = (660, 935)
BROWSER_Y = 107                # centre of the group and item scroll views
BROWSER_H = 405
TARGET_Y = -150                # the strip of worn pieces that chooses the colour target
TARGET_CELL = 64
GROUP_SCROLL_X = 405
ITEM_SCROLL_X = 720
CELL = 128                     # item buttons
GROUP_CELL = 84                # group buttons

GUI = "/GUI"
SEL = GUI + "/SelectionScreen"
RIGHT = SEL + "/RightPanel"
DRESS = RIGHT + "/DressPanel"
TREEP = RIGHT + "/TreePanel"
COLOUR = RIGHT + "/ColourPanel"
GRIDS = DRESS + "/ItemScroll/Grids"


def grid(name, columns, cell, spacing, top_left, children=(), active=True):
    """A grid; its authored children are placed where the grid would lay them, so that a
    grid shown for the first time looks right before its layout runs."""
    placed = []
    for i, child in enumerate(children):
        col, row = i % columns, i // columns
        child = dict(child)
        child["position"] = [round(col * (cell[0] + spacing[0]) + cell[0] / 2, 2),
                             round(-(row * (cell[1] + spacing[1]) + cell[1] / 2), 2)]
        placed.append(child)
    return obj(name, [{"kind": "Grid", "columns": columns, "cellSize": list(cell),
                       "spacing": list(spacing)}], placed, pos=top_left, active=active)


def scroll(name, centre, size, content, depth=D_BROWSER, horizontal=False):
    # A fade over the window's end while the list goes on past it.
    w, h = size
    if horizontal:
        cue = obj("More", [sprite(ui("scroll_more_right"), (44, h), depth + 20,
                                  raycastTarget=False)], pos=(w / 2 - 22, 0), active=False)
    else:
        cue = obj("More", [sprite(ui("scroll_more"), (w, 56), depth + 20, raycastTarget=False)],
                  pos=(0, -h / 2 + 28), active=False)
    return obj(name, [{"kind": "ScrollView", "size": list(size), "depth": depth,
                       "vertical": not horizontal, "horizontal": horizontal,
                       "endCue": "./More"}], [content, cue], pos=centre)


def cell_button(name, picture, calls, trim=True, icon_size=(106, 106)):
    """An item-frame button with a picture inside."""
    comps = [sprite(ui("item_frame"), (CELL, CELL), D_CELL), button(calls)]
    return obj(name, comps, [obj("Icon", [sprite(picture, icon_size, D_CELL + 1,
                                                 trim=trim, raycastTarget=False)])])


def game_templates():
    """Button templates that the browsers and the slot page copy; kept in a hidden parent."""
    item_button = cell_button("ItemButton", None, [
        call("/Game", "GameCore", "ButtonItemPressed", "."),
        call("/Game", "SwitchSlider", "SwitchColorSlider")])
    decor_button = cell_button("DecorButton", None, [
        call("/Game", "TreeManage", "ButtonItemPressed", "."),
        call("/Game", "SwitchSlider", "SwitchColorSlider")])
    target_cell = obj("TargetCell", [sprite(ui("item_frame"), (TARGET_CELL, TARGET_CELL), D_CELL),
                                     button([call("/Game", "TargetStrip", "ChoosePiece", ".")])], [
        obj("Icon", [sprite(None, (TARGET_CELL - 10, TARGET_CELL - 10), D_CELL + 1, trim=True,
                            raycastTarget=False)]),
        # Over the plain frame, under the picture.
        obj("Mark", [sprite(ui("item_frame_selected"), (TARGET_CELL, TARGET_CELL), D_CELL,
                            raycastTarget=False)], active=False)])
    decor_group = obj("DecorGroupButton", [
        sprite(None, (GROUP_CELL, GROUP_CELL), D_CELL),
        button([call("/Game", "TreeManage", "OnGroupBtnPressed", ".")])],
        [chosen_mark((GROUP_CELL + 18, GROUP_CELL + 18), D_CELL - 1)])
    return obj("Templates", children=[item_button, decor_button, target_cell, decor_group,
                                      slot_object("SlotButton"), doll2_card(), album_cell()],
               active=False)


def slot_object(name):
    """A save slot: its name is the slot name, its label the saved doll's name."""
    return obj(name, [
        sprite(ui("save_slot"), (420, 150), D_SAVE + 4),
        {"kind": "ShowSlotName"},
        button([call("/Game", "GameCore", "SaveOrLoad", "."),
                call(".", "ShowSlotName", "UpdateSaveName")]),
    ], [
        # Her picture over the heart, once a doll is saved in the slot.
        obj("Picture", [sprite(None, (100, 125), D_SAVE + 5, raycastTarget=False)],
            pos=(-132, 3), active=False),
        # The name's box starts right of the picture, so that a long name (or a long
        # "Empty Slot" in another language) is drawn smaller rather than under her.
        obj("Name", [label("Empty Slot", (250, 90), D_SAVE + 6, font=26, align="right",
                           **tr("save slot", "What a save slot shows while no doll is "
                                "saved in it."))],
            pos=(55, 0)),
    ])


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
    for g in M["tree"]["groups"]:
        decor.append(obj(g["id"], [sprite(group_icon(g), (GROUP_CELL, GROUP_CELL), 0),
                                   {"kind": "DecorGroup", "decors": g["decors"]}]))
    return obj("Groups", children=[obj("Items", children=items),
                                   obj("Decor", children=decor)], active=False)


def name_plate():
    s = next(s for s in M["stickers"] if s["id"] == "sticker06")
    k = 0.7
    w, h = s["size"]
    x, y = -730, 460
    # The plate is a way into the profile too: it is where a player looks for her name.
    return obj("NamePlate", [sprite(art(s["file"]), (w * k, h * k), D_GUI),
                             button([call("/Game", "GameCore", "GotoProfile")])], [
        # Sized so that the longest name and job the profile takes stay on the plate.
        # Long names and jobs shrink to fit the plate.
        text("MyName", "Your Character", (8, 16), (300, 50), D_GUI + 2, font=34, color=INK,
             **tr("doll's name", "The doll's name until the player gives her one, on the "
                  "name plate and in the save slots.")),
        text("MyJob", "Tap here to write her profile", (8, -24), (310, 34), D_GUI + 2,
             font=23, color=INK_SOFT),
    ], pos=(x, y))


def top_bar():
    y = 470
    buttons = [
        icon_button("ProfileBtn", "profile", (-430, y), D_BTN, []),
        icon_button("SaveBtn", "save", (-318, y), D_BTN, []),
        icon_button("LoadBtn", "load", (-206, y), D_BTN, []),
        icon_button("CameraBtn", "camera", (-94, y), D_BTN, []),
        icon_button("UndressBtn", "undress", (18, y), D_BTN, []),
        icon_button("TreeBtn", "tree_on", (130, y), D_BTN,
                    [call("/Game", "GameCore", "ControlTree")]),
        icon_button("ShareLookBtn", "share", (242, y), D_BTN,
                    [call("/Game", "ShareLook", "OpenShare")]),
        icon_button("AlbumBtn", "album", (354, y), D_BTN,
                    [call("/Game", "PhotoAlbum", "OpenAlbum")]),
        icon_button("HelpBtn", "help", (790, y), D_BTN,
                    [call("/Game", "HelpButton", "DisplayTutorial")]),
        icon_button("SettingsBtn", "settings", (900, y), D_BTN,
                    [show(GUI + "/SettingsVeil"),
                     call(GUI + "/SettingPanel", "PositionTween", "PlayForward")]),
    ]
    return obj("TopBar", children=[name_plate()] + buttons)


def ring_mark(button, size=100):
    """A round button that shows a choice: a ring (its "Chosen" child) while the choice
    holds, which the code shows (the pose she has, a doll mirrored)."""
    ring = size + 22
    button["children"] = button.get("children", []) + [
        obj("Chosen", [sprite(ui("swatch_ring"), (ring, ring), D_BTN + 1, raycastTarget=False)],
            active=False)]
    return button


def left_panel():
    x = -880
    return obj("LeftPanel", children=[
        ring_mark(icon_button("Girl1", "pose_girl1", (x, 300), D_BTN,
                              [call("/Game", "AskToChangePose", "CheckPoseName", ".")])),
        ring_mark(icon_button("Girl2", "pose_girl2", (x, 188), D_BTN,
                              [call("/Game", "AskToChangePose", "CheckPoseName", ".")])),
        ring_mark(icon_button("MirrorBtn", "mirror", (x, 76), D_BTN,
                              [call("/Game", "ZoomManager", "FlipDoll1")])),
        icon_button("Doll2Btn", "doll2", (x, -36), D_BTN,
                    [toggle(GUI + "/Doll2Panel"),
                     call("/Game", "LoadNewDoll", "UpdateDollList")]),
        # Apart from the others, so that a look is not undone by a near miss.
        icon_button("UndoBtn", "undo", (x, -176), D_BTN, [call("/Game", "LookUndo", "Undo")]),
        icon_button("RedoBtn", "redo", (x, -288), D_BTN, [call("/Game", "LookUndo", "Redo")]),
        icon_button("SurpriseBtn", "surprise", (x, -410), D_BTN,
                    [call("/Game", "SurpriseMe", "Surprise"),
                     call("/Game", "SwitchSlider", "SwitchColorSlider")]),
    ])


DOLL2_CARD = (306, 84)


def doll2_card():
    """A slot in the second-doll picker; the code names it after its slot, writes the
    number and the doll's name on it, and greys it when the slot holds no doll."""
    w, h = DOLL2_CARD
    return obj("Doll2SlotCard", [
        sprite(ui("save_slot"), DOLL2_CARD, D_DOLL2 + 3),
        button([call("/Game", "LoadNewDoll", "ChooseSlot", ".")]),
    ], [text("Name", "", (50, 0), (w - 116, h - 16), D_DOLL2 + 4, font=22, align="left",
             wrap=True),
        obj("Picture", [sprite(None, (54, 68), D_DOLL2 + 4, raycastTarget=False)],
            pos=(-112, 1), active=False)])


def doll2_panel():
    d = D_DOLL2
    w, h = 720, 600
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
    row = []
    for i, (name, icon, caption, calls, does) in enumerate(buttons):
        x = -248 + 124 * i
        b = icon_button(name, icon, (x, -188), d + 2, calls, size=88)
        # The ones that stand for a state show it: whose the fingers are, a doll mirrored.
        row.append(ring_mark(b, 88) if name in ("MoveDoll1", "MoveDoll2", "MirrorDoll2") else b)
        row.append(text(name + "Caption", caption, (x, -252), (120, 34), d + 2, font=24,
                        **tr("second-doll panel", "Caption under an icon button of the "
                             "second-doll panel, a few letters wide: " + does + ".")))
    cols, gap = 2, 8
    # Above the button row, with the fourth row peeking to show that the list goes on.
    view = (cols * DOLL2_CARD[0] + (cols - 1) * gap + 16, 300)
    cards = grid("Slots", cols, DOLL2_CARD, (gap, gap),
                 (-(cols * DOLL2_CARD[0] + (cols - 1) * gap) / 2, view[1] / 2 - 4))
    return obj("Doll2Panel", [], [
        obj("Panel", [sprite(ui("panel_small"), (w, h), d)]),
        text("Title", "Bring a saved doll", (0, 245), (600, 50), d + 2, font=36, color=ROSE),
        text("Hint", "Tap a saved doll to bring her beside yours.", (0, 200), (620, 36), d + 2,
             font=24, color=INK_SOFT),
        scroll("SlotScroll", (0, 30), view, cards, depth=d + 2),
    ] + row, pos=(-450, 40), active=False)


def chosen_mark(size, depth):
    """The pink frame behind the open group or the chosen sign, a ring around it; the code
    shows it."""
    return obj("Chosen", [sprite(ui("item_frame_selected"), size, depth, raycastTarget=False)],
               active=False)


def browser_category(name, icon):
    return obj(name, [sprite(icon, (GROUP_CELL, GROUP_CELL), D_CELL),
                      button([call("/Game", "GameCore", "ShowItemsinGroup", "."),
                              call("/Game", "SwitchSlider", "SwitchColorSlider")])],
               [chosen_mark((GROUP_CELL + 18, GROUP_CELL + 18), D_CELL - 1)])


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


LOCK = 40  # the lock in a group button's corner


def group_lock(gid):
    """The lock in the corner of an item group's button: "surprise me" keeps what a locked
    group wears. The code shows it open or closed."""
    corner = GROUP_CELL / 2 - LOCK / 2 + 6
    return obj("Lock", [sprite(ui("lock_off"), (LOCK, LOCK), D_CELL + 3),
                        button([call("/Game", "SurpriseMe", "ToggleLock", "/Groups/Items/" + gid)])],
               pos=(corner, corner))


def group_buttons():
    out = []
    for name, icon, gid in group_column_entries():
        if gid is None:
            out.append(browser_category(name, icon))
            continue
        out.append(obj(name, [
            sprite(icon, (GROUP_CELL, GROUP_CELL), D_CELL),
            button([call("/Game", "GameCore", "CreateNewItemButtons", "/Groups/Items/" + gid),
                    call("/Game", "SwitchSlider", "SwitchColorSlider")])],
            [chosen_mark((GROUP_CELL + 18, GROUP_CELL + 18), D_CELL - 1), group_lock(gid)]))
    return out


def choice_grids():
    top_left = (-(3 * CELL + 2 * 8) / 2, BROWSER_H / 2 - 4)
    spacing = (8, 8)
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
            call("/Game", "SwitchSlider", "SwitchColorSlider")], trim=False,
            icon_size=(112, 63)))
    texts = []
    for s in M["stickers"]:
        # The sticker icons come framed already.
        texts.append(obj(s["id"], [sprite(art(s["icon"]), (CELL, CELL), D_CELL), button([
            call("/Game", "SwitchSlider", "ShowText", "/Stickers/" + s["id"]),
            call("/Game", "SwitchSlider", "SwitchColorSlider")])],
            [chosen_mark((CELL + 16, CELL + 16), D_CELL - 1)]))
    return obj("Grids", children=[
        grid("ItemGrid", 3, (CELL, CELL), spacing, top_left, active=False),
        grid("SkinGrid", 3, (CELL, CELL), spacing, top_left, skins),
        grid("SceneGrid", 3, (CELL, CELL), spacing, top_left, scenes, active=False),
        grid("TextGrid", 3, (CELL, CELL), spacing, top_left, texts, active=False),
    ])


def group_column(name, children=()):
    top_left = (-(2 * GROUP_CELL + 8) / 2, BROWSER_H / 2 - 4)
    return scroll(name, (GROUP_SCROLL_X - PANEL_X, BROWSER_Y - PANEL_Y),
                  (2 * GROUP_CELL + 16, BROWSER_H),
                  grid("Groups", 2, (GROUP_CELL, GROUP_CELL), (8, 8), top_left, children))


def item_scroll(name, content):
    return scroll(name, (ITEM_SCROLL_X - PANEL_X, BROWSER_Y - PANEL_Y),
                  (3 * CELL + 2 * 8 + 16, BROWSER_H), content)


def colour_panel():
    rows = []
    ys = [-218, -282, -346, -410]
    for (short, kind, op, icon, track), y in zip(SLIDER_ROWS, ys):
        slider = obj("Slider", [
            {"kind": "Slider", "size": [490, 56], "depth": D_BTN + 2,
             "value": 0 if short == "Hue" else 0.5,
             "trackPicture": ui(track), "knobPicture": ui("slider_knob"),
             "onValueChanged": [call(".", kind, op)]},
            {"kind": kind, "mat": "_Matcolor", "mPanel": COLOUR, "BGPanel": RIGHT},
        ], pos=(655 - 345, 0))
        rows.append(obj(short + "Row", [sprite(ui(icon), (62, 62), D_BTN)], [slider],
                        pos=(345 - PANEL_X, y - PANEL_Y)))
    tint = obj("TintRow", [sprite(ui("tint"), (62, 62), D_BTN)], [
        # Her own words for the sticker, as long as a job may be.
        obj("Words", [sprite(ui("text_input"), (500, 60), D_BTN + 1),
                      {"kind": "TextInput", "size": [470, 52], "depth": D_BTN + 2,
                       "placeholder": "Type the sticker's words", "fontSize": 26,
                       **tr("sticker words field", "Hint in the empty field where the "
                            "player types a sticker's own words."),
                       "maxLength": 32, "background": "#00000000"},
                      {"kind": "StickerWords"}], pos=(655 - 345, 95)),
        obj("Picker", [
            {"kind": "ColorPicker", "size": [500, 170], "depth": D_BTN + 2, "columns": 8,
             "onColorChanged": [call(".", "TintSlider", "SetToColorCurrent")]},
            {"kind": "TintSlider"}], pos=(655 - 345, -35))],
        pos=(345 - PANEL_X, -330 - PANEL_Y), active=False)
    # What she wears (or the tree, on the Tree tab), one cell a piece: a tap chooses the
    # piece that the sliders colour, and a frame marks it.
    width = 600
    strip = scroll("TargetScroll", (0, TARGET_Y - PANEL_Y), (width, TARGET_CELL + 8),
                   obj("TargetGrid", [{"kind": "Grid", "columns": 0, "rows": 1,
                                       "cellSize": [TARGET_CELL, TARGET_CELL],
                                       "spacing": [6, 6]}],
                       pos=(-width / 2 + 2, TARGET_CELL / 2 + 4)),
                   horizontal=True)
    return obj("ColourPanel", [{"kind": "Panel", "size": [640, 300]}],
               rows + [tint, strip, swatch_row()])


SWATCHES = 10
SWATCH = 44
SWATCH_Y = -468


def swatch_row():
    """Ready colours under the sliders, as wide as their tracks; the code tints each cell
    with what the colour target would look like in it."""
    step = (490 - SWATCH) / (SWATCHES - 1)
    ring = SWATCH + 10
    cells = [obj("Swatch%d" % i, [sprite(ui("swatch"), (SWATCH, SWATCH), D_BTN + 2),
                                  button([call("/Game", "SwatchRow", "PickSwatch", ".")])],
                 [obj("Chosen", [sprite(ui("swatch_ring"), (ring, ring), D_BTN + 3,
                                        raycastTarget=False)], active=False)],
                 pos=(-490 / 2 + SWATCH / 2 + step * i, 0))
             for i in range(SWATCHES)]
    return obj("SwatchRow", children=cells, pos=(655 - PANEL_X, SWATCH_Y - PANEL_Y))


TAB_Y = 350
TABS = {"Dress": (472, "group_dresses", "Wardrobe", "button_pink"),
        "Tree": (776, "decor_tree", "Tree", "button_mint")}


TAB_NOTES = {
    "Dress": tr("dress-up tab", "Tab over the right-hand panel that shows the groups of "
                "clothes, hair and face parts."),
    "Tree": tr("dress-up tab", "Tab over the right-hand panel that shows the decorations "
               "for the tree beside the doll."),
}


def tab_buttons():
    out = []
    for key, calls in [("Dress", [show(DRESS), hide(TREEP),
                                  call("/Game", "GameCore", "ResizeTree", "/Tree")]),
                       ("Tree", [show(TREEP), hide(DRESS),
                                 call("/Game", "GameCore", "ReturnDefaultSizeTree", "/Tree")])]:
        x, icon, words, pill_art = TABS[key]
        out.append(obj(key + "Tab", [sprite(ui(pill_art), (292, 86), D_BTN), button(calls)], [
            obj("Icon", [sprite(ui(icon), (66, 66), D_BTN + 1, raycastTarget=False)],
                pos=(-100, 0)),
            text("Text", words, (32, 0), (200, 60), D_BTN + 2, font=36, **TAB_NOTES[key]),
        ], pos=(x - PANEL_X, TAB_Y - PANEL_Y)))
    return out


def fade_tab(key):
    """Pales the tab of the panel that is not shown."""
    x = TABS[key][0]
    return obj("Fade" + key, [label("", (284, 78), D_BTN + 5, background="#ffffff99")],
               pos=(x - PANEL_X, TAB_Y - PANEL_Y))


def right_panel():
    dress = obj("DressPanel", children=[
        fade_tab("Tree"),
        group_column("GroupScroll", group_buttons()),
        item_scroll("ItemScroll", choice_grids()),
    ])
    tree = obj("TreePanel", children=[
        fade_tab("Dress"),
        group_column("DecorGroupScroll"),
        item_scroll("DecorScroll", grid("DecorGrid", 3, (CELL, CELL), (8, 8),
                                        (-(3 * CELL + 16) / 2, BROWSER_H / 2 - 4))),
    ], active=False)
    return obj("RightPanel", [sprite(ui("panel_side_right"), PANEL_SIZE, D_GUI),
                              {"kind": "Panel", "size": list(PANEL_SIZE)}],
               tab_buttons() + [dress, tree, colour_panel()], pos=(PANEL_X, PANEL_Y))


def setting_panel():
    off, on = [625, 800], [625, 250]
    d = D_SETTINGS
    top = 50  # the icon row sits this far above the panel's centre
    # Four icons a row: music, the title screen, rating, more games.
    xs = [-225, -75, 75, 225]
    return obj("SettingPanel", [{"kind": "PositionTween", "from": off, "to": on,
                                 "duration": 0.35}], [
        obj("Panel", [sprite(ui("panel_small"), (640, 380), d)]),
        text("Title", "Settings", (0, top + 98), (300, 50), d + 2, font=40, color=ROSE,
             **tr("settings", "Title of the small settings panel.")),
        icon_button("MusicBtn", "music_on", (xs[0], top), d + 2,
                    [call("/Game", "PlayerSetting", "ToggleMusic")], size=104,
                    extra=[]),
        icon_button("HomeBtn", "home", (xs[1], top), d + 2,
                    [call("/Game", "SceneSwitch", "OpenMenu")], size=104),
        icon_button("RateBtn", "rate", (xs[2], top), d + 2, [], size=104),
        icon_button("MoreGamesBtn", "more_games", (xs[3], top), d + 2, [], size=104),
        text("MusicCaption", "Music", (xs[0], top - 72), (146, 34), d + 2, font=24,
             **tr("settings", "Caption under the button that switches the music on or "
                  "off.")),
        text("HomeCaption", "Start screen", (xs[1], top - 72), (146, 34), d + 2, font=24,
             **tr("settings", "Caption under the button that goes back to the game's start "
                  "screen (the one with \"Show me\" and \"Just play\"); the doll being "
                  "dressed is kept.")),
        text("RateCaption", "Rate us", (xs[2], top - 72), (146, 34), d + 2, font=24,
             **tr("settings", "Caption under the button that opens the game's page in the "
                  "app store (after the grown-up question), to give it stars.")),
        text("MoreCaption", "More games", (xs[3], top - 72), (146, 34), d + 2, font=24,
             **tr("settings", "Caption under the button that shows the makers' other "
                  "games (after the grown-up question).")),
        # The language list: the device's language first, then each language in its own
        # words; a pick changes every screen at once.
        text("LanguageCaption", "Language", (-175, -122), (150, 40), d + 2, font=26,
             align="right", **tr("settings", "Caption before the list of languages.")),
        obj("LanguageList", [
            {"kind": "PopupList", "size": [300, 52], "depth": d + 2, "value": "Device language",
             **tr("language list", "First entry of the language list: the game speaks the "
                  "language of the device (or browser), whatever it is."),
             "background": "#fffafcff", "fontSize": 28, "rowHeight": 44, "rowsPerColumn": 8,
             "onChange": [call(".", "LanguageChoice", "Choose")]},
            {"kind": "LanguageChoice"}], pos=(60, -122)),
        icon_button("SettingsClose", "close", (285, top + 115), d + 3, close_settings(),
                    size=64),
    ], pos=off)


def close_settings():
    return [hide(GUI + "/SettingsVeil"),
            call(GUI + "/SettingPanel", "PositionTween", "PlayBackwards")]


def settings_veil():
    """Keeps taps off the wardrobe while the settings are open; a tap on it closes them."""
    return obj("SettingsVeil", [label("", (1920, 1080), D_SETTINGS - 1, background=DIM,
                                      raycastTarget=True), button(close_settings())],
               active=False)


def tips():
    tip = obj("Tip", [{"kind": "TipGame"}], [
        # Between the album button and the help button, clear of both.
        obj("Bubble", [sprite(ui("panel_small"), (330, 120), D_TIP)]),
        text("Text", "Drag to move her, pinch or scroll to zoom, double-tap to reset.",
             (-8, 0), (286, 100), D_TIP + 2, font=22, wrap=True),
        icon_button("TipClose", "close", (152, 45), D_TIP + 3,
                    [call(GUI + "/Tip", "TipGame", "SelfHide")], size=52),
    ], pos=(576, 468))
    hint = obj("Hint", [{"kind": "SelfDestroy"}], [
        text("Text", "Pick a group on the right, then tap an item to put it on!", (0, 0),
             (470, 90), D_TIP + 2, font=28, wrap=True, background="#fff6fbe6"),
    ], pos=(-60, 150))
    return [tip, hint]


def gui():
    return obj("GUI", children=[
        top_bar(), left_panel(), doll2_panel(),
        obj("SelectionScreen", children=[right_panel()]),
        settings_veil(), setting_panel(),
    ] + tips())


def stickers():
    out = []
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
            {"kind": "Drag", "stageMin": STAGE_MIN, "stageMax": STAGE_MAX,
             "onMove": [call("/Game", "LookUndo", "Record")],
             # A tap chooses it: its words and colour are what the controls then change.
             "onTap": [call("/Game", "SwitchSlider", "ChooseText", ".")]},
        ], [obj("Picture", [sprite(art(s["file"]), (w * k, h * k), D_STICKER)],
                pos=(-dx, -dy))], pos=STICKER_AT[s["id"]], active=False))
    return obj("Stickers", children=out)


# Each doll and the tree draw as one layer, so that their pieces never interleave when the
# player drags one over the other: the tree at the back, the second doll in front.
LAYER_TREE, LAYER_DOLL, LAYER_DOLL2 = 1, 2, 3


def doll_object(name, pos, defaults, layer, active=True, enabled=True, scale=None):
    comps = [{"kind": "Doll", "defaultDollItems": defaults[0], "defaultGroupItems2": defaults[1],
              "mat": "_Matcolor"},
             {"kind": "PinchZoom", "enabled": enabled},
             # Her head and body stay in view: under the top bar, clear of the left buttons.
             {"kind": "Drag", "enabled": enabled, "stageMin": STAGE_SEEN_MIN,
              "stageMax": STAGE_SEEN_MAX, "keepMin": [-90, 0], "keepMax": [90, 420]},
             {"kind": "DepthGroup", "depth": layer}]
    return obj(name, comps, pos=pos, active=active, scale=scale)


ZODIAC_NOTE = tr("zodiac sign", "A zodiac sign on the doll's profile page, after its symbol: "
                 "keep the symbol in front.")


def profile_page():
    d = D_PROFILE
    cx = 540
    card_w, card_h = 780, 940
    left = cx - (4 * 160 + 3 * 14) / 2

    def caption(name, words, y, what):
        return text(name, words, (cx, y), (680, 40), d + 2, font=28, color=INK_SOFT,
                    align="left", **tr("profile page", "Caption over the field " + what +
                                       " on the doll's profile page."))

    def field(name, y, size, placeholder, multiline=False, limit=40, font=34):
        c = {"kind": "TextInput", "size": list(size), "depth": d + 3, "placeholder": placeholder,
             "fontSize": font, "maxLength": limit, "background": "#00000000"}
        if multiline:
            c["multiline"] = True
        return obj(name, [sprite(ui("text_input"), size, d + 2), c], pos=(cx, y))

    signs = []
    cw, ch, gap = 160, 60, 14
    for i, (sym, sign) in enumerate(ZODIAC):
        col, row = i % 4, i // 4
        x = left + cw / 2 + col * (cw + gap)
        y = 18 - row * (ch + 10)
        signs.append(pill("Sign" + sign, sym + " " + sign, (x, y), d + 2, [
            call("/Game", "UiActions", "SetText", "/ProfilePage/Zodiac", sym + " " + sign)],
            art_key=["button_lilac", "button_sky", "button_mint", "button_butter"][i % 4],
            # One line at one size for all twelve: small enough that the longest names of
            # every language fit, so that none shrinks alone.
            size=(cw, ch), font=21, pad=(10, 10),
            children=[chosen_mark((cw + 18, ch + 18), d + 1)], note=ZODIAC_NOTE))
    return obj("ProfilePage", children=[
        obj("Card", [sprite(ui("panel_profile"), (card_w, card_h), d)], pos=(cx, -10)),
        text("Title", "Her profile", (cx, 395), (600, 70), d + 2, font=54, color=ROSE,
             **tr("profile page", "Title of the doll's profile page (her name, job, zodiac "
                  "sign and story).")),
        caption("NameCaption", "Name", 330, "for the doll's name"),
        field("NameInput", 275, (680, 72), "What is her name?", limit=18),
        caption("JobCaption", "Job", 205, "for what the doll does for a living"),
        field("JobInput", 150, (680, 72), "What does she do?", limit=32),
        caption("ZodiacCaption", "Zodiac sign", 82, "of the twelve zodiac signs to choose from"),
        text("Zodiac", "", (cx + 150, 82), (380, 46), d + 2, font=32, color=ROSE, align="right",
             **ZODIAC_NOTE),
    ] + signs + [
        caption("BioCaption", "About her", -190, "for the doll's story"),
        # Five lines of 24 take the longest story.
        field("BioInput", -282, (680, 156), "Her story, her hobbies, her dreams\u2026",
              multiline=True, limit=200, font=24),
        icon_button("QuitProfileBtn", "back", (cx - 80, -410), d + 3, [], size=100),
        icon_button("SaveProfileBtn", "save", (cx + 80, -410), d + 3, [], size=100),
    ], active=False)


# The save page's title: the code puts the load page's and the slot choice's titles there
# with the same context (scene/save_load.cpp, scene/share_look.cpp).
SAVE_PAGE_TITLE = tr("save page title", "Title of the page of 24 save slots when the player "
                     "saves the doll; shown in capitals.")


def save_load_page():
    d = D_SAVE
    cell, spacing = (420, 150), (50, 20)
    top_left = (-(2 * cell[0] + spacing[0]) / 2, 290)
    pages = []
    names = ["1", "2", "3"]
    for i, n in enumerate(names):
        # The page on show wears the pink disc.
        marks = [(show if m == n else hide)("/SaveLoadPage/%s/Current" % m) for m in names]
        pages.append(obj(n, [sprite(ui("page_button"), (96, 96), d + 4),
                             # A message about a slot of the page before goes with it.
                             button([call("/Game", "PageSave", "ShowSavePage", "."),
                                     hide("/SaveLoadPage/Notif")] + marks)],
                         [obj("Current", [sprite(ui("page_button_selected"), (96, 96), d + 5,
                                                 raycastTarget=False)], active=n == "1"),
                          text("Number", n, (0, 0), (80, 80), d + 6, font=44, color=WHITE)],
                         pos=(-130 + 130 * i, -425)))
    return obj("SaveLoadPage", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_dialog"), (1240, 940), d + 1)], pos=(0, -20)),
        text("Title", "Save game", (0, 372), (700, 80), d + 3, font=60, color=ROSE,
             capitals=True, **SAVE_PAGE_TITLE),
        icon_button("BackBtn", "back", (-530, 372), d + 3,
                    [call("/Game", "GameCore", "BacktoMain")], size=96),
        grid("Page", 2, cell, spacing, top_left, [slot_object("/slotsave1")]),
        # Between the page buttons and the panel's border, two lines when it needs them.
        text("Notif", "", (390, -425), (340, 76), d + 3, font=30, color=ROSE, wrap=True,
             active=False),
        text("PagesCaption", "Page", (-250, -425), (140, 50), d + 3, font=30,
             color=INK_SOFT, **tr("save page", "Caption before the buttons 1, 2 and 3 that "
                                  "turn the save slots' pages.")),
        # Over the slots while a second browser tab of the game shows them: the first one
        # keeps the dolls, and this one takes them over when that one closes.
        text("ElsewhereNote", "Your dolls are open in another tab of Pinwheel Style. Save and "
             "load them there, or close that tab: this one then takes them over.",
             (0, -35), (1130, 680), d + 7, font=44, color=ROSE, wrap=True,
             background="#fffafcff", raycastTarget=True, active=False),
        # Every doll into one file; dropping such a file on the window brings them back.
        pill("BackupBtn", "Back up all", (440, 372), d + 3,
             [call("/Game", "ShareLook", "ExportBackup")], art_key="button_mint",
             size=(240, 80), font=30,
             note=tr("save page", "Button that writes every saved doll into one backup file "
                     "(in the Downloads folder).")),
        # Where files cannot be dropped (a phone's browser), a file picker brings them.
        pill("RestoreBtn", "Restore dolls", (-470, -425), d + 3,
             [call("/Game", "ShareLook", "PickFile")], art_key="button_mint",
             size=(240, 80), font=30, active=False,
             note=tr("save page", "Button that opens a backup file (made with the button "
                     "that backs up all dolls) to bring its dolls back.")),
    ] + pages, active=False)


def share_panel():
    """Her code to pass to a friend, and a field for a friend's code."""
    d = D_ASK
    w, h = 1240, 860
    share = "/SharePanel"

    def caption(name, words, y):
        return text(name, words, (0, y), (1040, 44), d + 3, font=30, color=INK_SOFT)

    return obj("SharePanel", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_dialog"), (w, h), d + 1)]),
        text("Title", "Share her look", (0, 330), (800, 80), d + 3, font=56, color=ROSE,
             **tr("share panel", "Title of the panel that shows the doll's code, to pass to "
                  "a friend, and takes a friend's code.")),
        icon_button("ShareClose", "close", (560, 370), d + 4,
                    [call("/Game", "ShareLook", "ClosePanel")], size=90),
        caption("CodeCaption", "Her code: a friend who enters it gets the same doll", 255),
        # Room for the longest code: five lines of a long story.
        text("Code", "", (0, 150), (1040, 150), d + 3, font=22, wrap=True, breakWords=True,
             background="#fffafcff"),
        pill("CopyBtn", "Copy her code", (0, 25), d + 3,
             [call("/Game", "ShareLook", "CopyCode")], size=(380, 96), font=36,
             note=tr("share panel", "Button that copies the doll's code to the clipboard.")),
        # In a browser, a link that opens the game with her waiting for a slot.
        pill("LinkBtn", "Copy her link", (420, 25), d + 3,
             [call("/Game", "ShareLook", "CopyLink")], art_key="button_mint", size=(300, 96),
             font=36, active=False,
             note=tr("share panel", "Button that copies a link to the game in the browser: a "
                     "friend who opens it gets the same doll.")),
        keyboard_hint(caption("EnterCaption", "A friend's code (Ctrl+V pastes it)", -70),
                      "A friend's code",
                      tr("share panel", "Caption above the field for a friend's code, on a "
                         "phone or a tablet (with a keyboard it also says how to paste).")),
        obj("CodeField", [sprite(ui("text_input"), (1040, 80), d + 3),
                          {"kind": "TextInput", "size": [1000, 70], "depth": d + 4,
                           "placeholder": "PW2-...", "fontSize": 24, "maxLength": 4096,
                           **tr("share panel", "How a code starts, as a hint in the empty "
                                "field for a friend's code: keep it as it is."),
                           "background": "#00000000"}], pos=(0, -130)),
        pill("UseCodeBtn", "Put her in a slot", (0, -240), d + 3,
             [call("/Game", "ShareLook", "UseCode")], art_key="button_lilac", size=(420, 96),
             font=36),
        pill("PickBtn", "Open a file", (420, -240), d + 3,
             [call("/Game", "ShareLook", "PickFile")], art_key="button_mint", size=(300, 96),
             font=36, active=False,
             note=tr("share panel", "Button that opens the file picker, to bring in a photo "
                     "from the game, a save file or a backup of dolls.")),
        text("Message", "", (0, -325), (1040, 44), d + 3, font=30, color=ROSE),
        keyboard_hint(text("DropHint",
                           "Drop a photo from the game or a backup of dolls on the window.",
                           (0, -375), (1040, 36), d + 3, font=24, color=INK_SOFT), ""),
    ], active=False)


ALBUM_CELL = (262, 158)       # a print with a white border
ALBUM_THUMB = (240, 135)      # the photo on it, in the screen's shape
ALBUM_VIEW = (1024, 576)      # the photo shown big


def album_cell():
    """A thumbnail in the album; the code names it after its photo and puts the picture on."""
    d = D_SAVE
    return obj("AlbumCell", [
        label("", ALBUM_CELL, d + 3, background="#eadcf4ff", raycastTarget=True),
        button([call("/Game", "PhotoAlbum", "ShowPhoto", ".")], size=list(ALBUM_CELL)),
    ], [obj("Picture", [sprite(None, ALBUM_THUMB, d + 4, raycastTarget=False)], active=False)])


def photo_album():
    """The photos taken, newest first; a tap shows one big, to share or delete."""
    d = D_SAVE
    album = "/PhotoAlbum"
    cols, gap = 4, (18, 18)
    view = (cols * ALBUM_CELL[0] + (cols - 1) * gap[0] + 24, 660)
    cells = grid("Photos", cols, ALBUM_CELL, gap,
                 (-(cols * ALBUM_CELL[0] + (cols - 1) * gap[0]) / 2, view[1] / 2 - 6))
    viewer = obj("Viewer", children=[
        veil(d + 10),
        obj("Panel", [sprite(ui("panel_dialog"), (1240, 940), d + 11)], pos=(0, -20)),
        obj("Picture", [sprite(None, ALBUM_VIEW, d + 13)], pos=(0, 40)),
        icon_button("ViewerClose", "back", (-530, 372), d + 13,
                    [call("/Game", "PhotoAlbum", "ClosePhoto")], size=96),
        pill("ShareBtn", "Share", (-190, -370), d + 13,
             [call("/Game", "PhotoAlbum", "SharePhoto")], art_key="button_sky", size=(300, 100),
             font=40, note=tr("photo", "Button under a photo shown big: shares it.")),
        pill("DeleteBtn", "Delete", (190, -370), d + 13,
             [call("/Game", "PhotoAlbum", "AskDelete")], art_key="button_pink", size=(300, 100),
             font=40, note=tr("photo", "Button under a photo shown big: deletes it (after "
                              "a question).")),
    ], active=False)
    return obj("PhotoAlbum", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_dialog"), (1240, 940), d + 1)], pos=(0, -20)),
        text("Title", "Photo album", (0, 372), (700, 80), d + 3, font=60, color=ROSE,
             **tr("photo album", "Title of the page that shows the photos taken in the "
                  "game.")),
        icon_button("AlbumClose", "back", (-530, 372), d + 3,
                    [call("/Game", "PhotoAlbum", "CloseAlbum")], size=96),
        text("Hint", "Tap a photo to see it big, to share it or to delete it.", (0, 300),
             (900, 44), d + 3, font=28, color=INK_SOFT),
        scroll("AlbumScroll", (0, -65), view, cells, depth=d + 2),
        text("Empty", "No photos yet. Tap the camera to take your first one!", (0, -30),
             (800, 160), d + 3, font=40, wrap=True, color=INK_SOFT, active=False),
        viewer,
    ], active=False)


def ready_screen():
    d = D_READY
    return obj("ReadyScreen", children=[
        obj("Frame", [sprite(ui("photo_frame"), (1920, 1080), d, raycastTarget=False)]),
        text("Hint", "Pinch or drag to frame your doll, then tap the shutter to take the photo.",
             (0, 455), (1100, 64), d + 2, font=32, background="#fff6fbd9"),
        icon_button("AcceptBtn", "accept", (800, -400), d + 2, [], size=150),
        icon_button("CancelBtn", "back", (-830, -420), d + 2,
                    [call("/Game", "GameCore", "BacktoMain")], size=100),
    ], active=False)


def game_title():
    """What the photo shows over the scene: the frame and the game's name."""
    logo = M["menu"]["logo"]
    return obj("gameTitle", children=[
        obj("Frame", [sprite(ui("photo_frame"), (1920, 1080), D_TITLE, raycastTarget=False)]),
        obj("Logo", [sprite(art(logo["file"]), (540, 189), D_TITLE + 1)], pos=(620, 390)),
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
     ("surprise", "\u201cSurprise me\u201d puts on a whole new outfit. Tap a group's lock "
                  "to keep what it wears.")],
]


HOW_TO_PLAY = tr("how to play", "The menu's button that starts the tutorial, and the title of "
                 "the help panel in the dress-up screen.")


def help_panel():
    d = D_HELP
    rows = []
    # The rows close up a little when a column holds more than five.
    step = min(122, 540 // (max(len(c) for c in HELP_ROWS) - 1))
    for col, entries in enumerate(HELP_ROWS):
        x = -615 + 655 * col
        for i, (icon, words) in enumerate(entries):
            y = 215 - step * i
            # One size for every row: small enough that the longest in every language fits
            # without shrinking alone.
            rows.append(obj("Row%d%d" % (col, i), [sprite(ui(icon), (92, 92), d + 3)], [
                text("Text", words, (320, 0), (520, 110), d + 3, font=23, wrap=True,
                     align="left")], pos=(x, y)))
    return obj("HelpPanel", children=[
        veil(d),
        obj("Panel", [sprite(ui("panel_help"), (1400, 860), d + 1)]),
        text("Title", "How to play", (0, 335), (700, 80), d + 3, font=60, color=ROSE,
             **HOW_TO_PLAY),
    ] + rows + [
        icon_button("HelpClose", "close", (640, 370), d + 4,
                    [call("/Game", "HelpButton", "TurnOffTutorial")], size=96),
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
    controller = obj("Game", [
        core,
        music_source(),  # the camera sound plays only while this source is on (the music)
        player_setting("Game", GUI + "/SettingPanel/MusicBtn"),
        {"kind": "UiActions"},
        {"kind": "SwitchSlider", "TintSlider": COLOUR + "/TintRow",
         "HueSlider": COLOUR + "/HueRow", "SatSlider": COLOUR + "/SatRow",
         "BritSlider": COLOUR + "/BritRow", "ContSlider": COLOUR + "/ContRow",
         "avoid": ["/Doll", "/Doll2", "/Tree"], "stageMin": STAGE_SEEN_MIN,
         "stageMax": STAGE_SEEN_MAX},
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
         "lockedPicture": ui("lock_on"), "unlockedPicture": ui("lock_off"), "mat": "_Matcolor"},
        {"kind": "SwatchRow", "row": COLOUR + "/SwatchRow", "sliderRow": COLOUR + "/HueRow",
         "cells": [COLOUR + "/SwatchRow/Swatch%d" % i for i in range(SWATCHES)],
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
    ], pos=DOLL_AT)
    d1 = defaults["doll"]
    doll = doll_object("Doll", DOLL_AT, (d1["defaultDollItems"], d1["defaultGroupItems2"]),
                       LAYER_DOLL)
    # The second doll is first shown by a load, and a doll puts its default outfit on when
    # it is first shown: with defaults it would dress a loaded doll over. So it has none.
    doll2 = doll_object("Doll2", DOLL2_AT, ([], []), LAYER_DOLL2, active=False, enabled=False)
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
    pictures = [obj(name, [sprite(None, (144, 180), D_ASK + 4, raycastTarget=False)],
                    [obj("Frame", [sprite(ui("item_frame"), (176, 212), D_ASK + 3,
                                          raycastTarget=False)])],
                    pos=(x, -140), active=False)
                for name, x in (("NowPicture", -360), ("SavedPicture", 360))]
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
        obj("Background", [{"kind": "TextureWidget", "texture": art(M["backgrounds"][9]["file"]),
                            "size": [1920, 1080], "depth": D_BG}]),
        tree,
        doll,
        doll2,
        obj("smallPos", pos=PROFILE_DOLL_AT, scale=PROFILE_DOLL_SCALE),
        obj("smalltreePos", pos=SMALL_TREE_AT, scale=SMALL_TREE_SCALE),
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
    wk = 1.0
    greet_at = ((wx + ww / 2 - w / 2) * wk, -(wy + wh / 2 - h / 2) * wk + 60)
    normal = obj("normaltime", children=[
        obj("Logo", [sprite(art(menu["logo"]["file"]), (1080, 378), 10)], pos=(150, 240)),
        # Standing clear of the buttons along the bottom.
        obj("Guide", [sprite(art(menu["tutorial_guide"]["file"]), (370, 740), 10)],
            pos=(-570, -45)),
        pill("PlayBtn", "Play", (150, -50), 20, [call("/Menu", "Menu", "GameScene", ".")],
             art_key="button_pink", size=(420, 140), font=56,
             note=tr("menu", "The menu's big button that starts dressing up.")),
        pill("TutorialBtn", "How to play", (150, -220), 20,
             [call("/Menu", "Menu", "TutorialScene", ".")], art_key="button_mint",
             size=(420, 140), font=46, note=HOW_TO_PLAY),
    ])
    welcome_at = (70, 50)
    greet_at = (greet_at[0] + welcome_at[0], greet_at[1] - 60 + welcome_at[1])
    first = obj("firsttime", children=[
        obj("Welcome", [sprite(art(welcome["file"]), (w * wk, h * wk), 10)], pos=welcome_at),
        obj("Logo", [sprite(art(menu["logo"]["file"]), (600, 210), 12)], pos=(-600, 410)),
        text("Greeting", "Welcome! Shall I show you around?", greet_at, (ww, wh), 12, font=30,
             wrap=True),
        pill("StartTutorialBtn", "Show me", (-330, -440), 20,
             [call("/Menu", "Menu", "TutorialScene", ".")], art_key="button_mint",
             size=(380, 130), font=46,
             note=tr("first-start greeting", "Answer to the greeting on the first start "
                     "(\"Shall I show you around?\"): starts the tutorial.")),
        pill("SkipBtn", "Just play", (110, -440), 20, [call("/Menu", "Menu", "GameScene", ".")],
             art_key="button_pink", size=(380, 130), font=46,
             note=tr("first-start greeting", "Answer to the greeting on the first start: no "
                     "tutorial, straight to dressing up.")),
    ], active=False)
    y = -470
    bar = obj("BottomBar", children=[
        icon_button("MusicBtn", "music_on", (-870, y), 30,
                    [call("/Menu", "PlayerSetting", "ToggleMusic")], size=100),
        icon_button("SocialBtn", "social", (-760, y), 30, [call("/Menu", "Menu", "GoToFB")],
                    size=100),
        icon_button("PolicyBtn", "privacy", (-650, y), 30, [], size=100, active=False),
        icon_button("PrivacyPageBtn", "privacy", (-650, y), 30, [], size=100, active=False),
        icon_button("ExitBtn", "close", (870, 470), 30, [show("/AskToExit")], size=90),
    ])
    promo_box = M["ui"]["promo_banner"]["text_box"]
    pw, ph = M["ui"]["promo_banner"]["size"]
    pk = 0.6
    promo = obj("Promo", [sprite(ui("promo_banner"), (pw * pk, ph * pk), 40),
                          button([call("/Promo", "MyAds", "GotoGame")]), {"kind": "MyAds"}], [
        text("Text", "New: Pinwheel Caf\u00e9! Tap to see it.",
             ((promo_box[0] + promo_box[2] / 2 - pw / 2) * pk, 0),
             (promo_box[2] * pk, promo_box[3] * pk), 42, font=22, color=WHITE, wrap=True),
        icon_button("Close", "close", (pw * pk / 2 - 4, ph * pk / 2 - 4), 44,
                    [call("/Promo", "MyAds", "DeleteAds")], size=50),
    ], pos=(650, -466))
    loading = obj("LoadingBar", [{"kind": "ProgressBar", "size": [700, 30], "depth": 50,
                                  "value": 0, "fillColor": "#ee7aa0", "trackColor": "#ffffffcc"}],
                  [text("Text", "Loading\u2026", (0, 45), (400, 50), 50, font=32, color=INK,
                        **LOADING)],
                  pos=(150, -385), active=False)
    consent = dialog("EUPolicyPanel", "Your privacy",
                     "Pinwheel Style is free. On phones and tablets it shows ads, and with "
                     "your permission our ad partners may use the device's advertising ID to "
                     "choose them. This version shows no ads and has no advertising ID, so "
                     "nothing about you is shared; your answer is kept for later. You can "
                     "change your mind any time with the shield button on the menu.",
                     [answer("Agree", "yes", -170, D_MENU_EU, [], "I agree", y=-215,
                             note=tr("ads consent", "Answer that allows personalised ads.")),
                      answer("Deny", "no", 170, D_MENU_EU, [], "No, thanks", y=-215,
                             note=tr("ads consent", "Answer that refuses personalised ads."))],
                     D_MENU_EU, size=(1200, 780), answers_y=-215,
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
        obj("Background", [sprite(art(menu["background"]["file"]), (1920, 1080), 0)]),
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


# What each step of the tutorial points at, in canvas units (a pink frame around each).
TOP = 470


def tutorial_marks():
    left = [(-880, 300), (-880, 188), (-880, 76), (-880, -36)]
    sliders = [(345, -225 - 70 * i) for i in range(4)]
    return [
        [],
        [((-430, TOP), 124)],
        [((-318, TOP), 124), ((-206, TOP), 124)],
        [((-94, TOP), 124)],
        [((18, TOP), 124)],
        [((130, TOP), 124), ((900, TOP), 124)],
        [(p, 124) for p in left],
        [(mock_group_at(3), 104), (mock_group_at(4), 104), (mock_item_at(0), 150)],
        [(mock_group_at(0), 104), (mock_group_at(1), 104), (mock_group_at(2), 104)],
        [(mock_strip_at(len(MOCK_WORN) - 1), 84)] + [(p, 84) for p in sliders],
        [((TABS["Tree"][0], TAB_Y), None)],
        [],
        [],
    ]


def tutorial_scene():
    global ROOT_OBJECT
    ROOT_OBJECT = "Tutorial"
    bg = M["backgrounds"][9]
    guide = M["menu"]["tutorial_guide"]
    talk_at = (-150, -390)
    label_at = (-55, -12)  # the text keeps clear of the Next button in the corner
    labels = []
    for i, (words, marks) in enumerate(zip(TUTORIAL_TALK, tutorial_marks())):
        frames = []
        for k, (at, size) in enumerate(marks):
            local = (at[0] - talk_at[0] - label_at[0], at[1] - talk_at[1] - label_at[1])
            box = (310, 100) if size is None else (size, size)
            # Behind what it points at (the pictures of the screens draw at 43 and up).
            frames.append(obj("Mark%d" % k, [sprite(ui("item_frame_selected"), box, 41,
                                                    raycastTarget=False)],
                              pos=local))
        labels.append(obj("Talk%02d" % i, [label(words, (590, 170), 62, font=29, wrap=True,
                                                  align="left")], frames, pos=label_at,
                          active=i == 0))
    talk = obj("TalkBox", children=[
        obj("Panel", [sprite(ui("panel_dialog"), (780, 300), 60)]),
        text("Speaker", "Pia", (-290, 112), (160, 50), 62, font=34, color=ROSE,
             **tr("tutorial guide", "The name of the doll who shows the player around in the "
                  "tutorial, over what she says. Keep it, or write it in your script.")),
    ] + labels + [
        icon_button("Next", "next", (310, -80), 64, [], size=112, extra=[
            {"kind": "TweenTrigger", "enabled": False, "tweens": ["/Guide"]}]),
        # Above Next, clear of the text.
        icon_button("Prev", "back", (310, 48), 64,
                    [call("/Tutorial", "Tutorial", "GoBack")], size=84, active=False),
    ], pos=talk_at)
    # The guide steps aside after the greeting, to make room for the screens she shows.
    guide_obj = obj("Guide", [sprite(art(guide["file"]), (400, 800), 30),
                              {"kind": "PositionTween", "from": [-260, 20], "to": [-650, -20],
                               "duration": 0.6}], pos=(-260, 20))
    main_menu = obj("MainMenu", children=mock_main_screen())
    dress_menu = obj("DressUpMenu", children=mock_dress_panel(), active=False)
    d2 = M["defaults"]["doll2"]
    # A friend to show at the second-doll step, in the second doll's default outfit.
    friend = obj("Doll2", [{"kind": "Doll", "defaultDollItems": d2["defaultDollItems"],
                            "defaultGroupItems2": d2["defaultGroupItems2"],
                            "mat": "_Matcolor"}, {"kind": "DepthGroup", "depth": 20}],
                 pos=(330, -40), scale=0.9, active=False)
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
        obj("Background", [sprite(art(bg["file"]), (1920, 1080), 0)]),
        main_menu, dress_menu, friend, guide_obj, talk, leave,
        pill("SkipTutorial", "Skip", (-790, 470), 70, [call("/Tutorial", "Tutorial", "Skip")],
             art_key="button_pink", size=(220, 90), font=40,
             note=tr("tutorial", "Button in the tutorial's corner that ends it and goes to "
                     "dressing up.")),
        icon_button("MusicBtn", "music_on", (-880, -470), 70,
                    [call("/Tutorial", "PlayerSetting", "ToggleMusic")], size=90),
        # Between the guide and the friend, above the talk box.
        obj("Progress", [{"kind": "ProgressBar", "size": [520, 30], "depth": 80, "value": 0,
                          "fillColor": "#ee7aa0", "trackColor": "#ffffffcc"}],
            [text("Text", "Loading\u2026", (0, 45), (400, 50), 80, font=32, **LOADING)],
            pos=(-150, 90), active=False),
    ]
    return {"scene": "Tutorial", "objects": objects}


# Where the dress-up screen's first group and item cells sit (the grids' top rows).
BROWSER_TOP = BROWSER_Y + BROWSER_H / 2 - 4


def mock_group_at(i):
    return (GROUP_SCROLL_X - 46 + (i % 2) * 92,
            BROWSER_TOP - GROUP_CELL / 2 - (i // 2) * (GROUP_CELL + 8))


def mock_item_at(i):
    return (ITEM_SCROLL_X - 136 + (i % 3) * 136, BROWSER_TOP - CELL / 2 - (i // 3) * (CELL + 8))


# A few pieces she might wear, for the strip above the sliders; the last is the target.
MOCK_WORN = ["hair01", "eyes01", "mouth01", "top01", "skirt01", "shoes01"]


def mock_strip_at(i):
    return (PANEL_X - 300 + 2 + TARGET_CELL / 2 + i * (TARGET_CELL + 6), TARGET_Y)


def picture(name, key, pos, size, depth):
    return obj(name, [sprite(ui(key), (size, size), depth)], pos=pos)


def mock_main_screen():
    """What the top bar and the left column of the dress-up screen look like."""
    y = 470
    keys = ["profile", "save", "load", "camera", "undress", "tree_on"]
    out = [picture("Mock_" + k, k, (-430 + 112 * i, y), 100, 43) for i, k in enumerate(keys)]
    out += [picture("Mock_help", "help", (790, y), 100, 43),
            picture("Mock_settings", "settings", (900, y), 100, 43)]
    for i, k in enumerate(["pose_girl1", "pose_girl2", "mirror", "doll2"]):
        out.append(picture("Mock_" + k, k, (-880, 300 - 112 * i), 100, 43))
    return out


def mock_dress_panel():
    """What the item-selection panel looks like, with a few real items in it."""
    out = [obj("Panel", [sprite(ui("panel_side_right"), PANEL_SIZE, 40)], pos=(PANEL_X, PANEL_Y)),
           ]
    for key in ("Dress", "Tree"):
        x, icon, words, pill_art = TABS[key]
        out.append(obj("Mock_tab_" + key, [sprite(ui(pill_art), (292, 86), 43)], [
            obj("Icon", [sprite(ui(icon), (66, 66), 44)], pos=(-100, 0)),
            text("Text", words, (32, 0), (200, 60), 45, font=36, **TAB_NOTES[key])],
            pos=(x, TAB_Y)))
    out.append(obj("Mock_fade", [label("", (284, 78), 46, background="#ffffff99")],
                   pos=(TABS["Tree"][0], TAB_Y)))
    # Four rows, as many as the group column shows whole.
    for i, (name, icon, _gid) in enumerate(group_column_entries()[:8]):
        out.append(obj("Mock_" + name, [sprite(icon, (GROUP_CELL, GROUP_CELL), 43)],
                       pos=mock_group_at(i)))
    hair = next(g for g in M["groups"] if g["id"] == "hair")
    for i, item_id in enumerate(hair["items"][:9]):
        at = mock_item_at(i)
        item = ITEMS[item_id]
        out.append(obj("Mock_item_" + item_id, [sprite(ui("item_frame"), (CELL, CELL), 43)], [
            obj("Icon", [sprite(art(item["layers"][0]["files"]["girl1"]), (106, 106), 44,
                                trim=True)])], pos=at))
    for i, item_id in enumerate(MOCK_WORN):
        frame = "item_frame_selected" if i == len(MOCK_WORN) - 1 else "item_frame"
        out.append(obj("Mock_worn_" + item_id, [
            sprite(ui(frame), (TARGET_CELL, TARGET_CELL), 43)], [
            obj("Icon", [sprite(art(ITEMS[item_id]["layers"][0]["files"]["girl1"]),
                                (TARGET_CELL - 10, TARGET_CELL - 10), 44, trim=True)])],
            pos=mock_strip_at(i)))
    for i, (short, _kind, _op, icon, track) in enumerate(SLIDER_ROWS):
        y = -225 - 70 * i
        out.append(picture("Mock_icon_" + short, icon, (345, y), 62, 43))
        out.append(obj("Mock_slider_" + short, [
            {"kind": "Slider", "size": [490, 56], "depth": 43,
             "value": 0.2 if short == "Hue" else 0.5, "trackPicture": ui(track),
             "knobPicture": ui("slider_knob")}], pos=(655, y)))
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
        if write(os.path.join("scenes", name + ".json"), order_closers(build()), check):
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
