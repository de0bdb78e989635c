#!/usr/bin/env python3
"""Gathers every text the player sees into content/locale/pinwheel-style.pot.

    python3 content/locale/extract.py           (--check: only report whether it would)

Texts come from the scenes and the catalogue (labels, text-field hints, drop-down lists,
and the texts that buttons put on labels), from the code's marked texts (Tr, N_, TrN and,
with a context, NC_, TrC and TrNC, in C++ and in the web page's scripts), and from the
desktop entry and the AppStream metainfo (through xgettext, so that msgfmt finds the same
texts when it writes their translations). A label's "context" and "comment", a
"TRANSLATORS:" comment above a mark in code, or an XML comment before an element of the
metainfo go beside the text for translators; content/locale/README.md says how to write
them. A short text (three words or fewer) without a context and a comment is an error.

After writing the template it brings every language file up to date with msgmerge (from
Debian's gettext), writes LINGUAS (the languages, for msgfmt) and the pseudo-language
qps.po, which the tests use to find untranslated and overflowing texts.

Rerun it whenever a text is added or changed, then translate the new entries (msgmerge
marks changed ones "fuzzy"; the game shows those in English until the mark is removed).
Standard library only, apart from gettext's tools; the output is deterministic.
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
LINGUAS = os.path.join(HERE, "LINGUAS")
CODE_DIRS = ["model", "colour", "view", "saves", "scene", "menu", "app", "platform"]
PACKAGING = os.path.join(ROOT, "packaging")
# The desktop entry's keys that are translated; its Name is the game's name in every
# language. msgfmt --desktop is given the same list (app/CMakeLists.txt).
DESKTOP_KEYS = ["GenericName", "Comment", "Keywords"]
SHORT_WORDS = 3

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


def is_short(text):
    return len([w for w in text.split() if re.search(r"[A-Za-z]", w)]) <= SHORT_WORDS


class Texts:
    def __init__(self):
        self.order = []  # (context, id, plural) in first-seen order
        self.refs = {}
        self.comments = {}
        self.exempt = set()  # the packaging's texts: their files say where they show

    def add(self, text, ref, plural="", context="", comment="", exempt=False):
        if not wants_translation(text):
            return
        key = (context or "", text, plural)
        if key not in self.refs:
            self.order.append(key)
            self.refs[key] = []
            self.comments[key] = []
        if ref not in self.refs[key]:
            self.refs[key].append(ref)
        if comment and comment not in self.comments[key]:
            self.comments[key].append(comment)
        if exempt:
            self.exempt.add(key)

    def unexplained(self):
        """Short texts that reach translators without a context or a comment."""
        return [k for k in self.order if k not in self.exempt and is_short(k[1])
                and (not k[0] or not self.comments[k])]


def label_contexts(node, out, path=""):
    """The context and comment of every label, by the path that bindings name it by."""
    if isinstance(node, dict):
        name = node.get("name")
        here = path + "/" + name if isinstance(name, str) else path
        for comp in node.get("components", []):
            if isinstance(comp, dict) and comp.get("kind") == "Label" and comp.get("context"):
                out[here] = (comp["context"], comp.get("comment", ""))
        for key, value in node.items():
            if key != "components" and isinstance(value, (dict, list)):
                label_contexts(value, out, here)
    elif isinstance(node, list):
        for value in node:
            label_contexts(value, out, path)
    return out


def walk_json(node, rel, out, path="", labels=None):
    if labels is None:
        labels = label_contexts(node, {})
    if isinstance(node, dict):
        name = node.get("name")
        here = path + "/" + name if isinstance(name, str) else path
        kind = node.get("kind")
        ref = "%s:%s" % (rel, here or "/")
        context, comment = node.get("context", ""), node.get("comment", "")
        if kind == "Label" and node.get("translate", True):
            out.add(node.get("text"), ref, context=context, comment=comment)
        elif kind == "TextInput":
            out.add(node.get("placeholder"), ref, context=context, comment=comment)
        elif kind == "KeyboardHint":
            out.add(node.get("withoutKeyboard"), ref, context=context, comment=comment)
        elif kind == "PopupList":
            out.add(node.get("value"), ref, context=context, comment=comment)
            for item in node.get("items", []):
                out.add(item, ref, context=context, comment=comment)
        # A button that puts a text on a label ("UiActions", "SetText", [label, text]): the
        # text is looked up in the label's context.
        if node.get("op") == "SetText" and isinstance(node.get("args"), list) and len(node["args"]) == 2:
            context, comment = labels.get(node["args"][0], ("", ""))
            out.add(node["args"][1], ref, context=context, comment=comment)
        for key, value in node.items():
            if isinstance(value, (dict, list)):
                walk_json(value, rel, out, here, labels)
    elif isinstance(node, list):
        for value in node:
            walk_json(value, rel, out, path, labels)


STRING = r'"((?:[^"\\\n]|\\.)*)"'
ARG = r"\s*" + STRING + r"\s*"
# (pattern, which groups are context, text and plural)
MARKS = [
    (re.compile(r"\bTrNC\(" + ARG + "," + ARG + "," + ARG + ","), (1, 2, 3)),
    (re.compile(r"\bTrN\(" + ARG + "," + ARG + ","), (None, 1, 2)),
    (re.compile(r"\b(?:NC_|TrC)\(" + ARG + "," + ARG + r"\)"), (1, 2, None)),
    (re.compile(r"\b(?:Tr|N_)\(" + ARG + r"\)"), (None, 1, None)),
]
COMMENT_LINE = re.compile(r"^\s*//\s?(.*)$")


def c_unescape(s):
    return re.sub(r'\\(["\\nt])', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)


def translators_comment(src, at):
    """The "TRANSLATORS:" comment on the lines just above the statement holding `at`: it
    speaks for every mark of that statement (a list of marks, a call spread over lines)."""
    lines = src[:src.rfind("\n", 0, at) + 1].split("\n")[:-1]
    while lines and not COMMENT_LINE.match(lines[-1]):
        line = lines[-1].strip()
        if not line or line.endswith((";", "}")) or line.startswith("#"):
            return ""
        lines.pop()
    block = []
    while lines:
        m = COMMENT_LINE.match(lines[-1])
        if not m:
            break
        block.insert(0, m.group(1).strip())
        lines.pop()
    for i, line in enumerate(block):
        if line.startswith("TRANSLATORS:"):
            return " ".join([line[len("TRANSLATORS:"):].strip()] + block[i + 1:]).strip()
    return ""


def gather_code(out):
    code = []
    for folder in CODE_DIRS:
        code += sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.[ch]pp"), recursive=True))
    # The web page's own texts, marked Tr("...") or TrC("...", "...") in its scripts.
    code += sorted(glob.glob(os.path.join(ROOT, "platform", "web", "page", "*.js")))
    for path in code:
        rel = os.path.relpath(path, ROOT)
        if rel in ("platform/engine/texts.hpp", "platform/engine/texts.cpp",
                   "platform/files/text_key.hpp"):
            continue
        with open(path, encoding="utf-8") as fh:
            src = fh.read()
        found = []
        for rx, (ctx, text, plural) in MARKS:
            for m in rx.finditer(src):
                # A longer mark (TrNC) already took these characters.
                if any(s <= m.start() < e for s, e, _ in found):
                    continue
                found.append((m.start(), m.end(), (
                    c_unescape(m.group(text)), c_unescape(m.group(plural)) if plural else "",
                    c_unescape(m.group(ctx)) if ctx else "", translators_comment(src, m.start()))))
        # Files without line numbers, so that an edit elsewhere in a file does not make the
        # template stale.
        for _, _, (text, plural, context, comment) in sorted(found):
            out.add(text, rel, plural, context, comment)


def gather_page(out):
    """The web page's own sentence for a browser without JavaScript (index.html), which the
    site shows in every language at once (platform/web/make_site.py)."""
    path = os.path.join(ROOT, "platform", "web", "page", "index.html")
    with open(path, encoding="utf-8") as fh:
        m = re.search(r'<noscript><div class="noscript"><p>([^<]*)</p>', fh.read())
    if m:
        out.add(m.group(1), os.path.relpath(path, ROOT), context="web page",
                comment="Shown by the web page when the browser runs no JavaScript, in every "
                "language at once.")


def read_po_entries(po_text):
    """(msgid, comments, refs) of each entry of xgettext's output."""
    entries = []
    for block in po_text.split("\n\n"):
        comments, refs, msgid, field = [], [], None, None
        for line in block.splitlines():
            if line.startswith("#."):
                comments.append(line[2:].strip())
            elif line.startswith("#:"):
                refs.extend(line[2:].split())
            elif line.startswith("msgid "):
                msgid, field = json.loads(line[6:]), "id"
            elif line.startswith('"') and field == "id":
                msgid += json.loads(line)
            else:
                field = None
        if msgid:
            entries.append((msgid, comments, refs))
    return entries


def gather_packaging(out):
    xgettext = shutil.which("xgettext")
    if not xgettext:
        sys.exit("texts: xgettext not found (Debian package gettext)")
    jobs = [(sorted(glob.glob(os.path.join(PACKAGING, "*.desktop"))),
             ["-L", "Desktop", "-k"] + ["-k" + k for k in DESKTOP_KEYS]),
            (sorted(glob.glob(os.path.join(PACKAGING, "*.metainfo.xml"))), [])]
    for files, options in jobs:
        for path in files:
            rel = os.path.relpath(path, ROOT)
            result = subprocess.run([xgettext, "--add-comments=TRANSLATORS:", "--no-wrap", "-o", "-",
                                     "--from-code=UTF-8"] + options + [rel],
                                    cwd=ROOT, check=True, capture_output=True, text=True)
            for msgid, comments, _ in read_po_entries(result.stdout):
                comment = " ".join(c.replace("TRANSLATORS:", "").strip() for c in comments)
                out.add(msgid, rel, comment=comment, exempt=True)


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
    gather_code(out)
    gather_page(out)
    gather_packaging(out)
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


def entry(key, refs, comments, strs):
    context, msgid, plural = key
    out = ["#. " + c for c in comments]
    for r in refs:
        out.append("#: " + r)
    if "{" in msgid:
        out.append("#, python-brace-format")
    if context:
        out.append("msgctxt " + po_string(context))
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
    for key in texts.order:
        body.append(entry(key, texts.refs[key], texts.comments[key], ["", ""] if key[2] else [""]))
    return "\n".join(body)


# The pseudo-language: every letter accented, every text 40% longer and in brackets, so a
# screen shows at a glance which texts are not looked up and which do not fit.
ACCENTS = dict(zip("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                   "áƀçđéƒğĥíĵķĺɱñóƥqŕšţúvŵxýžÁƁÇĐÉƑĞĤÍĴĶĹMÑÓƤQŔŠŢÚVŴXÝŽ"))
FILLER = "ŵőŕđšƒíĺĺ "  # words, so that long texts wrap as real ones do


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
        filler = (FILLER * (need // len(FILLER) + 1))[:need - 1]
        body += " " + (filler[:-1] + FILLER[0] if filler.endswith(" ") else filler)
    elif need == 1:
        body += FILLER[0]
    return "[" + body + "]"


def pseudo_text(texts):
    head = HEADER.replace('"Language: \\n"', '"Language: qps\\n"').replace(
        "# Made by content/locale/extract.py", "# Pseudo-language for tests, made by content/locale/extract.py")
    body = [head]
    for key in texts.order:
        strs = [pseudo(key[1]), pseudo(key[2])] if key[2] else [pseudo(key[1])]
        body.append(entry(key, [], [], strs))
    return "\n".join(body)


def languages():
    return sorted(p for p in glob.glob(os.path.join(HERE, "*.po")) if os.path.basename(p) != "qps.po")


def linguas_text():
    codes = [os.path.basename(p)[:-3] for p in languages()]
    return "# The languages, for msgfmt; made by content/locale/extract.py.\n" + "\n".join(codes) + "\n"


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
    unexplained = texts.unexplained()
    for context, msgid, _ in unexplained:
        refs = ", ".join(texts.refs[(context, msgid, _)])
        print("texts: \"%s\" (%s) is short: give it a context and a comment for translators"
              " (content/locale/README.md)" % (msgid, refs))
    outputs = ((POT, pot_text(texts)), (PSEUDO, pseudo_text(texts)), (LINGUAS, linguas_text()))
    changed = [os.path.relpath(p, CONTENT) for p, t in outputs if write_if_changed(p, t, check)]
    if check:
        if changed:
            print("texts: out of date, run content/locale/extract.py: " + ", ".join(changed))
            return 1
        if unexplained:
            return 1
        print("texts: %d texts, template up to date" % len(texts.order))
        return 0
    msgmerge = shutil.which("msgmerge")
    if not msgmerge:
        print("texts: msgmerge not found (Debian package gettext); language files not merged")
        return 1
    msgattrib = shutil.which("msgattrib")
    for po in languages():
        subprocess.run([msgmerge, "--quiet", "--update", "--backup=none", "--no-wrap", po, POT], check=True)
        # A text gone from the game goes from the files too: git keeps the old translation.
        subprocess.run([msgattrib, "--no-obsolete", "--no-wrap", "-o", po, po], check=True)
    print("texts: %d texts; %s; merged %d language files"
          % (len(texts.order), ", ".join(changed) if changed else "template up to date", len(languages())))
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
