// The real game's speed on the SDL backend (software renderer unless SDL_RENDER_DRIVER
// says otherwise, a 1920 x 1080 window unless --window says otherwise, offscreen unless
// SDL_VIDEODRIVER says otherwise). Prints each figure next to its target:
//   - process start to the first drawn menu frame (the real program, median of 9 starts,
//     from its start to the line it prints then), against a bare SDL program that opens
//     the same window with the software renderer and presents one frame (bench_bare_window,
//     started in turn with the game);
//   - menu to the dress-up scene ready (a tap on the menu's play button until the first
//     frame of the dress-up scene is drawn, in real time), its pictures read back from the
//     cache folder as on every start but the first, and beside it made as the first time;
//   - the median frame, logic and drawing, while a colour slider is dragged, and that per
//     million pixels of the window;
//   - game frames a second while the slider is dragged, paced as the game paces them;
//   - CPU use while the dress-up screen sits idle for 10 seconds;
//   - peak memory, of this run and of the game walking through every screen on its first
//     start (the end-to-end tests' walk, median of 3).
// 2532x1170 and 1170x2532 stand for a phone with three pixels a point, sideways and
// upright.
//
// Usage: bench_frame [--window WxH] [--drag-frames N] [--idle SECONDS] [--no-startup]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_pacer.hpp"
#include "app/script.hpp"
#include "bench/bench_desktop.hpp"
#include "bench/bench_support.hpp"
#include "bench/smoke.hpp"
#include "menu/game_components.hpp"
#include "platform/ads/local_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/ui/ui_system.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void Figure(const char* what, double value, const char* unit, double target) {
  std::printf("%-44s %9.1f %-3s (target at most %g %s)%s\n", what, value, unit, target, unit,
              value <= target ? "" : "  OVER");
}

void FigureAtLeast(const char* what, double value, const char* unit, double target) {
  std::printf("%-44s %9.1f %-3s (target at least %g %s)%s\n", what, value, unit, target, unit,
              value >= target ? "" : "  UNDER");
}

// A slider-drag frame per million pixels at 1920 x 1080 before the game drew at the
// window's own pixels (0.5 ms, on this project's 15-core machine): no size may cost more.
constexpr double kDragMsPerMegapixel = 0.25;
// The game's start to its first menu frame against a bare window's first frame.
constexpr double kStartShare = 1.3;

// How long a program takes from being started to printing a line that holds `marker`
// (after its first frame), read through a pipe; -1 when it never does. The line itself
// goes to `found` when one is given; `quiet`: what the program logs is not shown.
double MsToLine(const std::vector<std::string>& argv, const std::string& marker,
                std::string* found = nullptr, bool quiet = false) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double ms = -1;
  if (FILE* in = fdopen(out[0], "r")) {
    char line[512];
    while (spawned && std::fgets(line, sizeof line, in))
      if (ms < 0 && std::strstr(line, marker.c_str())) {
        ms = Ms(Clock::now() - start);
        if (found) *found = line;
      }
    std::fclose(in);
  } else {
    close(out[0]);
  }
  int status = 0;
  if (spawned) waitpid(pid, &status, 0);
  return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// The real program started to its first drawn menu frame, and the bare window beside it,
// taking turns; the median of each.
struct Startup {
  double game = -1, bare = -1, bareNoGl = -1;
};
Startup StartupMs(const std::filesystem::path& tmp, int width, int height, int runs) {
  std::ofstream(tmp / "quit.pw") << "frames 1\nquit\n";
  const std::string window = std::to_string(width) + "x" + std::to_string(height);
  const std::vector<std::string> game{PW_GAME_EXE,  "--bench",
                                      "--window",   window,
                                      "--data-dir", (tmp / "startdata").string(),
                                      "--script",   (tmp / "quit.pw").string()};
  const std::vector<std::string> bare{PW_BARE_EXE, "--window", window};
  std::vector<std::string> bareNoGl = bare;
  bareNoGl.push_back("--no-gl-framebuffer");
  std::vector<double> games, bares, bareNoGls;
  for (int i = 0; i < runs; ++i) {
    games.push_back(MsToLine(game, "start to first menu frame"));
    bares.push_back(MsToLine(bare, "first frame"));
    bareNoGls.push_back(MsToLine(bareNoGl, "first frame"));
    if (games.back() < 0 || bares.back() < 0 || bareNoGls.back() < 0) {
      std::fprintf(stderr, "%s did not start\n", games.back() < 0 ? PW_GAME_EXE : PW_BARE_EXE);
      return {};
    }
  }
  return {Percentile(games, 0.5), Percentile(bares, 0.5), Percentile(bareNoGls, 0.5)};
}

// The game's peak memory over a scripted run through every screen (the end-to-end tests'
// walk, its screenshots left out), each from a first start: nothing in the cache folder.
// The median of `runs`; -1 when the walk fails.
double EveryScreenPeakMb(const std::filesystem::path& tmp, int width, int height, int runs) {
  std::ifstream in(std::string(PW_SOURCE_CONTENT_DIR) + "/../tests/e2e/scripts/every_screen.pw");
  std::ofstream walk(tmp / "walk.pw");
  std::ofstream(tmp / "notes.txt") << "a shopping list, no doll\n";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("shot ", 0) == 0) continue;
    if (line.rfind("drop ", 0) == 0) line = "drop " + (tmp / line.substr(5)).string();
    walk << line << "\n";
  }
  walk.close();
  if (!in.eof()) return -1;
  std::vector<double> peaks;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove_all(tmp / "walkdata");
    const std::vector<std::string> game{PW_GAME_EXE,
                                        "--bench",
                                        "--in-eea",
                                        "--window",
                                        std::to_string(width) + "x" + std::to_string(height),
                                        "--data-dir",
                                        (tmp / "walkdata").string(),
                                        "--script",
                                        (tmp / "walk.pw").string()};
    std::string line;
    double mb = -1;
    if (MsToLine(game, "bench: peak memory", &line, true) < 0 ||
        std::sscanf(line.c_str(), "bench: peak memory %lf", &mb) != 1)
      return -1;
    peaks.push_back(mb);
  }
  return Percentile(peaks, 0.5);
}

pw::Touch TouchAt(pw::Engine& e, int id, pw::TouchPhase phase, pw::Vec2 canvas,
                  pw::Vec2 canvasDelta) {
  pw::Touch t;
  t.fingerId = id;
  t.phase = phase;
  t.position = e.camera().WorldToScreen(e.camera().ReferenceToWorld(canvas));
  float s = e.camera().scale();
  t.deltaPosition = {canvasDelta.x * s, -canvasDelta.y * s};
  return t;
}

pw::Object* Find(pw::Engine& e, const std::string& name) {
  pw::script::Target t;
  t.name = name;
  return pw::script::Resolve(e, t, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  int dragFrames = 200;
  double idleSeconds = 10;
  bool startup = true;
  int windowW = 1920, windowH = 1080;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--window" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &windowW, &windowH) != 2 || windowW < 100 ||
          windowH < 100) {
        std::fprintf(stderr, "--window needs WIDTHxHEIGHT in pixels, such as 2532x1170\n");
        return 2;
      }
    } else if (a == "--drag-frames" && i + 1 < argc) {
      dragFrames = std::max(10, std::atoi(argv[++i]));
    } else if (a == "--idle" && i + 1 < argc) {
      idleSeconds = std::max(1.0, std::atof(argv[++i]));
    } else if (a == "--no-startup") {
      startup = false;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--window WxH] [--drag-frames N] [--idle SECONDS] [--no-startup]\n",
                   argv[0]);
      return 2;
    }
  }
  const std::string content = pw::bench::RealGameContent();
  if (content.empty()) return 1;
  auto tmp =
      std::filesystem::temp_directory_path() / ("pw_bench_frame_" + std::to_string(getpid()));
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directories(tmp);
  std::printf("renderer %s, video driver %s, content %s\n", getenv("SDL_RENDER_DRIVER"),
              getenv("SDL_VIDEODRIVER"), content.c_str());

  const Startup start =
      startup ? StartupMs(tmp, windowW, windowH, pw::bench::Smoke() ? 1 : 9) : Startup{};
  // The sanitizers' smoke run leaves it to the end-to-end tests, which walk it already.
  const double walkPeakMb =
      startup && !pw::bench::Smoke() ? EveryScreenPeakMb(tmp, windowW, windowH, 3) : -1;

  pw::log::SetEcho(false);
  pw::RegisterGameComponents();
  auto platform = pw::bench::ScriptedDesktop(content, tmp, windowW, windowH);
  pw::sdl::SdlBackend& backend = platform->backend();
  pw::ads::LocalAds ads;
  pw::ads::SetAds(&ads);
  int code = 0;
  {
    pw::Engine engine(backend, pw::EngineConfig{content, (tmp / "data").string()},
                      &platform->photos());
    pw::InstallUi(engine);
    auto frame = [&] {
      engine.Frame();
      ads.Pump();
      platform->photos().Pump();
    };
    // Paced frames, as the game loop runs them.
    auto paced = [&](double seconds) {
      auto next = Clock::now();
      auto end = next + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(seconds));
      while (Clock::now() < end) {
        frame();
        next += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / engine.targetFrameRate()));
        std::this_thread::sleep_until(next);
      }
    };
    engine.LoadSceneNow("Menu");
    paced(1.0);

    // Menu to dress-up: tap the play button, count until the dress-up scene has drawn.
    auto menuToGame = [&]() -> double {
      pw::Object* play = Find(engine, "SkipBtn");
      if (!play) play = Find(engine, "PlayBtn");
      if (!play) {
        std::fprintf(stderr, "no play button on the menu\n");
        return -1;
      }
      pw::Vec2 p = engine.camera().WorldToReference(play->position().xy());
      backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Began, p, {})});
      backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Ended, p, {})});
      frame();
      // Paced as the game paces played frames: at the display's rate while a frame draws
      // or a scene loads, else at the scene's idle rate.
      pw::app::FramePacer pacer(backend.displayRate());
      const auto tapped = Clock::now();
      auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - tapped).count(); };
      for (int i = 0; i < 2000; ++i) {
        const uint64_t before = backend.presentCount();
        engine.Frame(pacer.Begin(seconds()));
        ads.Pump();
        if (engine.scene().name() == "Game") {
          frame();  // the first frame of the new scene, drawn
          return Ms(Clock::now() - tapped);
        }
        const bool busy = backend.presentCount() != before || engine.loading();
        std::this_thread::sleep_for(std::chrono::duration<double>(
            pacer.NextDue(busy, engine.targetFrameRate()) - seconds()));
      }
      return -1;
    };
    // The first time ever, every picture of the scene is made; on every later start they
    // are read back from the cache folder (the menu drawn anew, nothing else in memory).
    const double firstReadyMs = menuToGame();
    paced(0.5);
    engine.LoadSceneNow("Menu");
    paced(0.5);
    backend.DropUnusedCaches();
    const double readyMs = menuToGame();
    if (firstReadyMs < 0 || readyMs < 0) return 1;
    paced(2.0);  // the scene's own start-up (banner, tips)

    // Pick a piece to recolour, then drag the hue slider back and forth.
    for (const char* name : {"Group_dresses", "item2"}) {
      if (pw::Object* o = Find(engine, name)) {
        pw::Vec2 q = engine.camera().WorldToReference(o->position().xy());
        backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Began, q, {})});
        backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Ended, q, {})});
        frame();
        frame();
      }
      paced(0.3);
    }
    pw::Object* slider = Find(engine, "Slider");
    std::vector<double> dragMs;
    double dragFps = 0;
    double draw0 = backend.drawMs(), show0 = backend.showMs();
    if (slider) {
      pw::Vec2 c = engine.camera().WorldToReference(slider->position().xy());
      backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Began, c, {})});
      frame();
      pw::Vec2 at = c;
      for (int i = 0; i < dragFrames; ++i) {
        // Sweep left and right across most of the slider.
        float x = c.x + 180.f * std::sin(static_cast<float>(i) * 0.07f);
        pw::Vec2 to{x, c.y};
        backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Moved, to, to - at)});
        at = to;
        auto t0 = Clock::now();
        frame();
        dragMs.push_back(Ms(Clock::now() - t0));
      }
      std::printf("while dragging, per frame: %.2f ms drawing the canvas, %.2f ms showing it\n",
                  (backend.drawMs() - draw0) / dragFrames, (backend.showMs() - show0) / dragFrames);

      // The same drag in real time, paced as the game paces played frames: the finger
      // follows its path by the clock, and every frame that reached the window counts.
      pw::app::FramePacer pacer(backend.displayRate());
      const auto start = Clock::now();
      auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
      const uint64_t shown0 = backend.presentCount();
      double t = 0;
      while ((t = seconds()) < 3.0) {
        pw::Vec2 to{c.x + 180.f * std::sin(static_cast<float>(t) * 4.2f), c.y};
        backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Moved, to, to - at)});
        at = to;
        const uint64_t before = backend.presentCount();
        engine.Frame(pacer.Begin(t));
        ads.Pump();
        bool busy = backend.presentCount() != before;
        std::this_thread::sleep_for(std::chrono::duration<double>(
            pacer.NextDue(busy, engine.targetFrameRate()) - seconds()));
      }
      dragFps = static_cast<double>(backend.presentCount() - shown0) / seconds();
      backend.QueueFrame({TouchAt(engine, 0, pw::TouchPhase::Ended, at, {})});
      frame();
    } else {
      std::fprintf(stderr, "no colour slider in the dress-up scene\n");
      code = 1;
    }
    paced(3.0);  // let tweens and tips settle

    double cpu0 = CpuSeconds();
    auto wall0 = Clock::now();
    paced(idleSeconds);
    double idlePercent = (CpuSeconds() - cpu0) / (Ms(Clock::now() - wall0) / 1000.0) * 100.0;

    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    double peakMb = static_cast<double>(u.ru_maxrss) / 1024.0;

    std::printf("renderer in use: %s\n", backend.rendererName().c_str());
    if (start.game >= 0) {
      Figure("process start to first menu frame", start.game, "ms", kStartShare * start.bare);
      std::printf("%-44s %9.1f ms (%.2f of the game's; the game at most %.1f times it)\n",
                  "  a bare window's first frame, beside it", start.bare, start.bare / start.game,
                  kStartShare);
      // The game shows its frames without OpenGL, which a bare program does not know to
      // ask for: this is how far the game is from the least it could do.
      std::printf("%-44s %9.1f ms (without OpenGL for the window, as the game shows it)\n",
                  "  a bare window's first frame, the game's way", start.bareNoGl);
    }
    Figure("menu to dress-up scene ready", readyMs, "ms", 100);
    std::printf("%-44s %9.1f ms (the pictures made, as the first time ever)\n", "", firstReadyMs);
    std::printf("window %dx%d (%.2f million pixels), %u cores\n", windowW, windowH,
                windowW * static_cast<double>(windowH) / 1e6, std::thread::hardware_concurrency());
    Figure("median frame while a slider is dragged", Percentile(dragMs, 0.5), "ms", 8);
    std::printf("%-44s %9.1f ms (90th percentile), %.1f ms (slowest)\n", "",
                Percentile(dragMs, 0.9), Percentile(dragMs, 1.0));
    std::printf("%-44s %9.2f ms (target at most %.2f ms)%s\n", "  per million pixels",
                Percentile(dragMs, 0.5) / (windowW * static_cast<double>(windowH) / 1e6),
                kDragMsPerMegapixel,
                Percentile(dragMs, 0.5) / (windowW * static_cast<double>(windowH) / 1e6) <=
                        kDragMsPerMegapixel
                    ? ""
                    : "  OVER");
    FigureAtLeast("game frames a second while dragging", dragFps, "/s", 55);
    Figure("idle dress-up screen, CPU of one core", idlePercent, "%", 1);
    Figure("peak memory", peakMb, "MB", 100);
    if (walkPeakMb >= 0)
      Figure("peak memory over every screen, first start", walkPeakMb, "MB", 100);
    std::printf("%-44s %9.1f MB\n", "  of it the renderer's caches at the end",
                static_cast<double>(backend.cachedBytes()) / 1048576.0);
    const auto& s = backend.renderStats();
    std::printf(
        "redraws: %llu full, %llu partial, %llu unchanged; %.1f Mpx drawn; %llu decoded, "
        "%llu recoloured, %llu from kept layers\n",
        static_cast<unsigned long long>(s.full), static_cast<unsigned long long>(s.partial),
        static_cast<unsigned long long>(s.unchanged), static_cast<double>(s.pixels) / 1e6,
        static_cast<unsigned long long>(s.decoded), static_cast<unsigned long long>(s.recoloured),
        static_cast<unsigned long long>(s.layered));
  }
  platform->photos().WaitForWrites();
  pw::ads::SetAds(nullptr);
  std::filesystem::remove_all(tmp);
  return code;
}
