"""Catalogue: categories, depths, layer names."""

from .style import POSES, SKINS
from .svg import save
from .doll import skin_svg
from .face import (BLUSHES, BROWS, EYES, MARKS, MOUTHS, NOSES, blush_svg, brow_svg, eyes_svgs, mark_svg,
                   mouth_svg, nose_svg)
from .hair import BANGS, HAIRS, bang_svg, hair_svgs
from .tops import COATS, SHIRTS, TOPS, VESTS, coat_svgs, shirt_svgs, top_svgs, vest_svgs
from .bottoms import BOTTOMS, DRESSES, SKIRTS, bottom_svgs, dress_svgs, skirt_svgs
from .legwear import (FOODS, GLOVES, LEGGINGS, SHOES, TIGHTS, WARMERS, food_svgs, glove_svgs, legging_svgs,
                      shoe_svgs, tights_svgs, warmer_svgs)
from .accessories import (BAGS, EARS, GLASSES, HAIRBACKS, HAIRFRONTS, HATS, NECKLACES, PETS, SCARVES, TIES,
                          WINGS, bag_svg, ear_svg, glasses_svg, hairback_svg, hairfront_svg, hat_svg,
                          necklace_svg, pet_svg, scarf_svg, tie_svg, wings_svg)


# Draw depth of each slot's main layer; child layers take the next integers.
DEPTH = {
    "Wings": 2, "HairBack": 4, "Hair.back": 6, "Ear": 8, "Skin": 10,
    "Blush": 12, "Mark": 13, "Nose": 14, "Mouth": 15, "Eyes": 16, "EyeBow": 18,
    "Tights": 20, "Legging": 21, "Shoes": 22, "Warmer": 23,
    "Shirt": 24, "Top": 27, "Bottom": 31, "Skirt": 34, "Dress": 38,
    "Necklace": 42, "Tie": 43, "Vest": 45, "Coat": 48, "Glove": 51, "Scarf": 53, "Bag": 55, "Food": 57,
    "Hair": 60, "HairFront": 62, "Glasses": 64, "HairBang": 66, "Hat": 70, "Pet": 80,
}

LAYER_NAMES = {
    "top01": ["print"], "top02": ["collar"], "top04": ["pocket"], "top07": ["collar", "bow"], "top08": ["bow"],
    "coat01": ["belt"], "coat03": ["buttons"], "vest04": ["buttons"],
    "pants04": ["pocket"], "pants06": ["bow"],
    "skirt02": ["overskirt"], "skirt03": ["buttons"], "skirt05": ["tier2", "tier1"], "skirt08": ["belt"],
    "dress01": ["sash"], "dress02": ["bodice", "bow"], "dress03": ["collar"], "dress04": ["pocket"],
    "dress05": ["tier2", "tier1"], "dress06": ["belt"], "dress07": ["stars"], "dress08": ["apron", "bow"],
}

# key, title, slots, per pose?, list, draw function(kind, pose or None)
CATEGORIES = [
    ("hair", "Hair", ["Hair"], False, HAIRS, None),
    ("bangs", "Bangs", ["HairBang"], False, BANGS, None),
    ("hairback", "Hair extras (back)", ["HairBack"], False, HAIRBACKS, None),
    ("hairfront", "Hair extras (front)", ["HairFront"], False, HAIRFRONTS, None),
    ("eyes", "Eyes", ["Eyes"], False, EYES, None),
    ("eyebrows", "Eyebrows", ["EyeBow"], False, BROWS, None),
    ("mouths", "Mouths", ["Mouth"], False, MOUTHS, None),
    ("noses", "Noses", ["Nose"], False, NOSES, None),
    ("blush", "Blush", ["Blush"], False, BLUSHES, None),
    ("marks", "Face marks", ["Mark"], False, MARKS, None),
    ("ears", "Animal ears", ["Ear"], False, EARS, None),
    ("tops", "Tops", ["Top"], True, TOPS, top_svgs),
    ("shirts", "Shirts", ["Shirt"], True, SHIRTS, shirt_svgs),
    ("bottoms", "Trousers", ["Bottom"], True, BOTTOMS, bottom_svgs),
    ("skirts", "Skirts", ["Skirt"], True, SKIRTS, skirt_svgs),
    ("dresses", "Dresses", ["Dress", "Top", "Skirt", "Bottom"], True, DRESSES, dress_svgs),
    ("coats", "Coats", ["Coat"], True, COATS, coat_svgs),
    ("vests", "Vests", ["Vest"], True, VESTS, vest_svgs),
    ("tights", "Tights", ["Tights"], True, TIGHTS, tights_svgs),
    ("leggings", "Leggings", ["Legging"], True, LEGGINGS, legging_svgs),
    ("warmers", "Warmers & socks", ["Warmer"], True, WARMERS, warmer_svgs),
    ("shoes", "Shoes", ["Shoes"], True, SHOES, shoe_svgs),
    ("gloves", "Gloves", ["Glove"], True, GLOVES, glove_svgs),
    ("scarves", "Scarves", ["Scarf"], False, SCARVES, scarf_svg),
    ("ties", "Ties & bows", ["Tie"], False, TIES, tie_svg),
    ("necklaces", "Necklaces", ["Necklace"], False, NECKLACES, necklace_svg),
    ("glasses", "Glasses", ["Glasses"], False, GLASSES, glasses_svg),
    ("hats", "Hats", ["Hat"], False, HATS, hat_svg),
    ("bags", "Bags", ["Bag"], False, BAGS, bag_svg),
    ("wings", "Wings", ["Wings"], False, WINGS, wings_svg),
    ("pets", "Pets", ["Pet"], False, PETS, pet_svg),
    ("food", "Snacks", ["Food"], True, FOODS, food_svgs),
]


def shared_layers(cat, recipe):
    """SVG layers of a shared item, main first."""
    if cat == "hair":
        front, back = hair_svgs(recipe[1])
        return [("front", front, DEPTH["Hair"]), ("back", back, DEPTH["Hair.back"])]
    if cat == "eyes":
        main, iris = eyes_svgs(recipe)
        return [("main", main, DEPTH["Eyes"]), ("iris", iris, DEPTH["Eyes"] + 1)]
    fn = {"bangs": bang_svg, "hairback": hairback_svg, "hairfront": hairfront_svg, "eyebrows": None,
          "mouths": mouth_svg, "noses": nose_svg, "blush": blush_svg, "marks": mark_svg, "ears": ear_svg}
    if cat == "eyebrows":
        svg = brow_svg(recipe)
    elif cat in fn:
        svg = fn[cat](recipe[1])
    else:
        svg = [c for c in CATEGORIES if c[0] == cat][0][5](recipe[1])
    return [("main", svg, None)]


def item_tag(cat, recipe, nlayers):
    if cat == "hair":
        return "hair"
    if cat == "eyes":
        return "eyes"
    tag = recipe[2] if len(recipe) > 2 and isinstance(recipe[2], str) else ""
    want = {1: "", 2: "2layers", 3: "3layers"}[nlayers]
    assert tag == want, (recipe, tag, nlayers)
    return tag


def _names(ids, pose):
    per_pose = {c[0] for c in CATEGORIES if c[3]} | {"skin"}
    cat_of = {}
    for c in CATEGORIES:
        for recipe in c[4]:
            cat_of[recipe[0]] = c[0]
    return [i + "_" + pose if (i.startswith("skin") or cat_of.get(i) in per_pose) else i for i in ids]


_FACE1 = ["hair02", "bang02", "eyes02", "brow01", "mouth01", "nose01", "blush01"]
_FACE2 = ["hair04", "bang01", "eyes01", "brow03", "mouth02", "nose02", "blush02"]
DEFAULTS = {
    # template names, in the order the doll puts them on
    "doll": {"defaultDollItems": _names(["skin2"] + _FACE1 + ["top02", "skirt03", "shoes01"], "girl1"),
             "defaultGroupItems2": _names(["skin2"] + _FACE1 + ["dress06", "shoes01"], "girl2")},
    "doll2": {"defaultDollItems": _names(["skin4"] + _FACE2 + ["top01", "pants02", "shoes02"], "girl1"),
              "defaultGroupItems2": _names(["skin4"] + _FACE2 + ["dress01", "shoes02"], "girl2")},
}


def build_doll():
    items = []
    skins = []
    for t in range(len(SKINS)):
        files = {}
        for pose in POSES:
            files[pose] = save("doll/%s/skin_%d.svg" % (pose, t + 1), skin_svg(pose, t))
        skins.append({
            "id": "skin%d" % (t + 1), "category": "skin", "slots": ["Skin"], "tag": "", "shared": False,
            "templates": {p: "skin%d_%s" % (t + 1, p) for p in POSES},
            "layers": [{"name": "main", "depth": DEPTH["Skin"], "files": files}],
        })
    for key, title, slots, per_pose, specs, fn in CATEGORIES:
        for recipe in specs:
            iid = recipe[0]
            layers = []
            if per_pose:
                per = {pose: fn(recipe[1], pose) for pose in POSES}
                n = len(per["girl1"])
                assert n == len(per["girl2"]), iid
                names = ["main"] + LAYER_NAMES.get(iid, [])
                assert len(names) == n, (iid, names, n)
                base = DEPTH[slots[0]]
                for k in range(n):
                    files = {}
                    for pose in POSES:
                        suffix = "" if k == 0 else "_" + names[k]
                        files[pose] = save("items/%s/%s_%s%s.svg" % (key, iid, pose, suffix), per[pose][k])
                    layers.append({"name": names[k], "depth": base + k, "files": files})
                templates = {p: "%s_%s" % (iid, p) for p in POSES}
            else:
                lay = shared_layers(key, recipe)
                base = DEPTH[slots[0]]
                for k, (name, svg, depth) in enumerate(lay):
                    suffix = "" if name == "main" else "_" + name
                    if key == "hair":
                        suffix = "_" + name
                    rel = save("items/%s/%s%s.svg" % (key, iid, suffix), svg)
                    layers.append({"name": name, "depth": depth if depth is not None else base + k,
                                   "files": {p: rel for p in POSES}})
                templates = {p: iid for p in POSES}
            items.append({
                "id": iid, "category": key, "slots": list(slots), "tag": item_tag(key, recipe, len(layers)),
                "shared": not per_pose, "templates": templates, "layers": layers,
            })
    cats = [{"id": "skin", "title": "Skin", "slots": ["Skin"], "shared": False, "icon": "ui/group_skin.svg",
             "items": [s["id"] for s in skins]}]
    for key, title, slots, per_pose, specs, fn in CATEGORIES:
        cats.append({"id": key, "title": title, "slots": list(slots), "shared": not per_pose,
                     "icon": "ui/group_%s.svg" % key, "items": [s[0] for s in specs]})
    return skins, items, cats
