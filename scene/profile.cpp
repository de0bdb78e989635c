// GameCore: the profile page and the placement of the doll and the tree.

#include "platform/engine/engine.hpp"
#include "platform/ui/layout.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

// Placement replaces whatever the player did by zooming and dragging.
void PlaceAt(Object* object, const ObjectRef& marker) {
  Object* m = marker.get();
  if (!object || !m) return;
  object->SetLocalScale(m->localScale());
  object->SetLocalPosition(m->localPosition());
}

}  // namespace

void GameCore::GotoProfile() {
  KeepStage();
  SetShown(GUI, false);
  SetShown(ProfilePage, true);
  Object* main = doll ? &doll->object() : nullptr;
  SetPinchZoomEnabled(main, false);
  ResizeDoll(main);
}

void GameCore::QuitProfile() {
  SetShown(ProfilePage, false);
  SetShown(GUI, true);
  RestoreStage();
  ShowNamePlate();
  if (Object* panel = SettingPanel.get())
    if (auto* tween = panel->Get<PositionTween>()) tween->PlayBackwards();
}

void GameCore::ResizeDoll(Object* object) {
  PlaceAt(object, smallPos);
}

void GameCore::ReturnDefaultSizeDoll(Object* object) {
  if (!object) return;
  object->SetLocalScale({1, 1, 1});
  // The tree's start position, not the doll's: the doll comes back where the tree began.
  object->SetLocalPosition(treeStartPos);
}

void GameCore::ControlTree() {
  Object* tree = currentTree.get();
  if (!tree) return;
  bool show = !tree->activeSelf();
  tree->SetActive(show);
  if (Button* b = treecontrol_btn.get())
    if (auto* sprite = b->object().Get<Sprite>()) sprite->SetPicture(show ? treeon : treeoff);
}

void GameCore::ResizeTree(Object* object) {
  PlaceAt(object, smalltreePos);
  if (Doll* d = doll.get()) d->object().SetActive(true);
}

void GameCore::OnLayoutChanged() {
  Object* main = doll ? &doll->object() : nullptr;
  Object* tree = currentTree.get();
  auto home = [](Object* o, Vec3& out) {
    if (Placement* placed = o ? o->Get<Placement>() : nullptr)
      if (auto at = placed->home()) out = *at;
  };
  home(main, dollStartPos);
  home(tree, treeStartPos);
  // The Tree tab shows the tree big in the doll's place, with the doll away.
  if (tree && main) {
    if (main->activeSelf()) {
      PlaceAt(tree, smalltreePos);
    } else {
      tree->SetLocalScale({1, 1, 1});
      tree->SetLocalPosition(dollStartPos);
    }
  }
  if (main && IsShown(ProfilePage)) ResizeDoll(main);
  if (IsShown(ReadyScreen) || IsShown(gameTitle)) {
    FitPhotoFrame();
    const Rect area = PhotoArea(Engine::Get().camera().referenceSize());
    for (Doll* d : {doll.get(), doll2.get()})
      if (d && d->object().activeInHierarchy()) FrameWhole(d->object(), area);
  }
}

void GameCore::ReturnDefaultSizeTree(Object* object) {
  // The Tree tab shows the tree even when the tree button hid it: decorating a tree that
  // is not there would show nothing.
  if (Object* tree = currentTree.get(); tree && tree == object && !tree->activeSelf())
    ControlTree();
  if (object) {
    object->SetLocalScale({1, 1, 1});
    object->SetLocalPosition(dollStartPos);
  }
  if (Doll* d = doll.get()) d->object().SetActive(false);
}

}  // namespace pw
