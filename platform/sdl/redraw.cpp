/*
 * Works out which canvas rectangles have to be drawn again when one draw list follows another.
 * DiffLists pairs the commands that look the same, ChangedRects takes the Footprint of all others,
 * and MergeRects joins those into few rectangles. Footprints from the old list count as much as
 * new ones, since a moved or removed command must vanish from where it was. BarsBeside separately
 * finds which bar areas depend on a drawn rectangle. Nothing is kept between calls.
 */
#include "platform/sdl/redraw.hpp"

#include <algorithm>
#include <cmath>

namespace pw::sdl {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that only share an edge do not intersect, and the result is then all zeros, never a
  // negative size.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
  // An empty rectangle adds nothing; its corner at 0, 0 would otherwise stretch the union to the
  // canvas origin.
  if (Empty()) return o;
  if (o.Empty()) return *this;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Canvas coordinates of a world rectangle: left, top, right, bottom.
struct Edges {
  float l, t, r, b;
};
Edges ToCanvas(const Rect& w, const PixelMapping& m) {
  float l = m.originX + w.x * m.scale;
  // The world's y points up, so the top edge comes from y + h: with originY 360 and scale 1, y 10
  // and h 20 give top 330 and bottom 350.
  float t = m.originY - (w.y + w.h) * m.scale;
  return {l, t, l + w.w * m.scale, t + w.h * m.scale};
}
int Clamp(float v) {
  // Far-off rectangles (a doll dragged away) must not overflow int.
  return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
}
}  // namespace

PixelMapping PixelMapping::Of(const Camera& camera) {
  PixelMapping m;
  Vec2 screen = camera.screenSize();
  Rect v = camera.viewport();  // bottom-left origin
  Vec2 ref = camera.referenceSize();
  m.scale = camera.scale();
  m.canvas = {0, 0, std::max(1, Clamp(std::round(screen.x))),
              std::max(1, Clamp(std::round(screen.y)))};
  int left = Clamp(std::round(v.x)), width = Clamp(std::round(v.w)),
      height = Clamp(std::round(v.h));
  int top = Clamp(std::round(screen.y - v.y - v.h));
  m.view = PixelRect{left, top, width, height}.Intersect(m.canvas);
  // Built on the rounded left and top, so the reference canvas's left edge (world x = -ref.x / 2)
  // falls on a whole pixel. m.view.x would not do, as the cut to the canvas may have moved it.
  m.originX = static_cast<float>(left) + ref.x * 0.5f * m.scale;
  m.originY = static_cast<float>(top) + ref.y * 0.5f * m.scale;
  return m;
}

Rect PixelMapping::ToWorld(const PixelRect& p) const {
  return {(static_cast<float>(p.x) - originX) / scale,
          (originY - static_cast<float>(p.y + p.h)) / scale, static_cast<float>(p.w) / scale,
          static_cast<float>(p.h) / scale};
}

PixelRect PlaceRect(const Rect& world, const PixelMapping& m) {
  Edges e = ToCanvas(world, m);
  // For a width of 10.4 pixels, rounding both edges would give 10 at left 0 but 11 at left 0.3;
  // rounding the width gives 10 at both.
  return {Clamp(std::round(e.l)), Clamp(std::round(e.t)), Clamp(std::round(world.w * m.scale)),
          Clamp(std::round(world.h * m.scale))};
}

PixelRect CoverRect(const Rect& world, const PixelMapping& m) {
  Edges e = ToCanvas(world, m);
  int l = Clamp(std::floor(e.l)), t = Clamp(std::floor(e.t));
  int r = Clamp(std::ceil(e.r)), b = Clamp(std::ceil(e.b));
  // One pixel more on every side covers the rounding of PlaceRect.
  return {l - 1, t - 1, r - l + 2, b - t + 2};
}

PixelRect Footprint(const DrawCmd& cmd, const ExtentFn& extent, const PixelMapping& m) {
  // Text goes on even with an empty box, because its extent may still report something to draw.
  if (cmd.rect.w <= 0 && cmd.rect.h <= 0 && cmd.kind != DrawCmd::Kind::Text) return {};
  Rect r = extent ? extent(cmd) : cmd.rect;
  if (r.w <= 0 && r.h <= 0) return {};  // draws nothing
  PixelRect p = CoverRect(r, m);
  if (cmd.clipped) p = p.Intersect(CoverRect(cmd.clip, m));
  return p.Intersect(m.view);
}

bool ListDiff::any() const {
  return std::find(nowChanged.begin(), nowChanged.end(), true) != nowChanged.end() ||
         std::find(beforeChanged.begin(), beforeChanged.end(), true) != beforeChanged.end();
}

// Partners keep their order in both lists, so commands that swap places are not both unchanged:
// now B A against before A B pairs A and marks B in both lists.
ListDiff DiffLists(const DrawList& now, const DrawList& before) {
  const auto& a = now.cmds;
  const auto& b = before.cmds;
  ListDiff d;
  d.nowChanged.assign(a.size(), false);
  d.beforeChanged.assign(b.size(), false);
  // 0 is also a real place, so partner[i] means something only where nowChanged[i] is false.
  d.partner.assign(a.size(), 0);
  // How far to look for the partner of a command after an insertion, a removal or a run
  // of changed commands. A miss only costs a larger redraw, never a wrong picture.
  constexpr size_t kLookAhead = 12;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].SameLook(b[j])) {
      d.partner[i++] = j++;
      continue;
    }
    bool synced = false;
    // The smallest shift wins. With now A X B and before A B, X meets B, k = 1 finds B one further
    // on in `now`, and only X is marked; the next turn pairs B.
    for (size_t k = 1; k <= kLookAhead && !synced; ++k) {
      if (i + k < a.size() && a[i + k].SameLook(b[j])) {  // k commands inserted
        for (size_t n = 0; n < k; ++n) d.nowChanged[i + n] = true;
        i += k;
        synced = true;
      } else if (j + k < b.size() && a[i].SameLook(b[j + k])) {  // k commands removed
        for (size_t n = 0; n < k; ++n) d.beforeChanged[j + n] = true;
        j += k;
        synced = true;
      } else if (i + k < a.size() && j + k < b.size() && a[i + k].SameLook(b[j + k])) {
        for (size_t n = 0; n < k; ++n) d.nowChanged[i + n] = d.beforeChanged[j + n] = true;
        i += k, j += k;
        synced = true;
      }
    }
    // Giving up one command on each side keeps the loop moving, and the search starts afresh from
    // the next pair.
    if (!synced) {
      d.nowChanged[i++] = true;
      d.beforeChanged[j++] = true;
    }
  }
  for (; i < a.size(); ++i) d.nowChanged[i] = true;
  for (; j < b.size(); ++j) d.beforeChanged[j] = true;
  return d;
}

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects) {
  // Commands outside the view have empty footprints, which must not count towards the limit below.
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  // Many changes at once (a new scene, a page of buttons) are one redraw of their union;
  // pairing them up would cost more than it saves.
  if (rects.size() > 48) {
    PixelRect all;
    for (auto& r : rects) all = all.Union(r);
    return {all};
  }
  bool merged = true;
  // A grown rectangle may now reach one already compared, so the search restarts after each merge.
  // Each merge removes a rectangle, so this ends, and no two of those left overlap.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        // Two 10 x 10 rectangles side by side with a gap of 5 have a union of 250, just within 200
        // * 5 / 4, and merge; with a gap of 6 they stay apart.
        PixelRect u = rects[i].Union(rects[j]);
        // Overlapping rectangles would be drawn twice; rectangles whose union wastes
        // little are cheaper drawn as one.
        if (rects[i].Overlaps(rects[j]) ||
            u.Area() <= (rects[i].Area() + rects[j].Area()) * 5 / 4) {
          rects[i] = u;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
  }
  return rects;
}

std::vector<PixelRect> ChangedRects(const DrawList& now, const DrawList& before,
                                    const ExtentFn& extent, const PixelMapping& m) {
  return ChangedRects(now, before, DiffLists(now, before), extent, m);
}

// `d` must come from these same two lists in this order, as its flags are read by their indices.
std::vector<PixelRect> ChangedRects(const DrawList& now, const DrawList& before, const ListDiff& d,
                                    const ExtentFn& extent, const PixelMapping& m) {
  std::vector<PixelRect> rects;
  for (size_t i = 0; i < now.cmds.size(); ++i)
    if (d.nowChanged[i]) rects.push_back(Footprint(now.cmds[i], extent, m));
  // Old commands are measured with the current mapping, so the result fits only if `before` was
  // drawn with the same one.
  for (size_t j = 0; j < before.cmds.size(); ++j)
    if (d.beforeChanged[j]) rects.push_back(Footprint(before.cmds[j], extent, m));
  return MergeRects(std::move(rects));
}

std::vector<BarStretch> BarsBeside(const PixelRect& drawn, const PixelMapping& m) {
  std::vector<BarStretch> out;
  const PixelRect& v = m.view;
  const PixelRect& c = m.canvas;
  PixelRect d = drawn.Intersect(v);
  if (d.Empty() || !m.HasBars()) return out;
  const int vr = v.x + v.w, vb = v.y + v.h;  // right and bottom, exclusive
  const int left = v.x, right = c.x + c.w - vr, top = v.y, bottom = c.y + c.h - vb;
  // A bar changes only if the view's edge pixels it repeats were drawn, and a corner only if both
  // edges were.
  const bool atLeft = d.x == v.x, atRight = d.x + d.w == vr;
  const bool atTop = d.y == v.y, atBottom = d.y + d.h == vb;
  auto add = [&](PixelRect from, PixelRect to) {
    if (!to.Empty()) out.push_back({from, to});
  };
  if (atTop && top > 0) {
    add({d.x, v.y, d.w, 1}, {d.x, c.y, d.w, top});
    if (atLeft) add({v.x, v.y, 1, 1}, {c.x, c.y, left, top});
    if (atRight) add({vr - 1, v.y, 1, 1}, {vr, c.y, right, top});
  }
  if (atBottom && bottom > 0) {
    add({d.x, vb - 1, d.w, 1}, {d.x, vb, d.w, bottom});
    if (atLeft) add({v.x, vb - 1, 1, 1}, {c.x, vb, left, bottom});
    if (atRight) add({vr - 1, vb - 1, 1, 1}, {vr, vb, right, bottom});
  }
  // With a canvas of 100 x 60 and a view 80 wide from x 10, drawing {10, 20, 30, 5} stretches {10,
  // 20, 1, 5} over {0, 20, 10, 5}.
  if (atLeft && left > 0) add({v.x, d.y, 1, d.h}, {c.x, d.y, left, d.h});
  if (atRight && right > 0) add({vr - 1, d.y, 1, d.h}, {vr, d.y, right, d.h});
  return out;
}

}  // namespace pw::sdl
