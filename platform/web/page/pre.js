// Runs inside the game's module (emcc --pre-js): keeps the saves in the browser, and gives
// the game the page's services (Module.pw, called from platform/web/web_backend.cpp).
'use strict';

Module.pw = (function () {
  // The page's words in the player's language (loader.js).
  const Tr = english => (window.pwTr ? window.pwTr(english) : english);
  const TrC = (context, english) => (window.pwTrC ? window.pwTrC(context, english) : english);
  const DATA = '/data';
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  document.getElementById('notice-close').onclick = () => { notice.hidden = true; };

  function tell(text) {
    noticeText.textContent = text;
    notice.hidden = false;
    console.warn(text);
  }

  // ---- saves and settings -------------------------------------------------------------
  // The data folder is an IndexedDB-backed file system. After every write the game makes
  // (each is a rename of a finished temporary file, or a deletion), it is written through
  // to IndexedDB. Only the tab that holds the storage lock writes: a second tab of the
  // game would otherwise overwrite the first one's dolls with its own older copy. While
  // another tab holds it (`elsewhere`), the game refuses to save; when that tab closes,
  // this one reads the dolls as it left them and keeps them from then on.
  const storage = { writable: false, broken: false, busy: false, again: false, elsewhere: false };
  const LOCK = 'pinwheel-style-storage';

  // The data folder as one snapshot, in one IndexedDB transaction. Emscripten's own syncfs
  // lists the files, then waits for IndexedDB's list, then reads them: a frame in between
  // (a backup's dolls going into their slots) could be stored half-done, and a kill then
  // would leave it so. Here the files are listed and read at once, after IndexedDB answers.
  function storeSnapshot(callback) {
    const mount = FS.lookupPath(DATA).node.mount;
    IDBFS.getRemoteSet(mount, (err, remote) => {
      if (err) return callback(err);
      IDBFS.getLocalSet(mount, (err, local) => {
        if (err) return callback(err);
        IDBFS.reconcile(local, remote, callback);
      });
    });
  }

  function sync() {
    if (!storage.writable || storage.broken) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    storeSnapshot(err => {
      storage.busy = false;
      if (err) {
        storage.broken = true;
        const full = String(err && (err.name || err.message || err)).includes('Quota');
        tell(full ? Tr("The browser's storage for this site is full: dolls and settings you save now won't be kept. Free some space and reload.")
                  : Tr("The browser would not store the game's data: dolls and settings you save now won't be kept."));
        console.warn('Storage: ' + (err.message || err));
        return;
      }
      if (storage.again) { storage.again = false; sync(); }
    });
  }
  let syncQueued = false;
  function changed(path) {
    if (!path || !String(path).startsWith(DATA + '/') || syncQueued) return;
    syncQueued = true;
    // Several writes in one frame (a save and its settings) go out together.
    setTimeout(() => { syncQueued = false; sync(); }, 0);
  }

  function watchWrites() {
    const rename = FS.rename, unlink = FS.unlink, rmdir = FS.rmdir;
    FS.rename = function (from, to) { const r = rename.apply(this, arguments); changed(to); return r; };
    FS.unlink = function (path) { const r = unlink.apply(this, arguments); changed(path); return r; };
    FS.rmdir = function (path) { const r = rmdir.apply(this, arguments); changed(path); return r; };
  }

  function holdStorageLock() {
    // Resolves true in the one tab that may write. Web Locks hold until the tab closes.
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise(resolve => {
      navigator.locks.request(LOCK, { ifAvailable: true }, lock => {
        resolve(!!lock);
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => resolve(true));
    });
  }

  // Queued behind the tab that holds the lock: granted once that tab has closed.
  function takeOverLater() {
    navigator.locks.request(LOCK, () => {
      FS.syncfs(true, err => {
        if (err) {
          storage.broken = true;
          console.warn('Storage: ' + (err.message || err));
        } else {
          storage.writable = true;
          tell(Tr("The other tab of Pinwheel Style has closed: your dolls are kept in this one now."));
        }
        storage.elsewhere = false;
      });
      return new Promise(() => {});
    }).catch(e => console.warn('Storage lock: ' + e));
  }

  function softwareWebGl() {
    try {
      const gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return true;  // no WebGL at all: only the software renderer can draw
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return false;
    }
  }

  Module.preRun.push(() => {
    // Where the package (content.js) puts the content and the fonts, and where a language's
    // own font goes when it arrives.
    ENV.PINWHEEL_CONTENT_DIR = '/content';
    ENV.PINWHEEL_FONT_DIR = '/fonts';
    // The browser's language has a font of its own: the game starts with it in place.
    const first = window.pwFirstFont;
    if (first) {
      addRunDependency('pw-font');
      first.bytes.then(bytes => putFont(first.path, bytes), e => console.warn('No font: ' + e))
        .finally(() => removeRunDependency('pw-font'));
    }
    // WebGL drawn by the CPU (no GPU, or a blocked one) is far slower than SDL's own
    // software renderer; ?software and ?webgl choose for comparisons.
    const query = new URLSearchParams(location.search);
    if (query.has('software') || (!query.has('webgl') && softwareWebGl())) ENV.SDL_RENDER_DRIVER = 'software';
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('pw-storage');
    holdStorageLock().then(mine => {
      if (!mine)
        tell(Tr("Pinwheel Style is open in another tab, which keeps your dolls: you cannot save them here. Play on there, or close that tab and this one takes them over."));
      FS.syncfs(true, err => {
        if (err) {
          storage.broken = true;
          tell(Tr("This browser does not let the game keep data here (a private window?): dolls and settings you save won't be kept after you leave."));
          console.warn('Storage: ' + (err.message || err));
        } else if (mine) {
          storage.writable = true;
        } else {
          storage.elsewhere = true;
          takeOverLater();
        }
        watchWrites();
        removeRunDependency('pw-storage');
      });
    });
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then(kept => {
        if (!kept) console.log('The browser may clear the saved dolls when it runs short of space.');
      }).catch(() => {});
  });
  addEventListener('pagehide', sync);
  document.addEventListener('visibilitychange', () => { if (document.hidden) sync(); });

  // ---- fonts ----------------------------------------------------------------------------
  const fontsHere = new Set();
  let fontComing = null;  // the promise of the font on its way, if one is
  function putFont(path, bytes) {
    if (fontsHere.has(path)) return false;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(bytes));
    fontsHere.add(path);
    return true;
  }
  // The game speaks `code` from now on: the page around it too, and its font comes.
  function language(code) {
    if (window.pwLanguageChanged) window.pwLanguageChanged(code);
    const font = window.pwFont && window.pwFont(code);
    if (!font || fontsHere.has(font.path)) return;
    const coming = fontComing = font.bytes.then(bytes => {
      // The texts are laid out again with it (platform/web/web_backend.cpp).
      if (putFont(font.path, bytes) && Module.calledRun) Module._pw_web_fonts();
    }, e => console.warn('No font for ' + code + ': ' + e))
      .finally(() => { if (fontComing === coming) fontComing = null; });
  }

  // ---- sound --------------------------------------------------------------------------
  // Browsers start audio only after the player touches the page: SDL's audio context is
  // resumed at the first tap, click or key.
  let over = false;  // the player left the game: it stays silent
  function resumeAudio() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!over && ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
  }
  for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown'])
    addEventListener(type, resumeAudio, { capture: true, passive: true });

  // ---- a link to her look -----------------------------------------------------------
  // Her code rides in the address's fragment ("#look=PW2-..."), which the browser never
  // sends to a server. It leaves the address bar at once, and reaches the
  // dress-up screen as a text file dropped there, so that it is read and checked as any
  // look from outside and waits for the player to choose her slot.
  const linked = /^#look=([A-Za-z0-9_-]{1,4096})$/.exec(location.hash);
  if (linked) {
    history.replaceState(history.state, '', location.href.split('#')[0]);
    const deliver = () => {
      const scene = Module.calledRun ? Module.ccall('pw_web_scene', 'string', [], []) : '';
      if (scene !== 'Game') return requestAnimationFrame(deliver);
      takeFiles([new File([linked[1]], 'look.txt', { type: 'text/plain' })]);
    };
    requestAnimationFrame(deliver);
  }

  // ---- the browser's Back -------------------------------------------------------------
  // One extra history entry: Back comes back to the page as the game's Back key, and the
  // entry is put back so that the next Back does the same.
  history.pushState({ pinwheel: true }, '');
  addEventListener('popstate', () => {
    if (over) return;
    history.pushState({ pinwheel: true }, '');
    if (Module.calledRun) Module._pw_web_back();
  });

  // ---- leaving --------------------------------------------------------------------------
  // A page cannot close itself: when the player leaves the game from its menu, the music
  // stops and the page says goodbye over the game, with a way to play again. The browser's
  // Back then leaves the page.
  function goodbye() {
    over = true;
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'running') ctx.suspend().catch(() => {});
    if (typing) keyboard(false);
    const page = document.getElementById('goodbye');
    // TRANSLATORS: Title of the web page's goodbye after the player left the game.
    document.getElementById('goodbye-title').textContent = TrC("web page", "Thanks for playing");
    const again = document.getElementById('goodbye-again');
    // TRANSLATORS: Button on the web page's goodbye that starts the game again.
    again.textContent = TrC("web page", "Play again");
    again.onclick = () => location.reload();
    page.hidden = false;
    again.focus({ preventScroll: true });
    if (history.state && history.state.pinwheel) history.back();
  }

  // ---- on-screen keyboard --------------------------------------------------------------
  // While a profile field has focus, a field on the page has the browser's focus, so that
  // phones open their keyboard; what is typed goes to the game, which draws it.
  const field = document.getElementById('keyboard');
  let typing = false;
  function sendText(text) {
    if (!text) return;
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    Module._pw_web_text(ptr);
    _free(ptr);
  }
  function sendKey(name, shift) {
    Module.ccall('pw_web_key', null, ['string', 'number'], [name, shift ? 1 : 0]);
  }
  let composing = false;
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', e => {
    composing = false;
    sendText(e.data || field.value);
    field.value = '';
  });
  field.addEventListener('input', e => {
    if (composing) return;
    if (e.inputType === 'deleteContentBackward') sendKey('Backspace');
    else if (e.inputType === 'deleteContentForward') sendKey('Delete');
    else sendText(field.value);
    field.value = '';
  });
  // Editing keys reach the game from here, and not through SDL as well; each press counts,
  // however quickly they come. Ctrl+V is left to the browser, whose paste arrives as text.
  const editing = ['Backspace', 'Delete', 'Enter', 'Escape', 'Tab', 'ArrowLeft', 'ArrowRight',
                   'ArrowUp', 'ArrowDown', 'Home', 'End'];
  const shortcuts = { a: 'SelectAll', c: 'Copy', x: 'Cut' };
  for (const type of ['keydown', 'keypress', 'keyup'])
    field.addEventListener(type, e => {
      e.stopPropagation();
      if (type !== 'keydown' || composing) return;
      const shortcut = (e.ctrlKey || e.metaKey) && !e.altKey && shortcuts[String(e.key).toLowerCase()];
      if (editing.includes(e.key) || shortcut) {
        e.preventDefault();
        // An empty field has nothing for the browser to delete: the game does it.
        sendKey(shortcut || e.key, e.shiftKey);
      }
    });
  field.addEventListener('blur', () => {
    if (typing) setTimeout(() => { if (typing) field.focus({ preventScroll: true }); }, 0);
  });
  function keyboard(active) {
    typing = active;
    if (active) {
      field.value = '';
      field.focus({ preventScroll: true });
    } else {
      field.blur();
      Module.canvas.focus({ preventScroll: true });
    }
  }

  // ---- files from the player ------------------------------------------------------------
  // A file dropped on the page or chosen in the file picker goes into the in-memory file
  // system and reaches the game as a file dropped on the window. The game reads it as
  // hostile input; the page keeps only its last name (never a path) and, of a file larger
  // than the game reads, enough to be told so.
  const DROPPED = '/tmp/dropped';
  const DROP_LIMIT = (32 << 20) + 1;
  let dropCount = 0;
  function clearDropped() {
    try {
      for (const dir of FS.readdir(DROPPED)) {
        if (dir === '.' || dir === '..') continue;
        for (const f of FS.readdir(DROPPED + '/' + dir))
          if (f !== '.' && f !== '..') FS.unlink(DROPPED + '/' + dir + '/' + f);
        FS.rmdir(DROPPED + '/' + dir);
      }
    } catch (e) { /* nothing dropped yet */ }
  }
  async function takeFiles(list) {
    if (!Module.calledRun || !list || !list.length) return;
    const files = Array.from(list);
    const contents = await Promise.all(files.map(f => f.slice(0, DROP_LIMIT).arrayBuffer().catch(() => null)));
    clearDropped();  // the game has read the files dropped before
    files.forEach((f, i) => {
      if (!contents[i]) return console.warn('Cannot read the dropped file ' + f.name);
      let name = f.name.split(/[\\/]/).pop().replace(/\0/g, '').slice(0, 200);
      if (name === '' || name === '.' || name === '..') name = 'file';
      const dir = DROPPED + '/' + (++dropCount);
      FS.mkdirTree(dir);
      FS.writeFile(dir + '/' + name, new Uint8Array(contents[i]));
      Module.ccall('pw_web_drop', null, ['string'], [dir + '/' + name]);
    });
  }
  const picker = document.getElementById('picker');
  picker.addEventListener('change', () => {
    takeFiles(picker.files).finally(() => { picker.value = ''; });
  });
  function pickFile() {
    // The game asks within a frame of the player's tap, while the browser still counts
    // it as her gesture.
    try { picker.click(); } catch (e) { console.warn('No file picker: ' + e); }
  }
  addEventListener('dragover', e => {
    if (e.dataTransfer && Array.from(e.dataTransfer.types || []).includes('Files')) {
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    }
  });
  addEventListener('drop', e => {
    if (!e.dataTransfer || !e.dataTransfer.files.length) return;
    e.preventDefault();
    takeFiles(e.dataTransfer.files);
  });

  // ---- messages, links, photos, sharing --------------------------------------------------
  const box = document.getElementById('message');
  const link = document.getElementById('message-link');
  document.getElementById('message-ok').onclick = () => { box.hidden = true; };
  function message(title, text, offer) {
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    link.hidden = !offer;
    if (offer) {
      link.href = offer.url;
      link.download = offer.name || '';
      link.textContent = offer.label;
      link.target = offer.name ? '' : '_blank';
      link.rel = 'noopener';
    }
    document.getElementById('message-ok').textContent = TrC("web page", "OK");
    box.hidden = false;
  }

  function openUrl(url) {
    const w = window.open(url, '_blank', 'noopener');
    // A blocked pop-up still gets a link to tap.
    // TRANSLATORS: Title of the web page's message with a link that the browser did not
    // open by itself (a blocked pop-up); its button opens the link.
    if (!w) message(TrC("web page", "Open the link"), url, { url, label: TrC("web page", "Open") });
  }

  function saveFile(name, blob) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function copyText(text) {
    if (navigator.clipboard && navigator.clipboard.writeText)
      return navigator.clipboard.writeText(text).then(() => true, () => false);
    return Promise.resolve(false);
  }

  async function share(path, text) {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.warn('Nothing to share: ' + path);
      return;
    }
    const name = path.split('/').pop();
    const type = name.endsWith('.jpg') ? 'image/jpeg' : 'image/png';
    const file = new File([bytes], name, { type });
    if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      try {
        await navigator.share({ files: [file], text });
        return;
      } catch (e) {
        if (e && e.name === 'AbortError') return;  // the player changed their mind
      }
    }
    const copied = await copyText(text);
    const url = URL.createObjectURL(file);
    // TRANSLATORS: The web page's message when the browser cannot share a photo itself:
    // its title, the line over the message it put on the clipboard, and its button, which
    // downloads the photo instead.
    message(TrC("web page", "Share your photo"), (copied ? Tr("The message is on the clipboard:") + '\n' : '') + text,
            { url, name, label: TrC("web page", "Download the photo") });
  }

  // A touchscreen and no mouse or touchpad (a phone, a tablet): no keyboard either. Anything
  // else may well have one.
  const keyboardThere = () => !(window.matchMedia && matchMedia('(pointer: coarse)').matches &&
                                !matchMedia('(any-pointer: fine)').matches);

  return {
    keyboard,
    hasKeyboard: keyboardThere,
    pickFile,
    // The browser's languages, most wanted first, one a line (the game picks among its own).
    languages: () => (navigator.languages && navigator.languages.length ? navigator.languages
                                                                       : [navigator.language || '']).join('\n'),
    copyText: text => { copyText(text); },
    language,
    fontComing: () => fontComing !== null,
    openUrl,
    alert: (title, text) => message(title, text),
    download: (name, bytes, type) => saveFile(name, new Blob([bytes], { type })),
    share: (path, text) => { share(path, text); },
    // Milliseconds each game frame took, kept while a benchmark asks for them, and the
    // frames the game has run so far (the browser tests wait on them).
    frameTimes: null,
    frames: 0,
    frameTime: ms => {
      Module.pw.frames++;
      if (Module.pw.frameTimes) Module.pw.frameTimes.push(ms);
    },
    // Frames that reached the page's canvas so far (the browser tests count them per move
    // of a finger).
    presents: 0,
    presented: () => { Module.pw.presents++; },
    firstFrame: () => {
      Module.pwFirstFrameAt = performance.now();
      Module.pwStarted = true;
      if (window.pwLoaded) window.pwLoaded();
    },
    ended: (code, why) => {
      if (Module.pwScriptUrl) {
        const outcome = code === 0 ? 'script passed' : 'script failed: ' + why;
        document.title = outcome;
        console.log(outcome);
        return;
      }
      if (code !== 0) {
        if (window.pwFail) window.pwFail(Tr("The game stopped with an error."), why);
        return;
      }
      goodbye();
    },
    // For tests: whether saves reach IndexedDB, and a way to wait for the last write.
    storage,
    flush: () => new Promise(resolve => {
      const wait = () => (storage.busy || syncQueued) ? setTimeout(wait, 10) : resolve(storage.writable && !storage.broken);
      wait();
    }),
  };
})();
