#pragma once
// Set-up that several benchmarks share.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/items.hpp"
#include "platform/engine/engine.hpp"
#include "saves/format/save_file.hpp"

namespace pw::bench {

/// A doll in the first 30 catalogue pieces of the first pose, each with its own hue.
inline saves::Save ThirtyItems(Resources& resources) {
  saves::Save record;
  record.charactername = "Rosie";
  for (const std::string& name : resources.TemplateNames()) {
    Object* tpl = resources.FindTemplate(name);
    if (!tpl || !tpl->Get<EquippableItem>() || name.ends_with("girl2")) continue;
    float k = static_cast<float>(record.savedItemStr.size());
    record.savedItemStr.push_back(name);
    record.savedHueFlt.push_back(0.03f * k);
    record.savedSatFlt.push_back(0.6f);
    record.savedBrightFlt.push_back(0.55f);
    record.savedContrastFlt.push_back(0.5f);
    if (record.savedItemStr.size() == 30) break;
  }
  return record;
}

/// For a benchmark of the real game on the SDL backend: offscreen, no sound and the software
/// renderer unless the environment says otherwise. The content folder, or empty (after a
/// message) when it holds no authored dress-up scene.
inline std::string RealGameContent() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  std::string content = DefaultContentDir();
  if (!std::filesystem::exists(content + "/scenes/Game.json")) {
    std::fprintf(stderr, "no authored dress-up scene in %s\n", content.c_str());
    return {};
  }
  return content;
}

}  // namespace pw::bench
