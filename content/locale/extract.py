#!/usr/bin/env python3
"""Gathers every text the player sees into content/locale/pinwheel-style.pot.

    python3 content/locale/extract.py           (--check: only report whether it would)

Texts come from the scenes and the catalogue (labels, text-field hints, drop-down lists,
and the texts that buttons put on labels) and from the code's marked texts: Tr("..."),
N_("...") and TrN("...", "...", n), in C++ and in the web page's scripts. After writing the template it brings every language
file up to date with msgmerge (from Debian's gettext) and writes the pseudo-language
qps.po, which the tests use to find untranslated and overflowing texts.

Rerun it whenever a text is added or changed, then translate the new entries (msgmerge
marks changed ones "fuzzy"; the game shows those in English until the mark is removed).
Standard library only, apart from msgmerge; the output is deterministic.
"""

import glob
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
ROOT = os.path.dirname(CONTENT)
POT = os.path.join(HERE, "pinwheel-style.pot")
PSEUDO = os.path.join(HERE, "qps.po")
CODE_DIRS = ["model", "colour", "view", "saves", "scene", "menu", "app", "platform"]

HEADER = """# Texts of Pinwheel Style.
# Made by content/locale/extract.py: do not edit; rerun it.
msgid ""
msgstr ""
"Project-Id-Version: pinwheel-style\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\\n"
"""


def wants_translation(text):
    """Only texts with words: arrows, numbers and empty labels stay as they are."""
    return isinstance(text, str) and re.search(r"[A-Za-z]", text) is not None


class Texts:
    def __init__(self):
        self.order = []  # (id, plural) in first-seen order
        self.refs = {}

    def add(self, text, ref, plural=""):
        if not wants_translation(text):
            return
        key = (text, plural)
        if key not in self.refs:
            self.order.append(key)
            self.refs[key] = []
        if ref not in self.refs[key]:
            self.refs[key].append(ref)


def walk_json(node, rel, out, path="", translate=True):
    if isinstance(node, dict):
        name = node.get("name")
        here = path + "/" + name if isinstance(name, str) else path
        kind = node.get("kind")
        ref = "%s:%s" % (rel, here or "/")
        if kind == "Label" and node.get("translate", True):
            out.add(node.get("text"), ref)
        elif kind == "TextInput":
            out.add(node.get("placeholder"), ref)
        elif kind == "PopupList":
            out.add(node.get("value"), ref)
            for item in node.get("items", []):
                out.add(item, ref)
        # A button that puts a text on a label ("UiActions", "SetText", [label, text]).
        if node.get("op") == "SetText" and isinstance(node.get("args"), list) and len(node["args"]) == 2:
            out.add(node["args"][1], ref)
        for key, value in node.items():
            if isinstance(value, (dict, list)):
                walk_json(value, rel, out, here)
    elif isinstance(node, list):
        for value in node:
            walk_json(value, rel, out, path)


STRING = r'"((?:[^"\\\n]|\\.)*)"'
MARKS = [
    (re.compile(r"\bTrN\(\s*" + STRING + r"\s*,\s*" + STRING), True),
    (re.compile(r"\b(?:Tr|N_)\(\s*" + STRING + r"\s*\)"), False),
]


def c_unescape(s):
    return re.sub(r'\\(["\\nt])', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)


def gather():
    out = Texts()
    for name in ("Menu", "Tutorial", "Game"):
        path = os.path.join(CONTENT, "scenes", name + ".json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                walk_json(json.load(fh), "scenes/%s.json" % name, out)
    for path in sorted(glob.glob(os.path.join(CONTENT, "scenes", "*.json"))):
        rel = "scenes/" + os.path.basename(path)
        if os.path.basename(path)[:-5] not in ("Menu", "Tutorial", "Game"):
            with open(path, encoding="utf-8") as fh:
                walk_json(json.load(fh), rel, out)
    for path in sorted(glob.glob(os.path.join(CONTENT, "resources", "*.json"))):
        with open(path, encoding="utf-8") as fh:
            walk_json(json.load(fh), "resources/" + os.path.basename(path), out)
    code = []
    for folder in CODE_DIRS:
        code += sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.[ch]pp"), recursive=True))
    # The web page's own texts, marked Tr("...") in its scripts.
    code += sorted(glob.glob(os.path.join(ROOT, "platform", "web", "page", "*.js")))
    for path in code:
        rel = os.path.relpath(path, ROOT)
        if rel in ("platform/engine/texts.hpp", "platform/engine/texts.cpp"):
            continue
        with open(path, encoding="utf-8") as fh:
            src = fh.read()
        for rx, plural in MARKS:
            # Files without line numbers, so that an edit elsewhere in a file does not
            # make the template stale.
            for m in rx.finditer(src):
                if plural:
                    out.add(c_unescape(m.group(1)), rel, c_unescape(m.group(2)))
                else:
                    out.add(c_unescape(m.group(1)), rel)
    return out


def po_string(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in s or s.endswith("\n") and s.count("\n") == 1:
        return '"%s"' % s.replace("\n", "\\n")
    parts = s.split("\n")
    lines = ['""'] + ['"%s\\n"' % p for p in parts[:-1]]
    if parts[-1]:
        lines.append('"%s"' % parts[-1])
    return "\n".join(lines)


def entry(msgid, plural, refs, strs):
    out = []
    for r in refs:
        out.append("#: " + r)
    if "{" in msgid:
        out.append("#, python-brace-format")
    out.append("msgid " + po_string(msgid))
    if plural:
        out.append("msgid_plural " + po_string(plural))
        for i, s in enumerate(strs):
            out.append("msgstr[%d] %s" % (i, po_string(s)))
    else:
        out.append("msgstr " + po_string(strs[0]))
    return "\n".join(out) + "\n"


def pot_text(texts):
    body = [HEADER]
    for msgid, plural in texts.order:
        body.append(entry(msgid, plural, texts.refs[(msgid, plural)], ["", ""] if plural else [""]))
    return "\n".join(body)


# The pseudo-language: every letter accented, every text 40% longer and in brackets, so a
# screen shows at a glance which texts are not looked up and which do not fit.
ACCENTS = dict(zip("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                   "áƀçđéƒğĥíĵķĺɱñóƥqŕšţúvŵxýžÁƁÇĐÉƑĞĤÍĴĶĹMÑÓƤQŔŠŢÚVŴXÝŽ"))
FILLER = "ŵőŕđšƒíĺĺ"


def pseudo(text):
    out = []
    i = 0
    while i < len(text):
        if text[i] == "{" and "}" in text[i:]:
            j = text.index("}", i)
            out.append(text[i:j + 1])  # placeholders keep their names
            i = j + 1
            continue
        out.append(ACCENTS.get(text[i], text[i]))
        i += 1
    body = "".join(out)
    need = -(-len(text) * 14 // 10) - len(text) - 2  # 40% longer, counting the brackets
    if need >= 2:
        body += " " + (FILLER * (need // len(FILLER) + 1))[:need - 1]
    elif need == 1:
        body += FILLER[0]
    return "[" + body + "]"


def pseudo_text(texts):
    head = HEADER.replace('"Language: \\n"', '"Language: qps\\n"').replace(
        "# Made by content/locale/extract.py", "# Pseudo-language for tests, made by content/locale/extract.py")
    body = [head]
    for msgid, plural in texts.order:
        strs = [pseudo(msgid), pseudo(plural)] if plural else [pseudo(msgid)]
        body.append(entry(msgid, plural, [], strs))
    return "\n".join(body)


def languages():
    return sorted(p for p in glob.glob(os.path.join(HERE, "*.po")) if os.path.basename(p) != "qps.po")


def write_if_changed(path, text, check):
    try:
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return False
    except FileNotFoundError:
        pass
    if not check:
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)
    return True


def main(argv):
    check = "--check" in argv
    texts = gather()
    changed = [os.path.relpath(p, CONTENT) for p, t in ((POT, pot_text(texts)), (PSEUDO, pseudo_text(texts)))
               if write_if_changed(p, t, check)]
    if check:
        if changed:
            print("texts: out of date, run content/locale/extract.py: " + ", ".join(changed))
            return 1
        print("texts: %d texts, template up to date" % len(texts.order))
        return 0
    msgmerge = shutil.which("msgmerge")
    if not msgmerge:
        print("texts: msgmerge not found (Debian package gettext); language files not merged")
        return 1
    for po in languages():
        subprocess.run([msgmerge, "--quiet", "--update", "--backup=none", "--no-wrap", po, POT], check=True)
    print("texts: %d texts; %s; merged %d language files"
          % (len(texts.order), ", ".join(changed) if changed else "template up to date", len(languages())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
