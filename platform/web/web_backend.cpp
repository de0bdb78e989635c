#include "platform/web/web_backend.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"

// The page script's side (platform/web/page/pre.js) lives in Module.pw.

// clang-format off
EM_JS(void, pw_js_keyboard, (int active), { Module.pw.keyboard(!!active); });
EM_JS(void, pw_js_copy_text, (const char* text), { Module.pw.copyText(UTF8ToString(text)); });
EM_JS(void, pw_js_open_url, (const char* url), { Module.pw.openUrl(UTF8ToString(url)); });
EM_JS(void, pw_js_alert, (const char* title, const char* message), {
  Module.pw.alert(UTF8ToString(title), UTF8ToString(message));
});
EM_JS(void, pw_js_download, (const char* name, const void* data, size_t size, const char* type), {
  Module.pw.download(UTF8ToString(name), HEAPU8.slice(data, data + size), UTF8ToString(type));
});
EM_JS(void, pw_js_share, (const char* path, const char* text), {
  Module.pw.share(UTF8ToString(path), UTF8ToString(text));
});
EM_JS(void, pw_js_pick_file, (), { Module.pw.pickFile(); });
EM_JS(int, pw_js_data_elsewhere, (), { return Module.pw.storage.elsewhere ? 1 : 0; });
EM_JS(void, pw_js_language, (const char* code), { Module.pw.language(UTF8ToString(code)); });
EM_JS(int, pw_js_has_keyboard, (), { return Module.pw.hasKeyboard() ? 1 : 0; });
EM_JS(int, pw_js_font_coming, (), { return Module.pw.fontComing() ? 1 : 0; });
EM_JS(char*, pw_js_page_address, (), {
  const s = location.href.split('#')[0].split('?')[0];
  const size = lengthBytesUTF8(s) + 1;
  const p = _malloc(size);
  if (p) stringToUTF8(s, p, size);
  return p;
});
EM_JS(char*, pw_js_languages, (), {
  const s = Module.pw.languages();
  const size = lengthBytesUTF8(s) + 1;
  const p = _malloc(size);
  if (p) stringToUTF8(s, p, size);
  return p;
});
// A band of the canvas's pixels (R, G, B, A bytes, opaque), put at (x, y) on the page's
// canvas, which has `cw` x `ch` pixels. Returns 1 when the page's canvas had another size
// (it has this one now, and holds nothing until all of it is put).
EM_JS(int, pw_js_put_pixels, (const void* pixels, int w, int h, int x, int y, int cw, int ch), {
  const SDL2 = Module.SDL2 || (Module.SDL2 = {});
  const canvas = Module.canvas;
  let resized = 0;
  if (canvas.width !== cw || canvas.height !== ch) {
    canvas.width = cw;
    canvas.height = ch;
    resized = 1;
  }
  if (SDL2.ctxCanvas !== canvas) {
    SDL2.ctx = Module.createContext(canvas, false, true);
    SDL2.ctxCanvas = canvas;
  }
  SDL2.ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h), x, y);
  return resized;
});
EM_JS(void, pw_js_presented, (), { Module.pw.presented(); });
EM_JS(void, pw_js_first_frame, (), { Module.pw.firstFrame(); });
EM_JS(void, pw_js_frame_time, (double ms), { Module.pw.frameTime(ms); });
EM_JS(void, pw_js_ended, (int code, const char* why), { Module.pw.ended(code, UTF8ToString(why)); });
// clang-format on

extern "C" void pw_web_runtime();  // library.js: keeps what SDL's inline JavaScript needs

namespace pw::web {

namespace {

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void MakeOpaque(uint32_t* p, int n) {
  int i = 0;
#ifdef __wasm_simd128__
  const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
  for (; i + 4 <= n; i += 4) wasm_v128_store(p + i, wasm_v128_or(wasm_v128_load(p + i), opaque));
#endif
  for (; i < n; ++i) p[i] |= 0xFF000000u;
}

/// Length of the longest start of `s` (at most `limit` bytes) that ends on a whole UTF-8
/// character.
size_t WholeCharacters(const char* s, size_t size, size_t limit) {
  if (size <= limit) return size;
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

WebBackend::WebBackend(sdl::SdlOptions options) : SdlBackend(options), scripted_(options.scripted) {
  pw_web_runtime();
}

WebBackend::~WebBackend() = default;

void WebBackend::OpenUrl(const std::string& url) {
  if (scripted_) {
    log::Info("Link (not opened in a scripted run): " + url);
    return;
  }
  pw_js_open_url(url.c_str());
}

void WebBackend::SetClipboardText(const std::string& text) {
  if (scripted_) {
    log::Info("Clipboard (not set in a scripted run): " + text);
    return;
  }
  pw_js_copy_text(text.c_str());
}

void WebBackend::SetTextInputActive(bool active) {
  const bool was = textInputActive();
  SdlBackend::SetTextInputActive(active);
  if (!scripted_ && active != was) pw_js_keyboard(active ? 1 : 0);
}

std::string WebBackend::OfferDownload(const std::string& fileName, std::string_view bytes,
                                      std::string* error) {
  (void)error;  // the browser takes the bytes; where they go is its business
  if (scripted_) {
    log::Info("Download (not offered in a scripted run): " + fileName + ", " +
              std::to_string(bytes.size()) + " bytes");
    return fileName;
  }
  pw_js_download(fileName.c_str(), bytes.data(), bytes.size(), "application/octet-stream");
  return fileName;
}

void WebBackend::PollInput(Input& input) {
  SdlBackend::PollInput(input);
  // The page has read the dolls that the other tab left, and keeps them from now on.
  const bool elsewhere = pw_js_data_elsewhere() != 0;
  if (dataElsewhere_ && !elsewhere) input.dataReplaced = true;
  dataElsewhere_ = elsewhere;
}

std::string WebBackend::PageAddress() const {
  char* address = pw_js_page_address();
  if (!address) return {};
  std::string out(address);
  std::free(address);
  return out;
}

bool WebBackend::HasKeyboard() const {
  return pw_js_has_keyboard() != 0;
}

void WebBackend::PickFile() {
  if (scripted_) {
    log::Info("File picker (not opened in a scripted run)");
    return;
  }
  pw_js_pick_file();
}

void WebBackend::ShowCanvas(SDL_Texture* canvas, const std::vector<sdl::PixelRect>* changed) {
  pw_js_presented();
  if (!softwareRenderer()) return SdlBackend::ShowCanvas(canvas, changed);
  // SDL's software renderer would show a window of the page's CSS size: the canvas, at the
  // device's pixels, goes to the page itself, and only its redrawn rectangles. They are
  // read in bands, so that a whole redraw needs no second canvas in memory.
  int w = 0, h = 0;
  if (SDL_QueryTexture(canvas, nullptr, nullptr, &w, &h) != 0) return;
  const std::vector<sdl::PixelRect> all{{0, 0, w, h}};
  SDL_Renderer* r = renderer();
  SDL_SetRenderTarget(r, canvas);
  SDL_RenderSetClipRect(r, nullptr);
  constexpr int kBand = 64;
  for (int pass = 0; pass < 2; ++pass) {
    bool resized = false;
    for (const sdl::PixelRect& rect : changed&& pass == 0 ? *changed : all) {
      for (int y = rect.y; y < rect.y + rect.h; y += kBand) {
        SDL_Rect band{rect.x, y, rect.w, std::min(kBand, rect.y + rect.h - y)};
        const size_t n = static_cast<size_t>(band.w) * static_cast<size_t>(band.h);
        if (scratch_.size() < n) scratch_.resize(n);
        if (SDL_RenderReadPixels(r, &band, SDL_PIXELFORMAT_ABGR8888, scratch_.data(), band.w * 4) !=
            0)
          continue;
        MakeOpaque(scratch_.data(), static_cast<int>(n));
        resized |= pw_js_put_pixels(scratch_.data(), band.w, band.h, band.x, band.y, w, h) != 0;
      }
    }
    // A page canvas of another size was cleared when it took this size: all of it again.
    if (!resized || !changed) break;
  }
  SDL_SetRenderTarget(r, nullptr);
}

void WebBackend::Alert(const std::string& title, const std::string& message) {
  log::Info("Alert: " + title + ": " + message);
  if (!scripted_) pw_js_alert(title.c_str(), message.c_str());
}

void WebBackend::LanguageChanged(const std::string& code) {
  SdlBackend::LanguageChanged(code);
  pw_js_language(code.c_str());
}

bool WebBackend::StillLoading() const {
  return pw_js_font_coming() != 0;
}

std::vector<std::string> WebBackend::PreferredLanguages() const {
  std::vector<std::string> out;
  char* list = pw_js_languages();
  if (!list) return out;
  // One tag a line ("de-AT", "de", "en-US"), most wanted first.
  std::string_view rest(list);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view tag = rest.substr(0, end);
    if (!tag.empty()) out.emplace_back(tag);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  std::free(list);
  return out;
}

void WebBackend::SharePhoto(const std::string& path, const std::string& text) {
  if (scripted_) {
    log::Info("Share (not offered in a scripted run): " + path + ": " + text);
    return;
  }
  pw_js_share(path.c_str(), text.c_str());
}

// ---- the loop -------------------------------------------------------------------------

namespace {

struct Loop {
  std::function<double(double)> frame;
  std::function<bool()> woken;
  double due = 0;  // seconds on the clock of emscripten_get_now()
};

double NowSeconds() {
  return emscripten_get_now() / 1000.0;
}

void LoopTick(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  // A frame due within half an animation frame runs now: animation frames come about a
  // display frame apart, never exactly.
  constexpr double kEarly = 0.008;
  if (NowSeconds() + kEarly < loop->due && !loop->woken()) return;
  // Unpaced runs (scripts, soaks) take as many frames as fit in most of an animation
  // frame; played frames run when their time has come.
  const double budgetEnd = emscripten_get_now() + 12.0;
  for (;;) {
    const double start = emscripten_get_now();
    const double due = loop->frame(start / 1000.0);
    pw_js_frame_time(emscripten_get_now() - start);
    if (due < 0) {
      emscripten_cancel_main_loop();
      return;
    }
    loop->due = due;
    if (due > 0 || emscripten_get_now() >= budgetEnd) return;
  }
}

}  // namespace

void RunLoop(std::function<double(double)> frame, std::function<bool()> woken) {
  auto* loop = new Loop{std::move(frame), std::move(woken)};
  emscripten_set_main_loop_arg(LoopTick, loop, 0, 0);
}

void FirstFrameShown() {
  pw_js_first_frame();
}

void GameEnded(int code, const std::string& why) {
  pw_js_ended(code, why.c_str());
}

}  // namespace pw::web

// ---- called by the page ---------------------------------------------------------------

extern "C" {

/// A file the player dropped on the page or chose in the file picker, written by the page
/// into the in-memory file system: the game reads it as a file dropped on the window.
EMSCRIPTEN_KEEPALIVE void pw_web_drop(const char* path) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = SDL_strdup(path);  // freed by the SDL backend, as SDL's own drops are
  if (e.drop.file && SDL_PushEvent(&e) != 1) SDL_free(e.drop.file);
}

/// The browser's Back button or gesture: the game's Back key.
EMSCRIPTEN_KEEPALIVE void pw_web_back() {
  pw::web::PushKey(SDLK_AC_BACK);
}

/// Text typed into the on-screen keyboard's field.
EMSCRIPTEN_KEEPALIVE void pw_web_text(const char* text) {
  size_t size = std::strlen(text);
  while (size > 0) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    size_t n = pw::web::WholeCharacters(text, size, sizeof e.text.text - 1);
    if (n == 0) break;  // not UTF-8
    std::memcpy(e.text.text, text, n);
    SDL_PushEvent(&e);
    text += n;
    size -= n;
  }
}

/// An editing key pressed in the on-screen keyboard's field, by its DOM name (or the
/// shortcut a Ctrl+letter stands for), with Shift held or not.
EMSCRIPTEN_KEEPALIVE void pw_web_key(const char* name, int shift) {
  static const struct {
    const char* name;
    SDL_Keycode key;
    Uint16 mod;
  } kKeys[] = {{"Backspace", SDLK_BACKSPACE, 0},
               {"Delete", SDLK_DELETE, 0},
               {"Enter", SDLK_RETURN, 0},
               {"Escape", SDLK_ESCAPE, 0},
               {"Tab", SDLK_TAB, 0},
               {"ArrowLeft", SDLK_LEFT, 0},
               {"ArrowRight", SDLK_RIGHT, 0},
               {"ArrowUp", SDLK_UP, 0},
               {"ArrowDown", SDLK_DOWN, 0},
               {"Home", SDLK_HOME, 0},
               {"End", SDLK_END, 0},
               {"SelectAll", SDLK_a, KMOD_LCTRL},
               {"Copy", SDLK_c, KMOD_LCTRL},
               {"Cut", SDLK_x, KMOD_LCTRL}};
  for (const auto& k : kKeys)
    if (std::strcmp(k.name, name) == 0)
      return pw::web::PushKey(k.key, static_cast<Uint16>(k.mod | (shift ? KMOD_LSHIFT : 0)));
}

/// The name of the scene on the screen (for the browser tests).
EMSCRIPTEN_KEEPALIVE const char* pw_web_scene() {
  static std::string name;
  name = pw::Engine::Exists() ? pw::Engine::Get().scene().name() : std::string();
  return name.c_str();
}

/// What the first shown object named `name` shows: a text field's value, a label's text,
/// or "" (for the browser tests); "(hidden)" when no such object is shown.
EMSCRIPTEN_KEEPALIVE const char* pw_web_text_of(const char* name) {
  static std::string text;
  pw::Object* o = pw::Engine::Exists() ? pw::Engine::Get().scene().FindByName(name, true) : nullptr;
  if (!o) return "(hidden)";
  if (auto* field = o->Get<pw::TextInput>())
    text = field->value;
  else if (auto* label = o->Get<pw::Label>())
    text = label->shown();
  else
    text.clear();
  return text.c_str();
}

/// The name of the object whose text field has the focus, or "" (for the browser tests).
EMSCRIPTEN_KEEPALIVE const char* pw_web_focused() {
  static std::string name;
  pw::TextInput* f = pw::Engine::Exists() ? pw::TextInput::Focused() : nullptr;
  name = f ? f->object().name() : std::string();
  return name.c_str();
}

/// Where the shown object `path` ("SatRow/Slider": the first shown object of that name,
/// then its children by name) is on the page, as "x y scale": CSS pixels from the page's
/// top-left corner and the CSS pixels a world unit takes there; empty text when nothing of
/// that name is shown. For the browser tests and the benchmark, which find controls by
/// name whatever the layout.
EMSCRIPTEN_KEEPALIVE const char* pw_web_find(const char* path) {
  static std::string where;
  where.clear();
  if (!pw::Engine::Exists()) return where.c_str();
  pw::Engine& engine = pw::Engine::Get();
  std::string_view p(path);
  // A name may hold a slash itself (the slots' "/slotsave1").
  pw::Object* o = engine.scene().FindByName(p, true);
  size_t slash = p.find('/');
  if (!o && slash != std::string_view::npos) {
    o = engine.scene().FindByName(p.substr(0, slash), true);
    if (o) o = o->Find(p.substr(slash + 1));
  }
  auto* backend = dynamic_cast<pw::sdl::SdlBackend*>(&engine.backend());
  if (!o || !o->activeInHierarchy() || !backend) return where.c_str();
  const pw::Camera& camera = engine.camera();
  pw::Vec2 at = backend->ScreenToWindow(camera.WorldToScreen(o->position().xy()));
  pw::Vec2 unit =
      backend->ScreenToWindow(camera.WorldToScreen(o->position().xy() + pw::Vec2{1, 0}));
  where = std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(unit.x - at.x);
  return where.c_str();
}

/// A language's font has arrived in /fonts: the texts are laid out again with it.
EMSCRIPTEN_KEEPALIVE void pw_web_fonts() {
  if (!pw::Engine::Exists()) return;
  pw::Engine& engine = pw::Engine::Get();
  engine.backend().LanguageChanged(engine.texts().language());
  engine.RequestRedraw();
}

/// The layout the scene is placed for, then one line for each control a finger cannot
/// press well on the page as it is (see FingerFaults), then how many places a finger can
/// press: for the browser tests, which measure every screen on phones and tablets.
EMSCRIPTEN_KEEPALIVE const char* pw_web_fingers() {
  static std::string report;
  report.clear();
  if (!pw::Engine::Exists()) return report.c_str();
  pw::Engine& engine = pw::Engine::Get();
  report = engine.layout().name + "\n";
  for (const std::string& fault : pw::FingerFaults(engine)) report += fault + "\n";
  report += std::to_string(pw::FingerTargets(engine).size());
  return report.c_str();
}

/// The code of the language the game speaks (for the browser tests).
EMSCRIPTEN_KEEPALIVE const char* pw_web_language() {
  static std::string code;
  code = pw::Engine::Exists() ? pw::Engine::Get().texts().language() : std::string();
  return code.c_str();
}

}  // extern "C"
