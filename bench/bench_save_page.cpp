// The pages of the real game on the SDL backend (software renderer unless SDL_RENDER_DRIVER
// says otherwise, offscreen unless SDL_VIDEODRIVER says otherwise), with all 24 slots
// holding a doll that wears 30 items. Prints each figure next to its target, one frame at
// 60 Hz:
//   - the save button tapped until the page is drawn with its pictures (read when the
//     scene starts): the first tap after the start, which also draws the page's own art
//     for the first time, and a later one;
//   - a page button tapped until the next eight slots are drawn, their pictures read then;
//   - the second-doll picker opened with its 24 cards, every picture read then;
//   - the first tap when every picture had to be made from its slot's record at the start;
//   - the first tap on each page of the dress-up scene (load, album, settings, help, share,
//     profile) after the scene starts and sits for a second, as a player looks before she
//     taps: the slowest frame from the tap until the page stands still.
// Each is the median of several taps, in real time; the first runs make the pictures that
// the cache folder gives back to the later ones, as on every start but the first.
//
// Usage: bench_save_page [--runs N]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/script.hpp"
#include "bench/bench_desktop.hpp"
#include "bench/bench_support.hpp"
#include "menu/game_components.hpp"
#include "model/items.hpp"
#include "platform/ads/local_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/ui/ui_system.hpp"
#include "saves/format/save_file.hpp"
#include "saves/slot_picture.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// One frame at 60 Hz: every tap is answered within it.
constexpr double kFrameMs = 1000.0 / 60.0;

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Figure(const char* what, double value, double target) {
  if (target > 0)
    std::printf("%-56s %8.1f ms (target at most %.1f ms)%s\n", what, value, target,
                value <= target ? "" : "  OVER");
  else
    std::printf("%-56s %8.1f ms\n", what, value);
}

pw::Touch TouchAt(pw::Engine& e, pw::TouchPhase phase, pw::Vec2 canvas) {
  pw::Touch t;
  t.fingerId = 0;
  t.phase = phase;
  t.position = e.camera().WorldToScreen(e.camera().ReferenceToWorld(canvas));
  return t;
}

pw::Object* Find(pw::Engine& e, const std::string& name) {
  pw::script::Target t;
  t.name = name;
  return pw::script::Resolve(e, t, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
      return 2;
    }
  }
  const std::string content = pw::bench::RealGameContent();
  if (content.empty()) return 1;
  auto tmp =
      std::filesystem::temp_directory_path() / ("pw_bench_save_page_" + std::to_string(getpid()));
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directories(tmp / "data");

  pw::log::SetEcho(false);
  pw::RegisterGameComponents();
  auto platform = pw::bench::ScriptedDesktop(content, tmp);
  pw::sdl::SdlBackend& backend = platform->backend();
  pw::ads::LocalAds ads;
  pw::ads::SetAds(&ads);
  int code = 0;
  {
    const std::string data = (tmp / "data").string();
    pw::Engine engine(backend, pw::EngineConfig{content, data}, &platform->photos());
    pw::InstallUi(engine);
    auto frame = [&] {
      engine.Frame();
      ads.Pump();
      platform->photos().Pump();
    };
    engine.LoadSceneNow("Game");
    for (int i = 0; i < 40; ++i) frame();  // start-up, tips and tweens

    const pw::saves::Save record = pw::bench::ThirtyItems(engine.resources());
    std::printf("each slot's doll wears %zu items; renderer %s\n", record.savedItemStr.size(),
                backend.rendererName().c_str());
    for (int n = 1; n <= pw::saves::kSlotCount; ++n) {
      std::string path = pw::saves::SlotFilePath(data, pw::saves::SlotName(n));
      if (std::string err = pw::saves::WriteSaveFile(path, record); !err.empty()) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), err.c_str());
        return 1;
      }
    }

    // From the release of a tap on `name` until the frame after it is drawn: the tap's
    // handlers run inside that frame, and the page is on the canvas at its end.
    auto tap = [&](const std::string& name) -> double {
      pw::Object* o = Find(engine, name);
      if (!o || !o->activeInHierarchy()) {
        std::fprintf(stderr, "no %s to tap\n", name.c_str());
        code = 1;
        return -1;
      }
      pw::Vec2 at = engine.camera().WorldToReference(o->position().xy());
      backend.QueueFrame({TouchAt(engine, pw::TouchPhase::Began, at)});
      frame();
      backend.QueueFrame({TouchAt(engine, pw::TouchPhase::Ended, at)});
      auto t0 = Clock::now();
      frame();
      return Ms(Clock::now() - t0);
    };
    auto settle = [&] {
      for (int i = 0; i < 10; ++i) frame();
    };
    auto removePictures = [&] {
      for (int n = 1; n <= pw::saves::kSlotCount; ++n)
        std::filesystem::remove(pw::saves::SlotFilePath(data, pw::saves::SlotName(n)) + ".png");
    };

    // The dress-up scene as a player starts it with 24 saved dolls: its slot cards read
    // their names and pictures at the start.
    auto start = [&] {
      engine.LoadSceneNow("Game");
      for (int i = 0; i < 40; ++i) frame();
    };
    // The slowest frame from a tap on `name` until its page has come in (tweens included).
    auto tapSlowest = [&](const std::string& name) -> double {
      double slowest = tap(name);
      for (int i = 0; i < 30 && slowest >= 0; ++i) {
        auto t0 = Clock::now();
        frame();
        slowest = std::max(slowest, Ms(Clock::now() - t0));
      }
      return slowest;
    };
    // A second of paced frames, as the game sits between taps.
    auto sit = [&] {
      const auto end = Clock::now() + std::chrono::seconds(1);
      for (auto next = Clock::now(); next < end;) {
        frame();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
    };
    struct Page {
      const char* name;
      const char* open;
      const char* close;
      std::vector<double> ms;
    };
    std::vector<Page> pages{{"load page", "LoadBtn", "BackBtn", {}},
                            {"photo album", "AlbumBtn", "AlbumClose", {}},
                            {"settings", "SettingsBtn", "SettingsClose", {}},
                            {"help", "HelpBtn", "HelpClose", {}},
                            {"share panel", "ShareLookBtn", "ShareClose", {}},
                            {"profile page", "NamePlate", "QuitProfileBtn", {}}};
    std::vector<double> madeMs, onFileMs, againMs, pageMs, pickerMs;
    for (int r = 0; r < runs && code == 0; ++r) {
      // Every picture lost: the scene's start makes them from the slots' records.
      removePictures();
      start();
      madeMs.push_back(tap("SaveBtn"));
      settle();
      tap("BackBtn");
      settle();
      // Every picture on file.
      start();
      onFileMs.push_back(tap("SaveBtn"));
      settle();
      for (const char* page : {"2", "3", "1"}) {
        pageMs.push_back(tap(page));
        settle();
      }
      tap("BackBtn");
      settle();
      againMs.push_back(tap("SaveBtn"));
      settle();
      tap("BackBtn");
      settle();
      pickerMs.push_back(tap("Doll2Btn"));
      settle();
      tap("Doll2Close");
      settle();
      for (Page& page : pages) {
        start();
        sit();
        page.ms.push_back(tapSlowest(page.open));
        settle();
        tap(page.close);
        settle();
      }
    }
    Figure("save page shown after the first tap", Median(onFileMs), kFrameMs);
    Figure("save page shown after a later tap", Median(againMs), kFrameMs);
    Figure("next eight slots shown after a page tap", Median(pageMs), kFrameMs);
    Figure("second-doll picker with its 24 pictures shown", Median(pickerMs), kFrameMs);
    // The scene's start made the missing pictures (its second-doll cards show all 24).
    Figure("first tap, the pictures made at the scene's start", Median(madeMs), 0);
    for (const Page& page : pages) {
      const std::string what = "first tap on the " + std::string(page.name) + ", slowest frame";
      Figure(what.c_str(), Median(page.ms), kFrameMs);
      if (!page.ms.empty())
        std::printf("%-56s %8.1f ms (the first time ever, its pictures made)\n", "",
                    page.ms.front());
    }
  }
  pw::ads::SetAds(nullptr);
  std::filesystem::remove_all(tmp);
  return code;
}
