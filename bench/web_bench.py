#!/usr/bin/env python3
"""Prints the web build's performance figures, measured in a headless Chromium (software
rendering, frames at most 60 a second as on a display) with the site served from
127.0.0.1, each next to its target:

  - page open to the first menu frame, on a first visit and on a second (cached) visit,
    and on a first visit with the CPU throttled four times (about a mid-range phone);
  - bytes sent on a first visit (and what the files weigh uncompressed);
  - while a colour slider in the dress-up scene is dragged by touch (moves sent at 60 a
    second), at 1920x1080, 1366x768 and on 3x phones sideways (844x390) and upright
    (390x844), each at full speed and throttled four times: the game's frames that
    reached the screen per second, the game's frame time (median, 90th percentile) and
    that time per million device pixels;
  - the wasm heap at its largest after dressing, saving, loading and a photo;
  - for scale, in the same settings and throttles: a plain page that stacks the same SVG
    layers and changes a CSS colour filter on the hair every frame.

  bench/web_bench.py [SITE] [--sizes 1920x1080,844x390@3] [--seconds S]

SITE: build/web/site, built by scripts/web.sh. Controls are found by name, whatever the
layout the window gets.
"""

import argparse
import atexit
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests/web'))
import cdp  # noqa: E402
from browser_tests import find, tap  # noqa: E402

# CSS width, height, device pixels per CSS pixel, whether it is a phone.
SIZES = {
    '1920x1080': (1920, 1080, 1, False),
    '1366x768': (1366, 768, 1, False),
    '844x390@3': (844, 390, 3, True),
    '390x844@3': (390, 844, 3, True),
}
THROTTLE = 4
# Targets (the benchmark prints them; no test times anything).
FPS_TARGET = 55
FPS_THROTTLED_TARGET = 45
FRAME_THROTTLED_TARGET_MS = 22
FIRST_FRAME_THROTTLED_TARGET_MS = 2500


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


# Counts the animation frames in which the game put a new picture on the page's canvas
# (the software path's putImageData, WebGL's draws), and the page's own frame intervals.
COUNT_PRESENTS = """(() => {
  const mark = () => { window.pwDrew = true; };
  for (const [proto, names] of [[CanvasRenderingContext2D.prototype, ['putImageData', 'drawImage']],
                                [WebGLRenderingContext.prototype, ['drawArrays', 'drawElements']],
                                [self.WebGL2RenderingContext && WebGL2RenderingContext.prototype,
                                 ['drawArrays', 'drawElements']]]) {
    if (!proto) continue;
    for (const n of names) {
      const f = proto[n];
      if (f.pwCounted) continue;
      proto[n] = function () { mark(); return f.apply(this, arguments); };
      proto[n].pwCounted = true;
    }
  }
  window.pwTicks = 0; window.pwDrawn = 0; window.pwIntervals = [];
  (function tick(last) { requestAnimationFrame(now => {
    if (window.pwIntervals === null) return;
    window.pwTicks++; if (window.pwDrew) window.pwDrawn++; window.pwDrew = false;
    window.pwIntervals.push(now - last); tick(now); }); })(performance.now());
  return true; })()"""


def open_game(browser, url, size, throttle):
    w, h, scale, mobile = SIZES[size]
    page = browser.new_page(width=w, height=h, scale=scale, mobile=mobile)
    page.enable_touch()
    if throttle > 1:
        page.send('Emulation.setCPUThrottlingRate', {'rate': throttle})
    page.goto(url)
    page.wait_for('window.Module && Module.pwFirstFrameAt', 120, 'the first frame')
    return page


def drag_run(browser, url, size, throttle, seconds):
    """Into the dress-up scene, the hair picked, then the saturation slider dragged by
    touch for `seconds`. Returns the figures of the drag."""
    w, h, scale, _ = SIZES[size]
    page = open_game(browser, url, size, throttle)
    time.sleep(1)
    for name in ('SkipBtn', 'PlayBtn'):
        try:
            x, y, _ = find(page, name, 2)
        except cdp.CdpError:
            continue
        tap(page, x, y)
        break
    page.wait_for("Module.ccall('pw_web_scene', 'string', [], []) === 'Game'", 60, 'the dress-up scene')
    time.sleep(3)
    x, y, _ = find(page, 'Group_hair')
    tap(page, x, y)  # the slider then recolours the hair
    time.sleep(1)
    try:  # a phone's layout shows the colours on a page of their own
        x, y, _ = find(page, 'ColourTab', 1)
        tap(page, x, y)
        time.sleep(1)
    except cdp.CdpError:
        pass
    sx, sy, unit = find(page, 'SatRow/Slider')
    page.eval('Module.pw.frameTimes = []')
    page.eval(COUNT_PRESENTS)
    page.touch('touchStart', [(sx, sy)])
    start = time.time()
    end = start + seconds
    i = 0
    while time.time() < end:
        i += 1
        # Across most of the slider (400 units long), at least a CSS pixel a move: the
        # page gives the game whole CSS pixels.
        x = sx + 160 * unit * ((abs((i % 120) - 60) / 60.0) * 2 - 1)
        page.touch('touchMove', [(x, sy)], wait=False)
        time.sleep(max(0.0, start + i / 60 - time.time()))
    drawn, ticks = page.eval('[window.pwDrawn, window.pwTicks]')
    elapsed = time.time() - start
    page.touch('touchEnd', [])
    frames = page.eval('Module.pw.frameTimes')
    intervals = page.eval('const v = window.pwIntervals; window.pwIntervals = null; v')
    page.eval('Module.pw.frameTimes = null')
    heap = page.eval('Module.HEAPU8.length')
    page.send('Target.closeTarget', {'targetId': page.target})
    frames = frames[5:] or frames  # the first frames of the drag settle the caches
    return {'fps': drawn / elapsed, 'moves': i / elapsed, 'ticks': ticks / elapsed,
            'frames': frames, 'intervals': intervals, 'heap': heap,
            'pixels': w * h * scale * scale}


def first_visit(server, size, throttle):
    """A first visit in a fresh profile: ms to the first menu frame, the load marks, the
    bytes sent, and the browser's profile (its service worker has cached the site)."""
    profile = tempfile.mkdtemp(prefix='pw-bench-')
    browser = cdp.Browser(profile)
    try:
        page = open_game(browser, server.url, size, throttle)
        first = page.eval('Module.pwFirstFrameAt')
        marks = page.eval('Module.pwMarks')
        page.eval('navigator.serviceWorker.ready.then(() => true)', await_promise=True)
        page.wait_for("""(async () => {
            const info = await (await fetch('site.json')).json();
            const keys = await (await caches.open('pinwheel-style-' + info.version)).keys();
            return keys.some(k => k.url.endsWith('.wasm')) && keys.some(k => k.url.endsWith('.data'));
        })()""", 120, 'the service worker cache', await_promise=True)
        time.sleep(1)
        sent = server.take()
        page.send('Target.closeTarget', {'targetId': page.target})
    finally:
        browser.close()
    return first, marks, sent, profile


def plain_page(server, throttle, seconds):
    browser = cdp.Browser()
    try:
        page = browser.new_page(width=1920, height=1080)
        if throttle > 1:
            page.send('Emulation.setCPUThrottlingRate', {'rate': throttle})
        page.goto(server.url + 'reference/reference.html')
        page.wait_for("document.readyState === 'complete'", 60, 'the plain page')
        time.sleep(1)
        page.eval('window.pwIntervals = []')
        time.sleep(seconds)
        return page.eval('(() => { const v = window.pwIntervals; window.pwIntervals = null; return v; })()')
    finally:
        browser.close()


def mark(ok):
    return '' if ok else '  MISSES THE TARGET'


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('site', nargs='?', default=os.path.join(ROOT, 'build/web/site'))
    parser.add_argument('--sizes', default=','.join(SIZES), help='of ' + ', '.join(SIZES))
    parser.add_argument('--seconds', type=float, default=6, help='of each drag')
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    sizes = args.sizes.split(',')
    for s in sizes:
        if s not in SIZES:
            sys.exit('web_bench: unknown size %s (known: %s)' % (s, ', '.join(SIZES)))
    if not os.path.isfile(os.path.join(site, 'pinwheel-style.wasm')):
        sys.exit('web_bench: no web build in %s (scripts/web.sh builds it)' % site)
    files = {n: os.path.getsize(os.path.join(site, n)) for n in os.listdir(site)
             if not n.endswith('.gz')}
    reference = tempfile.mkdtemp(prefix='pw-reference-')
    layers = reference_page(reference)
    server = CountingServer(site, reference)
    atexit.register(server.stop)

    first, first_marks, first_sent, profile = first_visit(server, '1920x1080', 1)
    throttled_first, _, _, other = first_visit(server, '1920x1080', THROTTLE)
    shutil.rmtree(other, ignore_errors=True)
    phone_first, _, _, other = first_visit(server, '390x844@3', THROTTLE)
    shutil.rmtree(other, ignore_errors=True)
    first_bytes = sum(n for n, _ in first_sent)

    # Second visits, from the service worker's cache, in the first visit's profile.
    browser = cdp.Browser(profile)
    runs = {}
    failures = []  # what could not be measured: a benchmark that cannot run is broken
    try:
        page = open_game(browser, server.url + os.environ.get('PW_BENCH_QUERY', ''), '1920x1080', 1)
        second = page.eval('Module.pwFirstFrameAt')
        second_marks = page.eval('Module.pwMarks')
        second_bytes = sum(n for n, _ in server.take())
        page.send('Target.closeTarget', {'targetId': page.target})
        for size in sizes:
            for throttle in (1, THROTTLE):
                url = server.url + os.environ.get('PW_BENCH_QUERY', '')
                try:
                    runs[size, throttle] = drag_run(browser, url, size, throttle, args.seconds)
                except cdp.CdpError as e:
                    failures.append('the drag at %s (throttle %d) failed: %s' % (size, throttle, e))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    plain = {t: plain_page(server, t, args.seconds) for t in (1, THROTTLE)}

    # The rest of the game's paths for the heap, from a first start: dress, save, reload,
    # load, a photo.
    heap = max([r['heap'] for r in runs.values()] or [0])
    browser = cdp.Browser()
    try:
        for script in ('save_doll.pw', 'load_doll.pw'):
            page = browser.new_page(width=1920, height=1080)
            page.goto(server.url + '?script=/web-tests/' + script)
            title = page.wait_for("document.title.startsWith('script ') && document.title", 180)
            if title != 'script passed':
                failures.append('%s: %s' % (script, title))
            heap = max(heap, page.eval('Module.HEAPU8.length'))
            page.send('Target.closeTarget', {'targetId': page.target})
    finally:
        browser.close()
        server.stop()

    print('web bench (headless Chromium, software rendering, served from 127.0.0.1, '
          '%d cores; throttled means the CPU slowed %d times)' % (os.cpu_count(), THROTTLE))
    print('  first visit: page open to the first menu frame  %7.0f ms' % first)
    print('    throttled, 1920x1080                          %7.0f ms (target at most %d ms)%s'
          % (throttled_first, FIRST_FRAME_THROTTLED_TARGET_MS,
             mark(throttled_first <= FIRST_FRAME_THROTTLED_TARGET_MS)))
    print('    throttled, a 3x phone upright                 %7.0f ms (target at most %d ms)%s'
          % (phone_first, FIRST_FRAME_THROTTLED_TARGET_MS,
             mark(phone_first <= FIRST_FRAME_THROTTLED_TARGET_MS)))
    print('  second visit (cached):                          %7.0f ms' % second)
    for name, m in ('first', first_marks), ('second', second_marks):
        print('    %s visit: wasm downloaded %.0f, compiled %.0f, content downloaded %.0f, main %.0f ms'
              % (name, m.get('wasm', 0), m.get('compiled', 0), m.get('data', 0), m.get('main', 0)))
    print('  bytes sent on a first visit                     %7.2f MB (%d files; %.2f MB uncompressed)'
          % (first_bytes / 1e6, len(first_sent), sum(files.values()) / 1e6))
    print('  bytes sent on a second visit                    %7.2f MB' % (second_bytes / 1e6))
    print('  dragging a colour slider by touch (moves sent at 60 a second):')
    print('    %-22s %14s %24s %14s %12s' % ('', 'game frames/s', 'game frame median, 90th', 'per Mpx', 'browser'))
    for (size, throttle), r in runs.items():
        f = r['frames']
        med = statistics.median(f) if f else 0
        target = FPS_TARGET if throttle == 1 else FPS_THROTTLED_TARGET
        ok = r['fps'] >= target and (throttle == 1 or med < FRAME_THROTTLED_TARGET_MS)
        print('    %-22s %7.1f (>=%d) %12.2f, %6.2f ms %9.2f ms %8.1f/s%s'
              % (size + (' throttled' if throttle > 1 else ''), r['fps'], target, med,
                 percentile(f, 90) if f else 0, med / (r['pixels'] / 1e6), r['ticks'], mark(ok)))
    print('    (throttled, a drag frame is to stay under %d ms)' % FRAME_THROTTLED_TARGET_MS)
    print('  for scale, a plain page of %d SVG layers at 1920x1080 with a CSS filter changed every frame:'
          % layers)
    for t, v in plain.items():
        if v:
            print('    %-22s %7.1f frames/s, interval median %5.2f ms, 90th percentile %5.2f ms'
                  % ('throttled' if t > 1 else 'full speed', 1000 / statistics.mean(v),
                     statistics.median(v), percentile(v, 90)))
    print('  wasm heap at its largest                        %7.1f MB' % (heap / 1048576))
    for f in failures:
        print('web_bench: ' + f, file=sys.stderr)
    if failures:
        sys.exit(1)


if __name__ == '__main__':
    main()
