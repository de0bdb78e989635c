#include "menu/settings.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/texts.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "scene/grown_up_gate.hpp"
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

// ---- LanguageChoice -------------------------------------------------------------------

void LanguageChoice::Start() {
  auto* list = object().Get<PopupList>();
  if (!list) return;
  std::vector<std::string> names = {std::string(kDeviceLanguage)};
  for (const auto& l : Texts::Offered()) names.push_back(l.name);
  list->SetItems(std::move(names));
  ShowChoice();
}

void LanguageChoice::Update() {
  // A language chosen elsewhere (another list, a script) shows here too.
  if (Engine::Get().languageChoice() != shownChoice_) ShowChoice();
}

void LanguageChoice::ShowChoice() {
  auto* list = object().Get<PopupList>();
  if (!list) return;
  shownChoice_ = Engine::Get().languageChoice();
  std::string shown(kDeviceLanguage);
  for (const auto& l : Texts::Offered())
    if (l.code == shownChoice_) shown = l.name;
  if (list->value != shown) {
    list->value = shown;
    Engine::Get().RequestRedraw();
  }
}

void LanguageChoice::Choose() {
  auto* list = object().Get<PopupList>();
  if (!list) return;
  int index = list->SelectedIndex();
  if (index < 0) return;
  const auto& offered = Texts::Offered();
  Engine::Get().SetLanguage(index == 0 ? std::string()
                                       : offered[static_cast<size_t>(index - 1)].code);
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
  Engine& engine = Engine::Get();
  // Where the game cannot close itself (a browser tab), leaving a screen goes back to the
  // menu, and only leaving the menu ends the game; a frozen question is never left behind.
  if (!engine.backend().CanQuit() && engine.scene().name() != kMenuScene) {
    object().SetActive(false);
    engine.LoadSceneAsync(kMenuScene);
    return;
  }
  engine.Quit();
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
  // TRANSLATORS: Where the link after the grown-up question goes, read after "this opens".
  GrownUpGate::OpenLink(Links::OtherGame,
                        NC_("grown-up question", "another game's page in the app store"));
}

void SelfDestroy::Start() {
  Engine::Get().Destroy(&object(), kLifetimeSeconds);
}

void SelfDestroy::Now() {
  Engine::Get().Destroy(&object());
}

namespace {

// Whether a tap at the button's centre would reach it: a button under a veil, off the
// canvas (a panel slid away) or hidden is not a way back.
bool Tappable(Engine& engine, const Button& button) {
  if (!button.isActiveAndEnabled()) return false;
  Vec3 at = button.object().position();
  const Vec2 shown = engine.camera().referenceSize();
  if (std::abs(at.x) > shown.x / 2 || std::abs(at.y) > shown.y / 2) return false;
  auto* ui = engine.GetSystem<UiSystem>();
  if (!ui) return true;
  return ui->HitTest(engine, {at.x, at.y}) == static_cast<const Interactive*>(&button);
}

}  // namespace

bool BackKey::GoBack() {
  Engine& engine = Engine::Get();
  for (const Ref<Button>& closer : closers) {
    if (Button* b = closer.get(); b && Tappable(engine, *b)) {
      b->Click();
      return true;
    }
  }
  if (const Object* v = view.get(); v && v->activeInHierarchy())
    if (Button* b = leaveView.get(); b && Tappable(engine, *b)) {
      b->Click();
      return true;
    }
  if (!otherwise.empty()) {
    otherwise.Invoke();
    return true;
  }
  if (Object* q = question.get()) q->SetActive(true);
  return false;
}

void SceneSwitch::OpenMenu() {
  if (leaving_) return;
  leaving_ = true;
  Engine::Get().LoadSceneAsync(AsktoExit::kMenuScene);
}

void BackKey::Update() {
  for (int n = Engine::Get().input().Presses(Key::Back); n > 0; --n) GoBack();
}

}  // namespace pw
