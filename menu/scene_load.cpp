#include "menu/scene_load.hpp"

#include <memory>

#include "platform/engine/engine.hpp"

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

}  // namespace pw
