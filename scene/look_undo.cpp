#include "scene/look_undo.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "scene/game_core.hpp"
#include "view/ask_to_change_pose.hpp"

namespace pw {

namespace {

bool FingerDown(const Input& in) {
  return std::any_of(in.touches.begin(), in.touches.end(), [](const Touch& t) {
    return t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved ||
           t.phase == TouchPhase::Stationary;
  });
}

// A button with nothing to do stays in its place, faded, and takes no taps.
void ShowAvailable(Button* button, bool available) {
  if (!button || button->enabled() == available) return;
  button->SetEnabled(available);
  if (auto* sprite = button->object().Get<Sprite>())
    sprite->SetColor(available ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.4f});
}

}  // namespace

saves::LookParts LookUndo::Parts() {
  saves::LookParts parts;
  if (GameCore* core = object().Get<GameCore>()) parts = core->LookPartsOf(Stickers.get());
  parts.profile = {};  // what she types is no step of undo
  return parts;
}

void LookUndo::Awake() {
  history_.value = std::make_unique<LookHistory>(
      [this](MaterialCopies& copies) {
        LookState state;
        state.look = saves::CaptureLook(Parts(), &state.detail, &copies);
        return state;
      },
      [this](const LookState& state) { saves::ApplyLook(Parts(), state.look, &state.detail); });
}

void LookUndo::Update() {
  LookHistory* h = history();
  if (!h) return;
  const Input& in = Engine::Get().input();
  h->Settle(FingerDown(in));
  // In a text field the shortcuts are the field's: they never reach behind it to the doll.
  const UiContext* ui = UiContext::Current();
  if (!ui || !ui->focused) {
    for (const KeyPress& k : in.keys) {
      if (k.taken) continue;
      if (k.key == Key::Undo) Undo();
      if (k.key == Key::Redo) Redo();
    }
  }
  ShowButtons();
}

void LookUndo::Undo() {
  if (LookHistory* h = history(); h && h->Undo()) AfterRestore();
  ShowButtons();
}

void LookUndo::Redo() {
  if (LookHistory* h = history(); h && h->Redo()) AfterRestore();
  ShowButtons();
}

void LookUndo::AfterRestore() {
  // The pose brought back decides which groups are offered, as after a pose switch.
  if (AskToChangePose* pose = poseChoice.get()) pose->StartDressUp();
  // A second doll taken away leaves the fingers on the first, as hiding her does.
  if (GameCore* core = object().Get<GameCore>())
    if (Doll* second = core->doll2.get(); second && !second->object().activeSelf())
      core->HideSecondDoll();
}

void LookUndo::ShowButtons() {
  LookHistory* h = history();
  ShowAvailable(undo_btn.get(), h && h->CanUndo());
  ShowAvailable(redo_btn.get(), h && h->CanRedo());
}

}  // namespace pw
