#include "menu/scene_load.hpp"

#include <filesystem>
#include <memory>

#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/texts.hpp"

namespace pw {

// Parameters are taken by value: they live in the routine's frame between steps.
Routine LoadSceneBehindBar(Ref<ProgressBar> bar, std::string name) {
  if (bar) bar->object().SetActive(true);
  std::shared_ptr<SceneLoad> load = Engine::Get().LoadSceneAsync(name);
  while (!load->done) {
    co_await WaitEndOfFrame{};
    if (bar) bar->SetValue(load->progress);
  }
}

namespace {

// TRANSLATORS: Title of the message shown when a file (a photo, a saved doll, a backup)
// is dropped on the main menu or the tutorial: it opens only while dressing a doll.
constexpr const char* kDropTitle = NC_("alert title", "Not opened yet");
// TRANSLATORS: The message under "Not opened yet"; {file} is the dropped file's name.
constexpr const char* kDropLater =
    N_("Files open while you dress a doll. Start dressing, then drop {file} again.");

}  // namespace

void TellDropsOpenWhileDressing() {
  for (const std::string& path : Engine::Get().input().droppedFiles) {
    const std::string name = std::filesystem::path(path).filename().string();
    ads::Ads().Alert(Tr(kDropTitle),
                     Format(Tr(kDropLater), {{"file", ShortenMiddle(name, kFileNameChars)}}));
  }
}

}  // namespace pw
