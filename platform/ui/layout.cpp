/*
 * Places children on a grid, switches between panel pages and moves objects between two points.
 * Grid and Pager do their work within the call. A tween runs over many frames: a play call sets
 * its direction and puts it on the UI context's list, StepTweens advances the enabled ones there,
 * and one that has ended is dropped.
 */
#include "platform/ui/layout.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

void Grid::Relayout() {
  Object& o = object();
  int index = 0;
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* c = o.child(i);
    if (!c->activeSelf() || c->pendingDestroy()) continue;
    int col, row;
    if (columns > 0) {
      col = index % columns;
      row = index / columns;
    } else {
      int r = std::max(rows, 1);
      row = index % r;
      col = index / r;
    }
    Vec3 p = c->localPosition();
    // With columns at 3, cells of 160 and gaps of 10, index 4 is column 1, row 1, centred at (250,
    // -250). Hidden children take no index, so they leave no gap.
    p.x = col * (cellSize.x + spacing.x) + cellSize.x * 0.5f;
    p.y = -(row * (cellSize.y + spacing.y) + cellSize.y * 0.5f);
    c->SetLocalPosition(p);
    ++index;
  }
}

Vec2 Grid::contentSize() const {
  const Object& o = object();
  int shown = 0;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (o.child(i)->activeSelf() && !o.child(i)->pendingDestroy()) ++shown;
  if (shown == 0) return {0, 0};
  int cols, rws;
  if (columns > 0) {
    cols = std::min(shown, columns);
    // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    rws = (shown + columns - 1) / columns;
  } else {
    int r = std::max(rows, 1);
    rws = std::min(shown, r);
    cols = (shown + r - 1) / r;
  }
  return {cols * cellSize.x + (cols - 1) * spacing.x, rws * cellSize.y + (rws - 1) * spacing.y};
}

void Pager::ShowPage(int index) {
  if (index < 0 || static_cast<size_t>(index) >= pages.size()) return;
  current = index;
  Refresh();
}

void Pager::Refresh() {
  for (size_t i = 0; i < pages.size(); ++i) {
    const bool on = static_cast<int>(i) == current;
    SetShown(pages[i], !paged || on);
    if (i < marks.size()) SetShown(marks[i], paged && on);
  }
}

namespace {
// Tweens step only under a UI system, which keeps the list of those playing.
void StartPlaying(PositionTween* tween) {
  if (UiContext* ui = UiContext::Current()) ui->tweens.emplace_back(tween);
}
}  // namespace

void StepTweens(float dt) {
  UiContext* ui = UiContext::Current();
  if (!ui) return;
  auto list = ui->tweens;  // Step may start other tweens
  for (auto& t : list)
    if (t && t->isActiveAndEnabled()) t->Step(dt);
  // A tween disabled midway still counts as playing, so it stays listed and goes on once enabled.
  std::erase_if(ui->tweens, [](auto& t) { return !t || !t->playing(); });
}

void PositionTween::PlayForward() {
  // Listed only from rest, so turning round midway adds no second entry; t_ is kept, and the
  // object turns where it stands.
  if (direction_ == 0) StartPlaying(this);
  direction_ = 1;
  if (Engine::Exists()) Engine::Get().RequestRedraw();
}

void PositionTween::PlayBackwards() {
  if (direction_ == 0) StartPlaying(this);
  direction_ = -1;
  if (Engine::Exists()) Engine::Get().RequestRedraw();
}

void PositionTween::Step(float dt) {
  if (direction_ == 0) return;
  // At 0.35 s, a frame of 0.07 s adds 0.2; a duration of zero or less ends in one step.
  float rate = duration > 0 ? dt / duration : 1.f;
  t_ = std::clamp(t_ + rate * static_cast<float>(direction_), 0.f, 1.f);
  if ((direction_ > 0 && t_ >= 1.f) || (direction_ < 0 && t_ <= 0.f)) direction_ = 0;
  Place();
}

void PositionTween::Place() {
  // Ease out: quick start, gentle stop.
  float e = 1.f - (1.f - t_) * (1.f - t_);
  object().SetLocalPosition(
      {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e});
}

}  // namespace pw
