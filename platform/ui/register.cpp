/*
 * Ties names to the engine's and toolkit's component kinds, so that their fields and operations
 * can be reached by string, and adds the UI system to an engine. Each kind is one chain: Field
 * binds a name to a data member, Op binds one to a method. State that belongs to a running
 * control, such as a button's press or a tween's progress, is not given a name. The two functions
 * do not call each other.
 */
#include "platform/engine/audio.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

void RegisterUiComponents() {
  Registry& r = Registry::Get();
  // Both spellings of the middle value give the same TextAlign, which the align fields of Label
  // and TextInput use.
  r.Enum<TextAlign>({{"left", TextAlign::Left},
                     {"centre", TextAlign::Centre},
                     {"center", TextAlign::Centre},
                     {"right", TextAlign::Right}});

  r.Kind<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("volume", &AudioSource::volume);

  // Sprite, TextureWidget and Label each spell out size, depth, color and raycastTarget, so a
  // further field they share has to be added to each chain that should offer it.
  r.Kind<Sprite>("Sprite")
      .Field("size", &Sprite::size)
      .Field("depth", &Sprite::depth)
      .Field("color", &Sprite::color)
      .Field("raycastTarget", &Sprite::raycastTarget)
      .Field("picture", &Sprite::picture)
      .Field("material", &Sprite::material)
      .Field("trim", &Sprite::trim)
      .Field("plain", &Sprite::plain);
  r.Kind<TextureWidget>("TextureWidget")
      .Field("size", &TextureWidget::size)
      .Field("depth", &TextureWidget::depth)
      .Field("color", &TextureWidget::color)
      .Field("raycastTarget", &TextureWidget::raycastTarget)
      .Field("texture", &TextureWidget::texture)
      .Field("material", &TextureWidget::material);
  r.Kind<KeyboardHint>("KeyboardHint")
      .Field("withoutKeyboard", &KeyboardHint::withoutKeyboard)
      .Field("context", &KeyboardHint::context);
  r.Kind<Label>("Label")
      .Field("size", &Label::size)
      .Field("depth", &Label::depth)
      .Field("color", &Label::color)
      .Field("raycastTarget", &Label::raycastTarget)
      .Field("text", &Label::text)
      .Field("context", &Label::context)
      .Field("capitals", &Label::capitals)
      .Field("fontSize", &Label::fontSize)
      .Field("align", &Label::align)
      .Field("wrap", &Label::wrap)
      .Field("breakWords", &Label::breakWords)
      .Field("smallestFontSize", &Label::smallestFontSize)
      .Field("translate", &Label::translate)
      .Field("background", &Label::background);
  r.Kind<ProgressBar>("ProgressBar")
      .Field("size", &ProgressBar::size)
      .Field("depth", &ProgressBar::depth)
      .Field("value", &ProgressBar::value)
      .Field("fillColor", &ProgressBar::fillColor)
      .Field("trackColor", &ProgressBar::trackColor);
  r.Kind<DepthGroup>("DepthGroup").Field("depth", &DepthGroup::depth);
  r.Kind<Panel>("Panel")
      .Field("size", &Panel::size)
      .Field("clip", &Panel::clip)
      .Op("Redraw", &Panel::Redraw);

  r.Kind<Button>("Button")
      .Field("size", &Button::size)
      .Field("normalPicture", &Button::normalPicture)
      .Field("onClick", &Button::onClick)
      .Op("Click", &Button::Click);
  r.Kind<TweenTrigger>("TweenTrigger")
      .Field("tweens", &TweenTrigger::tweens)
      .Field("backwards", &TweenTrigger::backwards);
  // Field points at the member itself, not at SetValue, so the clamp to 0..1 and the change event
  // belong to the setter alone; give a value already in range. ColorPicker's color and SetColor
  // stand in the same relation.
  r.Kind<Slider>("Slider")
      .Field("size", &Slider::size)
      .Field("depth", &Slider::depth)
      .Field("value", &Slider::value)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("trackPicture", &Slider::trackPicture)
      .Field("knobPicture", &Slider::knobPicture)
      .Field("trackColor", &Slider::trackColor)
      .Field("fillColor", &Slider::fillColor)
      .Field("knobColor", &Slider::knobColor)
      .Field("touch", &Slider::touch);
  // TextInput inherits size and depth, so in C++ these two pointers have the base class's member
  // type, and Field has to accept that as well as the class's own members.
  r.Kind<TextInput>("TextInput")
      .Field("size", &TextInput::size)
      .Field("depth", &TextInput::depth)
      .Field("value", &TextInput::value)
      .Field("placeholder", &TextInput::placeholder)
      .Field("context", &TextInput::context)
      .Field("fontSize", &TextInput::fontSize)
      .Field("align", &TextInput::align)
      .Field("multiline", &TextInput::multiline)
      .Field("maxLength", &TextInput::maxLength)
      .Field("textColor", &TextInput::textColor)
      .Field("placeholderColor", &TextInput::placeholderColor)
      .Field("background", &TextInput::background)
      .Field("onEndEdit", &TextInput::onEndEdit);
  r.Kind<PopupList>("PopupList")
      .Field("size", &PopupList::size)
      .Field("depth", &PopupList::depth)
      .Field("items", &PopupList::items)
      .Field("value", &PopupList::value)
      .Field("context", &PopupList::context)
      .Field("onChange", &PopupList::onChange)
      .Field("fontSize", &PopupList::fontSize)
      .Field("rowHeight", &PopupList::rowHeight)
      .Field("rowsPerColumn", &PopupList::rowsPerColumn)
      .Field("background", &PopupList::background)
      .Field("textColor", &PopupList::textColor);
  r.Kind<ColorPicker>("ColorPicker")
      .Field("size", &ColorPicker::size)
      .Field("depth", &ColorPicker::depth)
      .Field("columns", &ColorPicker::columns)
      .Field("swatches", &ColorPicker::swatches)
      .Field("color", &ColorPicker::color)
      .Field("onColorChanged", &ColorPicker::onColorChanged);
  r.Kind<Drag>("Drag")
      .Field("stageMin", &Drag::stageMin)
      .Field("stageMax", &Drag::stageMax)
      .Field("keepMin", &Drag::keepMin)
      .Field("keepMax", &Drag::keepMax)
      .Field("onMove", &Drag::onMove)
      .Field("onTap", &Drag::onTap);
  // content may stay unset, as the first child then serves. The start position is not a field: the
  // view keeps it itself.
  r.Kind<ScrollView>("ScrollView")
      .Field("endCue", &ScrollView::endCue)
      .Field("size", &ScrollView::size)
      .Field("depth", &ScrollView::depth)
      .Field("vertical", &ScrollView::vertical)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("content", &ScrollView::content)
      .Op("ResetToStart", &ScrollView::ResetToStart);
  // columns wins over rows and starts at 3, so a grid with fixed rows must also set columns to 0;
  // rows of 2 alone still gives three columns. Grid lays itself out at Start and on a layout
  // change, so Relayout is there to close up the cells after a child is shown or hidden.
  r.Kind<Grid>("Grid")
      .Field("cellSize", &Grid::cellSize)
      .Field("spacing", &Grid::spacing)
      .Field("columns", &Grid::columns)
      .Field("rows", &Grid::rows)
      .Op("Relayout", &Grid::Relayout);
  r.Kind<PositionTween>("PositionTween")
      .Field("from", &PositionTween::from)
      .Field("to", &PositionTween::to)
      .Field("duration", &PositionTween::duration)
      .Op("PlayForward", &PositionTween::PlayForward)
      .Op("PlayBackwards", &PositionTween::PlayBackwards);
  // ShowPage ignores an index outside pages, but current set as a field skips that check. Keep it
  // within range: while paged, a value of 5 with three pages would hide them all.
  r.Kind<Pager>("Pager")
      .Field("pages", &Pager::pages)
      .Field("marks", &Pager::marks)
      .Field("paged", &Pager::paged)
      .Field("current", &Pager::current)
      .Op("ShowPage", &Pager::ShowPage);
  r.Kind<UiActions>("UiActions")
      .Op("Show", &UiActions::Show)
      .Op("Hide", &UiActions::Hide)
      .Op("Toggle", &UiActions::Toggle)
      .Op("SetText", &UiActions::SetText);
}

// Can be called again without harm to the first system, which holds the focus, the open list and
// the playing tweens. Call it before tweens are played, since StartPlaying lists nothing when
// there is no UI context.
void InstallUi(Engine& engine) {
  if (!engine.GetSystem<UiSystem>()) engine.AddSystem(std::make_unique<UiSystem>());
}

}  // namespace pw
