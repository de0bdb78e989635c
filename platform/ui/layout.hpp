#pragma once
// Layout and motion: grids that place their shown children, and position tweens.

#include <vector>

#include "platform/engine/layout.hpp"
#include "platform/engine/object.hpp"

namespace pw {

/// Places its shown children in child order, in rows from the top-left corner of its
/// box (the object's position is the box's top-left corner).
class Grid : public Behaviour<Grid>, public LayoutAware {
 public:
  Vec2 cellSize{160, 160};
  Vec2 spacing{10, 10};
  /// Fixed number of columns (filled row by row); 0 to use `rows` instead.
  int columns = 3;
  /// Fixed number of rows (filled column by column) when `columns` is 0.
  int rows = 0;

  /// Lays the shown children out again.
  void Relayout();
  /// The size the laid-out children cover.
  Vec2 contentSize() const;
  /// Cells of another size or another number of columns in this layout.
  void OnLayoutChanged() override { Relayout(); }

 protected:
  void Start() override { Relayout(); }
};

/// Moves its object between two local positions.
class PositionTween : public Behaviour<PositionTween>, public LayoutAware {
 public:
  PositionTween() = default;
  // A copy stands where the original stood but does not play until it is told to.
  PositionTween(const PositionTween& o)
      : Behaviour(o), from(o.from), to(o.to), duration(o.duration), t_(o.t_) {}

  Vec3 from{};
  Vec3 to{};
  float duration = 0.35f;  ///< seconds

  void PlayForward();
  void PlayBackwards();
  bool playing() const { return direction_ != 0; }
  float progress() const { return t_; }
  /// Advances the tween (called by the UI system once per frame).
  void Step(float dt);
  /// Ends and ends of another layout: the object stands as far along as it was.
  void OnLayoutChanged() override { Place(); }

 private:
  void Place();
  float t_ = 0;  ///< 0 at `from`, 1 at `to`
  int direction_ = 0;
};

/// A panel of pages where the layout has no room for them all: while `paged`, one page
/// shows at a time (its mark beside its tab shown); otherwise every page shows. The pager
/// alone shows and hides its pages and their marks.
class Pager : public Behaviour<Pager>, public LayoutAware {
 public:
  std::vector<ObjectRef> pages;
  /// One per page: what tells that the page is the one on show (a frame on its tab).
  std::vector<ObjectRef> marks;
  bool paged = false;
  /// The page on show while paged.
  int current = 0;

  /// Shows page `index` (0 for the first) while paged; remembered for when it is.
  void ShowPage(int index);
  void OnLayoutChanged() override { Refresh(); }

 protected:
  void Start() override { Refresh(); }

 private:
  void Refresh();
};

/// Advances every playing position tween by `dt` seconds.
void StepTweens(float dt);

}  // namespace pw
