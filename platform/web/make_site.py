#!/usr/bin/env python3
"""Assembles the web build's site folder.

  make_site.py content --source content/ --font FONT --cjk-font TTC --site SITE
      packages the game's content and the font as SITE/content.data (+ content.js), and
      cuts the CJK font down, for each language written in Han characters or kana, to the
      characters its texts use (SITE/fonts/, downloaded only for that language; the
      languages' own names go into the package)
  make_site.py page --page platform/web/page --icon ICON.svg --locale content/locale
                    --site SITE --version V
      copies the page files, writes the icons, the page's own texts in every language
      (texts.js, from the language files), the service worker's file list and site.json,
      and puts a gzip copy beside every large file
"""

import argparse
import glob
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED_SUFFIXES = ('.py', '.sh', '.md', '.pyc', '.pot')
SKIPPED_FILES = ('LINGUAS',)
SKIPPED_FOLDERS = ('screenshots', '__pycache__')
FILE_PACKAGER = '/usr/share/emscripten/tools/file_packager.py'


# The faces of Noto Sans CJK's collection: each draws the shared characters the way one
# language writes them.
CJK_FACES = {'ja': 0, 'ko': 1, 'zh_CN': 2, 'zh_TW': 3, 'zh_HK': 4}
# What else a text in such a language may show: Latin letters and digits (codes, "Pinwheel
# Style", a counter) and the marks the page and the game put around texts.
CJK_ALWAYS = ''.join(chr(c) for c in range(0x20, 0x7f)) + '…“”‘’・、。！？（）～：「」\u00a0'
OFFERED = re.compile(r'\{"([A-Za-z_]+)", "([^"]+)"\}')


def offered_languages(texts_cpp):
    """The languages the game offers, {code: name in its own words} (Texts::Offered)."""
    with open(texts_cpp, encoding='utf-8') as f:
        src = f.read()
    table = src[src.index('Texts::Offered()'):]
    return dict(OFFERED.findall(table[:table.index('};')]))


def cut_font(ttc, face, text, out):
    """The face of `ttc` with only the glyphs for `text` (pyftsubset, Debian's fonttools)."""
    tool = shutil.which('pyftsubset')
    if not tool:
        sys.exit('make_site: pyftsubset is missing (Debian package fonttools)')
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt') as chars:
        chars.write(''.join(sorted(set(text) - {'\n'})))
        chars.flush()
        subprocess.run([tool, ttc, '--font-number=%d' % face, '--text-file=' + chars.name,
                        '--output-file=' + out, '--no-hinting', '--desubroutinize',
                        '--name-IDs=*', '--notdef-outline'], check=True)


def cjk_fonts(args, fonts_in_package):
    """Cuts the CJK font for each CJK language: its texts' characters into
    SITE/fonts/NotoSansCJK.<code>.otf, its own name into the package."""
    if not args.cjk_font:
        return
    names = offered_languages(args.texts_cpp)
    lazy = os.path.join(args.site, 'fonts')
    os.makedirs(lazy, exist_ok=True)
    for code, face in CJK_FACES.items():
        po = os.path.join(args.source, 'locale', code + '.po')
        if not os.path.exists(po) or code not in names:
            continue
        # The whole file: its translations (plural forms too), and nothing the font lacks.
        with open(po, encoding='utf-8') as f:
            text = CJK_ALWAYS + names[code] + f.read()
        cut_font(args.cjk_font, face, text, os.path.join(lazy, 'NotoSansCJK.%s.otf' % code))
        # Every language's settings list names this one in its own script.
        cut_font(args.cjk_font, face, names[code],
                 os.path.join(fonts_in_package, 'NotoSansCJK-name-%s.extra.otf' % code))


def write_po_for_the_game(source, target):
    """A language file without its comments for translators and its references: the game
    reads only the texts and the fuzzy marks, and the download is half as big."""
    with open(source, encoding='utf-8') as f:
        lines = [l for l in f if not l.startswith('#') or l.startswith('#,')]
    with open(target, 'w', encoding='utf-8') as f:
        f.writelines(lines)


def package_content(args):
    with tempfile.TemporaryDirectory() as stage:
        content = os.path.join(stage, 'content')
        for root, dirs, files in os.walk(args.source):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED_FOLDERS)
            rel = os.path.relpath(root, args.source)
            for name in sorted(files):
                if name.endswith(SKIPPED_SUFFIXES) or name in SKIPPED_FILES:
                    continue
                target = os.path.join(content, rel, name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if name.endswith('.po'):
                    write_po_for_the_game(os.path.join(root, name), target)
                else:
                    shutil.copyfile(os.path.join(root, name), target)
        fonts = os.path.join(stage, 'fonts')
        os.makedirs(fonts)
        shutil.copyfile(args.font, os.path.join(fonts, os.path.basename(args.font)))
        cjk_fonts(args, fonts)
        os.makedirs(args.site, exist_ok=True)
        subprocess.run([sys.executable, FILE_PACKAGER, os.path.join(args.site, 'content.data'),
                        '--preload', content + '@/content', fonts + '@/fonts',
                        '--js-output=' + os.path.join(args.site, 'content.js')],
                       check=True, stdout=subprocess.DEVNULL)


def write_icons(icon, site):
    shutil.copyfile(icon, os.path.join(site, 'icon.svg'))
    made = []
    for size in (192, 512):
        out = os.path.join(site, 'icon-%d.png' % size)
        if shutil.which('rsvg-convert'):
            subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', out, icon],
                           check=True)
            made.append(out)
        else:
            print('make_site: rsvg-convert (librsvg2-bin) is missing: no PNG icons',
                  file=sys.stderr)
    return made


# The page's texts are marked Tr("...") or TrC("context", "...") in its scripts, as the
# game's are in C++; a text with a context is keyed "context\x04text", as gettext keys it.
STRING = r'"((?:[^"\\\n]|\\.)*)"'
PAGE_TEXT = re.compile(r'\bTr\(\s*' + STRING + r'\s*\)')
PAGE_TEXT_IN_CONTEXT = re.compile(r'\bTrC\(\s*' + STRING + r'\s*,\s*' + STRING + r'\s*\)')


def unescape(s):
    return re.sub(r'\\(["\\nt])', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), s)


def read_po(path):
    """The translated, not fuzzy, singular entries of a PO file: {key: msgstr}, the key
    "context\x04msgid" for an entry with a context."""
    out, entry, field, fuzzy = {}, {}, None, False

    def finish():
        if entry.get('msgid') and entry.get('msgstr') and not fuzzy and 'msgid_plural' not in entry:
            key = entry['msgid']
            if entry.get('msgctxt'):
                key = entry['msgctxt'] + '\x04' + key
            out[key] = entry['msgstr']

    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if not line:
                finish()
                entry, field, fuzzy = {}, None, False
            elif line.startswith('#,'):
                fuzzy = 'fuzzy' in line
            elif line.startswith('#'):
                continue
            elif line.startswith('"') and field:
                entry[field] += unescape(line[1:-1])
            else:
                key, _, rest = line.partition(' ')
                field = key
                entry[field] = unescape(rest.strip()[1:-1])
    finish()
    return out


def write_texts(page, locale, site):
    """texts.js: the translations of the page's own texts, by language code."""
    wanted = set()
    for name in sorted(os.listdir(page)):
        if name.endswith('.js'):
            with open(os.path.join(page, name), encoding='utf-8') as f:
                src = f.read()
                wanted.update(unescape(m.group(1)) for m in PAGE_TEXT.finditer(src))
                wanted.update(unescape(m.group(1)) + '\x04' + unescape(m.group(2))
                              for m in PAGE_TEXT_IN_CONTEXT.finditer(src))
    texts = {}
    for path in sorted(glob.glob(os.path.join(locale or '', '*.po'))):
        code = os.path.basename(path)[:-3]
        if code == 'qps':  # the tests' pseudo-language
            continue
        po = read_po(path)
        texts[code] = {k: po[k] for k in sorted(wanted) if k in po}
    # The fonts a language downloads when it is chosen (see cjk_fonts).
    fonts = {os.path.basename(p)[len('NotoSansCJK.'):-len('.otf')]: 'fonts/' + os.path.basename(p)
             for p in lazy_fonts(site)}
    with open(os.path.join(site, 'texts.js'), 'w', encoding='utf-8') as f:
        f.write('// Made by platform/web/make_site.py from the language files.\n')
        f.write('window.PW_TEXTS = ' + json.dumps(texts, ensure_ascii=False, sort_keys=True) + ';\n')
        f.write('window.PW_FONTS = ' + json.dumps(fonts, sort_keys=True) + ';\n')


def lazy_fonts(site):
    return sorted(glob.glob(os.path.join(site, 'fonts', 'NotoSansCJK.*.otf')))


NOSCRIPT = re.compile(r'(<noscript><div class="noscript">)<p>([^<]*)</p>(</div></noscript>)')


def write_index(page, locale, site):
    """index.html, its words for a browser without JavaScript in every language at once
    (nothing can choose one there)."""
    with open(os.path.join(page, 'index.html'), encoding='utf-8') as f:
        html = f.read()
    m = NOSCRIPT.search(html)
    if m:
        english = m.group(2)
        said = ['<p lang="en">%s</p>' % english]
        for path in sorted(glob.glob(os.path.join(locale or '', '*.po'))):
            code = os.path.basename(path)[:-3]
            text = read_po(path).get('web page\x04' + english) if code != 'qps' else None
            if text:
                said.append('<p lang="%s">%s</p>' % (code.replace('_', '-'), html_escape(text)))
        html = html[:m.start()] + m.group(1) + ''.join(said) + m.group(3) + html[m.end():]
    with open(os.path.join(site, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(html)


def html_escape(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def assemble_page(args):
    site = args.site
    for name in sorted(os.listdir(args.page)):
        if name in ('pre.js', 'index.html'):  # linked into the game's script; written below
            continue
        shutil.copyfile(os.path.join(args.page, name), os.path.join(site, name))
    write_icons(args.icon, site)
    write_texts(args.page, args.locale, site)
    write_index(args.page, args.locale, site)
    lazy = ['fonts/' + os.path.basename(p) for p in lazy_fonts(site)]

    files = sorted(n for n in os.listdir(site)
                   if not n.endswith('.gz') and n not in ('sw.js', 'site.json')
                   and os.path.isfile(os.path.join(site, n)))
    if not os.path.exists(os.path.join(site, 'icon-192.png')):
        manifest = os.path.join(site, 'manifest.webmanifest')
        with open(manifest) as f:
            m = json.load(f)
        m['icons'] = [i for i in m['icons'] if not i['src'].endswith('.png')]
        with open(manifest, 'w') as f:
            json.dump(m, f, indent=2)

    # The version names the service worker's cache: it changes whenever any file does.
    digest = hashlib.sha256()
    for name in files + lazy:
        digest.update(name.encode())
        with open(os.path.join(site, name), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = args.version + '-' + digest.hexdigest()[:12]

    with open(os.path.join(args.page, 'sw.js')) as f:
        sw = f.read()
    sw = (sw.replace('@VERSION@', version).replace('@FILES@', json.dumps(['./'] + files))
          .replace('@LAZY@', json.dumps(lazy)))
    with open(os.path.join(site, 'sw.js'), 'w') as f:
        f.write(sw)
    sizes = {'wasm': os.path.getsize(os.path.join(site, 'pinwheel-style.wasm')),
             'data': os.path.getsize(os.path.join(site, 'content.data'))}
    with open(os.path.join(site, 'site.json'), 'w') as f:
        json.dump({'version': version, 'sizes': sizes}, f)

    # Precompressed copies for servers that send them (scripts/web.sh --serve does).
    for name in files + lazy + ['sw.js']:
        path = os.path.join(site, name)
        if name.endswith('.png') or os.path.getsize(path) < 1024:
            continue
        with open(path, 'rb') as f:
            data = f.read()
        with open(path + '.gz', 'wb') as f:
            f.write(gzip.compress(data, 9, mtime=0))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('what', choices=['content', 'page'])
    parser.add_argument('--source')
    parser.add_argument('--font')
    parser.add_argument('--cjk-font', help="Noto Sans CJK's collection (fonts-noto-cjk)")
    parser.add_argument('--texts-cpp', help='platform/engine/texts.cpp, for the languages')
    parser.add_argument('--page')
    parser.add_argument('--icon')
    parser.add_argument('--locale')
    parser.add_argument('--site', required=True)
    parser.add_argument('--version', default='0')
    args = parser.parse_args()
    if args.what == 'content':
        package_content(args)
    else:
        assemble_page(args)


if __name__ == '__main__':
    main()
