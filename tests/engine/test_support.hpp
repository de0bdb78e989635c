/*
 * Gives each test an engine on a headless backend with content and data folders of its own. SetUp
 * makes the folders before the engine, and TearDown ends the engine before it removes them. A test
 * may write content or change the backend and then call MakeEngine to see a fresh start on the
 * same data.
 */
#pragma once
// A headless engine with a temporary data folder, for engine tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/headless/headless.hpp"

namespace pw::test {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id separates test programs running side by side, and the counter separates the
    // tests within one.
    dataDir = std::filesystem::temp_directory_path() /
              ("pw_engine_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    contentDir = dataDir / "content";
    std::filesystem::create_directories(contentDir / "scenes");
    std::filesystem::create_directories(contentDir / "resources");
    log::SetEcho(false);
    log::Clear();
    MakeEngine();
  }
  void MakeEngine() {
    // Ends the old engine first; assignment alone would build the new one while the old still
    // lived on the same folders.
    engine.reset();
    engine = std::make_unique<Engine>(backend, EngineConfig{contentDir.string(), dataDir.string()});
  }
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }
  void WriteContent(const std::string& rel, const std::string& text) {
    auto p = contentDir / rel;
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }

  // Declared before the engine that is built on it, so it is destroyed after it.
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  std::filesystem::path dataDir, contentDir;
};

}  // namespace pw::test
