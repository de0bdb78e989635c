#pragma once
// The slider panel's switch between the four colour sliders and the tint picker, and the
// tint itself: text objects take a plain colour from the colour picker instead of the
// colour material.

#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class SwitchSlider : public Behaviour<SwitchSlider> {
 public:
  ObjectRef TintSlider;
  ObjectRef HueSlider;
  ObjectRef SatSlider;
  ObjectRef BritSlider;
  ObjectRef ContSlider;
  /// A sticker switched on finds a free spot: clear of these (the dolls, the tree) and of
  /// the other stickers, inside `stage` (the visible stage, in world units: min and max).
  std::vector<ObjectRef> avoid;
  Vec2 stageMin{};
  Vec2 stageMax{};

  /// Shows the tint picker when lastItem is a text object (has a label), the four sliders
  /// otherwise, including when there is no target yet or it is gone.
  void SwitchColorSlider();
  /// Flips a text object: hiding it leaves lastItem alone; showing it makes it lastItem and
  /// puts it on a free spot of the stage.
  void ShowText(Object* textObject);
  /// A tap on a sticker on the stage: its words and colour are what the controls act on.
  void ChooseText(Object* textObject);

 protected:
  void Start() override;

 private:
  void PlaceSticker(Object& sticker);
};

class TintSlider : public Behaviour<TintSlider> {
 public:
  /// The object the cached widget belongs to.
  ObjectRef tintTarget;
  /// The widget that receives the colour: a label, sprite or texture widget (any Graphic).
  Ref<Component> tintWidget;

  /// Gives the widget of lastItem the colour the picker is reporting, alpha included.
  /// Nothing happens without a live lastItem, when it has no widget, or when no picker is
  /// reporting a change.
  void SetToColorCurrent();

  /// The cached widget as a Graphic, or nullptr when unset or gone.
  Graphic* widget() const;
};

/// The words of a text sticker, typed by the player: the field shows the words of the
/// sticker the colour controls act on, and what she types goes onto it.
class StickerWords : public Behaviour<StickerWords> {
 public:
  /// The sticker the field shows.
  ObjectRef shown;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void StopTyping();
  /// An undo step is open for what she is typing.
  bool typing_ = false;
};

/// The first component of `object` that draws with a colour (label, sprite, texture...).
Component* FindGraphicComponent(const Object& object);

}  // namespace pw
