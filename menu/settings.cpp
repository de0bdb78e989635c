#include "menu/settings.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/controls.hpp"
#include "scene/links.hpp"

namespace pw {

void PlayerSetting::Awake() {
  Settings& settings = Engine::Get().settings();
  if (settings.HasKey(kMusicKey)) {
    Show(settings.GetInt(kMusicKey) != 0);
  } else {
    settings.SetInt(kMusicKey, 1);
    Show(true);
    settings.Save();
  }
}

void PlayerSetting::ToggleMusic() {
  // The audio source's flag is the truth; the stored value follows it.
  bool wasOn = myAudio && myAudio->enabled();
  Settings& settings = Engine::Get().settings();
  settings.SetInt(kMusicKey, wasOn ? 0 : 1);
  Show(!wasOn);
  log::Info(wasOn ? "turn off sound" : "turn on sound");
  settings.Save();
}

void PlayerSetting::Show(bool on) {
  if (myAudio) myAudio->SetEnabled(on);
  if (toggle)
    if (auto* button = toggle->Get<Button>()) button->SetNormalPicture(on ? musicison : musicisoff);
}

void PlayerSetting::DeleteObj(Object* object) {
  Engine::Get().DestroyNow(object);
}

void AsktoExit::YesToExit() {
  Engine::Get().Quit();
}

void AsktoExit::NoExit() {
  object().SetActive(false);
}

void MyAds::Start() {
  Engine::Get().Destroy(&object(), kLifetimeSeconds);
}

void MyAds::DeleteAds() {
  Engine::Get().DestroyNow(&object());
}

void MyAds::GotoGame() {
  Engine::Get().OpenUrl(Links::OtherGame);
}

void SelfDestroy::Start() {
  Engine::Get().Destroy(&object(), kLifetimeSeconds);
}

void ExitOnBack::Update() {
  if (Object* q = question.get(); q && Engine::Get().input().KeyDown(Key::Back)) q->SetActive(true);
}

}  // namespace pw
