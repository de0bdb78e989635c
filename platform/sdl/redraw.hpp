#pragma once
// Which parts of the canvas a new draw list changes compared with the previous one, in
// canvas pixels (origin top-left, y down), and how world units become those pixels. The
// canvas has the window's own pixels; the reference canvas of the camera is fitted into
// it. Free of SDL so that it can be tested alone.
//
// Unlike DrawList::ChangedArea, which gives one union rectangle, this keeps separate
// rectangles for separate changes (a slider knob and the doll piece it recolours are far
// apart), and it re-aligns the lists after an inserted or removed command instead of
// marking everything after it as changed.

#include <functional>
#include <vector>

#include "platform/engine/draw.hpp"
#include "platform/engine/input.hpp"

namespace pw::sdl {

/// Integer rectangle in canvas pixels, origin top-left, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  int Area() const { return Empty() ? 0 : w * h; }
  PixelRect Intersect(const PixelRect& o) const;
  PixelRect Union(const PixelRect& o) const;
  bool Overlaps(const PixelRect& o) const { return !Intersect(o).Empty(); }
  bool Contains(const PixelRect& o) const {
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline constexpr PixelRect kCanvasRect{0, 0, static_cast<int>(kCanvasWidth),
                                       static_cast<int>(kCanvasHeight)};

/// How world units (centre origin, y up) land on a canvas's pixels: `scale` pixels a unit,
/// the world's origin at pixel (originX, originY). The canvas is `canvas` (the window);
/// the reference canvas shows in `view`, and what lies outside it is the bars.
struct PixelMapping {
  float scale = 1;
  float originX = kCanvasWidth * 0.5f, originY = kCanvasHeight * 0.5f;
  PixelRect canvas = kCanvasRect;
  PixelRect view = kCanvasRect;

  /// The camera's: its screen is the canvas, its reference canvas the view.
  static PixelMapping Of(const Camera& camera);
  /// Canvas pixels as world units.
  Rect ToWorld(const PixelRect& pixels) const;
  bool HasBars() const { return view != canvas; }
  friend bool operator==(const PixelMapping&, const PixelMapping&) = default;
};

/// A world rectangle as canvas pixels, rounded to whole pixels the way pictures are
/// placed: position and size are each rounded, so a moving sprite keeps its pixel size.
PixelRect PlaceRect(const Rect& world, const PixelMapping& mapping = {});
/// A world rectangle as the canvas pixels it may touch, rounded outwards.
PixelRect CoverRect(const Rect& world, const PixelMapping& mapping = {});

/// The canvas pixels a command may touch: its rectangle (or the extent that `extent`
/// reports for it, such as text running past its box), cut by its clip, rounded outwards
/// and cut to the view (nothing is drawn on the bars).
using ExtentFn = std::function<Rect(const DrawCmd&)>;
PixelRect Footprint(const DrawCmd& cmd, const ExtentFn& extent = {},
                    const PixelMapping& mapping = {});

/// For each command of `now`, whether it is new or looks different from its partner in
/// `before` (true), after matching the lists in order with a short look-ahead; and, for
/// `before`, which of its commands are gone or changed.
struct ListDiff {
  std::vector<bool> nowChanged;
  std::vector<bool> beforeChanged;
  /// For each unchanged command of `now`, its partner's place in `before`.
  std::vector<size_t> partner;
  bool any() const;
};
ListDiff DiffLists(const DrawList& now, const DrawList& before);

/// The rectangles to redraw: footprints of changed commands, old and new, merged so that
/// overlapping or nearly touching rectangles become one.
std::vector<PixelRect> ChangedRects(const DrawList& now, const DrawList& before,
                                    const ExtentFn& extent = {}, const PixelMapping& mapping = {});
/// The same with the lists' diff worked out already.
std::vector<PixelRect> ChangedRects(const DrawList& now, const DrawList& before,
                                    const ListDiff& diff, const ExtentFn& extent = {},
                                    const PixelMapping& mapping = {});

/// Where the bars take their colours from: the rectangles of the bars next to `drawn` (a
/// rectangle of the view), each with the strip of the view's edge pixels that is stretched
/// over it. A bar beside a corner of the view takes the corner's pixel.
struct BarStretch {
  PixelRect from;  ///< one pixel wide or tall, on the view's edge
  PixelRect to;    ///< in a bar
};
std::vector<BarStretch> BarsBeside(const PixelRect& drawn, const PixelMapping& mapping);

/// Merges rectangles that overlap, or whose union is not much larger than the two.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects);

}  // namespace pw::sdl
