#pragma once
// Headless game fixture for scene tests: an engine on the headless backend with the UI
// system, every game component registered, the recording ads and photo doubles, and a temporary
// data folder and content folder. Scenes can come from JSON text (small fixture scenes) or from the
// real content.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "menu/game_components.hpp"
#include "platform/ads/recording_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_file.hpp"
#include "platform/gallery/recording_photos.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/json.hpp"

namespace pw::test {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    root = std::filesystem::temp_directory_path() /
           ("pw_game_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root);
    dataDir = root / "data";
    contentDir = root / "content";
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_directories(contentDir / "scenes");
    std::filesystem::create_directories(contentDir / "resources");
    log::SetEcho(false);
    log::Clear();
    RegisterGameComponents();
    photos.dataFolder = dataDir.string();
    ads::SetAds(&ads);
    MakeEngine();
  }

  void TearDown() override {
    engine.reset();
    ads::SetAds(nullptr);
    std::filesystem::remove_all(root);
  }

  /// (Re)creates the engine, e.g. to simulate the next start of the game.
  void MakeEngine(const std::string& content = {}) {
    engine.reset();
    engine = std::make_unique<Engine>(
        backend, EngineConfig{content.empty() ? contentDir.string() : content, dataDir.string()},
        photoServices ? photoServices : &photos);
    InstallUi(*engine);
  }

  /// Writes a file under the temporary content folder.
  void WriteContent(const std::string& rel, const std::string& text) {
    auto p = contentDir / rel;
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }

  /// Makes a scene from JSON text and makes it live (the catalogue under the temporary
  /// content folder is loaded first). Run one frame afterwards for Start calls.
  void LoadSceneJson(const std::string& json, const std::string& name = "Test") {
    if (!engine->resources().catalogueLoaded()) engine->resources().LoadCatalogue();
    engine->SetScene(BuildScene(JsonDoc::Parse(json), name + ".json", engine->resources()));
  }

  Object* Find(const std::string& path) { return engine->scene().Find(path); }

  // ---- touches, in world units (canvas pixels, centre origin, y up) ----
  Touch At(Vec2 world, TouchPhase phase, int finger = 0, int taps = 1, Vec2 worldDelta = {}) {
    Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.tapCount = taps;
    t.position = engine->camera().WorldToScreen(world);
    float s = engine->camera().scale();
    t.deltaPosition = {worldDelta.x * s, worldDelta.y * s};
    return t;
  }
  /// A tap: press in one frame, release in the next.
  void Tap(Vec2 world, int taps = 1) {
    backend.QueueTouches({At(world, TouchPhase::Began, 0, taps)});
    backend.QueueTouches({At(world, TouchPhase::Ended, 0, taps)});
    engine->Frames(2);
  }
  void Tap(const Object& o) { Tap(o.position().xy()); }
  /// A one-finger drag from `from` by `by`, in `steps` frames, then release.
  void DragBy(Vec2 from, Vec2 by, int steps = 5) {
    backend.QueueTouches({At(from, TouchPhase::Began)});
    Vec2 step{by.x / steps, by.y / steps};
    Vec2 p = from;
    for (int i = 0; i < steps; ++i) {
      p = p + step;
      backend.QueueTouches({At(p, TouchPhase::Moved, 0, 1, step)});
    }
    backend.QueueTouches({At(p, TouchPhase::Ended)});
    engine->Frames(steps + 2);
  }

  HeadlessBackend backend;
  ads::RecordingAds ads;
  /// The photo services, recording into the ads double's list of calls.
  gallery::RecordingPhotos photos{ads.calls};
  /// Other photo services for the engines made from now on (a real gallery).
  PhotoServices* photoServices = nullptr;
  std::unique_ptr<Engine> engine;
  std::filesystem::path root, dataDir, contentDir;
};

}  // namespace pw::test
