#pragma once
// The tree decoration browser: one button per decor group, made at scene start, and a
// pool of decor buttons that put decor on the tree or take it off.

#include <vector>

#include "model/doll.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

class TreeManage : public Behaviour<TreeManage> {
 public:
  // ---- configured fields (authored), in declaration order ----
  Ref<ScrollView> ItemScrollView;
  /// Holds only decor buttons; starts without children.
  ObjectRef itemGrid;
  /// Holds only group buttons; starts without children.
  ObjectRef groupGrid;
  /// One decor button; its first child's sprite shows the decor.
  ObjectRef sampleItem;
  /// One group button; its own sprite shows the group.
  ObjectRef sampleGroup;
  std::vector<Ref<DecorGroup>> decorgroups;
  /// A decor that needs any of these slots is only ever replaced, never taken off by a tap.
  std::vector<DecorSlot> slotNotEmpty;
  Ref<MyTree> tree;

  // ---- working fields ----
  /// One per entry of `decorgroups`, index for index.
  std::vector<ObjectRef> groupButtons;
  /// Grows to the longest list shown; the n-th button stands for the n-th shown decor.
  std::vector<ObjectRef> itemButtons;
  /// The decor list the buttons stand for: the chosen group's own list, or an empty one.
  const std::vector<Ref<EquippableDecor>>* shownDecors = nullptr;
  /// The group that owns `shownDecors`; once it is gone the buttons stand for nothing.
  Ref<DecorGroup> shownGroup;

  void CreateGroupButtons();
  void SetGroupButtonPictures();
  void OnGroupBtnPressed(Object* button);
  void ShowDecorGroup(int index);
  void CreateNewItemButtons();
  void ShowItemGrid();
  void SetItemButtonPicture(int index);
  void ButtonItemPressed(Object* button);
  void ToogleItem(EquippableDecor* decor);
  bool CanBeTakenOff(const EquippableDecor* decor) const;
  /// Removes every decor copy on the tree that shares the decor's first slot, leaving the
  /// tree's records as they are.
  void UnequipItem(EquippableDecor* decor);

  /// The list the decor buttons stand for now (empty until a group is chosen).
  const std::vector<Ref<EquippableDecor>>& ShownDecors() const;

 protected:
  void Start() override;
};

}  // namespace pw
