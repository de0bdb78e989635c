#!/usr/bin/env python3
"""Assembles the web build's site folder.

  make_site.py content --source content/ --font FONT --site SITE
      packages the game's content and the font as SITE/content.data (+ content.js)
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

SKIPPED_SUFFIXES = ('.py', '.sh', '.md', '.pyc')
SKIPPED_FOLDERS = ('screenshots', '__pycache__')
FILE_PACKAGER = '/usr/share/emscripten/tools/file_packager.py'


def package_content(args):
    with tempfile.TemporaryDirectory() as stage:
        content = os.path.join(stage, 'content')
        for root, dirs, files in os.walk(args.source):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED_FOLDERS)
            rel = os.path.relpath(root, args.source)
            for name in sorted(files):
                if name.endswith(SKIPPED_SUFFIXES):
                    continue
                target = os.path.join(content, rel, name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(os.path.join(root, name), target)
        fonts = os.path.join(stage, 'fonts')
        os.makedirs(fonts)
        shutil.copyfile(args.font, os.path.join(fonts, os.path.basename(args.font)))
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
    with open(os.path.join(site, 'texts.js'), 'w', encoding='utf-8') as f:
        f.write('// Made by platform/web/make_site.py from the language files.\n')
        f.write('window.PW_TEXTS = ' + json.dumps(texts, ensure_ascii=False, sort_keys=True) + ';\n')


def assemble_page(args):
    site = args.site
    for name in sorted(os.listdir(args.page)):
        if name == 'pre.js':  # linked into the game's script
            continue
        shutil.copyfile(os.path.join(args.page, name), os.path.join(site, name))
    write_icons(args.icon, site)
    write_texts(args.page, args.locale, site)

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
    for name in files:
        digest.update(name.encode())
        with open(os.path.join(site, name), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = args.version + '-' + digest.hexdigest()[:12]

    with open(os.path.join(args.page, 'sw.js')) as f:
        sw = f.read()
    sw = sw.replace('@VERSION@', version).replace('@FILES@', json.dumps(['./'] + files))
    with open(os.path.join(site, 'sw.js'), 'w') as f:
        f.write(sw)
    sizes = {'wasm': os.path.getsize(os.path.join(site, 'pinwheel-style.wasm')),
             'data': os.path.getsize(os.path.join(site, 'content.data'))}
    with open(os.path.join(site, 'site.json'), 'w') as f:
        json.dump({'version': version, 'sizes': sizes}, f)

    # Precompressed copies for servers that send them (scripts/web.sh --serve does).
    for name in files + ['sw.js']:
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
