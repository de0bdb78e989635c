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

#include "app/frame_pacer.hpp"
#include "app/script.hpp"
#include "app/soak.hpp"
#include "menu/game_components.hpp"
#include "platform/ads/local_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "platform/gallery/folder_gallery.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/platform.hpp"
#include "platform/ui/ui_system.hpp"
#include "saves/format/save_file.hpp"
#include "saves/slot_swap.hpp"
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

constexpr const char* kDataFolderTitle = N_("Nothing can be saved");
// TRANSLATORS: Shown at start when the game cannot write in its own folder.
constexpr const char* kDataFolderMessage =
    N_("Saved dolls, settings and photos will not be kept: the game cannot write its files.");
// TRANSLATORS: Shown at start when the device has no room left for the game's files.
constexpr const char* kDiskFullMessage =
    N_("Saved dolls, settings and photos will not be kept: the device is full.");
constexpr const char* kContentTitle = N_("Pinwheel Style cannot go on");
constexpr const char* kContentMessage =
    N_("A file of the game is damaged or missing; reinstalling the game should mend it.");

// The message for a damaged content file: the player's words, then the file and the place.
std::string ContentMessage(const std::string& error) {
  return Tr(kContentMessage) + "\n\n" + error;
}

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
// writes make, for the files we write, in every folder we write.
void RemoveLeftovers(const std::string& dataDir, const std::string& galleryDir,
                     const std::string& downloadDir) {
  auto dataFile = [](std::string_view base) {
    // A slot's picture is its slot name with ".png"; either may be a backup's, waiting.
    if (base.ends_with(".incoming")) base.remove_suffix(9);
    if (base == "slots.commit") return true;
    std::string_view slot = base.ends_with(".png") ? base.substr(0, base.size() - 4) : base;
    return saves::SlotNumber("/" + std::string(slot)).has_value() || base == "settings.json" ||
           "/" + std::string(base) == saves::kKeptLookFile || base.substr(0, 13) == "pinwheelstyle";
  };
  // Gallery photos are named by their time stamp: digits, '_' and '-'.
  auto galleryFile = [](std::string_view base) {
    return !base.empty() && base.find_first_not_of("0123456789_-") == std::string_view::npos;
  };
  for (const auto& path : files::RemoveLeftovers(dataDir, dataFile))
    log::Info("removed the leftover of an interrupted write: " + path);
  // Backups handed to the player: "pinwheel-dolls-<time>.pwdolls".
  auto backupFile = [](std::string_view base) {
    return base.starts_with("pinwheel-dolls-") && base.ends_with(".pwdolls");
  };
  for (const auto& path : files::RemoveLeftovers(galleryDir, galleryFile))
    log::Info("removed the leftover of an interrupted write: " + path);
  if (!downloadDir.empty())
    for (const auto& path : files::RemoveLeftovers(downloadDir, backupFile))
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

// One run of the game: set up by Start(), then one Step() per frame until it says stop.
// Its parts live on the heap, so that a browser, which calls the frame from its own loop
// after the start-up code has returned, finds them as they were.
class Session {
 public:
  Session(const Options& o, std::string program) : o_(o), program_(std::move(program)) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    runner_.reset();
    soak_.reset();
    engine_.reset();  // before the packages: components reach them while the scene closes
    ads::SetAds(nullptr);
  }

  /// Everything up to the first scene; false (with the exit code in code()) when the game
  /// cannot start.
  bool Start();
  /// One frame standing for `seconds` of game time (a fixed step when negative); false
  /// once the run is over.
  bool Step(double seconds = -1);
  /// Played (not scripted) frames are paced: see FramePacer.
  bool paced() const { return !runner_ && !soak_; }
  /// For the pacing: the frame rate the game asks for now, and whether the last frame drew
  /// something, a finger is down or a scene is loading (a tap must not wait on idle frames
  /// for the next screen).
  int idleRate() const { return engine_->targetFrameRate(); }
  bool busy() const {
    return sdl().presentCount() != presentsBefore_ || sdl().touching() || engine_->loading();
  }
  /// Writes what is still pending; returns the exit code.
  int Finish();
  int code() const { return code_; }
  const std::string& failure() const { return failure_; }
  sdl::Platform& platform() { return *platform_; }
  sdl::SdlBackend& sdl() { return platform_->backend(); }
  const sdl::SdlBackend& sdl() const { return platform_->backend(); }

 private:
  bool Fail(const std::string& message) {
    Print(program_, message);
    failure_ = message;
    code_ = 1;
    return false;
  }

  Options o_;
  std::string program_;
  int code_ = 0;
  std::string failure_;
  std::unique_ptr<sdl::Platform> platform_;
  std::unique_ptr<ads::LocalAds> localAds_;
  std::unique_ptr<Engine> engine_;
  std::optional<script::Runner> runner_;
  std::optional<Soak> soak_;
  using Clock = std::chrono::steady_clock;
  bool firstFrame_ = true;
  uint64_t presentsBefore_ = 0;  // at the start of the last frame
  double touchedSeconds_ = 0;    // --bench: time with a finger down, and frames drawn then
  uint64_t touchedFrames_ = 0;
  std::string sceneName_;
  Clock::time_point sceneAsked_ = Clock::now();
};

bool Session::Start() {
  const std::string content = DefaultContentDir();
  if (!files::Exists(content + "/scenes/Menu.json"))
    return Fail("the menu scene is missing: " + content +
                "/scenes/Menu.json (set PINWHEEL_CONTENT_DIR to the content folder)");

  std::optional<std::vector<script::Command>> commands;
  if (!o_.script.empty()) {
    std::string why;
    auto text = files::ReadFile(o_.script, files::kScriptLimit, &why);
    if (!text) return Fail("cannot read the script " + o_.script + ": " + why);
    auto parsed = script::Parse(*text);
    if (!parsed.error.empty()) return Fail(o_.script + ": " + parsed.error);
    commands = std::move(parsed.commands);
  }

  RegisterGameComponents();

  sdl::PlatformOptions po;
  sdl::SdlOptions& so = po.window;
  so.width = o_.windowWidth;
  so.height = o_.windowHeight;
  so.fullscreen = o_.fullscreen;
  so.contentDir = content;
  // Downloads and the gallery stay inside a data folder given for tests.
  if (!o_.dataDir.empty()) {
    std::string dir = o_.dataDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    so.downloadDir = dir + "/downloads";
    po.galleryDir = dir + "/gallery";
  }
  so.scripted = commands.has_value() || o_.soak > 0;
  if (so.scripted && so.width <= 0) {
    // A script's pictures show the reference canvas one to one, on any display.
    so.width = static_cast<int>(kCanvasWidth);
    so.height = static_cast<int>(kCanvasHeight);
  }
  try {
    platform_ = sdl::MakePlatform(po);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  sdl::SdlBackend* b = &sdl();
  auto inject = [b](std::vector<Touch> t, std::vector<KeyPress> k) {
    b->QueueFrame(std::move(t), std::move(k));
  };

  // The ads package outlives the engine: components reach it while the scene closes.
  ads::LocalAdsOptions ao;
  ao.inEea = o_.inEea;
  localAds_ = std::make_unique<ads::LocalAds>(ao);
  ads::SetAds(localAds_.get());

  engine_ = std::make_unique<Engine>(*b, EngineConfig{content, o_.dataDir}, &platform_->photos());
  gallery::RemoveSharePhotos(engine_->cachePath());
  InstallUi(*engine_);
  // A backup's dolls that a stop cut short are put in place (or taken away) before any
  // slot is read.
  if (std::string done = saves::FinishSlotSwap(engine_->dataPath()); !done.empty()) log::Info(done);
  RemoveLeftovers(engine_->dataPath(), platform_->photos().galleryDir(), b->DownloadDir());
  // Said once, before play: otherwise every save fails one by one, or nothing is kept.
  // The folder and the system's reason go to the log; the player gets the game's words.
  bool full = false;
  if (std::string err = files::CheckWritable(engine_->dataPath(), 16 * 1024, &full); !err.empty()) {
    log::Error(err);
    b->Alert(Tr(kDataFolderTitle), Tr(full ? kDiskFullMessage : kDataFolderMessage));
    engine_->MarkUnsavedChangesTold();
  }

  if (commands) {
    // What the window shows, at its own pixels.
    auto shoot = [b](const std::string& path) -> std::string {
      auto img = b->CaptureScreen();
      if (!img) return "the canvas cannot be read";
      auto parent = std::filesystem::path(path).parent_path();
      if (!parent.empty()) files::MakeDirs(parent.string());
      std::string error;
      if (!sdl::WritePng(*img, path, &error)) return "cannot write " + path + ": " + error;
      return {};
    };
    runner_.emplace(std::move(*commands), inject, shoot);
    runner_->SetDrop([b](const std::string& path) { b->QueueDrop(path); });
    runner_->SetResize([b](Vec2 size) {
      return b->ResizeWindow(static_cast<int>(size.x), static_cast<int>(size.y));
    });
  }
  if (o_.soak > 0) {
    uint64_t seed = o_.seedGiven ? o_.seed : std::random_device{}();
    std::printf("soak: seed %llu (replay with --soak %d --seed %llu)\n",
                static_cast<unsigned long long>(seed), o_.soak,
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    soak_.emplace(o_.soak, seed, SceneNames(content), inject);
  }

  try {
    engine_->LoadSceneNow("Menu");
  } catch (const ContentError& e) {
    b->Alert(Tr(kContentTitle), ContentMessage(e.what()));
    return Fail(e.what());
  }
  sceneName_ = engine_->scene().name();
  sceneAsked_ = Clock::now();
  return true;
}

bool Session::Step(double seconds) {
  Engine& engine = *engine_;
  try {
    if (runner_) {
      auto state = runner_->Step(engine);
      if (state == script::Runner::State::Failed) return Fail(runner_->failure());
      if (state == script::Runner::State::Finished) return false;
    }
    if (soak_) {
      auto state = soak_->Step(engine);
      if (state == Soak::State::Failed) return Fail(soak_->failure());
      if (state == Soak::State::Finished) return false;
    }
    auto frameStart = Clock::now();
    presentsBefore_ = sdl().presentCount();
    engine.Frame(seconds);
    localAds_->Pump();
    platform_->photos().Pump();
    if (!engine.loadFailure().empty()) {
      // The scene asked for cannot be built: the game cannot go on, and must not sit on
      // its loading screen for ever.
      engine.backend().Alert(Tr(kContentTitle), ContentMessage(engine.loadFailure()));
      return Fail(engine.loadFailure());
    }
    if (o_.bench) {
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
      if (firstFrame_) {
        std::printf("bench: start to first menu frame %.1f ms (renderer %s)\n",
                    MillisecondsSinceProcessStart(), sdl().rendererName().c_str());
        std::fflush(stdout);  // a benchmark may be timing this line
      }
      if (engine.scene().name() != sceneName_) {
        sceneName_ = engine.scene().name();
        std::printf("bench: scene %s ready %.1f ms after the last input (frame %.1f ms)\n",
                    sceneName_.c_str(),
                    std::chrono::duration<double, std::milli>(Clock::now() - sceneAsked_).count(),
                    ms);
      }
      if (!engine.input().touches.empty() || !engine.input().keys.empty())
        sceneAsked_ = Clock::now();
      if (sdl().touching()) {
        touchedSeconds_ += engine.deltaTime();
        touchedFrames_ += sdl().presentCount() - presentsBefore_;
      }
    }
    if (firstFrame_) platform_->FirstFrameShown();
    firstFrame_ = false;
    if (sdl().closeRequested()) return false;
    if (engine.quitRequested()) {
      if (runner_ && runner_->line() > 0) {
        // The game ended itself: fine when the script had nothing more to do.
        auto state = runner_->Step(engine);
        if (state != script::Runner::State::Finished)
          Fail("line " + std::to_string(runner_->line()) +
               ": the game quit before the script ended");
      }
      if (soak_)
        Fail("soak: the game quit after " + std::to_string(soak_->eventsDone()) + " events");
      return false;
    }
  } catch (const ContentError& e) {
    engine.backend().Alert(Tr(kContentTitle), ContentMessage(e.what()));
    return Fail(e.what());
  }
  return true;
}

int Session::Finish() {
  if (o_.bench) {
    if (touchedSeconds_ > 0)
      std::printf("bench: with a finger down, %llu frames drawn in %.1f s (%.1f a second)\n",
                  static_cast<unsigned long long>(touchedFrames_), touchedSeconds_,
                  static_cast<double>(touchedFrames_) / touchedSeconds_);
    std::printf("bench: peak memory %.1f MB\n", static_cast<double>(PeakRssKiB()) / 1024.0);
    std::printf("bench: cpu %.2f s\n", CpuSeconds());
  }
  if (platform_) {
    platform_->photos().WaitForWrites();
    platform_->photos().Pump();
  }
  return code_;
}

}  // namespace

int Run(const Options& o, const std::string& program) {
  // The session lives as long as its frames run: in a browser, which runs them from its
  // own loop after this has returned, as long as the page.
  auto session = std::make_shared<Session>(o, program);
  if (!session->Start()) {
    sdl::GameEnded(session->code(), session->failure());
    return session->code();
  }
  // Played frames are paced (see FramePacer): the platform waits for the next one, and
  // input that comes meanwhile starts it at once when the game is idle. Scripted and soak
  // runs go as fast as frames are drawn, in fixed steps.
  auto pacer = std::make_shared<FramePacer>(session->platform().DisplayRate());
  session->platform().Run([session, pacer](double now) -> sdl::NextFrame {
    const bool paced = session->paced();
    if (!session->Step(paced ? pacer->Begin(now) : -1)) {
      sdl::GameEnded(session->Finish(), session->failure());
      return {-1, false};
    }
    if (!paced) return {0, false};
    const bool busy = session->busy();
    return {pacer->NextDue(busy, session->idleRate()), !busy};
  });
  return session->code();
}

}  // namespace pw::app
