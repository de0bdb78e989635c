#pragma once
// What a frame draws, as plain commands. Widgets emit them; a backend renders them; the
// headless backend keeps them for tests. Commands are sorted by depth, and equal depths
// keep hierarchy order.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/kernel/colour_kernel.hpp"
#include "platform/engine/material.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/picture.hpp"

namespace pw {

enum class TextAlign : uint8_t { Left, Centre, Right };

/// The most text a label is measured or drawn with, in bytes: far more than any box of
/// the game shows, and little enough that a huge name read from a file costs nothing.
inline constexpr size_t kMaxDrawnText = 4096;

/// `text` cut to at most `limit` bytes, at the start of a UTF-8 character.
std::string_view BoundedText(std::string_view text, size_t limit = kMaxDrawnText);

struct DrawCmd {
  enum class Kind : uint8_t { Picture, Text, Fill };
  Kind kind = Kind::Picture;
  float depth = 0;
  uint32_t order = 0;  ///< hierarchy order, filled in by the list builder
  Rect rect;           ///< world units (canvas pixels, centre origin, y up)
  bool flipX = false;  ///< mirrored horizontally (negative world x scale)
  bool flipY = false;
  bool clipped = false;
  Rect clip;  ///< valid when `clipped`
  Color color;
  PictureRef picture;
  /// Fit the picture's visible (non-transparent) part into `rect`, keeping its aspect.
  bool trim = false;
  /// Colour material and the revision it had when the command was made.
  std::shared_ptr<const Material> material;
  uint64_t materialRevision = 0;
  /// The picture's main colour's luma when it has no colour of its own, else 0 (see
  /// platform/engine/kernel/colour_kernel.hpp).
  float plain = 0;
  std::string text;
  float fontSize = 32;
  TextAlign align = TextAlign::Left;
  bool wrap = false;
  /// Wrapped text that may break anywhere (a look code): a word broken over two lines is
  /// no fault there.
  bool breakWords = false;
  /// The size it may shrink to where it does not fit (0: the renderer's own smallest).
  float smallestFontSize = 0;
  ObjectRef source;  ///< the object that drew this

  bool SameLook(const DrawCmd& o) const;  ///< equal except for `order` and `source`
};

/// The colour material's transform for a picture command: its material's four values on
/// its picture (plain or not); the identity without a material.
kernel::ColourTransform ColourTransformOf(const DrawCmd& cmd);

class DrawList {
 public:
  std::vector<DrawCmd> cmds;
  /// The reference canvas that the commands' world units belong to (the camera's when the
  /// list was built): a backend fits it into its window.
  Vec2 referenceSize{kCanvasWidth, kCanvasHeight};
  /// What a photo of the screen shows, in world units: drawn at PhotoPixels(photoArea).
  /// The game sets it for the layout on screen (Engine::SetPhotoArea); until then it is the
  /// reference canvas.
  Rect photoArea{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};
  /// Equal lists draw the same pixels.
  bool SameLook(const DrawList& o) const;
  /// Union of the rectangles of commands that differ between the lists (clip applied),
  /// or an empty rect when both look the same. Used for partial redraws.
  Rect ChangedArea(const DrawList& previous) const;
};

/// A photo's size in pixels: 1920 x 1080 for an area wider than tall, its upright twin
/// 1080 x 1920 otherwise.
inline Vec2 PhotoPixels(Rect area) {
  return area.w >= area.h ? Vec2{kCanvasWidth, kCanvasHeight} : Vec2{kCanvasHeight, kCanvasWidth};
}

/// Where a drawable component puts its commands. Depth order, clip and source are set by
/// the builder.
class DrawSink {
 public:
  virtual ~DrawSink() = default;
  virtual void Add(DrawCmd cmd) = 0;
};

/// Implemented by components that draw.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void EmitDraw(DrawSink& sink) const = 0;
};

/// Implemented by components that clip what their object's subtree draws (scroll views,
/// panels). Returns false when not clipping.
class Clipper {
 public:
  virtual ~Clipper() = default;
  virtual bool ClipRect(Rect& out) const = 0;
};

/// Screen rectangle helper: the world rect of an object-sized box centred on the object.
/// Inline: hit tests and the draw list ask for it for every widget.
inline Rect WorldRect(const Object& object, Vec2 size) {
  Vec3 p = object.position();
  Vec3 s = object.worldScale();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

}  // namespace pw
