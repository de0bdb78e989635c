"""Style constants."""


DOLL_W, DOLL_H = 500, 1000
TREE_W, TREE_H = 600, 900
BG_W, BG_H = 1920, 1080

OUT = 7.0  # outline pass stroke width: 3.5 px shows outside the fill
LINE = 3.5  # stroke width of single outlined shapes
DETAIL = 2.6  # fold lines, seams, strands

POSES = ("girl1", "girl2")

PAL = {
    "pink": "#f59ab8",
    "rose": "#ee7aa0",
    "peach": "#f8b48c",
    "coral": "#f48a7c",
    "butter": "#f7d774",
    "mint": "#8fd9b8",
    "sky": "#8cc6f0",
    "blue": "#7ba3e8",
    "lilac": "#b9a0ea",
    "violet": "#9b82dc",
    "teal": "#6cc7c9",
    "cream": "#f4e6cf",
    "denim": "#6f94cf",
    "red": "#ea6a7a",
    "green": "#86c98a",
    "caramel": "#cf9262",
    "berry": "#d874b3",
    "grey": "#aab4c8",
    "gold": "#f2c25a",
    "white": "#f7f2f6",
}

HAIR = "#cf9262"  # every hair piece shares it so separate pieces match by default

SKINS = [
    ("#fde3d3", "#d9a48d"),
    ("#f6cdb0", "#cf9a7c"),
    ("#e7b08a", "#b87d5a"),
    ("#c68a62", "#8f5a3b"),
    ("#8f5c3f", "#5e3a26"),
]
