"""A small driver for Debian's Chromium through its DevTools protocol, over the pipe that
--remote-debugging-pipe opens (file descriptors 3 and 4, one JSON message per NUL-ended
write). Only the Python standard library is needed."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class CdpError(Exception):
    pass


def find_chromium():
    for name in ('chromium', 'chromium-browser', 'google-chrome'):
        path = shutil.which(name)
        if path:
            return path
    raise CdpError('chromium is not installed (apt-get install chromium)')


class Browser:
    """One headless Chromium. `profile` keeps IndexedDB and the service worker between
    browsers started on the same folder."""

    def __init__(self, profile=None, extra_args=()):
        self.profile = profile or tempfile.mkdtemp(prefix='pw-chromium-')
        self._own_profile = profile is None
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        args = [find_chromium(), '--headless=new', '--remote-debugging-pipe',
                '--user-data-dir=' + self.profile, '--no-first-run', '--no-default-browser-check',
                '--disable-gpu', '--disable-extensions', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio',
                '--autoplay-policy=no-user-gesture-required', '--window-size=1280,720',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows']
        if os.geteuid() == 0:
            args.append('--no-sandbox')  # Chromium's sandbox refuses to run as root
        args += list(extra_args)
        args.append('about:blank')

        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.proc = subprocess.Popen(args, preexec_fn=child_fds, pass_fds=(3, 4),
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._out = os.fdopen(to_browser_w, 'wb', buffering=0)
        self._in = os.fdopen(from_browser_r, 'rb', buffering=0)
        self._next_id = 1
        self._lock = threading.Lock()
        self._cond = threading.Condition(self._lock)
        self._answers = {}
        self._unanswered = set()  # ids of commands posted without waiting
        self._events = []
        self._closed = False
        self._stderr = []
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._read_stderr, daemon=True).start()

    def _read_stderr(self):
        for line in self.proc.stderr:
            self._stderr.append(line.decode(errors='replace'))
            del self._stderr[:-50]

    def _read(self):
        buf = b''
        while True:
            chunk = self._in.read(1 << 16)
            if not chunk:
                break
            buf += chunk
            while b'\0' in buf:
                raw, buf = buf.split(b'\0', 1)
                msg = json.loads(raw)
                with self._cond:
                    if 'id' in msg:
                        if msg['id'] in self._unanswered:
                            self._unanswered.discard(msg['id'])
                        else:
                            self._answers[msg['id']] = msg
                    else:
                        self._events.append(msg)
                    self._cond.notify_all()
        with self._cond:
            self._closed = True
            self._cond.notify_all()

    def send(self, method, params=None, session=None, timeout=60):
        with self._cond:
            mid = self._next_id
            self._next_id += 1
        msg = {'id': mid, 'method': method, 'params': params or {}}
        if session:
            msg['sessionId'] = session
        self._out.write(json.dumps(msg).encode() + b'\0')
        deadline = time.time() + timeout
        with self._cond:
            while mid not in self._answers:
                if self._closed:
                    raise CdpError('chromium closed: ' + ''.join(self._stderr[-5:]))
                left = deadline - time.time()
                if left <= 0:
                    raise CdpError('no answer to ' + method)
                self._cond.wait(left)
            answer = self._answers.pop(mid)
        if 'error' in answer:
            raise CdpError('%s: %s' % (method, answer['error'].get('message')))
        return answer.get('result', {})

    def post(self, method, params=None, session=None):
        """Sends a command without waiting for its answer (input sent at a steady rate)."""
        with self._cond:
            mid = self._next_id
            self._next_id += 1
            self._unanswered.add(mid)
        msg = {'id': mid, 'method': method, 'params': params or {}}
        if session:
            msg['sessionId'] = session
        self._out.write(json.dumps(msg).encode() + b'\0')

    def events(self, session=None, method=None):
        """Takes the events received so far (of one session and method, if given)."""
        with self._cond:
            keep, out = [], []
            for e in self._events:
                match = (session is None or e.get('sessionId') == session) and \
                    (method is None or e.get('method') == method)
                (out if match else keep).append(e)
            self._events = keep
        return out

    def new_page(self, url='about:blank', width=1280, height=720, scale=1, mobile=False):
        """mobile: a phone's viewport (with scale, its device pixels per CSS pixel)."""
        target = self.send('Target.createTarget', {'url': 'about:blank'})['targetId']
        session = self.send('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        page = Page(self, target, session)
        page.send('Page.enable')
        page.send('Runtime.enable')
        metrics = {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile}
        if mobile:
            metrics['screenOrientation'] = {'type': 'portraitPrimary' if height > width else 'landscapePrimary',
                                            'angle': 0 if height > width else 90}
        page.send('Emulation.setDeviceMetricsOverride', metrics)
        if mobile:  # a phone: touch, no mouse (media queries say so too)
            page.enable_touch()
        if url != 'about:blank':
            page.goto(url)
        return page

    def close(self):
        try:
            self.send('Browser.close', timeout=10)
        except CdpError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.console = []

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def post(self, method, params=None):
        self.browser.post(method, params, self.session)

    def pump(self):
        """Collects console messages and exceptions into self.console."""
        for e in self.browser.events(self.session):
            if e['method'] == 'Runtime.consoleAPICalled':
                text = ' '.join(str(a.get('value', a.get('description', ''))) for a in e['params']['args'])
                self.console.append(text)
            elif e['method'] == 'Runtime.exceptionThrown':
                d = e['params']['exceptionDetails']
                self.console.append('exception: ' + d.get('exception', {}).get('description', d.get('text', '')))

    def goto(self, url):
        self.send('Page.navigate', {'url': url})

    def reload(self):
        self.send('Page.reload', {'ignoreCache': False})

    def eval(self, expression, await_promise=False, timeout=60):
        r = self.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                           'awaitPromise': await_promise}, timeout)
        if 'exceptionDetails' in r:
            raise CdpError('script error: ' + json.dumps(r['exceptionDetails'])[:400])
        return r['result'].get('value')

    def wait_for(self, expression, timeout=60, what=None, await_promise=False):
        """The first truthy value of the page's `expression`, asked again until `timeout`."""
        def ask():
            try:
                return self.eval(expression, await_promise)
            except CdpError:
                return None
        return self.wait_until(ask, timeout, what or expression)

    def wait_until(self, condition, timeout=60, what='a condition', pump=True):
        """The first truthy value of `condition()`, asked again until `timeout`; the page's
        console is taken in between (with `pump`: a condition that reads other events of the
        page's says False)."""
        deadline = time.time() + timeout
        while True:
            value = condition()
            if pump:
                self.pump()
            if value:
                return value
            if time.time() > deadline:
                raise CdpError('timed out waiting for %s; the console said:\n  %s' %
                               (what, '\n  '.join(self.console[-15:])))
            time.sleep(0.05)

    def screenshot(self, path, clip=None):
        """clip: (x, y, width, height) in page pixels, taken at one pixel per page pixel."""
        params = {'format': 'png'}
        if clip:
            params['clip'] = dict(zip(('x', 'y', 'width', 'height'), clip), scale=1)
        data = self.send('Page.captureScreenshot', params)['data']
        with open(path, 'wb') as f:
            f.write(base64.b64decode(data))

    # ---- input ----
    def mouse(self, kind, x, y, buttons=1, clicks=1):
        self.send('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': 'left',
                                               'buttons': buttons, 'clickCount': clicks})

    def click(self, x, y):
        self.mouse('mouseMoved', x, y, buttons=0)
        self.mouse('mousePressed', x, y)
        self.mouse('mouseReleased', x, y, buttons=0)

    def enable_touch(self):
        self.send('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def touch(self, kind, points, wait=True):
        """kind: touchStart, touchMove, touchEnd; points: [(x, y), ...] (ids by position).
        wait=False sends it without waiting for the browser to answer."""
        (self.send if wait else self.post)('Input.dispatchTouchEvent', {
            'type': kind,
            'touchPoints': [{'x': x, 'y': y, 'id': i, 'radiusX': 4, 'radiusY': 4, 'force': 1}
                            for i, (x, y) in enumerate(points)]})

    # Modifier bits of the protocol.
    ALT, CTRL, META, SHIFT = 1, 2, 4, 8

    def key(self, key, code=None, keycode=0, text=None, modifiers=0):
        base = {'key': key, 'code': code or key, 'windowsVirtualKeyCode': keycode,
                'nativeVirtualKeyCode': keycode, 'modifiers': modifiers}
        down = dict(base, type='keyDown')
        if text:
            down['text'] = text
        self.send('Input.dispatchKeyEvent', down)
        self.send('Input.dispatchKeyEvent', dict(base, type='keyUp'))

    def insert_text(self, text):
        self.send('Input.insertText', {'text': text})
