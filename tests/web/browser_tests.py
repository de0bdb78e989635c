#!/usr/bin/env python3
"""End-to-end tests of the web build in a real headless Chromium.

  browser_tests.py SITE [--only NAME ...] [--shots DIR]

SITE is the built site (build/web/site). Each test starts its own browser (and profile);
the site is served on 127.0.0.1 by platform/web/serve.py, with the end-to-end scripts of
tests/e2e/scripts and tests/web/scripts beside it."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import cdp  # noqa: E402

# A desktop's page, in CSS pixels: the roomy layout at two thirds of its canvas. Controls
# are found by name (find) whatever the layout.
PAGE_W, PAGE_H = 1280, 720


class Server:
    def __init__(self, site, port=0):
        self.site = site
        self.port = port
        self.start()

    def start(self):
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, 'platform/web/serve.py'), self.site,
             '--port', str(self.port), '--quiet',
             '--extra', '/e2e/=' + os.path.join(ROOT, 'tests/e2e/scripts'),
             '--extra', '/web-tests/=' + os.path.join(HERE, 'scripts')],
            stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        m = re.search(r'http://127\.0\.0\.1:(\d+)/', line)
        if not m:
            raise RuntimeError('the server did not start: ' + line)
        self.port = int(m.group(1))
        self.url = 'http://127.0.0.1:%d/' % self.port

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def wait_started(page, timeout=60):
    page.wait_for('window.Module && Module.pwStarted === true', timeout, 'the first frame')


def run_script(page, url, script, timeout=180):
    page.goto(url + '?nosw&script=' + script)
    title = page.wait_for("document.title.startsWith('script ') && document.title", timeout,
                          'the script %s to end' % script)
    if title != 'script passed':
        raise AssertionError('%s: %s\n  console:\n  %s' % (script, title, '\n  '.join(page.console[-20:])))


def scene(page):
    return page.eval("Module.ccall('pw_web_scene', 'string', [], [])")


def find(page, path, timeout=10):
    """The page position (CSS pixels) of the shown object `path` ("SatRow/Slider") and the
    CSS pixels a world unit takes there, whatever the layout."""
    got = page.wait_for("Module.ccall('pw_web_find', 'string', ['string'], [%r])" % path, timeout,
                        'something named %s to show' % path)
    x, y, unit = (float(v) for v in got.split())
    return x, y, unit


def settle(page, frames=3, timeout=30):
    """Waits until what the last input set off is on the screen: `frames` frames of the game
    in a row drew nothing new (a tween, a scene's start, a redraw are over)."""
    page.eval('window.pwSettle = {presents: -1, frame: 0}')
    page.wait_for("""(() => {
        const s = window.pwSettle, presents = Module.pw.presents, frame = Module.pw.frames;
        if (presents !== s.presents) { s.presents = presents; s.frame = frame; return false; }
        return frame - s.frame >= %d; })()""" % frames, timeout, 'the screen to settle')


def doll_box(page):
    """Where the doll stands on the page, her head to her feet."""
    x, y, unit = find(page, 'Doll')
    return (x - 225 * unit, y - 450 * unit, x + 225 * unit, y + 450 * unit)


def tap(page, x, y):
    """A finger down, held for a frame of the game, and up."""
    page.touch('touchStart', [(x, y)])
    after_frames(page, 1)
    page.touch('touchEnd', [])


def data_file(page, name):
    """Size and a checksum of a file in the game's data folder, or None."""
    return page.eval("""(() => { try { const b = FS.readFile('/data/%s');
        let h = 0; for (const x of b) h = (h * 31 + x) >>> 0; return [b.length, h]; }
        catch (e) { return null; } })()""" % name)


def save_a_doll(page, ctx):
    """Runs the save script and waits until the slot reached IndexedDB; the slot file's
    size and checksum, or None."""
    run_script(page, ctx.server.url, '/web-tests/save_doll.pw')
    assert page.eval('Module.pw.flush()', await_promise=True), 'the save did not reach IndexedDB'
    return data_file(page, 'slotsave1')


def png_pixels(path):
    """The rows of an 8-bit RGB or RGBA PNG file, and its channel count."""
    import struct
    import zlib

    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, w, h = 8, b'', 0, 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            channels = {2: 3, 6: 4}[ctype]
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        ft = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows, channels


def region_differs(before, after, box):
    """Whether two PNG screenshots differ inside box (x0, y0, x1, y1), page pixels."""
    ra, ch = png_pixels(before)
    rb, _ = png_pixels(after)
    x0, y0, x1, y1 = (int(v) for v in box)
    x0, y0 = max(x0, 0), max(y0, 0)
    x1, y1 = min(x1, len(ra[0]) // ch), min(y1, len(ra))
    changed = 0
    for y in range(y0, y1, 2):
        a, b = ra[y][x0 * ch:x1 * ch], rb[y][x0 * ch:x1 * ch]
        changed += sum(1 for i in range(0, len(a), ch * 2) if abs(a[i] - b[i]) > 24)
    return changed > 50


# ---- the tests --------------------------------------------------------------------------

def test_desktop_scripts(ctx):
    """The desktop's end-to-end scripts of the real game run unchanged in the browser."""
    names = sorted(n for n in os.listdir(os.path.join(ROOT, 'tests/e2e/scripts'))
                   if n.startswith('real_') and n.endswith('.pw'))
    assert names, 'no scripts found'
    for n in names:
        # Each from a first start, as on the desktop: a new profile has no saved data.
        browser = cdp.Browser()
        try:
            page = browser.new_page(width=PAGE_W, height=PAGE_H)
            run_script(page, ctx.server.url, '/e2e/' + n)
        finally:
            browser.close()


def test_reload_keeps_the_doll(ctx):
    """Save a doll, reload the page and load it back, take a photo; restart the browser
    and the save is still there."""
    profile = tempfile.mkdtemp(prefix='pw-profile-')
    browser = cdp.Browser(profile)
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        saved = save_a_doll(page, ctx)
        assert saved, 'no /data/slotsave1 after saving'
        page.goto(ctx.server.url + '?nosw&script=/web-tests/load_doll.pw')
        page.wait_for('window.Module && Module.calledRun', 60, 'the game to start')
        assert data_file(page, 'slotsave1') == saved, 'the save changed or was lost over a reload'
        title = page.wait_for("document.title.startsWith('script ') && document.title", 180)
        assert title == 'script passed', title + '\n' + '\n'.join(page.console[-20:])
    finally:
        browser.close()
    browser = cdp.Browser(profile)
    try:
        page = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
        wait_started(page)
        assert data_file(page, 'slotsave1') == saved, 'the save was lost over a browser restart'
        assert data_file(page, 'settings.json'), 'the settings were lost over a browser restart'
    finally:
        browser.close()


def test_real_touch(ctx):
    """Real touch events from the browser: a tap into the game, a drag on a colour slider,
    a two-finger pinch on the doll, and the browser's Back as the game's Back key."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        page.enable_touch()
        page.goto(ctx.server.url + '?nosw')
        wait_started(page)
        assert scene(page) == 'Menu'
        settle(page)
        tap(page, *find(page, 'SkipBtn')[:2])  # "Just play"
        page.wait_for("Module.ccall('pw_web_scene', 'string', [], []) === 'Game'", 30,
                      'the dress-up scene after a tap on Just play')
        settle(page)
        shots = ctx.shots
        page.screenshot(os.path.join(shots, 'touch_game.png'))

        # The hair group, a hairstyle, then its hue slider dragged.
        for name in 'Group_hair', 'item1':
            tap(page, *find(page, name)[:2])
            settle(page)
        page.screenshot(os.path.join(shots, 'touch_item.png'))
        sx, sy, unit = find(page, 'HueRow/Slider')
        sx -= 245 * unit  # the knob, at the left end for a new piece
        page.touch('touchStart', [(sx, sy)])
        for i in range(1, 11):
            after_frames(page, 1)  # each move in a frame of its own
            page.touch('touchMove', [(sx + i * 12, sy)])
        page.touch('touchEnd', [])
        settle(page)
        page.screenshot(os.path.join(shots, 'touch_slider.png'))
        assert region_differs(os.path.join(shots, 'touch_item.png'),
                              os.path.join(shots, 'touch_slider.png'), doll_box(page)), \
            'dragging the slider changed nothing on the doll'

        # Two fingers apart on the doll: she grows.
        dx, dy, _ = find(page, 'Doll')
        page.touch('touchStart', [(dx - 20, dy), (dx + 20, dy)])
        for i in range(1, 16):
            after_frames(page, 1)
            page.touch('touchMove', [(dx - 20 - i * 8, dy), (dx + 20 + i * 8, dy)])
        page.touch('touchEnd', [])
        settle(page)
        page.screenshot(os.path.join(shots, 'touch_pinch.png'))
        assert region_differs(os.path.join(shots, 'touch_slider.png'),
                              os.path.join(shots, 'touch_pinch.png'), doll_box(page)), \
            'the pinch did not zoom the doll'

        # The browser's Back stays on the page and reaches the game.
        url = page.eval('location.href')
        page.eval('history.back()')
        wait_shown(page, 'AskToExitNotif')  # the game's own question
        settle(page)
        assert page.eval('location.href') == url, 'Back left the page'
        page.screenshot(os.path.join(shots, 'touch_back.png'))
        assert region_differs(os.path.join(shots, 'touch_pinch.png'),
                              os.path.join(shots, 'touch_back.png'), (0, 0, PAGE_W, PAGE_H)), \
            'the browser\'s Back did nothing in the game'
        page.pump()
        errors = [c for c in page.console if c.startswith('exception')]
        assert not errors, errors
    finally:
        browser.close()


def test_typing_into_a_profile_field(ctx):
    """A profile text field gives the page's keyboard field the focus (a phone opens its
    keyboard), and typed text with accents, and Backspace, reach the game."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
        wait_started(page)
        wait_shown(page, 'SkipBtn')
        settle(page)
        page.click(*find(page, 'SkipBtn')[:2])  # "Just play"
        wait_scene(page, 'Game')
        settle(page)
        page.click(*find(page, 'NamePlate')[:2])
        wait_shown(page, 'NameInput')
        settle(page)
        assert page.eval('document.activeElement.id') != 'keyboard', 'the keyboard field took focus too early'
        fx, fy, unit = find(page, 'NameInput')
        page.click(fx, fy)
        page.wait_for("document.activeElement.id === 'keyboard'", 5, 'the keyboard field to take focus')
        before = os.path.join(ctx.shots, 'typing_before.png')
        after = os.path.join(ctx.shots, 'typing_after.png')
        page.screenshot(before)
        page.insert_text('Zoé Ünal!')  # as an on-screen keyboard or an input method types
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Zoé Ünal!'", 5,
                      'the typed name to reach the field')
        page.key('Backspace', keycode=8)
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Zoé Ünal'", 5,
                      'Backspace to take the last letter')
        settle(page)
        page.screenshot(after)
        assert region_differs(before, after, (fx - 330 * unit, fy - 30 * unit, fx + 330 * unit,
                                              fy + 30 * unit)), 'the typed name did not show'
        page.key('Escape', keycode=27)  # Back leaves the field
        page.wait_for("Module.ccall('pw_web_focused', 'string', [], []) === ''", 5, 'Escape to leave the field')
        assert page.eval('document.activeElement.id') != 'keyboard', 'the keyboard field kept the focus'
    finally:
        browser.close()


def text_of(page, name):
    """What the first shown object named NAME shows (a field's value, a label's text), or
    '(hidden)'."""
    return page.eval("Module.ccall('pw_web_text_of', 'string', ['string'], [%r])" % name)


def focused(page):
    return page.eval("Module.ccall('pw_web_focused', 'string', [], [])")


def shown(page, name):
    return text_of(page, name) != '(hidden)'


def click_on(page, name):
    """A mouse click at the middle of the first shown object named NAME."""
    x, y, _ = find(page, name)
    page.click(x, y)


def wait_scene(page, name, timeout=30):
    page.wait_for("Module.ccall('pw_web_scene', 'string', [], []) === %r" % name, timeout,
                  'the scene %s' % name)


def after_frames(page, n=3, timeout=10):
    """Until the game has run `n` more frames: what it does with the input it has, it did."""
    start = page.eval('Module.pw.frames')
    page.wait_for('Module.pw.frames >= %d' % (start + n), timeout, '%d more frames of the game' % n)


def wait_shown(page, name, timeout=10):
    """Until the object NAME ("SharingNotif/Yes": a child by name) is shown."""
    page.wait_for("Module.ccall('pw_web_find', 'string', ['string'], [%r]) !== ''" % name,
                  timeout, '%s to show' % name)


def into_the_profile(page, ctx):
    """From a fresh start to the profile page, with the name field tapped."""
    page.goto(ctx.server.url + '?nosw')
    wait_started(page)
    page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['SkipBtn']) !== '(hidden)'", 10)
    page.click(*find(page, 'SkipBtn')[:2])  # "Just play"
    page.wait_for("Module.ccall('pw_web_scene', 'string', [], []) === 'Game'", 30)
    page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['ProfileBtn']) !== '(hidden)'", 10)
    page.click(*find(page, 'NamePlate')[:2])
    page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) !== '(hidden)'", 10)
    page.click(*find(page, 'NameInput')[:2])
    page.wait_for("document.activeElement.id === 'keyboard'", 5, 'the keyboard field to take focus')


def test_keys_in_a_field(ctx):
    """Every key press counts however quickly they come (ten Backspaces at once, and ten a
    frame of the game apart), Tab and Shift+Tab move between the fields, Ctrl+A selects what typing then
    replaces, and Escape leaves the field only: the next one closes the page."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        into_the_profile(page, ctx)
        page.insert_text('Rosie Marie')
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Rosie Marie'", 5)
        for _ in range(10):
            page.key('Backspace', keycode=8)
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'R'", 5,
                      'ten quick Backspaces to leave "R" (the field holds %r)' % text_of(page, 'NameInput'))
        page.insert_text('osie Mariella')
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Rosie Mariella'", 5)
        for _ in range(10):
            page.key('Backspace', keycode=8)
            after_frames(page, 1)
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Rosi'", 5,
                      'ten Backspaces a frame apart (the field holds %r)' % text_of(page, 'NameInput'))

        page.key('Tab', keycode=9)
        page.wait_for("Module.ccall('pw_web_focused', 'string', [], []) === 'JobInput'", 5,
                      'Tab to reach the job (focus on %r)' % focused(page))
        page.key('Tab', keycode=9, modifiers=cdp.Page.SHIFT)
        page.wait_for("Module.ccall('pw_web_focused', 'string', [], []) === 'NameInput'", 5,
                      'Shift+Tab to come back to the name')
        page.key('a', code='KeyA', keycode=65, modifiers=cdp.Page.CTRL)
        page.insert_text('Zoé')
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Zoé'", 5,
                      'Ctrl+A and typing to replace the name (it is %r)' % text_of(page, 'NameInput'))

        page.key('Escape', keycode=27)
        page.wait_for("Module.ccall('pw_web_focused', 'string', [], []) === ''", 5, 'Escape to leave the field')
        assert page.eval('document.activeElement.id') != 'keyboard', 'the keyboard field kept the focus'
        assert text_of(page, 'ProfilePage') != '(hidden)', 'Escape in a field closed the profile page'
        page.key('Escape', keycode=27)
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['ProfilePage']) === '(hidden)'", 5,
                      'the second Escape to close the profile page')
        assert text_of(page, 'MyName') == 'Zoé', text_of(page, 'MyName')
    finally:
        browser.close()


def test_leaving_to_the_menu_and_playing_on(ctx):
    """Yes to "Leave the game?" on the dress-up screen goes back to the menu, where she plays
    on; on the menu it stops the music and the page says goodbye, with "Play again"."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
        wait_started(page)
        wait_shown(page, 'SkipBtn')
        click_on(page, 'SkipBtn')  # "Just play"
        wait_scene(page, 'Game')
        for _ in range(2):
            wait_shown(page, 'ProfileBtn')
            page.key('Escape', keycode=27)
            wait_shown(page, 'AskToExitNotif')
            click_on(page, 'Yes')
            wait_scene(page, 'Menu')
            assert page.eval("document.getElementById('goodbye').hidden"), 'the page said goodbye'
            assert not shown(page, 'AskToExit'), 'the menu opened with its question'
            # She plays on: the menu's buttons answer.
            wait_shown(page, 'PlayBtn')
            click_on(page, 'PlayBtn')
            wait_scene(page, 'Game')
        page.key('Escape', keycode=27)
        wait_shown(page, 'AskToExitNotif')
        click_on(page, 'Yes')
        wait_scene(page, 'Menu')
        wait_shown(page, 'PlayBtn')
        page.key('Escape', keycode=27)
        wait_shown(page, 'AskToExit')
        click_on(page, 'Yes')
        page.wait_for("!document.getElementById('goodbye').hidden", 10, 'the goodbye')
        silent = """(async () => {
            await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
            const ctx = Module.SDL2 && Module.SDL2.audioContext;
            return !ctx || ctx.state !== 'running'; })()"""
        page.wait_for(silent, 5, 'the music to stop', await_promise=True)
        page.click(640, 600)  # a tap on the goodbye does not wake the game's sound
        assert page.eval(silent, await_promise=True), 'a tap after the goodbye started the music again'
        page.screenshot(os.path.join(ctx.shots, 'goodbye.png'))
        page.click(*page.eval("""(() => { const r = document.getElementById('goodbye-again')
            .getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()"""))
        page.wait_for("document.readyState === 'complete' && window.Module && Module.pwStarted === true",
                      60, 'the game to start again')
        wait_scene(page, 'Menu')
    finally:
        browser.close()


def test_a_link_opens_her_look(ctx):
    """The share panel copies a link with her code in the address's fragment; opened in a
    fresh profile, the game starts with her waiting for a slot, and the slot takes her."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        browser.send('Browser.grantPermissions', {'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite'],
                                                  'origin': ctx.server.url.rstrip('/')})
        page.goto(ctx.server.url + '?nosw')
        wait_started(page)
        click_on(page, 'SkipBtn')
        wait_scene(page, 'Game')
        wait_shown(page, 'ProfileBtn')
        click_on(page, 'ProfileBtn')
        wait_shown(page, 'NameInput')
        click_on(page, 'NameInput')
        page.wait_for("document.activeElement.id === 'keyboard'", 5)
        page.insert_text('Lilou')
        page.key('Escape', keycode=27)
        page.key('Escape', keycode=27)
        wait_shown(page, 'ShareLookBtn')
        click_on(page, 'ShareLookBtn')
        wait_shown(page, 'LinkBtn')
        code = text_of(page, 'Code')
        assert code.startswith('PW2-'), code
        click_on(page, 'LinkBtn')
        link = page.wait_for("navigator.clipboard.readText().then(t => t.includes('#look=') && t)", 5,
                             'the link on the clipboard', await_promise=True)
        assert link == ctx.server.url + '#look=' + code, link
    finally:
        browser.close()

    browser = cdp.Browser()  # a friend's browser: nothing saved, nothing played
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        page.goto(link.replace('#look=', '?nosw#look='))
        wait_started(page)
        assert '#' not in page.eval('location.href'), 'her code stayed in the address bar'
        click_on(page, 'SkipBtn')
        wait_scene(page, 'Game')
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['Notif']) === 'Tap a slot for her'",
                      10, 'her look waiting for a slot')
        page.screenshot(os.path.join(ctx.shots, 'link_slot_choice.png'))
        click_on(page, '/slotsave3')
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['Notif']) === 'Saved! Tap to load her'",
                      10, 'her to go into the slot')
        assert data_file(page, 'slotsave3'), 'no slot file for her'
        assert page.eval("JSON.parse(new TextDecoder().decode(FS.readFile('/data/settings.json')))"
                         ".values['/slotsave3']") == 'Lilou'
    finally:
        browser.close()


def take_a_photo(page):
    """The camera, its accept button, and the question after the photo."""
    wait_shown(page, 'CameraBtn')
    click_on(page, 'CameraBtn')
    wait_shown(page, 'AcceptBtn')
    click_on(page, 'AcceptBtn')
    wait_shown(page, 'SharingNotif/Yes', 15)


def gallery_photos(page):
    return page.eval("FS.readdir('/data/gallery').filter(n => n.endsWith('.jpg')).length")


def test_photos_share_sheet_or_a_download_she_asks_for(ctx):
    """Photos stay in the album, and none is downloaded by itself. Where the browser has a
    share sheet that takes files (a phone), sharing hands it the photo; where it has none
    (headless Chromium on Linux), the page offers the photo as a download she taps."""
    downloads = tempfile.mkdtemp(prefix='pw-downloads-')
    browser = cdp.Browser()
    try:
        browser.send('Browser.setDownloadBehavior',
                     {'behavior': 'allow', 'downloadPath': downloads, 'eventsEnabled': True})
        page = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
        wait_started(page)
        assert not page.eval('!!(navigator.canShare && navigator.share)'), \
            'this browser has a share sheet: the fallback goes untested'
        click_on(page, 'SkipBtn')
        wait_scene(page, 'Game')

        take_a_photo(page)
        click_on(page, 'SharingNotif/Yes')
        page.wait_for("!document.getElementById('message').hidden", 10, 'the page to offer the photo')
        link = page.eval("(() => { const a = document.getElementById('message-link');"
                         " return !a.hidden && a.download; })()")
        assert link and link.endswith('.png'), link
        assert not os.listdir(downloads), 'a photo was downloaded before she asked: %s' % os.listdir(downloads)
        page.eval("document.getElementById('message-link').click()")
        page.wait_until(lambda: [n for n in os.listdir(downloads) if n.endswith('.png')], 10,
                        'the photo she asked for to come')
        page.eval("document.getElementById('message-ok').click()")

        # The browser has a share sheet: the photo goes there, and nothing is downloaded.
        page.eval("""(() => { window.pwShared = [];
            navigator.canShare = d => !!(d && d.files && d.files.length);
            navigator.share = d => { pwShared.push({ names: d.files.map(f => f.name),
                types: d.files.map(f => f.type), text: d.text }); return Promise.resolve(); };
            return true; })()""")
        take_a_photo(page)
        click_on(page, 'SharingNotif/Yes')
        shared = page.wait_for('window.pwShared.length && window.pwShared[0]', 10, 'the share sheet')
        assert shared['types'] == ['image/png'] and shared['names'][0].endswith('.png'), shared
        assert shared['text'] == 'Here is my character~', shared
        assert page.eval("document.getElementById('message').hidden"), 'the page offered a download too'
        assert gallery_photos(page) == 2, 'the album does not keep every photo'
        assert len(os.listdir(downloads)) == 1, os.listdir(downloads)
    finally:
        browser.close()


def test_keyboard_hints_only_with_a_keyboard(ctx):
    """The share panel says "Ctrl+V pastes it" with a mouse, and not on a phone."""
    for mobile, caption in (False, "A friend's code (Ctrl+V pastes it)"), (True, "A friend's code"):
        browser = cdp.Browser()
        try:
            page = browser.new_page(width=PAGE_W, height=PAGE_H, mobile=mobile)
            run_script(page, ctx.server.url, '/web-tests/share_panel.pw')
            got = text_of(page, 'EnterCaption')
            assert got == caption, 'mobile %s: the caption says %r' % (mobile, got)
            hint = text_of(page, 'DropHint')
            assert (hint == '') == mobile, 'mobile %s: the drop hint says %r' % (mobile, hint)
        finally:
            browser.close()


def test_files_from_the_player(ctx):
    """"Back up all" is a download; "Restore dolls" opens the browser's file picker and the
    chosen backup asks before its dolls go back; a save file dropped on the page offers a
    slot for her."""
    profile = tempfile.mkdtemp(prefix='pw-profile-')
    downloads = tempfile.mkdtemp(prefix='pw-downloads-')
    browser = cdp.Browser(profile)
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        saved = save_a_doll(page, ctx)
        browser.send('Browser.setDownloadBehavior',
                     {'behavior': 'allow', 'downloadPath': downloads, 'eventsEnabled': True})
        page.goto(ctx.server.url + '?nosw')
        wait_started(page)
        wait_shown(page, 'PlayBtn')
        settle(page)
        page.click(739, 391)  # "Play"
        wait_scene(page, 'Game')
        settle(page)
        page.click(428, 46)  # the save page
        wait_shown(page, 'SaveLoadPage')
        settle(page)
        page.click(933, 112)  # "Back up all"
        page.wait_until(lambda: [n for n in os.listdir(downloads) if n.endswith('.pwdolls')], 10,
                        'the backup to be downloaded')
        backups = [os.path.join(downloads, n) for n in os.listdir(downloads) if n.endswith('.pwdolls')]
        assert len(backups) == 1, 'no backup was downloaded: %s' % os.listdir(downloads)

        # A browser that forgot her doll, then the backup chosen in the file picker.
        page.eval("FS.unlink('/data/slotsave1')")
        page.send('Page.setInterceptFileChooserDialog', {'enabled': True})
        browser.events(page.session, 'Page.fileChooserOpened')
        page.click(327, 643)  # "Restore dolls"
        chooser = page.wait_until(lambda: browser.events(page.session, 'Page.fileChooserOpened'), 10,
                                  'the file picker "Restore dolls" opens', pump=False)
        page.send('DOM.setFileInputFiles', {'files': backups,
                                            'backendNodeId': chooser[0]['params']['backendNodeId']})
        wait_shown(page, 'ImportNotif')  # the question, with the backup read
        settle(page)
        assert data_file(page, 'slotsave1') is None, 'the backup went back before the player said yes'
        page.screenshot(os.path.join(ctx.shots, 'restore_question.png'))
        page.click(540, 463)  # "Bring back"
        page.wait_for("(() => { try { return FS.stat('/data/slotsave1').size > 0; } catch (e) { return false; } })()",
                      10, 'the doll to come back from the backup')
        assert data_file(page, 'slotsave1') == saved, 'the restored save differs from the one backed up'

        # Her save file dropped on the page: the save page asks for a slot.
        page.click(287, 112)  # back to the dress-up
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['SaveLoadPage']) === '(hidden)'", 10,
                      'the save page to close')
        settle(page)
        page.eval("""(() => { const dt = new DataTransfer();
            dt.items.add(new File([FS.readFile('/data/slotsave1')], 'slotsave1'));
            Module.canvas.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
            return true; })()""")
        wait_shown(page, 'SaveLoadPage')  # a slot is asked for
        settle(page)
        page.screenshot(os.path.join(ctx.shots, 'dropped_save.png'))
        page.click(797, 216)  # the second slot
        page.wait_for("(() => { try { return FS.stat('/data/slotsave2').size > 0; } catch (e) { return false; } })()",
                      10, 'the dropped doll to go into the second slot')

        # What came back went into the browser's storage whole: a reload finds it.
        assert page.eval('Module.pw.flush()', await_promise=True), 'the dolls did not reach IndexedDB'
        page.goto(ctx.server.url + '?nosw')
        wait_started(page)
        assert data_file(page, 'slotsave1') == saved, 'the restored doll was not kept'
        assert data_file(page, 'slotsave2') is not None, 'the dropped doll was not kept'
    finally:
        browser.close()


def test_browser_language(ctx):
    """The browser's languages choose the game's, as the desktop's locale does, and the
    page's own messages follow (here the second tab's)."""
    cases = [('de-AT,de,en', 'de', 'in einem anderen Tab'), ('ko,pt-BR', 'pt_BR', 'em outra aba'),
             ('zh-TW,uk', 'uk', 'в іншій вкладці'), ('ko', 'en', 'in another tab')]
    for accept, want, notice in cases:
        browser = cdp.Browser(extra_args=['--accept-lang=' + accept])
        try:
            page = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
            wait_started(page)
            got = page.eval("Module.ccall('pw_web_language', 'string', [], [])")
            assert got == want, 'browser languages %s: the game speaks %r, not %r' % (accept, got, want)
            second = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
            wait_started(second)
            text = second.eval("document.getElementById('notice-text').textContent")
            assert notice in text, 'browser languages %s: the page said %r' % (accept, text)
        finally:
            browser.close()


def fonts_fetched(page):
    return page.eval("performance.getEntriesByType('resource').map(e => e.name)"
                     ".filter(n => n.includes('/fonts/')).map(n => n.split('/').pop())")


def test_a_cjk_language_brings_its_font(ctx):
    """Japanese and Chinese draw with a font cut down to their texts, downloaded only for
    them: with the game when the browser asks for Japanese, when the player picks it
    otherwise. The page around the game speaks the language chosen."""
    browser = cdp.Browser(extra_args=['--accept-lang=ja'])
    try:
        page = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
        wait_started(page)
        assert page.eval("document.documentElement.lang") == 'ja'
        assert fonts_fetched(page) == ['NotoSansCJK.ja.otf'], fonts_fetched(page)
        assert page.eval("FS.analyzePath('/fonts/NotoSansCJK.ja.otf').exists")
    finally:
        browser.close()
    browser = cdp.Browser(extra_args=['--accept-lang=de'])
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        page.goto(ctx.server.url + '?nosw')
        wait_started(page)
        assert fonts_fetched(page) == [], 'a German first visit downloads ' + str(fonts_fetched(page))
        assert page.eval("document.documentElement.lang") == 'de'
        run_script(page, ctx.server.url, '/web-tests/cjk_language.pw')
        assert page.eval("document.documentElement.lang") == 'ja'
        assert fonts_fetched(page) == ['NotoSansCJK.ja.otf'], fonts_fetched(page)
        label = page.eval("document.getElementById('notice-close').getAttribute('aria-label')")
        assert label == 'とじる', 'the notice\'s close button is labelled %r' % label
    finally:
        browser.close()


def test_phone_held_upright(ctx):
    """A phone held upright, on a high-density screen: the whole game shows, letterboxed,
    with bars in its own colours, whichever renderer draws (SDL's software renderer once
    drew a corner of it)."""
    for renderer in 'software', 'webgl':
        browser = cdp.Browser()
        try:
            page = browser.new_page(width=390, height=844, scale=3)
            page.goto(ctx.server.url + '?nosw&' + renderer)
            wait_started(page)
            settle(page)
            # The menu's close button in the top-right corner of the game, and the bar below
            # the game: neither may be the page's own background.
            for name, clip in ('corner', (350, 318, 30, 30)), ('bar', (0, 780, 390, 40)):
                shot = os.path.join(ctx.shots, 'upright_%s_%s.png' % (renderer, name))
                page.screenshot(shot, clip)
                rows, ch = png_pixels(shot)
                page_colour = sum(1 for r in rows for i in range(0, len(r), ch)
                                  if abs(r[i] - 0xf7) + abs(r[i + 1] - 0xd6) + abs(r[i + 2] - 0xe6) < 12)
                assert page_colour < len(rows) * len(rows[0]) // ch // 2, \
                    '%s: the %s shows the page, not the game' % (renderer, name)
        finally:
            browser.close()


def test_second_tab_refuses_in_words_and_takes_over(ctx):
    """A second tab of the game is told that the other one keeps the dolls: its save page
    says so over the slots and never "Doll is saved!", and nothing it writes reaches the
    storage. When the first tab closes, the second takes the dolls over as that one left
    them, without a reload, and saves from then on."""
    browser = cdp.Browser()
    try:
        first = browser.new_page(width=PAGE_W, height=PAGE_H)
        saved = save_a_doll(first, ctx)
        second = browser.new_page(ctx.server.url + '?nosw', width=PAGE_W, height=PAGE_H)
        wait_started(second)
        assert first.eval('Module.pw.storage.writable') is True
        assert second.eval('Module.pw.storage.writable') is False
        text = second.eval("document.getElementById('notice').hidden ? '' : document.getElementById('notice-text').textContent")
        assert 'another tab' in text, 'the second tab did not say so: %r' % text
        second.eval('window.pwSameDocument = true')

        wait_shown(second, 'PlayBtn')
        click_on(second, 'PlayBtn')
        wait_scene(second, 'Game')
        wait_shown(second, 'SaveBtn')
        click_on(second, 'SaveBtn')
        wait_shown(second, 'ElsewhereNote')
        assert 'another tab' in text_of(second, 'ElsewhereNote')
        click_on(second, '/slotsave2')
        after_frames(second)
        assert text_of(second, 'Notif') != 'Doll is saved!', 'the second tab said it saved'
        assert data_file(second, 'slotsave2') is None, 'the second tab wrote a save'
        second.screenshot(os.path.join(ctx.shots, 'second_tab_save_page.png'))

        browser.send('Target.closeTarget', {'targetId': first.target})
        second.wait_for('Module.pw.storage.writable === true', 15, 'the second tab to take the dolls over')
        second.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['ElsewhereNote']) === '(hidden)'",
                        5, 'the note over the slots to go')
        assert second.eval('window.pwSameDocument === true'), 'the second tab was reloaded'
        assert data_file(second, 'slotsave1') == saved, 'the first tab\'s doll did not come over'
        text = second.eval("document.getElementById('notice-text').textContent")
        assert 'has closed' in text, text
        click_on(second, '/slotsave2')
        second.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['Notif']) === 'Doll is saved!'",
                        5, 'the save after the take-over')
        assert second.eval('Module.pw.flush()', await_promise=True), 'the save did not reach IndexedDB'
        assert data_file(second, 'slotsave2'), 'no slot file after saving'
    finally:
        browser.close()


def test_offline_second_visit(ctx):
    """After a first visit, the game starts with the server gone (the service worker)."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(ctx.server.url, width=PAGE_W, height=PAGE_H)
        wait_started(page)
        page.eval('navigator.serviceWorker.ready.then(() => true)', await_promise=True)
        # Every file of the site is in the cache (the page stores the two large ones).
        page.wait_for("""(async () => {
            const info = await (await fetch('site.json')).json();
            const cache = await caches.open('pinwheel-style-' + info.version);
            const keys = (await cache.keys()).map(r => new URL(r.url).pathname.split('/').pop());
            return ['pinwheel-style.wasm', 'content.data', 'pinwheel-style.js', 'content.js', 'index.html']
                .every(f => keys.includes(f) || (f === 'index.html' && keys.includes('')));
        })()""", 60, 'the service worker to keep the site', await_promise=True)
        ctx.server.stop()
        try:
            second = browser.new_page(width=PAGE_W, height=PAGE_H)
            second.goto(ctx.server.url)
            wait_started(second, 60)
            assert scene(second) == 'Menu'
        finally:
            ctx.server.start()
    finally:
        browser.close()


def test_broken_download_is_told(ctx):
    """A file of the site that fails to download shows a message in the page."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(width=PAGE_W, height=PAGE_H)
        page.send('Network.enable')
        page.send('Network.setBlockedURLs', {'urls': ['*content.data*']})
        page.goto(ctx.server.url + '?nosw')
        text = page.wait_for("document.getElementById('loading').classList.contains('failed') && document.getElementById('status').textContent", 30, 'the failure message')
        assert 'content.data' in text, text
    finally:
        browser.close()


def test_every_move_is_drawn(ctx):
    """A colour slider dragged by touch on a phone at three device pixels a point, each move
    sent once an animation frame has begun since the last one came: every move reaches the
    screen before the next one is taken (presents counted per move, not a timed rate; at
    twenty frames a second two moves in three would share a frame)."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(width=844, height=390, scale=3, mobile=True)
        page.enable_touch()
        page.goto(ctx.server.url + '?nosw')
        wait_started(page)
        tap(page, *find(page, 'SkipBtn')[:2])
        page.wait_for("Module.ccall('pw_web_scene', 'string', [], []) === 'Game'", 30,
                      'the dress-up scene')
        settle(page)
        tap(page, *find(page, 'Group_hair')[:2])
        settle(page)
        tap(page, *find(page, 'ColourTab')[:2])  # a phone held sideways shows the colours on a tab
        settle(page)
        sx, sy, unit = find(page, 'SatRow/Slider')
        # The page counts its animation frames and notes, at each move of the finger, that
        # count and the game's presents so far.
        page.eval("""window.pwTick = 0; window.pwMoves = [];
            addEventListener('touchmove', () => window.pwMoves.push([window.pwTick, Module.pw.presents]), true);
            (function tick() { requestAnimationFrame(() => { window.pwTick++; tick(); }); })();""")
        page.touch('touchStart', [(sx - 60 * unit, sy)])
        after_frames(page, 2)  # the finger is down before it moves
        for i in range(1, 31):
            # Five units a move: more than a CSS pixel, which is what the page reports.
            page.touch('touchMove', [(sx + (i * 5 - 60) * unit, sy)])
            # The next move once an animation frame has begun since this one came.
            deadline = time.time() + 10
            while not page.eval('window.pwTick > window.pwMoves[window.pwMoves.length - 1][0]'):
                assert time.time() < deadline, 'no animation frame after move %d' % i
        page.touch('touchMove', [(sx + 100 * unit, sy)])  # the last one counts the one before
        page.touch('touchEnd', [])
        moves = page.eval('window.pwMoves')
        assert len(moves) == 31, moves
        undrawn = [i + 1 for i in range(30) if moves[i + 1][1] <= moves[i][1]]
        assert not undrawn, 'moves not drawn before the next one came: %s' % undrawn
    finally:
        browser.close()


def turn(page, width, height, scale):
    """Turns the phone (or tablet): the page takes the other shape while it runs."""
    page.send('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': True,
        'screenOrientation': {'type': 'portraitPrimary' if height > width else 'landscapePrimary',
                              'angle': 0 if height > width else 90}})
    page.wait_for('innerWidth === %d && innerHeight === %d' % (width, height), 10,
                  'the page to turn')
    settle(page)


def fingers(page, where):
    """The layout on screen; fails naming every control that is smaller than a finger (44
    CSS pixels) or lies over another, as the game measures them on the page."""
    report = page.eval("Module.ccall('pw_web_fingers', 'string', [], [])").split('\n')
    layout, faults, count = report[0], report[1:-1], int(report[-1])
    assert not faults, '%s: not finger-sized:\n  %s' % (where, '\n  '.join(faults))
    assert count > 0, '%s: nothing to press' % where
    return layout


def press(page, name):
    """A tap on the shown object NAME, and what it set off on the screen."""
    tap(page, *find(page, name)[:2])
    settle(page)


# Phones and tablets either way round, in CSS pixels, with their device pixels a point.
DEVICES = [('phone_sideways', 844, 390, 3, 'compact'), ('phone_upright', 390, 844, 3, 'upright'),
           ('tablet_sideways', 1024, 768, 2, 'roomy'), ('tablet_upright', 820, 1180, 2, 'upright')]


def test_phones_and_tablets(ctx):
    """The game played with real touch on phones and tablets held either way: each screen
    in the layout for it, every control on it measured at 44 CSS pixels or more and clear
    of the others, and a screenshot of each (in the shots folder) to look at."""
    for device, w, h, scale, expected in DEVICES:
        browser = cdp.Browser()
        try:
            page = browser.new_page(width=w, height=h, scale=scale, mobile=True)
            page.goto(ctx.server.url + '?nosw')
            wait_started(page)
            wait_shown(page, 'SkipBtn')
            settle(page)

            def screen(name):
                layout = fingers(page, '%s, %s' % (device, name))
                assert layout == expected, '%s: the %s layout, not %s' % (device, layout, expected)
                page.screenshot(os.path.join(ctx.shots, '%s_%s.png' % (device, name)))

            screen('menu')
            tap(page, *find(page, 'SkipBtn')[:2])
            wait_scene(page, 'Game')
            settle(page)
            screen('dress_up')
            press(page, 'Group_hair')
            press(page, 'item2')
            screen('hair')
            paged = bool(page.eval("Module.ccall('pw_web_find', 'string', ['string'], ['ColourTab'])"))
            assert paged == (expected != 'roomy'), '%s: the colours page' % device
            if paged:
                press(page, 'ColourTab')
            sx, sy, unit = find(page, 'HueRow/Slider')
            page.touch('touchStart', [(sx - 200 * unit, sy)])
            for i in range(1, 9):
                after_frames(page, 1)
                page.touch('touchMove', [(sx + (i * 40 - 200) * unit, sy)])
            page.touch('touchEnd', [])
            settle(page)
            screen('colours')
            if paged:
                press(page, 'DressTab')
            press(page, 'ProfileBtn')
            press(page, 'NameInput')
            page.insert_text('Mia')
            page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Mia'",
                          10, 'the typed name')
            settle(page)
            screen('profile')
            press(page, 'QuitProfileBtn')
            assert page.eval("Module.ccall('pw_web_text_of', 'string', ['string'], ['MyName'])") == 'Mia'
            press(page, 'SaveBtn')
            press(page, '/slotsave1')
            screen('saved')
            press(page, 'BackBtn')
            press(page, 'HelpBtn')
            screen('help')
            press(page, 'HelpClose')
            press(page, 'CameraBtn')
            screen('framing')
            press(page, 'AcceptBtn')
            wait_shown(page, 'SharingNotif/No')
            settle(page)
            screen('photo_taken')
            press(page, 'SharingNotif/No')
            press(page, 'SettingsBtn')
            screen('settings')
            press(page, 'LanguageList')
            screen('languages')
            press(page, 'LanguageList')
            press(page, 'RateBtn')
            press(page, 'Digit4')
            press(page, 'Digit2')
            entry = page.eval("Module.ccall('pw_web_text_of', 'string', ['string'], ['Entry'])")
            assert entry == '42', '%s: the pad typed %r' % (device, entry)
            screen('grown_up_question')
            press(page, 'GateClose')
            errors = [c for c in page.console if c.startswith('exception')]
            assert not errors, errors
        finally:
            browser.close()


def test_turning_the_phone(ctx):
    """A phone turned in the middle of dressing, of typing a name and on the save page:
    the scene is laid out again for the new shape and nothing she did is lost."""
    browser = cdp.Browser()
    try:
        page = browser.new_page(width=390, height=844, scale=3, mobile=True)
        page.goto(ctx.server.url + '?nosw')
        wait_started(page)
        wait_shown(page, 'SkipBtn')
        settle(page)
        tap(page, *find(page, 'SkipBtn')[:2])
        wait_scene(page, 'Game')
        settle(page)
        # Dressing: a hairstyle on, the colours' page, a finger on the hue slider.
        press(page, 'Group_hair')
        press(page, 'item4')
        press(page, 'ColourTab')
        sx, sy, unit = find(page, 'HueRow/Slider')
        page.touch('touchStart', [(sx - 200 * unit, sy)])
        page.touch('touchMove', [(sx + 100 * unit, sy)])
        settle(page)
        turn(page, 844, 390, 3)
        page.touch('touchEnd', [])
        assert fingers(page, 'turned while dressing') == 'compact'
        assert page.eval("Module.ccall('pw_web_find', 'string', ['string'], ['HueRow'])"), \
            'the colours\' page was lost'
        page.screenshot(os.path.join(ctx.shots, 'turned_dressing.png'))
        # Typing her name: half of it before the phone turns, the rest after.
        press(page, 'ProfileBtn')
        press(page, 'NameInput')
        page.insert_text('Ro')
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Ro'",
                      10, 'the first letters')
        turn(page, 390, 844, 3)
        assert page.eval("Module.ccall('pw_web_focused', 'string', [], [])") == 'NameInput', \
            'the field lost the focus'
        page.insert_text('sie')
        page.wait_for("Module.ccall('pw_web_text_of', 'string', ['string'], ['NameInput']) === 'Rosie'",
                      10, 'the whole name, typed over the turn')
        settle(page)
        fingers(page, 'turned while typing')
        page.screenshot(os.path.join(ctx.shots, 'turned_typing.png'))
        press(page, 'QuitProfileBtn')
        # The save page, its second page, a doll saved, then turned and saved again.
        press(page, 'SaveBtn')
        press(page, '2')
        press(page, '/slotsave9')
        turn(page, 844, 390, 3)
        assert page.eval("Module.ccall('pw_web_text_of', 'string', ['string'], ['Notif'])") != '(hidden)'
        press(page, '/slotsave12')
        fingers(page, 'turned on the save page')
        page.screenshot(os.path.join(ctx.shots, 'turned_save_page.png'))
        assert page.eval('Module.pw.flush()', await_promise=True), 'the saves did not reach IndexedDB'
        for slot in ('slotsave9', 'slotsave12'):
            assert data_file(page, slot), 'no %s after saving' % slot
        saved = page.eval("Array.from(FS.readFile('/data/slotsave9')).map(c => String.fromCharCode(c)).join('')")
        assert 'hair05' in saved and 'Rosie' in saved, 'the saved doll lost her hair or her name'
        errors = [c for c in page.console if c.startswith('exception')]
        assert not errors, errors
    finally:
        browser.close()


TESTS = [test_desktop_scripts, test_reload_keeps_the_doll, test_real_touch, test_typing_into_a_profile_field,
         test_keys_in_a_field, test_keyboard_hints_only_with_a_keyboard,
         test_leaving_to_the_menu_and_playing_on, test_a_link_opens_her_look,
         test_photos_share_sheet_or_a_download_she_asks_for,
         test_files_from_the_player, test_browser_language, test_a_cjk_language_brings_its_font,
         test_phone_held_upright, test_every_move_is_drawn, test_phones_and_tablets,
         test_turning_the_phone, test_second_tab_refuses_in_words_and_takes_over,
         test_offline_second_visit, test_broken_download_is_told]


class Context:
    pass


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('site')
    parser.add_argument('--only', action='append', default=[])
    parser.add_argument('--shots', default=None, help='folder for the screenshots taken')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'pinwheel-style.wasm')):
        sys.exit('browser_tests: no web build in %s (scripts/web.sh builds it)' % args.site)
    ctx = Context()
    ctx.shots = args.shots or tempfile.mkdtemp(prefix='pw-web-shots-')
    os.makedirs(ctx.shots, exist_ok=True)
    ctx.server = Server(os.path.abspath(args.site))
    failed = []
    try:
        for t in TESTS:
            if args.only and t.__name__ not in args.only and t.__name__[5:] not in args.only:
                continue
            start = time.time()
            try:
                t(ctx)
                print('PASS %s (%.1f s)' % (t.__name__, time.time() - start), flush=True)
            except Exception:
                failed.append(t.__name__)
                print('FAIL %s (%.1f s)' % (t.__name__, time.time() - start), flush=True)
                traceback.print_exc()
    finally:
        ctx.server.stop()
    print('%d browser tests failed' % len(failed) if failed else 'all browser tests passed')
    print('screenshots in ' + ctx.shots)
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
