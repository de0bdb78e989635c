#pragma once
// Draws the engine's draw lists with an SDL renderer into a canvas texture that has the
// window's own pixels: the camera's reference canvas fitted into it, and the bars beside
// it filled with the reference canvas's edge pixels drawn outwards.
//
// Only what changed is drawn again: the new list is compared with the previous one, and
// only the rectangles around changed commands are cleared and redrawn (each one with
// every command that touches it, in order). Pictures and text are made at the size they
// are shown in the window's pixels (pictures decoded in parallel when several are new),
// pictures recoloured by the colour kernel when they have a colour material, mirrored,
// and kept as textures until they go unused.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw.hpp"
#include "platform/sdl/picture_source.hpp"
#include "platform/sdl/picture_store.hpp"
#include "platform/sdl/redraw.hpp"
#include "platform/sdl/text_cache.hpp"

namespace pw::sdl {

struct RenderStats {
  uint64_t updates = 0;    ///< lists handed to Update
  uint64_t unchanged = 0;  ///< lists that looked like the previous one (nothing drawn)
  uint64_t full = 0;       ///< whole-canvas redraws
  uint64_t partial = 0;    ///< redraws of some rectangles
  uint64_t pixels = 0;     ///< canvas pixels redrawn, in total
  uint64_t commands = 0;   ///< commands drawn, in total
  uint64_t decoded = 0;    ///< pictures decoded or rasterised
  uint64_t stored = 0;     ///< pictures read back from the picture store instead
  uint64_t recoloured = 0;
  uint64_t layered = 0;  ///< rectangles drawn from kept layers
};

class CanvasRenderer {
 public:
  /// Text too big for its box is drawn smaller, down to this share of its size and never
  /// below this many world units (the size it was given, if that is smaller).
  static constexpr float kMinTextShare = 0.6f;
  static constexpr float kMinTextPixels = 16.f;

  /// `format` is the pixel format of the canvas, ideally the window's so that showing it
  /// is a plain copy: ARGB8888 or RGB888 (pictures are then ARGB8888), ABGR8888 or BGR888
  /// (pictures ABGR8888).
  CanvasRenderer(SDL_Renderer* renderer, std::string contentDir,
                 Uint32 format = SDL_PIXELFORMAT_ARGB8888);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  /// Makes the canvas texture and opens the font. Returns false with `error` when the
  /// canvas cannot be made; a missing font is only logged.
  bool Init(std::string* error);

  /// Brings the canvas up to `list`, drawn with `mapping` (the canvas is remade when its
  /// size changes). Returns true when any canvas pixel was redrawn.
  bool Update(const DrawList& list, const PixelMapping& mapping);
  /// The next Update redraws everything (after the renderer lost its targets); with
  /// `texturesLost` every cached texture is dropped too.
  void Invalidate(bool texturesLost);

  SDL_Texture* canvas() const { return canvas_; }
  /// Pictures are read from `store` when it holds them, and kept there once made (none:
  /// every picture is made when it is first shown).
  void SetPictureStore(std::shared_ptr<PictureStore> store);
  /// Texts are drawn for `code` from now on (its fonts, see TextCache::SetLanguage).
  void SetLanguage(const std::string& code);
  /// The canvas rectangles that the latest Update redrew.
  const std::vector<PixelRect>& lastRects() const { return lastRects_; }
  const PixelMapping& mapping() const { return mapping_; }
  /// The canvas pixels as last drawn (the window's pixels).
  std::optional<Image> ReadCanvas();
  /// The photo of the latest list: its photo area at its photo's size (1920 x 1080, or
  /// 1080 x 1920 upright; DrawList::photoArea) whatever the window's size: read from the
  /// canvas when it is drawn so, else drawn away from it without keeping the pictures
  /// made for it.
  std::optional<Image> ReadReference();
  /// Drops cached pictures and text that the current list does not use.
  void DropUnused();
  /// The next Update drops what its list does not use before it draws (a new scene: the
  /// old one's pictures would otherwise be held beside the new one's while it is made).
  void ForgetOthersAtNextUpdate() { forgetOthers_ = true; }
  const RenderStats& stats() const { return stats_; }
  size_t cachedBytes() const;
  /// The texts of `list` that do not show whole: too big for their boxes even at the
  /// smallest size they may shrink to, fitting only by breaking a line where no line may
  /// break, or with a letter that no font has (checked by the scripted runs in every
  /// language).
  std::vector<std::string> OverflowingTexts(const DrawList& list);
  /// See Backend::TextOffsets: measured at the pixel size the text is drawn at.
  std::vector<float> TextOffsets(std::string_view utf8, float fontSize);

 private:
  struct Placement;
  struct Texture;
  struct Source;
  struct Bounds;
  struct Layers;

  std::string SourceKey(const DrawCmd& cmd) const;
  const Bounds* BoundsFor(const DrawCmd& cmd);
  bool Place(const DrawCmd& cmd, Placement& out);
  Texture* TextureFor(const DrawCmd& cmd, const Placement& p);
  static bool VisiblePart(const Texture& t, const Placement& p, SDL_Rect& src, SDL_Rect& dst);
  bool MakeCanvas(std::string* error);
  /// Decodes the pictures of the commands that touch `rects`, or of the commands
  /// `indices`, that have neither a texture nor decoded pixels at their size.
  void Prepare(const DrawList& list, const std::vector<PixelRect>& rects);
  void Prepare(const DrawList& list, const std::vector<size_t>& indices);
  bool StretchBar(const BarStretch& bar);
  std::optional<Image> ReadTarget(SDL_Texture* target, const PixelRect& rect);
  std::optional<Image> RenderAway(const DrawList& list, const PixelMapping& mapping);
  /// Marks what `list` uses as used now; `reuse`: the keys of commands unchanged since the
  /// last list are taken from it.
  void MarkUsed(const DrawList& list, bool reuse);
  void DrawRegion(const DrawList& list, const PixelRect& region);
  bool DrawRegionLayered(const DrawList& list, const PixelRect& region);
  void ClearRegion(const PixelRect& region, Uint8 alpha);
  SDL_Rect OnTarget(SDL_Rect canvasRect) const;
  /// Where a text command draws: its texture at the size that fits its box, the part of
  /// it shown and where on the canvas. False when it draws nothing.
  struct TextPlacement {
    const TextCache::Entry* entry = nullptr;
    SDL_Rect src{}, dst{};
  };
  bool PlaceText(const DrawCmd& cmd, TextPlacement& out);
  /// A texture of `width` x `height` straight RGBA pixels, mirrored as asked.
  SDL_Texture* Upload(const uint32_t* rgba, int width, int height, bool flipX, bool flipY);
  void DrawCommand(const DrawCmd& cmd, const PixelRect& region);
  Rect Extent(const DrawCmd& cmd);
  void Evict();
  void DestroyTexture(const std::string& key);
  void ReportOnce(const std::string& key, const std::string& message);

  SDL_Renderer* renderer_;
  std::string contentDir_;
  Uint32 format_;
  Uint32 textureFormat_;
  bool lockable_ = false;  // textures are written in place (SDL's software renderer)
  // Where the render target's top-left corner lies on the canvas (a layer being composed
  // in a texture of its own).
  struct {
    int x = 0, y = 0;
  } origin_;
  SDL_Texture* canvas_ = nullptr;
  // A row and a column of the view's edge on their way to a bar.
  SDL_Texture* barRow_ = nullptr;
  SDL_Texture* barColumn_ = nullptr;
  PixelMapping mapping_;
  // Drawing away from the canvas: what is made for it is dropped once drawn.
  bool away_ = false;
  bool forgetOthers_ = false;
  std::vector<std::string> awayTextures_, awaySources_;
  DrawCmd scaledText_;  // a text command at the size it is shown
  TextCache text_;
  DrawList last_;
  std::vector<PixelRect> footprints_;  // of the list being drawn
  std::vector<PixelRect> lastFootprints_;
  // The cache keys of the last list's pictures, command by command.
  struct CacheKeys {
    std::string texture, source;
  };
  std::vector<CacheKeys> keys_;
  std::vector<PixelRect> lastRects_;
  ListDiff diff_;  // of the list being drawn against the last one
  bool valid_ = false;
  uint64_t stamp_ = 0;
  RenderStats stats_;

  std::shared_ptr<PictureStore> store_;
  std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
  std::unordered_map<std::string, std::shared_ptr<Source>> sources_;
  std::unordered_map<std::string, std::unique_ptr<Bounds>> bounds_;
  // The latest recoloured texture of each (material, picture, size): older revisions are
  // dropped at once, so dragging a slider keeps one texture per piece.
  std::unordered_map<std::string, std::string> recoloured_;
  std::set<std::string> recolourable_;  // sources of the current list's material pictures
  std::vector<std::unique_ptr<Layers>> layers_;
  // What the previous update redrew in layers-worth rectangles: the same again in this one
  // is worth keeping the layers for.
  struct Candidate {
    PixelRect rect;
    std::vector<DrawCmd> below, above;
  };
  std::vector<Candidate> candidates_, nextCandidates_;
  std::set<std::string> reported_;
  size_t textureBytes_ = 0;
  size_t sourceBytes_ = 0;
};

}  // namespace pw::sdl
