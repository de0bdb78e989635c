#!/usr/bin/env python3
"""Prints the web build's performance figures, measured in a headless Chromium (software
rendering) with the site served from 127.0.0.1:

  - page open to the first menu frame, on a first visit and on a second (cached) visit;
  - bytes sent on a first visit (and what the files weigh uncompressed);
  - game frames while a colour slider is dragged in the dress-up scene (median, 90th
    percentile), and the browser's own frame intervals meanwhile;
  - the wasm heap at its largest after dressing, saving, loading and a photo;
  - for scale, the frame interval of a plain page that stacks the same SVG layers and
    changes a CSS colour filter on the hair every frame.

  bench/web_bench.py [SITE]      (SITE: build/web/site, built by scripts/web.sh)
"""

import atexit
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests/web'))
import cdp  # noqa: E402

W, H = 1920, 1080  # the size the plain-page comparison was measured at


class CountingServer:
    def __init__(self, site, reference):
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, 'platform/web/serve.py'), site, '--port', '0',
             '--quiet', '--count-bytes',
             '--extra', '/web-tests/=' + os.path.join(ROOT, 'tests/web/scripts'),
             '--extra', '/art/=' + os.path.join(ROOT, 'content/art'),
             '--extra', '/reference/=' + reference],
            stdout=subprocess.PIPE, text=True)
        m = re.search(r':(\d+)/', self.proc.stdout.readline())
        self.url = 'http://127.0.0.1:%s/' % m.group(1)
        self.sent = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            m = re.match(r'sent (\d+) (\S+)', line)
            if m:
                with self.lock:
                    self.sent.append((int(m.group(1)), m.group(2)))

    def take(self):
        time.sleep(0.3)
        with self.lock:
            out, self.sent = self.sent, []
        return out

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))]


def reference_layers():
    """The pictures of the dress-up scene as it opens, as files of content/art: the
    background, the doll in her default outfit (every layer, by depth) and the tree with
    its first decors, 24 in all."""
    import json
    m = json.load(open(os.path.join(ROOT, 'content/art/manifest.json')))
    pieces = {}
    for i in m['items'] + m['skins']:
        pieces[i['id']] = i
        for t in i.get('templates', {}).values():
            pieces.setdefault(t, i)
    doll = []
    for name in m['defaults']['doll']['defaultDollItems']:
        for layer in pieces[name]['layers']:
            doll.append((layer['depth'], layer['files']['girl1']))
    doll.sort()
    tree = [m['tree']['base']['file']] + [d['file'] for d in m['tree']['decors']]
    bg = m['backgrounds'][0]['file']
    files = [bg] + [f for _, f in doll]
    files += tree[:24 - len(files)]
    return files, [f for _, f in doll]


def reference_page(folder):
    """Writes the plain page that the issue compares with: our SVG layers stacked at 1920 x
    1080, and a CSS colour filter on the hair changed every frame. Returns its name."""
    files, doll = reference_layers()
    hair = next(f for f in files if '/hair/' in f and 'front' in f)
    tags = []
    for f in files:
        if f.startswith('backgrounds/'):
            box = 'left:0;top:0;width:1920px;height:1080px'
        elif f in doll:
            box = 'left:250px;top:80px;width:500px;height:1000px'
        else:
            box = 'left:640px;top:230px;width:600px;height:900px'
        tags.append('<img src="/art/%s" style="position:absolute;%s"%s>'
                    % (f, box, ' id="filtered"' if f == hair else ''))
    html = """<!doctype html><meta charset="utf-8"><title>reference</title>
<body style="margin:0;overflow:hidden">%s
<script>
window.pwIntervals = null;
const el = document.getElementById('filtered');
let n = 0;
(function tick(last) { requestAnimationFrame(now => {
  n++;
  el.style.filter = 'hue-rotate(' + (n * 7 %% 360) + 'deg) saturate(' + (0.5 + (n %% 50) / 50) +
    ') brightness(' + (0.8 + (n %% 30) / 75) + ') contrast(' + (0.9 + (n %% 20) / 100) + ')';
  if (window.pwIntervals) window.pwIntervals.push(now - last);
  tick(now); }); })(performance.now());
</script>""" % '\n'.join(tags)
    with open(os.path.join(folder, 'reference.html'), 'w') as f:
        f.write(html)
    return len(files)


def drag_slider(page, seconds):
    """Drags the saturation slider back and forth with the mouse, one move a frame."""
    x0, y = 1614, 836  # the handle's place in the dress-up scene at 1920 x 1080
    page.mouse('mouseMoved', x0, y, buttons=0)
    page.mouse('mousePressed', x0, y)
    end = time.time() + seconds
    i = 0
    while time.time() < end:
        i += 1
        x = x0 + 240 * abs(((i % 120) - 60) / 60.0) - 120
        page.mouse('mouseMoved', x, y)
        time.sleep(1 / 60)
    page.mouse('mouseReleased', x0, y, buttons=0)


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build/web/site'))
    if not os.path.isfile(os.path.join(site, 'pinwheel-style.wasm')):
        sys.exit('web_bench: no web build in %s (scripts/web.sh builds it)' % site)
    sizes = {n: os.path.getsize(os.path.join(site, n)) for n in os.listdir(site)
             if not n.endswith('.gz')}
    reference = tempfile.mkdtemp(prefix='pw-reference-')
    layers = reference_page(reference)
    server = CountingServer(site, reference)
    atexit.register(server.stop)
    profile = tempfile.mkdtemp(prefix='pw-bench-')
    browser = cdp.Browser(profile, extra_args=['--disable-gpu-vsync', '--disable-frame-rate-limit'])
    try:
        # First visit: nothing cached.
        page = browser.new_page(width=W, height=H)
        page.goto(server.url)
        page.wait_for('window.Module && Module.pwFirstFrameAt', 60, 'the first frame')
        first = page.eval('Module.pwFirstFrameAt')
        first_marks = page.eval('Module.pwMarks')
        page.eval('navigator.serviceWorker.ready.then(() => true)', await_promise=True)
        page.wait_for("""(async () => {
            const info = await (await fetch('site.json')).json();
            const keys = await (await caches.open('pinwheel-style-' + info.version)).keys();
            return keys.some(k => k.url.endsWith('.wasm')) && keys.some(k => k.url.endsWith('.data'));
        })()""", 60, 'the service worker cache', await_promise=True)
        time.sleep(1)
        first_sent = server.take()
        first_bytes = sum(n for n, _ in first_sent)
        page.send('Target.closeTarget', {'targetId': page.target})

        # Second visit: from the service worker's cache.
        page = browser.new_page(width=W, height=H)
        page.goto(server.url + os.environ.get('PW_BENCH_QUERY', ''))
        page.wait_for('window.Module && Module.pwFirstFrameAt', 60, 'the first frame')
        second = page.eval('Module.pwFirstFrameAt')
        second_marks = page.eval('Module.pwMarks')
        second_bytes = sum(n for n, _ in server.take())

        # Into the dress-up scene (the default outfit and the tree), then drag a slider.
        time.sleep(1)
        page.click(1108, 587)  # "Play" (a second visit has no welcome)
        try:
            page.wait_for("Module.ccall('pw_web_scene', 'string', [], []) === 'Game'", 30)
        except cdp.CdpError:
            page.screenshot('/tmp/web_bench_menu.png')
            raise
        time.sleep(3)
        page.click(1410, 368)  # the hair group: the slider then recolours the hair
        time.sleep(0.5)
        page.eval("""Module.pw.frameTimes = []; window.pwIntervals = [];
            (function tick(last) { requestAnimationFrame(now => {
              if (window.pwIntervals) { window.pwIntervals.push(now - last); tick(now); } }); })(performance.now());""")
        drag_slider(page, 6)
        frames = page.eval('Module.pw.frameTimes')
        intervals = page.eval('const v = window.pwIntervals; window.pwIntervals = null; v')
        page.eval('Module.pw.frameTimes = null')
        heap = page.eval('Module.HEAPU8.length')
    finally:
        browser.close()
    # For scale, in the same browser settings and minutes: the plain page.
    browser = cdp.Browser(extra_args=['--disable-gpu-vsync', '--disable-frame-rate-limit'])
    try:
        page = browser.new_page(width=W, height=H)
        page.goto(server.url + 'reference/reference.html')
        page.wait_for("document.readyState === 'complete'", 30, 'the plain page')
        time.sleep(1)
        page.eval('window.pwIntervals = []')
        time.sleep(6)
        plain = page.eval('(() => { const v = window.pwIntervals; window.pwIntervals = null; return v; })()')
        server.take()
    finally:
        browser.close()
    # The rest of the game's paths for the heap, from a first start: dress, save, reload,
    # load, a photo.
    browser = cdp.Browser()
    try:
        for script in ('save_doll.pw', 'load_doll.pw'):
            page = browser.new_page(width=W, height=H)
            page.goto(server.url + '?script=/web-tests/' + script)
            title = page.wait_for("document.title.startsWith('script ') && document.title", 180)
            if title != 'script passed':
                print('web_bench: %s: %s' % (script, title), file=sys.stderr)
            heap = max(heap, page.eval('Module.HEAPU8.length'))
            page.send('Target.closeTarget', {'targetId': page.target})
    finally:
        browser.close()
        server.stop()

    frames = frames[5:] or frames  # the first frames of the drag settle the caches
    print('web bench (headless Chromium, software rendering, %dx%d, served from 127.0.0.1)' % (W, H))
    print('  first visit: page open to the first menu frame  %7.0f ms' % first)
    print('  second visit (cached):                          %7.0f ms' % second)
    for name, m in ('first', first_marks), ('second', second_marks):
        print('    %s visit: wasm downloaded %.0f, compiled %.0f, content downloaded %.0f, main %.0f ms'
              % (name, m.get('wasm', 0), m.get('compiled', 0), m.get('data', 0), m.get('main', 0)))
    print('  bytes sent on a first visit                     %7.2f MB (%d files; %.2f MB uncompressed)'
          % (first_bytes / 1e6, len(first_sent), sum(sizes.values()) / 1e6))
    print('  bytes sent on a second visit                    %7.2f MB' % (second_bytes / 1e6))
    if frames:
        print('  game frame while a colour slider drags: median %5.2f ms, 90th percentile %5.2f ms (%d frames)'
              % (statistics.median(frames), percentile(frames, 90), len(frames)))
    if intervals:
        print('  browser frame interval meanwhile:       median %5.2f ms, 90th percentile %5.2f ms (%d frames)'
              % (statistics.median(intervals), percentile(intervals, 90), len(intervals)))
    if plain:
        print('  for scale, a plain page of %d SVG layers with a CSS filter changed every frame:'
              % layers)
        print('                                          median %5.2f ms, 90th percentile %5.2f ms (%d frames)'
              % (statistics.median(plain), percentile(plain, 90), len(plain)))
    print('  wasm heap at its largest                        %7.1f MB' % (heap / 1048576))


if __name__ == '__main__':
    main()
