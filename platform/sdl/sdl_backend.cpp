#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/picture_source.hpp"
#include "platform/ui/ui_system.hpp"

namespace pw::sdl {

// ---- audio ------------------------------------------------------------------------------

// SDL2_mixer: the first looping track streams as music; further loops and one-shot sounds
// play on channels from decoded clips. Without an audio device everything here is a quiet
// no-op, and the game plays on.
struct SdlBackend::Audio {
  std::string contentDir;
  std::map<std::string, Mix_Chunk*> chunks;
  std::map<std::string, Mix_Music*> music;
  struct Loop {
    int channel = -1;  // -1: the music stream
    std::string clip;
  };
  std::map<int, Loop> loops;
  int musicHandle = 0;  // which loop owns the music stream
  int nextHandle = 1;
  std::set<std::string> reported;

  ~Audio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [k, c] : chunks)
      if (c) Mix_FreeChunk(c);
    for (auto& [k, m] : music)
      if (m) Mix_FreeMusic(m);
  }

  void Report(const std::string& clip, const std::string& what) {
    if (reported.insert(clip).second) log::Error(clip + ": " + what);
  }

  Mix_Chunk* Chunk(const std::string& clip) {
    auto it = chunks.find(clip);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // Checked first: the mixer would wait for ever on a pipe, and read a huge file whole.
    if (std::string why; !files::CheckRegular(contentDir + "/" + clip, files::kSoundLimit, &why))
      Report(clip, "cannot play the sound: " + why);
    else if (!(c = Mix_LoadWAV((contentDir + "/" + clip).c_str())))
      Report(clip, std::string("cannot play the sound: ") + Mix_GetError());
    return chunks[clip] = c;
  }

  Mix_Music* Music(const std::string& clip) {
    auto it = music.find(clip);
    if (it != music.end()) return it->second;
    Mix_Music* m = nullptr;
    if (std::string why; !files::CheckRegular(contentDir + "/" + clip, files::kSoundLimit, &why))
      Report(clip, "cannot play the music: " + why);
    else if (!(m = Mix_LoadMUS((contentDir + "/" + clip).c_str())))
      Report(clip, std::string("cannot play the music: ") + Mix_GetError());
    return music[clip] = m;
  }

  static int Volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
  }

  int PlayLoop(const std::string& clip, float volume) {
    int handle = nextHandle++;
    Loop loop{-2, clip};
    if (musicHandle == 0) {
      if (Mix_Music* m = Music(clip); m && Mix_PlayMusic(m, -1) == 0) {
        Mix_VolumeMusic(Volume(volume));
        loop.channel = -1;
        musicHandle = handle;
      }
    }
    if (loop.channel == -2) {
      if (Mix_Chunk* c = Chunk(clip)) {
        int ch = Mix_PlayChannel(-1, c, -1);
        if (ch >= 0) {
          Mix_Volume(ch, Volume(volume));
          loop.channel = ch;
        }
      }
    }
    loops[handle] = loop;
    return handle;
  }

  void StopLoop(int handle) {
    auto it = loops.find(handle);
    if (it == loops.end()) return;
    if (it->second.channel == -1 && musicHandle == handle) {
      Mix_HaltMusic();
      musicHandle = 0;
    } else if (it->second.channel >= 0) {
      Mix_HaltChannel(it->second.channel);
    }
    loops.erase(it);
  }

  void PlayOnce(const std::string& clip, float volume) {
    if (Mix_Chunk* c = Chunk(clip)) {
      int ch = Mix_PlayChannel(-1, c, 0);
      if (ch >= 0) Mix_Volume(ch, Volume(volume));
    }
  }

  void DropUnused() {
    std::set<std::string> inUse;
    for (auto& [h, l] : loops) inUse.insert(l.clip);
    for (auto it = chunks.begin(); it != chunks.end();) {
      bool playing = false;
      for (int ch = 0; it->second && ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) playing = true;
      if (!playing && !inUse.count(it->first)) {
        if (it->second) Mix_FreeChunk(it->second);
        it = chunks.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = music.begin(); it != music.end();) {
      if (!inUse.count(it->first)) {
        if (it->second) Mix_FreeMusic(it->second);
        it = music.erase(it);
      } else {
        ++it;
      }
    }
  }
};

// ---- window -------------------------------------------------------------------------------

namespace {

// What the pictures drawn once may take on the disk, to be read back instead of drawn again.
[[maybe_unused]] constexpr size_t kPictureStoreBytes = size_t{192} << 20;

// The smallest window that still fits the display: a display smaller than the minimum
// gets what it can show rather than a window past its edges.
SDL_Point MinWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    return {kMinWindowWidth, kMinWindowHeight};
  return {std::min(kMinWindowWidth, usable.w), std::min(kMinWindowHeight, usable.h)};
}

void PickWindowSize(int& w, int& h) {
  if (w > 0 && h > 0) return;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    w = 1280, h = 720;
    return;
  }
  // Most of the display, with the canvas's shape.
  float s = std::min(usable.w * 0.85f / kCanvasWidth, usable.h * 0.85f / kCanvasHeight);
  s = std::min(s, 1.f);
  SDL_Point least = MinWindowSize();
  w = std::max(least.x, static_cast<int>(kCanvasWidth * s));
  h = std::max(least.y, static_cast<int>(kCanvasHeight * s));
}

// Whether the machine has a graphics device at all; without one every OpenGL is drawn by
// the CPU, and trying it only costs start-up time.
bool HasGpuDevice() {
#ifdef __linux__
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// Whether `r` draws with an OpenGL that the CPU runs (Mesa's llvmpipe and the like).
bool SoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  std::string n = reinterpret_cast<const char*>(name);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
    if (n.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {
#if defined(__GLIBC__)
  // Pictures, photos and their decoding buffers are megabytes each and come and go with the
  // screens. Left to itself, glibc raises its threshold for mapping such blocks on their
  // own to the largest one freed, and from then on keeps them all on its heaps once freed:
  // the resident size grows to the most ever decoded at once. A fixed threshold gives every
  // block of a megabyte or more back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  // Touches synthesise mouse events too; those are dropped below, and the mouse must not
  // come back as touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window's class on X11 and app_id on Wayland name the desktop file, so that docks
  // and task switchers show the game's own name and icon. SDL 2.26 takes them only from
  // the environment, as video starts; a value the player set stays, and programs the game
  // starts later (xdg-open) do not inherit ours.
  std::vector<const char*> ours;
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
    if (!std::getenv(name) && ::setenv(name, PW_APP_ID, 0) == 0) ours.push_back(name);
  const int started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  for (const char* name : ours) ::unsetenv(name);
  if (started != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  sdl_.started = true;
  start_ = SDL_GetPerformanceCounter();

  int w = options_.width, h = options_.height;
  PickWindowSize(w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  fullscreen_ = options_.fullscreen;
#ifndef __EMSCRIPTEN__
  // The browser sizes the page's canvas itself, phones included.
  SDL_Point least = MinWindowSize();
  SDL_SetWindowMinimumSize(window_.get(), least.x, least.y);
#endif

  // The first driver that can draw into textures: SDL lists the hardware ones first, and
  // SDL_RENDER_DRIVER picks one by name. The software renderer draws straight into the
  // window's own pixels; left alone, SDL would hand those to an OpenGL texture each frame,
  // which costs a second copy and loads the GL driver for nothing.
  auto software = [] {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
  };
  const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if ((wanted && SDL_strcasecmp(wanted, "software") == 0) || (!wanted && !HasGpuDevice())) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, software()));
  } else {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  }
  if (renderer_ && !wanted && SoftwareGl(renderer_.get())) {
    // OpenGL drawn by the CPU (no GPU): SDL's own software renderer is faster, starts
    // sooner and needs less memory.
    renderer_.reset();
  }
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, software()));
  if (!renderer_)
    throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  // With the software renderer the canvas has the format of the window's own pixels, so
  // that showing it is a plain copy. Those can differ from the display's format (a
  // browser's canvas is R, G, B bytes on a display said to be XRGB).
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    software_ = true;
#ifdef __EMSCRIPTEN__
    // The page takes R, G, B, A bytes (see WebBackend::ShowCanvas).
    format = SDL_PIXELFORMAT_ABGR8888;
#else
    SDL_Surface* pixels = SDL_GetWindowSurface(window_.get());
    Uint32 w = pixels ? pixels->format->format : SDL_GetWindowPixelFormat(window_.get());
    if (w == SDL_PIXELFORMAT_ABGR8888 || w == SDL_PIXELFORMAT_BGR888 || w == SDL_PIXELFORMAT_RGB888)
      format = w;
#endif
  }
  canvas_ = std::make_unique<CanvasRenderer>(renderer_.get(), options_.contentDir, format);
  std::string error;
  if (!canvas_->Init(&error)) throw std::runtime_error(error);
  UpdateScreenSize();

  if (!options_.iconPath.empty()) {
    std::string icon = options_.contentDir + "/" + options_.iconPath;
    if (files::Exists(icon))
      if (auto img = DecodePicture(icon, 128, 128)) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(img->pixels.data(), img->width, img->height, 32,
                                               img->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) {
          SDL_SetWindowIcon(window_.get(), s);
          SDL_FreeSurface(s);
        }
      }
  }

  // SDL starts with text input on; the game asks for it while a field has focus.
  SDL_StopTextInput();

  // Sound is optional: no device means no sound, not no game.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
      Mix_AllocateChannels(16);
      mixer_.open = true;
    } else {
      log::Info(std::string("No sound: ") + Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  } else {
    log::Info(std::string("No sound: ") + SDL_GetError());
  }
  if (mixer_.open) {
    audio_impl_ = std::make_unique<Audio>();
    audio_impl_->contentDir = options_.contentDir;
  }
}

SdlBackend::~SdlBackend() {
  // Sounds go before the mixer closes; the members close the rest in order.
  audio_impl_.reset();
}

SdlBackend::SdlSession::~SdlSession() {
  if (!started) return;
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

void SdlBackend::WindowCloser::operator()(SDL_Window* w) const {
  SDL_DestroyWindow(w);
}

void SdlBackend::RendererCloser::operator()(SDL_Renderer* r) const {
  SDL_DestroyRenderer(r);
}

SdlBackend::MixerSession::~MixerSession() {
  if (!open) return;
  Mix_CloseAudio();
  Mix_Quit();
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) return "unknown";
  return info.name;
}

double SdlBackend::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

LocalTime SdlBackend::Now() const {
  return LocalTimeNow();
}

std::string SdlBackend::ResizeWindow(int width, int height) {
  if (fullscreen_) SetFullscreen(false);
  SDL_SetWindowSize(window_.get(), width, height);
  UpdateScreenSize();
  windowDirty_ = true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  if (w != width || h != height)
    return "the window is " + std::to_string(w) + " x " + std::to_string(h) + ", not " +
           std::to_string(width) + " x " + std::to_string(height);
  return {};
}

void SdlBackend::UpdateScreenSize() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
#ifdef __EMSCRIPTEN__
  // The page's canvas has the device's pixels, whichever renderer draws (SDL's software
  // renderer would report the page's CSS size).
  SDL_GetWindowSizeInPixels(window_.get(), &dw, &dh);
#else
  SDL_GetRendererOutputSize(renderer_.get(), &dw, &dh);
#endif
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (dw > 0 && dh > 0) screen_ = {static_cast<float>(dw), static_cast<float>(dh)};
  if (ww > 0 && wh > 0) window_size_ = {static_cast<float>(ww), static_cast<float>(wh)};
  windowDirty_ = true;
}

Vec2 SdlBackend::WindowToScreen(float x, float y) const {
  // Window coordinates (points, y down) to drawable pixels (y up); they differ on HiDPI.
  float sx = screen_.x / window_size_.x, sy = screen_.y / window_size_.y;
  return {x * sx, screen_.y - y * sy};
}

Vec2 SdlBackend::ScreenToWindow(Vec2 p) const {
  float sx = window_size_.x / screen_.x, sy = window_size_.y / screen_.y;
  return {p.x * sx, (screen_.y - p.y) * sy};
}

void SdlBackend::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  UpdateScreenSize();
  // SDL reports the new size at once, but the window manager resizes the window a little
  // later, often without another size event: keep showing the whole canvas at the current
  // size for a moment, so that the picture is not left cropped.
  settleUntil_ = Seconds() + kSettleSeconds;
}

// ---- input --------------------------------------------------------------------------------

namespace {
bool MapKey(SDL_Keycode k, bool repeat, Key& out) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      out = Key::Back;
      return !repeat;
    case SDLK_BACKSPACE:
      out = Key::Backspace;
      return true;
    case SDLK_DELETE:
      out = Key::Delete;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = Key::Enter;
      return !repeat;
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_HOME:
      out = Key::Home;
      return true;
    case SDLK_END:
      out = Key::End;
      return true;
    case SDLK_TAB:
      out = Key::Tab;
      return true;
    case SDLK_F11:
      out = Key::Fullscreen;
      return !repeat;
    default:
      return false;
  }
}
}  // namespace

void SdlBackend::Handle(const SDL_Event& e, Input& input) {
  double now = Seconds();
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          windowDirty_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A button held while the window lost focus never reports its release.
          if (!options_.scripted && tracker_.anyDown()) tracker_.CancelAll(now);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        default:
          break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
      canvas_->Invalidate(false);
      windowDirty_ = true;
      return;
    case SDL_RENDER_DEVICE_RESET:
      canvas_->Invalidate(true);
      windowDirty_ = true;
      return;
    default:
      break;
  }
  if (options_.scripted) return;

  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      mouse_ = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      tracker_.Push(
          {e.type == SDL_MOUSEBUTTONDOWN ? FingerEvent::Type::Down : FingerEvent::Type::Up,
           TouchTracker::kMouseKey, mouse_, now, std::max<int>(1, e.button.clicks)});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      mouse_ = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (e.motion.state & SDL_BUTTON_LMASK)
        tracker_.Push({FingerEvent::Type::Move, TouchTracker::kMouseKey, mouse_, now, 0});
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float y = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      // Over a list the wheel scrolls it, and over a panel it does nothing; over the stage
      // it zooms the doll.
      if (Engine::Exists())
        if (UiSystem* ui = Engine::Get().GetSystem<UiSystem>()) {
          Engine& engine = Engine::Get();
          const Vec2 world = engine.camera().ScreenToWorld({mouse_.x, mouse_.y, 0}).xy();
          if (ui->Wheel(engine, world, y)) {
            wheel_ = 0;
            return;
          }
        }
      // Two pinch steps per wheel notch; touchpads scroll in fractions of a notch.
      wheel_ += y * 2.f;
      int steps = static_cast<int>(wheel_);
      wheel_ -= static_cast<float>(steps);
      if (steps != 0) pinch_.AddSteps(steps, mouse_);
      return;
    }
    case SDL_MULTIGESTURE: {
      // Touchpads report pinches here; touchscreens also send their fingers, which the
      // game reads directly.
      if (SDL_GetTouchDeviceType(e.mgesture.touchId) == SDL_TOUCH_DEVICE_DIRECT) return;
      gesture_ += e.mgesture.dDist * 200.f;
      int steps = static_cast<int>(gesture_);
      gesture_ -= static_cast<float>(steps);
      if (steps != 0) pinch_.AddSteps(steps, mouse_);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (SDL_GetTouchDeviceType(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
      auto id = std::make_pair(static_cast<int64_t>(e.tfinger.touchId),
                               static_cast<int64_t>(e.tfinger.fingerId));
      auto it = fingerKeys_.find(id);
      if (it == fingerKeys_.end()) {
        if (e.type != SDL_FINGERDOWN) return;
        it = fingerKeys_.emplace(id, nextFingerKey_++).first;
      }
      Vec2 p{e.tfinger.x * screen_.x, (1.f - e.tfinger.y) * screen_.y};
      FingerEvent::Type type = e.type == SDL_FINGERDOWN ? FingerEvent::Type::Down
                               : e.type == SDL_FINGERUP ? FingerEvent::Type::Up
                                                        : FingerEvent::Type::Move;
      tracker_.Push({type, it->second, p, now, 0});
      if (e.type == SDL_FINGERUP) fingerKeys_.erase(it);
      return;
    }
    case SDL_KEYDOWN: {
      // Ctrl+V pastes into the focused field: a friend's look code comes from a chat.
      if (textInput_ && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
        if (char* clip = SDL_GetClipboardText()) {
          std::string pasted = clip;
          SDL_free(clip);
          for (char& c : pasted)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
          input.Type(pasted);
        }
        return;
      }
      const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; held down, they repeat like a key.
      // Ctrl+A, Ctrl+C and Ctrl+X are a text field's.
      if (e.key.keysym.mod & KMOD_CTRL) {
        static const std::pair<SDL_Keycode, Key> kShortcuts[] = {
            {SDLK_y, Key::Redo}, {SDLK_a, Key::SelectAll}, {SDLK_c, Key::Copy}, {SDLK_x, Key::Cut}};
        if (e.key.keysym.sym == SDLK_z) {
          input.Press(shift ? Key::Redo : Key::Undo);
          return;
        }
        for (auto [sym, key] : kShortcuts)
          if (e.key.keysym.sym == sym) {
            input.Press(key);
            return;
          }
      }
      Key k;
      if (!MapKey(e.key.keysym.sym, e.key.repeat != 0, k)) return;
      if (k == Key::Fullscreen) SetFullscreen(!fullscreen_);
      input.Press(k, shift);
      return;
    }
    case SDL_TEXTINPUT:
      if (textInput_) input.Type(e.text.text);
      return;
    case SDL_DROPFILE:
      if (e.drop.file) {
        input.droppedFiles.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
      }
      return;
    default:
      return;
  }
}

void SdlBackend::PollInput(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, input);
  pinch_.Tick(tracker_, Seconds());
  input.touches = tracker_.NextFrame();
  for (std::string& path : queuedDrops_) input.droppedFiles.push_back(std::move(path));
  queuedDrops_.clear();
  if (!queued_.empty()) {
    Queued q = std::move(queued_.front());
    queued_.pop_front();
    input.touches.insert(input.touches.end(), q.touches.begin(), q.touches.end());
    for (KeyPress& k : q.keys) {
      if (k.key == Key::Text) {
        input.Type(k.text);
      } else {
        input.keys.push_back(std::move(k));
      }
    }
  }
}

int SdlBackend::displayRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_.get());
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool SdlBackend::InputWaiting() {
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    const bool hover = e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK);
    if (!hover) return true;
    // Only where the pointer is (a wheel pinch is about it): no frame for that.
    SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    Input ignored;
    Handle(e, ignored);
  }
  return false;
}

bool SdlBackend::WaitForInput(double seconds) {
  const double until = Seconds() + seconds;
  for (;;) {
    if (InputWaiting()) return true;
    int ms = static_cast<int>((until - Seconds()) * 1000.0);
    if (ms <= 0 || SDL_WaitEventTimeout(nullptr, ms) == 0) return InputWaiting();
  }
}

void SdlBackend::QueueFrame(std::vector<Touch> touches, std::vector<KeyPress> keys) {
  queued_.push_back({std::move(touches), std::move(keys)});
}

bool SdlBackend::HasKeyboard() const {
  return SDL_HasScreenKeyboardSupport() == SDL_FALSE;
}

void SdlBackend::SetTextInputActive(bool active) {
  if (active == textInput_) return;
  textInput_ = active;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// ---- drawing ------------------------------------------------------------------------------

void SdlBackend::Present(const DrawList& list) {
  if (settleUntil_ > 0) {
    if (Seconds() < settleUntil_) {
      UpdateScreenSize();
    } else {
      settleUntil_ = 0;
    }
  }
  Camera camera;
  camera.SetScreenSize(screen_);
  camera.SetReferenceSize(list.referenceSize);
  uint64_t t0 = SDL_GetPerformanceCounter();
  bool changed = canvas_->Update(list, PixelMapping::Of(camera));
  uint64_t t1 = SDL_GetPerformanceCounter();
  if ((changed || windowDirty_) && canvas_->canvas()) {
    std::vector<PixelRect>* rects = windowDirty_ ? nullptr : &shownRects_;
    if (rects) *rects = canvas_->lastRects();
    windowDirty_ = false;
    ShowCanvas(canvas_->canvas(), rects);
    ++presents_;
  }
  uint64_t t2 = SDL_GetPerformanceCounter();
  double f = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  drawMs_ += static_cast<double>(t1 - t0) * f;
  showMs_ += static_cast<double>(t2 - t1) * f;
}

void SdlBackend::ShowCanvas(SDL_Texture* canvas, const std::vector<PixelRect>* changed) {
  // The canvas has the window's pixels: it is copied one to one.
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  if (changed && software_) {
    // The software renderer keeps the window's pixels between frames: only the redrawn
    // rectangles are copied, and only they are sent to the screen.
    std::vector<SDL_Rect> shown;
    shown.reserve(changed->size());
    for (const PixelRect& p : *changed) {
      SDL_Rect rect{p.x, p.y, p.w, p.h};
      SDL_RenderCopy(r, canvas, &rect, &rect);
      shown.push_back(rect);
    }
    SDL_RenderFlush(r);
    if (SDL_UpdateWindowSurfaceRects(window_.get(), shown.data(), static_cast<int>(shown.size())) !=
        0)
      SDL_RenderPresent(r);
    return;
  }
  SDL_RenderCopy(r, canvas, nullptr, nullptr);
  SDL_RenderPresent(r);
}

std::optional<Image> SdlBackend::RenderOffscreen(const DrawList& list, Rect area, int width,
                                                 int height) {
  std::string error;
  auto img = ComposeOffscreen(list, options_.contentDir, area, width, height, &error);
  if (!error.empty()) log::Error("Drawing a picture away from the screen: " + error);
  return img;
}

std::string SdlBackend::WriteImageFile(const Image& image, const std::string& path,
                                       std::string_view note) {
  std::string error;
  auto bytes = EncodePng(image, &error);
  if (bytes && !note.empty()) {
    bytes = files::WithPictureNote(*bytes, note, files::kPictureNoteKeyword);
    if (!bytes) error = "the note does not fit into the picture";
  }
  if (!bytes) return "cannot write " + path + ": " + error;
  return files::WriteAtomic(path, *bytes);
}

std::string SdlBackend::DownloadDir() const {
  if (!options_.downloadDir.empty()) return options_.downloadDir;
  if (std::string dir = XdgUserDir("DOWNLOAD"); !dir.empty()) return dir;
  const std::string home = HomeDir();
  return home.empty() ? std::string() : home + "/Downloads";
}

std::string SdlBackend::OfferDownload(const std::string& fileName, std::string_view bytes,
                                      std::string* error) {
  const std::string dir = DownloadDir();
  if (dir.empty()) {
    *error = "there is no home folder to download into";
    return {};
  }
  if (std::string err = files::MakeDirs(dir); !err.empty()) {
    *error = err;
    return {};
  }
  // Never over a file already there: an earlier backup made in the same second, or a
  // file of the player's own.
  const size_t dot = fileName.rfind('.');
  const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot);
  return files::WriteNew(dir, base, ext, bytes, error);
}

std::optional<Image> SdlBackend::ReadImageFile(const std::string& path, int maxWidth, int maxHeight,
                                               std::string* note) {
  std::string error;
  auto bytes = files::ReadFile(path, files::kPictureLimit, &error);
  auto image = bytes ? DecodeImage(*bytes, path, &error, maxWidth, maxHeight) : std::nullopt;
  if (!image) {
    log::Error("Picture not read: " + error);
    return std::nullopt;
  }
  if (note) *note = files::ReadPictureNote(*bytes, files::kPictureNoteKeyword).value_or("");
  return image;
}

std::optional<Image> SdlBackend::CaptureCanvas() {
  auto img = canvas_->ReadReference();
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  return img;
}

std::optional<Image> SdlBackend::CaptureScreen() {
  auto img = canvas_->ReadCanvas();
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  return img;
}

void SdlBackend::UseCacheFolder(const std::string& folder) {
#ifndef __EMSCRIPTEN__
  // A browser's files live in memory: there the pictures are made again instead.
  if (!folder.empty())
    canvas_->SetPictureStore(
        std::make_shared<PictureStore>(folder + "/pictures", kPictureStoreBytes));
#else
  (void)folder;
#endif
}

void SdlBackend::DropUnusedCaches() {
  canvas_->DropUnused();
  if (audio_impl_) audio_impl_->DropUnused();
}

// ---- services -----------------------------------------------------------------------------

void SdlBackend::OpenUrl(const std::string& url) {
  if (options_.scripted) {
    log::Info("Link (not opened in a scripted run): " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log::Error("cannot open " + url + ": " + SDL_GetError());
}

void SdlBackend::SetClipboardText(const std::string& text) {
  if (options_.scripted) {
    log::Info("Clipboard (not set in a scripted run): " + text);
    return;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0)
    log::Error(std::string("cannot set the clipboard: ") + SDL_GetError());
}

std::vector<std::string> SdlBackend::PreferredLanguages() const {
  return SystemLanguages();
}

void SdlBackend::LanguageChanged(const std::string& code) {
  if (canvas_) canvas_->SetLanguage(code);
}

void SdlBackend::Alert(const std::string& title, const std::string& message) {
  log::Info("Alert: " + title + ": " + message);
  if (options_.scripted) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                               window_.get()) != 0)
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

int SdlBackend::PlayLoop(const AudioClip& clip, float volume) {
  static int silent = 1 << 20;  // handles for loops that play nowhere
  if (!audio_impl_) return silent++;
  return audio_impl_->PlayLoop(clip.path(), volume);
}

void SdlBackend::StopLoop(int handle) {
  if (audio_impl_) audio_impl_->StopLoop(handle);
}

void SdlBackend::PlayOnce(const AudioClip& clip, float volume) {
  if (audio_impl_) audio_impl_->PlayOnce(clip.path(), volume);
}

}  // namespace pw::sdl
