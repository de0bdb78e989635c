// The page around the game: the loading bar, messages, the service worker, the browser's
// Back button, and the start of the game's own script (pinwheel-style.js), which gets the
// wasm and the content package downloaded here, with progress.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script');
  const statusText = document.getElementById('status');
  const bar = document.getElementById('progress');
  const loading = document.getElementById('loading');
  let failed = false;

  // The page's own words in the player's language: the game's once it runs, before that
  // the first of the browser's languages that the game has (texts.js, made from the
  // game's language files).
  const TEXTS = window.PW_TEXTS || {};
  function pickLanguage(tags) {
    const have = Object.keys(TEXTS);
    for (const tag of tags) {
      const [lang, region] = String(tag).split(/[.@]/)[0].replace('-', '_').split('_');
      const l = (lang || '').toLowerCase();
      if (l === 'en') return 'en';
      const exact = region ? l + '_' + region.toUpperCase() : l;
      if (have.includes(exact)) return exact;
      // Chinese in traditional characters is not read from the simplified ones.
      if (l === 'zh' && /^(tw|hk|mo|hant)/i.test(region || '')) continue;
      const same = have.find(h => h.split('_')[0] === l);
      if (same) return same;
    }
    return 'en';
  }
  const browserLanguage = pickLanguage(navigator.languages && navigator.languages.length
                                       ? navigator.languages : [navigator.language || 'en']);
  let language = browserLanguage;
  // A text with a context is keyed as gettext keys it: context, U+0004, text.
  const TrC = window.pwTrC = (context, english) => {
    const key = context ? context + '\u0004' + english : english;
    return (TEXTS[language] && TEXTS[language][key]) || english;
  };
  const Tr = window.pwTr = english => TrC('', english);
  const fill = (text, values) => text.replace(/\{(\w+)\}/g, (m, k) => (k in values ? values[k] : m));
  // The page's own words outside the game's canvas, for screen readers too.
  function translatePage() {
    document.documentElement.lang = language.replace('_', '-');
    // TRANSLATORS: For screen readers: the button that closes a notice at the foot of the
    // web page.
    document.getElementById('notice-close').setAttribute('aria-label', TrC("web page", "Close"));
    // TRANSLATORS: For screen readers: the hidden field that takes what the player types
    // into the game's text fields (the on-screen keyboard types into it).
    document.getElementById('keyboard').setAttribute('aria-label', TrC("web page", "Typing into the game"));
    // TRANSLATORS: For screen readers: the browser's file picker, opened by the game's
    // buttons that bring in a photo, a save file or a backup of dolls.
    document.getElementById('picker').setAttribute('aria-label', TrC("web page", "Choose a file"));
    // TRANSLATORS: The button that closes a message of the web page.
    document.getElementById('message-ok').textContent = TrC("web page", "OK");
  }
  // The game switched language (platform/web/web_backend.cpp).
  window.pwLanguageChanged = code => {
    language = code || browserLanguage;
    translatePage();
  };
  translatePage();

  // A language written in Han characters or kana draws with a font of its own, cut down to
  // its texts at build time (PW_FONTS, from make_site.py): downloaded with the game when
  // the browser asks for that language, otherwise only once the player picks it.
  const FONTS = window.PW_FONTS || {};
  const fonts = {};
  window.pwFont = code => {
    if (!FONTS[code]) return null;
    if (!fonts[code])
      fonts[code] = fetch(FONTS[code]).then(r => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))));
    return { path: '/' + FONTS[code], bytes: fonts[code] };
  };
  window.pwFirstFont = window.pwFont(browserLanguage);
  // TRANSLATORS: Under the loading bar of the web page while the game downloads.
  statusText.textContent = TrC("progress", "Loading…");

  // Download progress by file, weighted by size once the sizes are known.
  const files = { wasm: { got: 0, total: 0 }, data: { got: 0, total: 0 } };
  function showProgress() {
    if (failed) return;
    let got = 0, total = 0;
    for (const f of Object.values(files)) { got += f.got; total += f.total; }
    // Downloading is the first 85 %, starting the game the rest.
    const part = total > 0 ? Math.min(1, got / total) : 0;
    bar.style.width = (part * 85).toFixed(1) + '%';
    if (total > 0 && got < total)
      statusText.textContent = fill(Tr("Downloading… {got} of {total} MB"),
                                    { got: (got / 1048576).toFixed(1), total: (total / 1048576).toFixed(1) });
  }

  function fail(title, text) {
    if (failed) return;
    failed = true;
    console.error(title + ': ' + text);
    if (scriptUrl) document.title = 'script failed: ' + text;
    loading.hidden = false;
    loading.classList.add('failed');
    statusText.textContent = title + ' ' + text;
    const retry = document.createElement('button');
    retry.type = 'button';
    // TRANSLATORS: Button of the web page after the game failed to download or start:
    // loads the page again.
    retry.textContent = TrC("web page", "Try again");
    retry.onclick = () => location.reload();
    loading.appendChild(retry);
  }
  window.pwFail = fail;

  // Fetches a file of the site with progress; rejects with a sentence for the player.
  async function download(url, slot) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new Error(fill(Tr("Could not download {file} (are you offline?)."), { file: url }));
    }
    if (!response.ok)
      throw new Error(fill(Tr("Could not download {file} ({status})."),
                           { file: url, status: (response.status + ' ' + response.statusText).trim() }));
    const length = Number(response.headers.get('Content-Length')) || 0;
    // With compression, Content-Length counts compressed bytes: the estimate is replaced by
    // the real size at the end.
    slot.total = Math.max(slot.total, length);
    if (!response.body || !response.body.getReader) {
      const buffer = await response.arrayBuffer();
      slot.got = slot.total = buffer.byteLength;
      showProgress();
      return buffer;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      size += value.length;
      slot.got = Math.min(size, slot.total || size);
      showProgress();
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) { all.set(c, at); at += c.length; }
    slot.got = slot.total = size;
    showProgress();
    return all.buffer;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error(fill(Tr("Could not download {file} (are you offline?)."), { file: src })));
      document.body.appendChild(s);
    });
  }

  // The sizes written at build time make the bar move evenly from the first byte.
  const site = fetch('site.json', { cache: 'no-cache' }).then(r => r.ok ? r.json() : {}).catch(() => ({}));
  site.then(info => {
    if (info.sizes && info.sizes.wasm) files.wasm.total = info.sizes.wasm;
    if (info.sizes && info.sizes.data) files.data.total = info.sizes.data;
    showProgress();
  });

  // The two large files go into the service worker's cache from here, so that a first
  // visit downloads them once.
  function keep(name, bytes) {
    if (!window.caches) return;
    site.then(info => {
      if (!info.version) return;
      caches.open('pinwheel-style-' + info.version).then(cache => cache.match(name).then(hit => {
        if (!hit) return cache.put(name, new Response(bytes.slice(0), { headers: { 'Content-Type': name.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream' } }));
      })).catch(() => {});
    });
  }
  // When each step was done, in milliseconds since the page opened (for the benchmark).
  const marks = {};
  const wasmBytes = download('pinwheel-style.wasm', files.wasm).then(b => { marks.wasm = performance.now(); keep('pinwheel-style.wasm', b); return b; });
  const dataBytes = download('content.data', files.data).then(b => { marks.data = performance.now(); keep('content.data', b); return b; });

  const args = ['--data-dir', '/data'];
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [],
    pwScriptUrl: scriptUrl,
    pwMarks: marks,
    onRuntimeInitialized: () => { marks.main = performance.now(); },
    print: text => console.log(text),
    printErr: text => console.warn(text),
    setStatus: () => {},
    // The content package asks for its bytes here instead of downloading them itself.
    getPreloadedPackage: () => Module.pwData,
    instantiateWasm: (imports, done) => {
      wasmBytes
        .then(bytes => WebAssembly.instantiate(bytes, imports))
        .then(result => { marks.compiled = performance.now(); done(result.instance, result.module); })
        .catch(e => fail(Tr("The game could not start."), String(e.message || e)));
      return {};
    },
    onAbort: what => fail(Tr("The game stopped with an error."), String(what)),
  };
  window.addEventListener('error', e => {
    if (!Module.pwStarted) fail(Tr("The game could not start."), String(e.message || e));
  });

  (async () => {
    let script = null;
    if (scriptUrl) {
      // A script of taps and checks runs instead of play (see app/script.hpp).
      const r = await fetch(scriptUrl).catch(() => null);
      if (!r || !r.ok) return fail('Cannot run the script.', 'cannot read the script ' + scriptUrl);
      script = await r.text();
      args.push('--script', '/tmp/script.txt');
      Module.preRun.push(() => FS.writeFile('/tmp/script.txt', script));
    }
    try {
      Module.pwData = await dataBytes;
    } catch (e) {
      return fail(Tr("The game could not start."), e.message);
    }
    // TRANSLATORS: Under the loading bar of the web page once the game has downloaded.
    statusText.textContent = TrC("progress", "Starting…");
    bar.style.width = '90%';
    try {
      await loadScript('content.js');
      await loadScript('pinwheel-style.js');
    } catch (e) {
      fail(Tr("The game could not start."), e.message);
    }
  })();

  // The first frame is drawn: the loading page goes (called by the game through pre.js).
  window.pwLoaded = () => {
    if (failed) return;
    bar.style.width = '100%';
    loading.hidden = true;
  };

  // Offline play and installing: the service worker keeps the site's files.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(e => console.warn('No offline play: ' + e));
  }
})();
