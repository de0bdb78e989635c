#include "app/game.hpp"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/script.hpp"
#include "app/soak.hpp"
#include "menu/registration.hpp"
#include "platform/ads/local_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/files/files.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/ui/ui_system.hpp"
#include "saves/format/save_file.hpp"
#include "scene/kept_look.hpp"

namespace pw::app {

double MillisecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  unsigned long long start = 0;
  for (int i = 3; i <= 22 && fields >> f; ++i)
    if (i == 22) start = std::stoull(f);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - static_cast<double>(start) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace {

constexpr const char* kDataFolderTitle = "Nothing can be saved";
constexpr const char* kDataFolderMessage =
    "Pinwheel Style cannot write in its data folder, so saved dolls, settings and photos "
    "will not be kept. The folder is:\n\n";
constexpr const char* kContentTitle = "Pinwheel Style cannot go on";
constexpr const char* kContentMessage =
    "A file of the game is damaged or missing. Reinstalling the game should mend it.\n\n";

void Print(const std::string& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
}

std::vector<std::string> SceneNames(const std::string& contentDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(contentDir + "/scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  // The menu first: that is where play starts.
  auto menu = std::find(names.begin(), names.end(), "Menu");
  if (menu != names.end()) std::rotate(names.begin(), menu, menu + 1);
  return names;
}

// Temporary files of writes that a crash or a kill cut short: only the names our own
// writes make, for the files we write, in our two folders.
void RemoveLeftovers(const std::string& dataDir, const std::string& galleryDir) {
  auto dataFile = [](std::string_view base) {
    return saves::SlotNumber("/" + std::string(base)).has_value() || base == "settings.json" ||
           "/" + std::string(base) == saves::kKeptLookFile || base.substr(0, 13) == "pinwheelstyle";
  };
  // Gallery photos are named by their time stamp: digits, '_' and '-'.
  auto galleryFile = [](std::string_view base) {
    return !base.empty() && base.find_first_not_of("0123456789_-") == std::string_view::npos;
  };
  for (const auto& path : files::RemoveLeftovers(dataDir, dataFile))
    log::Info("removed the leftover of an interrupted write: " + path);
  for (const auto& path : files::RemoveLeftovers(galleryDir, galleryFile))
    log::Info("removed the leftover of an interrupted write: " + path);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int Run(const Options& o, const std::string& program) {
  const std::string content = DefaultContentDir();
  if (!files::Exists(content + "/scenes/Menu.json")) {
    Print(program, "the menu scene is missing: " + content +
                       "/scenes/Menu.json (set PINWHEEL_CONTENT_DIR to the content folder)");
    return 1;
  }

  std::optional<std::vector<script::Command>> commands;
  if (!o.script.empty()) {
    std::string why;
    auto text = files::ReadFile(o.script, files::kScriptLimit, &why);
    if (!text) {
      Print(program, "cannot read the script " + o.script + ": " + why);
      return 1;
    }
    auto parsed = script::Parse(*text);
    if (!parsed.error.empty()) {
      Print(program, o.script + ": " + parsed.error);
      return 1;
    }
    commands = std::move(parsed.commands);
  }

  RegisterGameComponents();

  sdl::SdlOptions so;
  so.width = o.windowWidth;
  so.height = o.windowHeight;
  so.fullscreen = o.fullscreen;
  so.contentDir = content;
  so.scripted = commands.has_value() || o.soak > 0;
  std::unique_ptr<sdl::SdlBackend> backend;
  try {
    backend = std::make_unique<sdl::SdlBackend>(so);
  } catch (const std::exception& e) {
    Print(program, e.what());
    return 1;
  }
  sdl::SdlBackend* b = backend.get();
  auto inject = [b](std::vector<Touch> t, std::vector<Key> k, std::string text) {
    b->QueueFrame(std::move(t), std::move(k), std::move(text));
  };

  // The ads package outlives the engine: components reach it while the scene closes.
  ads::LocalAdsOptions ao;
  ao.inEea = o.inEea;
  if (!o.dataDir.empty()) {
    std::string dir = o.dataDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    ao.galleryDir = dir + "/gallery";
  }
  ao.encoder = [](const Image& img, const std::string& path, ads::ImageFormat f,
                  std::string* error) {
    return f == ads::ImageFormat::Jpg ? sdl::WriteJpg(img, path, error)
                                      : sdl::WritePng(img, path, error);
  };
  ao.setClipboard = [b](const std::string& text) { b->SetClipboardText(text); };
  ao.openUrl = [b](const std::string& url) { b->OpenUrl(url); };
  ads::LocalAds localAds(std::move(ao));
  ads::SetAds(&localAds);
  struct ClearAds {
    ~ClearAds() { ads::SetAds(nullptr); }
  } clearAds;

  Engine engine(*backend, EngineConfig{content, o.dataDir});
  ads::RemoveSharePhotos(engine.cachePath());
  InstallUi(engine);
  RemoveLeftovers(engine.dataPath(), localAds.galleryDir());
  // Said once, before play: otherwise every save fails one by one, or nothing is kept.
  if (std::string err = files::CheckWritable(engine.dataPath()); !err.empty()) {
    log::Error(err);
    backend->Alert(kDataFolderTitle, kDataFolderMessage + engine.dataPath() + "\n\n(" + err + ")");
  }

  std::optional<script::Runner> runner;
  if (commands) {
    auto shoot = [&engine](const std::string& path) -> std::string {
      auto img = engine.backend().CaptureCanvas();
      if (!img) return "the canvas cannot be read";
      auto parent = std::filesystem::path(path).parent_path();
      if (!parent.empty()) files::MakeDirs(parent.string());
      std::string error;
      if (!sdl::WritePng(*img, path, &error)) return "cannot write " + path + ": " + error;
      return {};
    };
    runner.emplace(std::move(*commands), inject, shoot);
    runner->SetDrop([b](const std::string& path) { b->QueueDrop(path); });
  }
  std::optional<Soak> soak;
  if (o.soak > 0) {
    uint64_t seed = o.seedGiven ? o.seed : std::random_device{}();
    std::printf("soak: seed %llu (replay with --soak %d --seed %llu)\n",
                static_cast<unsigned long long>(seed), o.soak,
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    soak.emplace(o.soak, seed, SceneNames(content), inject);
  }

  try {
    engine.LoadSceneNow("Menu");
  } catch (const ContentError& e) {
    Print(program, e.what());
    backend->Alert(kContentTitle, kContentMessage + std::string(e.what()));
    return 1;
  }

  // Fixed steps of game time; playing, the loop sleeps to the next step, while scripted
  // and soak runs go as fast as frames are drawn.
  const bool paced = !runner && !soak;
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  bool firstFrame = true;
  std::string sceneName = engine.scene().name();
  auto sceneAsked = Clock::now();
  int code = 0;
  try {
    for (;;) {
      if (runner) {
        auto state = runner->Step(engine);
        if (state == script::Runner::State::Failed) {
          Print(program, runner->failure());
          code = 1;
          break;
        }
        if (state == script::Runner::State::Finished) break;
      }
      if (soak) {
        auto state = soak->Step(engine);
        if (state == Soak::State::Failed) {
          Print(program, soak->failure());
          code = 1;
          break;
        }
        if (state == Soak::State::Finished) break;
      }
      auto frameStart = Clock::now();
      engine.Frame();
      localAds.Pump();
      if (!engine.loadFailure().empty()) {
        // The scene asked for cannot be built: the game cannot go on, and must not sit on
        // its loading screen for ever.
        Print(program, engine.loadFailure());
        backend->Alert(kContentTitle, kContentMessage + engine.loadFailure());
        code = 1;
        break;
      }
      if (o.bench) {
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        if (firstFrame)
          std::printf("bench: start to first menu frame %.1f ms (renderer %s)\n",
                      MillisecondsSinceProcessStart(), b->rendererName().c_str());
        if (engine.scene().name() != sceneName) {
          sceneName = engine.scene().name();
          std::printf("bench: scene %s ready %.1f ms after the last input (frame %.1f ms)\n",
                      sceneName.c_str(),
                      std::chrono::duration<double, std::milli>(Clock::now() - sceneAsked).count(),
                      ms);
        }
        if (!engine.input().touches.empty() || !engine.input().keysDown.empty())
          sceneAsked = Clock::now();
      }
      firstFrame = false;
      if (backend->closeRequested()) break;
      if (engine.quitRequested()) {
        if (runner && runner->line() > 0) {
          // The game ended itself: fine when the script had nothing more to do.
          auto state = runner->Step(engine);
          if (state != script::Runner::State::Finished) {
            Print(program, "line " + std::to_string(runner->line()) +
                               ": the game quit before the script ended");
            code = 1;
          }
        }
        if (soak) {
          Print(program,
                "soak: the game quit after " + std::to_string(soak->eventsDone()) + " events");
          code = 1;
        }
        break;
      }
      if (paced) {
        next += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / engine.targetFrameRate()));
        auto now = Clock::now();
        if (next < now - std::chrono::milliseconds(250)) next = now;  // fell far behind
        std::this_thread::sleep_until(next);
      }
    }
  } catch (const ContentError& e) {
    Print(program, e.what());
    backend->Alert(kContentTitle, kContentMessage + std::string(e.what()));
    code = 1;
  }
  if (o.bench) {
    std::printf("bench: peak memory %.1f MB\n", static_cast<double>(PeakRssKiB()) / 1024.0);
    std::printf("bench: cpu %.2f s\n", CpuSeconds());
  }
  localAds.WaitForWrites();
  localAds.Pump();
  return code;
}

}  // namespace pw::app
