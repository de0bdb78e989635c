#include "colour/swatches.hpp"

#include <algorithm>
#include <cmath>

#include "model/look_history.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

void SetSliders(const ColourValues& v, Slider* hue, Slider* saturation, Slider* brightness,
                Slider* contrast) {
  if (hue) hue->SetValue(v.hue);
  if (saturation) saturation->SetValue(v.saturation);
  if (brightness) brightness->SetValue(v.brightness);
  if (contrast) contrast->SetValue(v.contrast);
}

void SwatchRow::Update() {
  Follow();
}

void SwatchRow::Follow() {
  Object* target = LiveColourTarget();
  const Object* sliders = sliderRow.get();
  const bool colourable = target && !SliderLayers(*target).empty();
  const bool show = colourable && (!sliders || sliders->activeInHierarchy());
  if (Object* r = row.get(); r && r->activeSelf() != show) r->SetActive(show);
  if (!show) return;

  // Made again only when the target, or what it is, changed: a slider drag keeps the row.
  const PaletteKind kind = PaletteOf(*target);
  const Color tone = ToneOf(*target);
  const float plain = PlainOf(*target);
  if (!(madeFor_ == ObjectRef(target) && kind == kind_ && tone == tone_ && plain == plain_ &&
        values.size() == std::min(cells.size(), ReadyColours(kind).size())))
    Make(*target, kind, tone, plain);

  // A ring around the ready colour the piece wears now, if it wears one; only ever one,
  // even where two ready colours come out the same on this piece.
  const ColourValues now = ReadColour(*target);
  auto close = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  bool marked = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    Object* cell = cells[i].get();
    Object* ring = cell ? cell->Find("Chosen") : nullptr;
    if (!ring) continue;
    const bool on = !marked && i < values.size() && close(values[i].hue, now.hue) &&
                    close(values[i].saturation, now.saturation) &&
                    close(values[i].brightness, now.brightness) &&
                    close(values[i].contrast, now.contrast);
    marked = marked || on;
    if (ring->activeSelf() != on) ring->SetActive(on);
  }
}

void SwatchRow::Make(Object& target, PaletteKind kind, Color tone, float plain) {
  madeFor_ = &target;
  kind_ = kind;
  tone_ = tone;
  plain_ = plain;

  const auto ready = ReadyColours(kind);
  values.assign(std::min(cells.size(), ready.size()), ColourValues{});
  for (size_t i = 0; i < cells.size(); ++i) {
    Object* cell = cells[i].get();
    if (!cell) continue;
    const bool used = i < ready.size();
    if (cell->activeSelf() != used) cell->SetActive(used);
    if (!used) continue;
    const ColourValues v = values[i] = ValuesFor(tone, ready[i], plain);
    // The cell shows what the piece will look like, which is not always the ready colour
    // itself: a pale piece cannot turn jet black.
    if (auto* face = cell->Get<Sprite>()) face->SetColor(Preview(tone, v, plain));
  }
}

void SwatchRow::PickSwatch(Object* cell) {
  Follow();
  for (size_t i = 0; i < cells.size() && i < values.size(); ++i) {
    if (cells[i].get() != cell) continue;
    if (!LiveColourTarget()) return;
    // The four sliders' writes are one undo step.
    LookHistory::Record();
    SetSliders(values[i], hue.get(), saturation.get(), brightness.get(), contrast.get());
    return;
  }
}

}  // namespace pw
