#include "platform/sdl/canvas_renderer.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/engine/kernel/colour_kernel.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/threads.hpp"

namespace pw::sdl {

namespace {

// Cache budgets. Only entries that the current list does not use are ever dropped, so a
// scene that shows more than this still draws; it just keeps no spares. With a picture
// store they are small: what a page dropped comes back from the cache folder in a few
// milliseconds, and the game must fit a phone's memory. Without one (a browser) a dropped
// picture is made again, so more is kept.
struct Budgets {
  size_t textures, sources, text;
};
constexpr Budgets kStoredBudgets{24u << 20, 16u << 20, 8u << 20};
constexpr Budgets kUnstoredBudgets{80u << 20, 40u << 20, 16u << 20};

// A picture shown larger than this many canvases is made only where it meets the canvas.
constexpr int64_t kWindowedShare = 3;

// Redrawing most of the canvas in pieces costs more than drawing it whole.
constexpr double kFullRedrawShare = 0.55;

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}

// A world clip rectangle as whole canvas pixels, each edge rounded.
PixelRect EdgeRect(const Rect& world, const PixelMapping& m) {
  float l = m.originX + world.x * m.scale;
  float t = m.originY - (world.y + world.h) * m.scale;
  float r = l + world.w * m.scale, b = t + world.h * m.scale;
  int x0 = static_cast<int>(std::lround(std::clamp(l, -1e6f, 1e6f)));
  int y0 = static_cast<int>(std::lround(std::clamp(t, -1e6f, 1e6f)));
  int x1 = static_cast<int>(std::lround(std::clamp(r, -1e6f, 1e6f)));
  int y1 = static_cast<int>(std::lround(std::clamp(b, -1e6f, 1e6f)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Runs fn(0..n-1) on a few threads; decoding pictures is independent per picture.
template <class Fn>
void ParallelFor(size_t n, Fn fn) {
  size_t threads = std::min<size_t>(n, UsableThreads(8));
  if (threads <= 1) {
    for (size_t i = 0; i < n; ++i) fn(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

std::string SizeSuffix(int w, int h) {
  return '@' + std::to_string(w) + 'x' + std::to_string(h);
}

}  // namespace

struct CanvasRenderer::Bounds {
  int width = 0, height = 0;  // the picture's own size
  AlphaBounds alpha;
  bool failed = false;
  std::weak_ptr<const Image> runtime;
};

// Decoded pixels, cut to their visible part (`bounds` in the whole picture, which is
// `width` x `height`).
struct CanvasRenderer::Source {
  std::shared_ptr<const Image> image;
  AlphaBounds bounds;
  int width = 0, height = 0;
  bool failed = false;
  bool opaque = false;  // every pixel of `image` fully opaque
  uint64_t used = 0;
  size_t bytes = 0;
};

// A texture holds only the visible part of its picture: doll layers are drawn on the whole
// doll's canvas and are mostly transparent, and blending nothing still costs.
struct CanvasRenderer::Texture {
  SDL_Texture* texture = nullptr;  // none when the picture has no visible pixel
  SDL_Rect part{};                 // where the texture lies in the (mirrored) picture
  uint64_t used = 0;
  size_t bytes = 0;
  std::weak_ptr<const Image> runtime;  // for pictures made at run time
  bool isRuntime = false;
  bool opaque = false;  // drawn as a copy when shown whole
};

// Where and how one picture command is drawn.
struct CanvasRenderer::Placement {
  std::string sourceKey;   // the picture at this size
  std::string textureKey;  // ... mirrored and recoloured
  int w = 0, h = 0;        // size of the decoded picture
  SDL_Rect src{}, dst{};
  bool part = false;  // only `crop` of the picture (its own pixels) is decoded
  AlphaBounds crop;
  bool windowed = false;  // only `window` of the picture at w x h (not mirrored) is made
  AlphaBounds window;
  int naturalW = 0, naturalH = 0;
  bool recolour = false;
  kernel::ColourTransform transform;
};

// Composed layers around a run of commands that keep changing: everything below them as
// opaque pixels, everything above them as straight-alpha pixels.
struct CanvasRenderer::Layers {
  PixelRect rect;
  std::vector<DrawCmd> below, above;
  SDL_Texture* belowTexture = nullptr;
  SDL_Texture* aboveTexture = nullptr;  // none when nothing lies above
  uint64_t used = 0;
  ~Layers() {
    if (belowTexture) SDL_DestroyTexture(belowTexture);
    if (aboveTexture) SDL_DestroyTexture(aboveTexture);
  }
};

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, std::string contentDir, Uint32 format)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      format_(format),
      textureFormat_(format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888
                         ? SDL_PIXELFORMAT_ABGR8888
                         : SDL_PIXELFORMAT_ARGB8888),
      text_(renderer) {
  SDL_RendererInfo info;
  lockable_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

CanvasRenderer::~CanvasRenderer() {
  layers_.clear();
  for (auto& [k, t] : textures_)
    if (t->texture) SDL_DestroyTexture(t->texture);
  for (SDL_Texture* t : {canvas_, barRow_, barColumn_})
    if (t) SDL_DestroyTexture(t);
}

bool CanvasRenderer::Init(std::string* error) {
  InitPictureDecoding();
  if (!MakeCanvas(error)) return false;
  std::string fontError;
  if (!text_.Open(&fontError)) log::Error(fontError);
  return true;
}

bool CanvasRenderer::MakeCanvas(std::string* error) {
  for (SDL_Texture** t : {&canvas_, &barRow_, &barColumn_})
    if (*t) {
      SDL_DestroyTexture(*t);
      *t = nullptr;
    }
  const PixelRect& c = mapping_.canvas;
  canvas_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, c.w, c.h);
  valid_ = false;
  if (!canvas_) {
    if (error) *error = std::string("cannot make the canvas texture: ") + SDL_GetError();
    return false;
  }
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  return true;
}

void CanvasRenderer::SetPictureStore(std::shared_ptr<PictureStore> store) {
  store_ = std::move(store);
}

void CanvasRenderer::SetLanguage(const std::string& code) {
  text_.SetLanguage(code);
  Invalidate(false);  // the same texts may now draw in other shapes: all of it again
}

void CanvasRenderer::ReportOnce(const std::string& key, const std::string& message) {
  if (reported_.insert(key).second) log::Error(message);
}

std::string CanvasRenderer::SourceKey(const DrawCmd& cmd) const {
  if (const auto& img = cmd.picture->image()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "i:%p", static_cast<const void*>(img.get()));
    return buf;
  }
  return "f:" + cmd.picture->path();
}

const CanvasRenderer::Bounds* CanvasRenderer::BoundsFor(const DrawCmd& cmd) {
  std::string key = SourceKey(cmd);
  auto it = bounds_.find(key);
  if (const auto& img = cmd.picture->image()) {
    // Run-time pictures are measured on first use; their address may be reused by a
    // later picture, which is then measured again.
    if (it != bounds_.end() && it->second->runtime.lock() == img) return it->second.get();
    auto b = std::make_unique<Bounds>();
    b->runtime = img;
    b->width = img->width;
    b->height = img->height;
    b->alpha = FindAlphaBounds(*img);
    return (bounds_[key] = std::move(b)).get();
  }
  return it == bounds_.end() ? nullptr : it->second.get();
}

bool CanvasRenderer::Place(const DrawCmd& cmd, Placement& p) {
  if (!cmd.picture) return false;
  PixelRect r = PlaceRect(cmd.rect, mapping_);
  if (r.w <= 0 || r.h <= 0) return false;
  std::string key = SourceKey(cmd);
  if (!cmd.trim) {
    p.w = r.w;
    p.h = r.h;
    p.src = {0, 0, r.w, r.h};
    p.dst = ToSdl(r);
    // A picture far larger than the canvas (the world dimmed around a frame) is made only
    // where it meets the canvas: whole, it would take many times the canvas's memory.
    if (!cmd.picture->image() && int64_t{r.w} * r.h > kWindowedShare * mapping_.canvas.Area()) {
      const PixelRect shown = r.Intersect(mapping_.canvas);
      if (shown.Empty()) return false;
      int x0 = shown.x - r.x, y0 = shown.y - r.y, x1 = x0 + shown.w, y1 = y0 + shown.h;
      if (cmd.flipX) std::tie(x0, x1) = std::pair(r.w - x1, r.w - x0);
      if (cmd.flipY) std::tie(y0, y1) = std::pair(r.h - y1, r.h - y0);
      p.windowed = true;
      p.window = {x0, y0, x1, y1};
      key += "[" + std::to_string(x0) + ',' + std::to_string(y0) + ',' + std::to_string(x1) + ',' +
             std::to_string(y1) + ']';
    }
  } else {
    const Bounds* b = BoundsFor(cmd);
    if (!b || b->failed || b->alpha.empty()) return false;
    float bw = static_cast<float>(b->alpha.x1 - b->alpha.x0);
    float bh = static_cast<float>(b->alpha.y1 - b->alpha.y0);
    // Only the visible part is decoded, at the size it is shown.
    float s = std::min(cmd.rect.w / bw, cmd.rect.h / bh) * mapping_.scale;
    int sw = std::clamp(static_cast<int>(std::lround(bw * s)), 1, 4096);
    int sh = std::clamp(static_cast<int>(std::lround(bh * s)), 1, 4096);
    p.w = sw;
    p.h = sh;
    p.part = true;
    p.crop = b->alpha;
    p.naturalW = b->width;
    p.naturalH = b->height;
    p.src = {0, 0, sw, sh};
    p.dst = {r.x + (r.w - sw) / 2, r.y + (r.h - sh) / 2, sw, sh};
    key += '#' + std::to_string(b->alpha.x0) + ',' + std::to_string(b->alpha.y0) + ',' +
           std::to_string(b->alpha.x1) + ',' + std::to_string(b->alpha.y1);
  }
  p.sourceKey = key + SizeSuffix(p.w, p.h);
  uint64_t rev = 0;
  p.recolour = false;
  if (cmd.material) {
    p.transform = ColourTransformOf(cmd);
    if (!p.transform.IsIdentity()) {
      p.recolour = true;
      rev = cmd.materialRevision;
    }
  }
  p.textureKey = p.sourceKey + (cmd.flipX ? "/X" : "/-") + (cmd.flipY ? "Y" : "-") + '/' +
                 std::to_string(rev) + (p.recolour && cmd.plain > 0 ? "p" : "");
  return true;
}

Rect CanvasRenderer::Extent(const DrawCmd& cmd) {
  if (cmd.kind == DrawCmd::Kind::Picture) {
    // Where a picture drawn before really put pixels; a new one may cover its whole box.
    Placement p;
    if (!cmd.picture || !Place(cmd, p)) return cmd.rect;
    auto it = textures_.find(p.textureKey);
    if (it == textures_.end()) return cmd.rect;
    const Texture& t = *it->second;
    if (t.isRuntime && t.runtime.lock() != cmd.picture->image()) return cmd.rect;
    SDL_Rect src, dst;
    if (!t.texture || !VisiblePart(t, p, src, dst)) return {cmd.rect.x, cmd.rect.y, 0, 0};
    return mapping_.ToWorld({dst.x, dst.y, dst.w, dst.h});
  }
  if (cmd.kind != DrawCmd::Kind::Text) return cmd.rect;
  TextPlacement t;
  if (!PlaceText(cmd, t)) return cmd.rect;
  return cmd.rect.Union(mapping_.ToWorld({t.dst.x, t.dst.y, t.dst.w, t.dst.h}));
}

bool CanvasRenderer::PlaceText(const DrawCmd& cmd, TextPlacement& out) {
  PixelRect box = PlaceRect(cmd.rect, mapping_);
  // Text is laid out at the size it is shown in pixels.
  const DrawCmd* shown = &cmd;
  if (mapping_.scale != 1) {
    scaledText_ = cmd;
    scaledText_.fontSize = cmd.fontSize * mapping_.scale;
    shown = &scaledText_;
  }
  const uint64_t stamp = away_ ? 0 : stamp_;
  const TextCache::Entry* e = text_.Get(*shown, box.w, stamp);
  if (!e) return false;
  // A text that fits only by breaking a word (or by starting a line with "。") does not.
  auto whole = [&](const TextCache::Entry* t) {
    return t->w <= box.w + 1 && t->h <= box.h + 1 && (!t->forced || cmd.breakWords);
  };
  auto inside = [&](const TextCache::Entry* t) { return t->w <= box.w + 1 && t->h <= box.h + 1; };
  const float authored = shown->fontSize;
  const float smallest =
      std::min(authored, cmd.smallestFontSize > 0
                             ? cmd.smallestFontSize * mapping_.scale
                             : std::max(kMinTextPixels * mapping_.scale, authored * kMinTextShare));
  // Too big for its box: smaller, down to the smallest size it may take.
  auto shrink = [&](const TextCache::Entry* t, auto fits) {
    DrawCmd sized = *shown;
    float px = authored;
    for (int i = 0; i < 8 && !fits(t) && px > smallest; ++i) {
      float wide = static_cast<float>(box.w) / static_cast<float>(std::max(t->w, 1));
      float tall = static_cast<float>(box.h) / static_cast<float>(std::max(t->h, 1));
      // Wrapped text takes fewer lines as well as shorter ones when it shrinks.
      float ratio =
          cmd.wrap ? std::min(std::sqrt(tall), wide < 1 ? wide : 1.f) : std::min(wide, tall);
      float next = std::max(smallest, std::floor(px * std::min(ratio, 0.97f)));
      if (next >= px) break;
      px = next;
      sized.fontSize = px;
      if (const TextCache::Entry* smaller = text_.Get(sized, box.w, stamp)) t = smaller;
    }
    return t;
  };
  if (box.w > 0 && box.h > 0 && !whole(e)) {
    const TextCache::Entry* shrunk = shrink(e, whole);
    // A word too long for any line breaks rather than running out of the box.
    if (!whole(shrunk) && cmd.wrap)
      if (const TextCache::Entry* broken = shrink(e, inside); inside(broken)) shrunk = broken;
    e = shrunk;
  }
  out.entry = e;
  // Still too big at the smallest size: the box shows the start of the text.
  int w = std::min(e->w, box.w > 0 ? box.w : e->w), h = std::min(e->h, box.h > 0 ? box.h : e->h);
  out.src = {0, 0, w, h};
  int x = cmd.align == TextAlign::Left     ? box.x
          : cmd.align == TextAlign::Centre ? box.x + (box.w - w) / 2
                                           : box.x + box.w - w;
  out.dst = {x, box.y + (box.h - h) / 2, w, h};
  return true;
}

std::vector<float> CanvasRenderer::TextOffsets(std::string_view utf8, float fontSize) {
  const float scale = mapping_.scale > 0 ? mapping_.scale : 1.f;
  std::vector<float> out = text_.Offsets(utf8, fontSize * scale);
  if (scale != 1.f)
    for (float& x : out) x /= scale;
  return out;
}

std::vector<std::string> CanvasRenderer::OverflowingTexts(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawCmd& c : list.cmds) {
    if (c.kind != DrawCmd::Kind::Text || c.text.empty() || c.color.a <= 0) continue;
    TextPlacement t;
    if (!PlaceText(c, t) || !t.entry) continue;
    PixelRect box = PlaceRect(c.rect, mapping_);
    // Even at its smallest size the box shows only part of it, or breaks a word; or a
    // letter shows as U+FFFD, as no font has it.
    if (t.entry->missing ||
        (box.w > 0 && box.h > 0 &&
         (t.entry->w > box.w + 1 || t.entry->h > box.h + 1 || (t.entry->forced && !c.breakWords))))
      out.push_back(c.text);
  }
  return out;
}

void CanvasRenderer::MarkUsed(const DrawList& list, bool reuse) {
  recolourable_.clear();
  std::vector<CacheKeys> keys(list.cmds.size());
  for (size_t i = 0; i < list.cmds.size(); ++i) {
    const DrawCmd& c = list.cmds[i];
    if (c.kind != DrawCmd::Kind::Picture) continue;
    if (reuse && !diff_.nowChanged[i]) {
      keys[i] = std::move(keys_[diff_.partner[i]]);  // it looks as it did: the same keys
    } else if (Placement p; Place(c, p)) {
      keys[i] = {std::move(p.textureKey), std::move(p.sourceKey)};
    }
    const CacheKeys& k = keys[i];
    if (k.source.empty()) continue;
    if (c.material) recolourable_.insert(k.source);
    if (auto it = textures_.find(k.texture); it != textures_.end()) it->second->used = stamp_;
    if (auto it = sources_.find(k.source); it != sources_.end()) it->second->used = stamp_;
  }
  keys_ = std::move(keys);
}

void CanvasRenderer::Prepare(const DrawList& list, const std::vector<PixelRect>& rects) {
  std::vector<size_t> wanted;
  for (size_t i = 0; i < list.cmds.size(); ++i)
    for (auto& r : rects)
      if (footprints_[i].Overlaps(r)) {
        wanted.push_back(i);
        break;
      }
  Prepare(list, wanted);
}

void CanvasRenderer::Prepare(const DrawList& list, const std::vector<size_t>& indices) {
  auto wanted = [&](size_t i) {
    return list.cmds[i].kind == DrawCmd::Kind::Picture && list.cmds[i].picture;
  };

  // First the own sizes and visible bounds of trimmed pictures, which decide the size
  // they are decoded at.
  std::vector<std::string> measure;
  for (size_t i : indices) {
    const DrawCmd& c = list.cmds[i];
    if (!c.trim || !wanted(i) || c.picture->image()) continue;
    std::string key = SourceKey(c);
    if (!bounds_.count(key) && std::find(measure.begin(), measure.end(), key) == measure.end())
      measure.push_back(key);
  }
  if (!measure.empty()) {
    std::vector<Bounds> found(measure.size());
    std::vector<std::string> errors(measure.size());
    std::vector<char> read(measure.size(), 0);  // from the store
    ParallelFor(measure.size(), [&](size_t i) {
      const std::string file = contentDir_ + "/" + measure[i].substr(2);
      const std::string stored = store_ ? PictureStore::Key(file, 0, 0) : std::string();
      if (auto e = stored.empty() ? std::nullopt : store_->Load(stored)) {
        found[i].width = e->width;
        found[i].height = e->height;
        found[i].alpha = e->bounds;
        read[i] = 1;
        return;
      }
      auto img = DecodePicture(file, 0, 0, &errors[i]);
      if (!img) {
        found[i].failed = true;
        return;
      }
      found[i].width = img->width;
      found[i].height = img->height;
      found[i].alpha = FindAlphaBounds(*img);
      if (!stored.empty())
        store_->Save(stored, img->width, img->height, found[i].alpha, false, nullptr);
    });
    for (size_t i = 0; i < measure.size(); ++i) {
      if (found[i].failed) ReportOnce(measure[i], errors[i]);
      bounds_[measure[i]] = std::make_unique<Bounds>(found[i]);
      ++(read[i] ? stats_.stored : stats_.decoded);
    }
  }

  // Then every picture that has neither a texture nor decoded pixels at its size.
  struct Job {
    std::string key;
    std::string file;
    std::shared_ptr<const Image> runtime;
    int w, h;
    bool part;
    AlphaBounds crop;
    int naturalW, naturalH;
    bool windowed;
    AlphaBounds window;
    std::string stored;  // its key in the picture store, if there is one
    bool kept = false;   // ... which holds it
  };
  std::vector<Job> jobs;
  std::vector<std::pair<size_t, Placement>> users;  // commands that will draw a new source
  for (size_t i : indices) {
    if (!wanted(i)) continue;
    const DrawCmd& c = list.cmds[i];
    Placement p;
    if (!Place(c, p)) continue;
    if (auto t = textures_.find(p.textureKey);
        t != textures_.end() &&
        (!t->second->isRuntime || t->second->runtime.lock() == c.picture->image()))
      continue;
    if (sources_.count(p.sourceKey)) continue;
    users.emplace_back(i, p);
    if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == p.sourceKey; }))
      continue;
    Job j{p.sourceKey, {},         c.picture->image(), p.w,      p.h, p.part, p.crop,
          p.naturalW,  p.naturalH, p.windowed,         p.window, {},  false};
    if (!j.runtime) {
      j.file = contentDir_ + "/" + c.picture->path();
      if (store_) {
        j.stored = PictureStore::Key(j.file, j.w, j.h, j.part ? &j.crop : nullptr);
        if (j.windowed && !j.stored.empty())
          j.stored += "|window " + std::to_string(j.window.x0) + "," + std::to_string(j.window.y0) +
                      "," + std::to_string(j.window.x1) + "," + std::to_string(j.window.y1);
        j.kept = store_->Has(j.stored);
      }
    }
    jobs.push_back(std::move(j));
  }
  if (jobs.empty()) return;
  std::vector<std::shared_ptr<Source>> made(jobs.size());
  std::vector<std::string> errors(jobs.size());
  std::vector<char> read(jobs.size(), 0);  // from the store
  // A large picture is made in bands of rows on several threads, so that a screen's first
  // frame waits for a share of its largest picture, not for all of it.
  const size_t threads = UsableThreads(8);
  auto bandsOf = [&](const Job& j) -> size_t {
    constexpr int64_t kBandPixels = 1 << 16;
    if (j.runtime || j.part || j.windowed || j.kept || threads < 2) return 1;
    const int64_t most = std::min<int64_t>(static_cast<int64_t>(threads), j.h / 64);
    return static_cast<size_t>(std::clamp<int64_t>(int64_t{j.w} * j.h / kBandPixels, 1, most));
  };
  std::vector<std::vector<std::optional<Image>>> bands(jobs.size());
  auto decodeBand = [&](size_t i, size_t band) {
    const Job& j = jobs[i];
    const size_t n = bands[i].size();
    const int y0 = static_cast<int>(j.h * band / n), y1 = static_cast<int>(j.h * (band + 1) / n);
    bands[i][band] = DecodePictureRows(j.file, j.w, j.h, y0, y1, &errors[i]);
  };
  // The bands put together, or nothing when one could not be made.
  auto joinBands = [&](size_t i) -> std::optional<Image> {
    auto& parts = bands[i];
    if (!std::all_of(parts.begin(), parts.end(), [](auto& b) { return b.has_value(); }))
      return std::nullopt;
    Image whole;
    whole.width = jobs[i].w;
    whole.height = jobs[i].h;
    whole.pixels.reserve(static_cast<size_t>(whole.width) * static_cast<size_t>(whole.height));
    for (auto& b : parts) {
      whole.pixels.insert(whole.pixels.end(), b->pixels.begin(), b->pixels.end());
      b.reset();
    }
    return whole;
  };
  auto decode = [&](size_t i) {
    auto s = std::make_shared<Source>();
    const Job& j = jobs[i];
    if (j.kept)
      if (auto e = store_->Load(j.stored)) {
        s->width = e->width;
        s->height = e->height;
        s->bounds = e->bounds;
        s->opaque = e->opaque;
        if (!e->bounds.empty()) s->image = std::make_shared<const Image>(std::move(e->pixels));
        made[i] = std::move(s);
        read[i] = 1;
        return;
      }
    std::optional<Image> joined = bands[i].size() > 1 ? joinBands(i) : std::nullopt;
    bands[i].clear();
    if (j.windowed) {
      auto img = DecodePictureWindow(j.file, j.w, j.h, j.window, &errors[i]);
      if (!img)
        if (auto whole = DecodePicture(j.file, j.w, j.h, &errors[i]))
          img = CropImage(*whole, j.window.x0, j.window.y0, j.window.x1, j.window.y1);
      if (img)
        s->image = std::make_shared<const Image>(std::move(*img));
      else
        s->failed = true;
    } else if (joined) {
      s->image = std::make_shared<const Image>(std::move(*joined));
    } else if (j.runtime && j.part) {
      Image cut = CropImage(*j.runtime, j.crop.x0, j.crop.y0, j.crop.x1, j.crop.y1);
      s->image = std::make_shared<const Image>(ScaleImage(cut, j.w, j.h));
    } else if (j.runtime) {
      s->image = j.runtime->width == j.w && j.runtime->height == j.h
                     ? j.runtime
                     : std::make_shared<const Image>(ScaleImage(*j.runtime, j.w, j.h));
    } else if (auto img = j.part ? DecodePicturePart(j.file, j.crop, j.naturalW, j.naturalH, j.w,
                                                     j.h, &errors[i])
                                 : DecodePicture(j.file, j.w, j.h, &errors[i])) {
      s->image = std::make_shared<const Image>(std::move(*img));
    } else {
      s->failed = true;
    }
    if (s->image) {
      // A window's pixels stand in the whole picture as its visible part does.
      const int w = s->image->width, h = s->image->height;
      const int x = j.windowed ? j.window.x0 : 0, y = j.windowed ? j.window.y0 : 0;
      s->width = j.windowed ? j.w : w;
      s->height = j.windowed ? j.h : h;
      const AlphaBounds b = FindAlphaBounds(*s->image);
      s->bounds = b.empty() ? b : AlphaBounds{x + b.x0, y + b.y0, x + b.x1, y + b.y1};
      if (b.empty()) {
        s->image.reset();
      } else if (b.x0 > 0 || b.y0 > 0 || b.x1 < w || b.y1 < h) {
        s->image = std::make_shared<const Image>(CropImage(*s->image, b.x0, b.y0, b.x1, b.y1));
      }
      if (s->image)
        s->opaque = std::all_of(s->image->pixels.begin(), s->image->pixels.end(),
                                [](uint32_t v) { return (v >> 24) == 0xFF; });
      if (!j.stored.empty())
        store_->Save(j.stored, s->width, s->height, s->bounds, s->opaque, s->image.get());
    }
    made[i] = std::move(s);
  };
  // A few at a time (one a thread), each made into the textures that draw it before the
  // next are decoded: the pixels of a whole new scene are never held all at once.
  const size_t chunk = UsableThreads(8);
  std::set<std::string> fresh;
  for (size_t from = 0; from < jobs.size(); from += chunk) {
    const size_t to = std::min(jobs.size(), from + chunk);
    // One task per band of a banded picture and per other picture, the bands first; then
    // the bands are put together (or, should one fail, the picture is decoded whole).
    std::vector<std::pair<size_t, size_t>> tasks, joins;
    for (size_t i = from; i < to; ++i) {
      bands[i].resize(bandsOf(jobs[i]));
      if (bands[i].size() > 1)
        for (size_t b = 0; b < bands[i].size(); ++b) tasks.emplace_back(i, b);
    }
    for (size_t i = from; i < to; ++i)
      (bands[i].size() > 1 ? joins : tasks).emplace_back(i, SIZE_MAX);
    auto run = [&](const std::pair<size_t, size_t>& t) {
      if (t.second == SIZE_MAX)
        decode(t.first);
      else
        decodeBand(t.first, t.second);
    };
    ParallelFor(tasks.size(), [&](size_t k) { run(tasks[k]); });
    ParallelFor(joins.size(), [&](size_t k) { run(joins[k]); });
    fresh.clear();
    for (size_t i = from; i < to; ++i) {
      if (made[i]->failed) ReportOnce(jobs[i].file, errors[i]);
      made[i]->used = stamp_;
      made[i]->bytes = made[i]->image ? made[i]->image->pixels.size() * 4 : 0;
      sourceBytes_ += made[i]->bytes;
      if (away_) awaySources_.push_back(jobs[i].key);
      fresh.insert(jobs[i].key);
      sources_[jobs[i].key] = std::move(made[i]);
      ++(read[i] ? stats_.stored : stats_.decoded);
    }
    for (const auto& [i, p] : users)
      if (fresh.count(p.sourceKey)) TextureFor(list.cmds[i], p);
    // Decoded pixels are kept only where a colour material may ask for them again; for
    // everything else the texture is all that is needed.
    for (const std::string& key : fresh)
      if (!recolourable_.count(key))
        if (auto it = sources_.find(key); it != sources_.end()) {
          sourceBytes_ -= it->second->bytes;
          sources_.erase(it);
        }
  }
}

void CanvasRenderer::DestroyTexture(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) return;
  if (it->second->texture) SDL_DestroyTexture(it->second->texture);
  textureBytes_ -= it->second->bytes;
  textures_.erase(it);
}

CanvasRenderer::Texture* CanvasRenderer::TextureFor(const DrawCmd& cmd, const Placement& p) {
  const auto& runtime = cmd.picture->image();
  if (auto it = textures_.find(p.textureKey); it != textures_.end()) {
    Texture& t = *it->second;
    // A run-time picture at a reused address is a different picture.
    if (!t.isRuntime || t.runtime.lock() == runtime) {
      t.used = stamp_;
      return t.texture ? &t : nullptr;
    }
    DestroyTexture(p.textureKey);
  }
  auto sit = sources_.find(p.sourceKey);
  if (sit == sources_.end()) return nullptr;  // not prepared (outside every redrawn area)
  std::shared_ptr<Source> source = sit->second;
  auto t = std::make_unique<Texture>();
  t->used = stamp_;
  t->isRuntime = runtime != nullptr;
  t->runtime = runtime;
  if (!source->failed && source->image) {
    const AlphaBounds& b = source->bounds;
    const Image& from = *source->image;
    t->part = {cmd.flipX ? source->width - b.x1 : b.x0, cmd.flipY ? source->height - b.y1 : b.y0,
               from.width, from.height};
    if (p.recolour) {
      std::vector<uint32_t> coloured(from.pixels.size());
      kernel::Recolour(from.pixels.data(), coloured.data(), coloured.size(), p.transform);
      ++stats_.recoloured;
      t->texture = Upload(coloured.data(), from.width, from.height, cmd.flipX, cmd.flipY);
    } else {
      t->texture = Upload(from.pixels.data(), from.width, from.height, cmd.flipX, cmd.flipY);
    }
    // The colour kernel keeps alpha.
    t->opaque = source->opaque;
    if (t->texture) {
      t->bytes = from.pixels.size() * 4;
      textureBytes_ += t->bytes;
    } else {
      ReportOnce("tex:" + p.sourceKey,
                 "cannot make a texture for " + cmd.picture->path() + ": " + SDL_GetError());
    }
  }
  if (away_) {
    awayTextures_.push_back(p.textureKey);
  } else if (p.recolour) {
    // One texture per material and picture: the previous revision is of no further use.
    char owner[32];
    std::snprintf(owner, sizeof owner, "%p|", static_cast<const void*>(cmd.material.get()));
    std::string ownerKey = owner + p.sourceKey + (cmd.flipX ? "X" : "-") + (cmd.flipY ? "Y" : "-");
    auto& latest = recoloured_[ownerKey];
    if (!latest.empty() && latest != p.textureKey) DestroyTexture(latest);
    latest = p.textureKey;
  }
  Texture* raw = t.get();
  textures_[p.textureKey] = std::move(t);
  return raw->texture ? raw : nullptr;
}

bool CanvasRenderer::VisiblePart(const Texture& t, const Placement& p, SDL_Rect& src,
                                 SDL_Rect& dst) {
  // The placement's source rectangle is in the whole picture, drawn one to one.
  SDL_Rect shown;
  if (!SDL_IntersectRect(&p.src, &t.part, &shown)) return false;
  dst = {p.dst.x + shown.x - p.src.x, p.dst.y + shown.y - p.src.y, shown.w, shown.h};
  src = {shown.x - t.part.x, shown.y - t.part.y, shown.w, shown.h};
  return true;
}

SDL_Texture* CanvasRenderer::Upload(const uint32_t* rgba, int width, int height, bool flipX,
                                    bool flipY) {
  // SDL's software renderer hands out the texture's own pixels to write in; the others keep
  // a second copy of a texture that can be locked, so they are given the pixels to copy.
  SDL_Texture* t = SDL_CreateTexture(
      renderer_, textureFormat_, lockable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
      width, height);
  if (!t) return nullptr;
  // Decoded pixels are R, G, B, A in memory; ARGB8888 words hold B, G, R, A.
  const bool swap = textureFormat_ != SDL_PIXELFORMAT_ABGR8888;
  const size_t w = static_cast<size_t>(width);
  auto writeRows = [&](uint8_t* out, int pitch) {
    for (int y = 0; y < height; ++y) {
      const uint32_t* from = rgba + static_cast<size_t>(flipY ? height - 1 - y : y) * w;
      uint32_t* to = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * pitch);
      if (!swap && !flipX) {
        std::copy(from, from + w, to);
        continue;
      }
      for (size_t x = 0; x < w; ++x) {
        const uint32_t v = from[flipX ? w - 1 - x : x];
        to[x] = swap ? (v & 0xff00ff00u) | (v & 0xffu) << 16 | (v >> 16 & 0xffu) : v;
      }
    }
  };
  void* pixels = nullptr;
  int pitch = 0;
  if (lockable_ && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    writeRows(static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(t);
  } else {
    std::vector<uint32_t> rows(w * static_cast<size_t>(height));
    writeRows(reinterpret_cast<uint8_t*>(rows.data()), width * 4);
    SDL_UpdateTexture(t, nullptr, rows.data(), width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Rect CanvasRenderer::OnTarget(SDL_Rect r) const {
  r.x -= origin_.x;
  r.y -= origin_.y;
  return r;
}

void CanvasRenderer::DrawCommand(const DrawCmd& cmd, const PixelRect& region) {
  PixelRect clip = region;
  if (cmd.clipped) clip = clip.Intersect(EdgeRect(cmd.clip, mapping_));
  if (clip.Empty()) return;
  SDL_Rect c = OnTarget(ToSdl(clip));
  SDL_RenderSetClipRect(renderer_, &c);
  Uint8 r = Channel(cmd.color.r), g = Channel(cmd.color.g), b = Channel(cmd.color.b),
        a = Channel(cmd.color.a);
  switch (cmd.kind) {
    case DrawCmd::Kind::Fill: {
      if (a == 0) return;
      SDL_Rect d = OnTarget(ToSdl(PlaceRect(cmd.rect, mapping_)));
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, r, g, b, a);
      SDL_RenderFillRect(renderer_, &d);
      break;
    }
    case DrawCmd::Kind::Text: {
      if (a == 0) return;
      TextPlacement t;
      if (!PlaceText(cmd, t)) return;
      const TextCache::Entry* e = t.entry;
      SDL_Rect d = OnTarget(t.dst);
      if (e->texture) {
        SDL_SetTextureColorMod(e->texture, r, g, b);
        SDL_SetTextureAlphaMod(e->texture, a);
        SDL_RenderCopy(renderer_, e->texture, &t.src, &d);
      }
      if (e->colour) {  // emoji keep their own colours whatever the text's colour
        SDL_SetTextureAlphaMod(e->colour, a);
        SDL_RenderCopy(renderer_, e->colour, &t.src, &d);
      }
      break;
    }
    case DrawCmd::Kind::Picture: {
      if (a == 0) return;
      Placement p;
      if (!Place(cmd, p)) return;
      Texture* t = TextureFor(cmd, p);
      if (!t) return;
      SDL_SetTextureColorMod(t->texture, r, g, b);
      SDL_SetTextureAlphaMod(t->texture, a);
      // An opaque picture shown whole covers what lies under it: copied, not blended.
      SDL_SetTextureBlendMode(t->texture,
                              t->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_Rect src, d;
      if (!VisiblePart(*t, p, src, d)) return;
      d = OnTarget(d);
      SDL_RenderCopy(renderer_, t->texture, &src, &d);
      break;
    }
  }
  ++stats_.commands;
}

void CanvasRenderer::ClearRegion(const PixelRect& region, Uint8 alpha) {
  SDL_Rect rr = ToSdl(region);
  SDL_RenderSetClipRect(renderer_, &rr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, alpha);
  SDL_RenderFillRect(renderer_, &rr);
}

void CanvasRenderer::DrawRegion(const DrawList& list, const PixelRect& region) {
  stats_.pixels += static_cast<uint64_t>(region.Area());
  if (DrawRegionLayered(list, region)) return;
  ClearRegion(region, 255);
  for (size_t i = 0; i < list.cmds.size(); ++i)
    if (footprints_[i].Overlaps(region)) DrawCommand(list.cmds[i], region);
}

namespace {
// Whether `kept` looks like the commands at positions idx[from..to) of `list`.
bool SameRun(const std::vector<DrawCmd>& kept, const DrawList& list, const std::vector<size_t>& idx,
             size_t from, size_t to) {
  if (kept.size() != to - from) return false;
  for (size_t k = from; k < to; ++k)
    if (!kept[k - from].SameLook(list.cmds[idx[k]])) return false;
  return true;
}
std::vector<DrawCmd> Run(const DrawList& list, const std::vector<size_t>& idx, size_t from,
                         size_t to) {
  std::vector<DrawCmd> out;
  out.reserve(to - from);
  for (size_t k = from; k < to; ++k) out.push_back(list.cmds[idx[k]]);
  return out;
}
}  // namespace

bool CanvasRenderer::DrawRegionLayered(const DrawList& list, const PixelRect& region) {
  // Worth it only with many layers around a few changing ones.
  constexpr size_t kMinKept = 6;
  constexpr size_t kMaxLayers = 4;
  std::vector<size_t> idx;
  for (size_t i = 0; i < list.cmds.size(); ++i)
    if (footprints_[i].Overlaps(region)) idx.push_back(i);
  size_t lo = idx.size(), hi = 0;
  for (size_t k = 0; k < idx.size(); ++k)
    if (diff_.nowChanged[idx[k]]) {
      lo = std::min(lo, k);
      hi = k;
    }
  if (lo == idx.size() || lo + (idx.size() - 1 - hi) < kMinKept) return false;

  Layers* layers = nullptr;
  for (auto& l : layers_)
    if (l->rect.Contains(region) && SameRun(l->below, list, idx, 0, lo) &&
        SameRun(l->above, list, idx, hi + 1, idx.size())) {
      layers = l.get();
      break;
    }
  if (!layers) {
    // Keep layers only for a change that repeats: the same rectangle, the same layers
    // around it, in two updates running.
    bool repeat = std::any_of(candidates_.begin(), candidates_.end(), [&](const Candidate& c) {
      return c.rect == region && SameRun(c.below, list, idx, 0, lo) &&
             SameRun(c.above, list, idx, hi + 1, idx.size());
    });
    if (!repeat) {
      nextCandidates_.push_back(
          {region, Run(list, idx, 0, lo), Run(list, idx, hi + 1, idx.size())});
      return false;
    }
    auto made = std::make_unique<Layers>();
    made->rect = region;
    made->below = Run(list, idx, 0, lo);
    made->above = Run(list, idx, hi + 1, idx.size());
    SDL_Rect rr = ToSdl(region);
    if (hi + 1 < idx.size()) {
      // Compose the upper layers over nothing, in a texture of their own; it then holds
      // them with their colours multiplied by their coverage, which a picture drawn with
      // alpha blending must not: divide it out.
      SDL_Texture* scratch = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET,
                                               region.w, region.h);
      if (!scratch) return false;
      SDL_SetRenderTarget(renderer_, scratch);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      origin_ = {region.x, region.y};
      for (size_t k = hi + 1; k < idx.size(); ++k) DrawCommand(list.cmds[idx[k]], region);
      origin_ = {};
      std::vector<uint32_t> px(static_cast<size_t>(region.w) * static_cast<size_t>(region.h));
      SDL_RenderSetClipRect(renderer_, nullptr);
      bool read =
          SDL_RenderReadPixels(renderer_, nullptr, textureFormat_, px.data(), region.w * 4) == 0;
      SDL_SetRenderTarget(renderer_, canvas_);
      SDL_DestroyTexture(scratch);
      if (!read) return false;
      for (uint32_t& v : px) {
        uint32_t a = v >> 24;
        if (a == 0) {
          v = 0;
        } else if (a < 255) {
          auto ch = [&](int shift) {
            uint32_t c = (v >> shift & 0xffu) * 255u + a / 2;
            return std::min(c / a, 255u) << shift;
          };
          v = a << 24 | ch(16) | ch(8) | ch(0);
        }
      }
      made->aboveTexture = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC,
                                             region.w, region.h);
      if (!made->aboveTexture) return false;
      SDL_UpdateTexture(made->aboveTexture, nullptr, px.data(), region.w * 4);
      SDL_SetTextureBlendMode(made->aboveTexture, SDL_BLENDMODE_BLEND);
    }
    ClearRegion(region, 255);
    for (size_t k = 0; k < lo; ++k) DrawCommand(list.cmds[idx[k]], region);
    made->belowTexture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, region.w, region.h);
    if (!made->belowTexture) return false;
    SDL_SetTextureBlendMode(made->belowTexture, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, made->belowTexture);
    SDL_RenderCopy(renderer_, canvas_, &rr, nullptr);
    SDL_SetRenderTarget(renderer_, canvas_);
    if (layers_.size() >= kMaxLayers) {
      auto oldest = std::min_element(layers_.begin(), layers_.end(),
                                     [](auto& a, auto& b) { return a->used < b->used; });
      layers_.erase(oldest);
    }
    layers_.push_back(std::move(made));
    layers = layers_.back().get();
  }
  layers->used = stamp_;
  SDL_Rect rr = ToSdl(region);
  SDL_Rect src{region.x - layers->rect.x, region.y - layers->rect.y, region.w, region.h};
  SDL_RenderSetClipRect(renderer_, &rr);
  SDL_RenderCopy(renderer_, layers->belowTexture, &src, &rr);
  for (size_t k = lo; k <= hi; ++k) DrawCommand(list.cmds[idx[k]], region);
  if (layers->aboveTexture) {
    SDL_RenderSetClipRect(renderer_, &rr);
    SDL_RenderCopy(renderer_, layers->aboveTexture, &src, &rr);
  }
  ++stats_.layered;
  return true;
}

bool CanvasRenderer::Update(const DrawList& list, const PixelMapping& mapping) {
  ++stats_.updates;
  const bool remapped = mapping != mapping_;
  if (remapped) {
    // Another window size or layout: every picture is shown at another size.
    const bool resized = mapping.canvas != mapping_.canvas;
    mapping_ = mapping;
    layers_.clear();
    candidates_.clear();
    valid_ = false;
    std::string error;
    if (resized && !MakeCanvas(&error)) log::Error(error);
  }
  if (!canvas_) {
    lastRects_.clear();
    return false;
  }
  if (valid_ && list.SameLook(last_)) {
    ++stats_.unchanged;
    lastRects_.clear();
    return false;
  }
  // A new stamp only for a new list: what the shown list uses stays marked as used while
  // the screen stands still.
  ++stamp_;
  ExtentFn extent = [this](const DrawCmd& c) { return Extent(c); };
  diff_ = DiffLists(list, last_);
  // A picture or fill that looks as it did touches what it touched; the others are
  // measured (a text is laid out again, which also marks it as used now).
  lastFootprints_.swap(footprints_);
  footprints_.resize(list.cmds.size());
  for (size_t i = 0; i < list.cmds.size(); ++i) {
    const bool same = valid_ && !diff_.nowChanged[i] && list.cmds[i].kind != DrawCmd::Kind::Text;
    footprints_[i] =
        same ? lastFootprints_[diff_.partner[i]] : Footprint(list.cmds[i], extent, mapping_);
  }

  const PixelRect& view = mapping_.view;
  std::vector<PixelRect> rects;
  if (valid_) rects = ChangedRects(list, last_, diff_, extent, mapping_);
  int64_t area = 0;
  for (auto& r : rects) area += r.Area();
  if (!valid_ || static_cast<double>(area) > kFullRedrawShare * view.Area()) rects = {view};

  MarkUsed(list, valid_);
  if (forgetOthers_) {
    // Text is marked as the footprints are measured, pictures just now.
    forgetOthers_ = false;
    DropUnused();
  }
  Prepare(list, rects);
  SDL_SetRenderTarget(renderer_, canvas_);
  nextCandidates_.clear();
  for (auto& r : rects) DrawRegion(list, r);
  candidates_ = std::move(nextCandidates_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (rects.size() == 1 && rects[0] == view) {
    ++stats_.full;
  } else if (!rects.empty()) {
    ++stats_.partial;
  }
  if (mapping_.HasBars()) {
    size_t drawn = rects.size();
    for (size_t i = 0; i < drawn; ++i)
      for (const BarStretch& bar : BarsBeside(rects[i], mapping_))
        if (StretchBar(bar)) rects.push_back(bar.to);
  }
  // Decoded pixels are kept only where a colour material may ask for them again; for
  // everything else the texture is all that is needed.
  std::erase_if(sources_, [&](auto& kv) {
    if (recolourable_.count(kv.first)) return false;
    sourceBytes_ -= kv.second->bytes;
    return true;
  });
  last_ = list;
  valid_ = true;
  // Pictures and text at the sizes of the old mapping are of no further use.
  if (remapped) DropUnused();
  Evict();
  lastRects_ = std::move(rects);
  return !lastRects_.empty();
}

bool CanvasRenderer::StretchBar(const BarStretch& bar) {
  // The edge's pixels go through a strip texture of their own: a texture cannot be drawn
  // into itself.
  const bool row = bar.from.h == 1;
  SDL_Texture*& strip = row ? barRow_ : barColumn_;
  if (!strip) {
    strip = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET,
                              row ? mapping_.canvas.w : 1, row ? 1 : mapping_.canvas.h);
    if (!strip) return false;
    SDL_SetTextureBlendMode(strip, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(strip, SDL_ScaleModeNearest);
  }
  SDL_Rect from = ToSdl(bar.from), to = ToSdl(bar.to);
  SDL_Rect kept = row ? SDL_Rect{from.x, 0, from.w, 1} : SDL_Rect{0, from.y, 1, from.h};
  SDL_SetRenderTarget(renderer_, strip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, canvas_, &from, &kept);
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, strip, &kept, &to);
  return true;
}

void CanvasRenderer::Invalidate(bool texturesLost) {
  valid_ = false;
  layers_.clear();  // their pixels lived in render targets too
  candidates_.clear();
  if (!texturesLost) return;
  for (auto& [k, t] : textures_)
    if (t->texture) SDL_DestroyTexture(t->texture);
  textures_.clear();
  recoloured_.clear();
  textureBytes_ = 0;
  text_.Clear();
  std::string error;
  if (!MakeCanvas(&error)) log::Error(error);
}

std::optional<Image> CanvasRenderer::ReadTarget(SDL_Texture* target, const PixelRect& r) {
  if (!target || r.Empty()) return std::nullopt;
  Image img;
  img.width = r.w;
  img.height = r.h;
  img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Rect area = ToSdl(r);
  bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, img.pixels.data(),
                                   img.width * 4) == 0;
  SDL_SetRenderTarget(renderer_, canvas_);
  if (!read) {
    log::Error(std::string("cannot read the canvas: ") + SDL_GetError());
    return std::nullopt;
  }
  return img;
}

std::optional<Image> CanvasRenderer::ReadCanvas() {
  return ReadTarget(canvas_, mapping_.canvas);
}

std::optional<Image> CanvasRenderer::ReadReference() {
  if (!valid_) return std::nullopt;
  const Rect area = last_.photoArea;
  const Vec2 size = PhotoPixels(area);
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  PixelMapping m;
  m.scale = size.x / area.w;
  m.canvas = m.view = {0, 0, w, h};
  m.originX = -area.x * m.scale;
  m.originY = (area.y + area.h) * m.scale;
  // Shown so on the screen: the canvas holds the picture already.
  const PixelRect shown = PlaceRect(area, mapping_);
  if (mapping_.scale == m.scale && shown.w == w && shown.h == h && mapping_.canvas.Contains(shown))
    return ReadTarget(canvas_, shown);
  return RenderAway(last_, m);
}

std::optional<Image> CanvasRenderer::RenderAway(const DrawList& list, const PixelMapping& m) {
  if (m.canvas.Empty()) return std::nullopt;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, m.canvas.w, m.canvas.h);
  if (!target) {
    log::Error(std::string("cannot make a texture to draw a picture in: ") + SDL_GetError());
    return std::nullopt;
  }
  const PixelMapping live = mapping_;
  mapping_ = m;
  away_ = true;
  SDL_SetRenderTarget(renderer_, target);
  ClearRegion(m.canvas, 255);
  // A few commands at a time, so that only their pictures are held at this size.
  constexpr size_t kBatch = 12;
  std::vector<size_t> batch;
  for (size_t from = 0; from < list.cmds.size(); from += kBatch) {
    const size_t to = std::min(list.cmds.size(), from + kBatch);
    batch.clear();
    for (size_t i = from; i < to; ++i) batch.push_back(i);
    Prepare(list, batch);
    SDL_SetRenderTarget(renderer_, target);
    for (size_t i = from; i < to; ++i) DrawCommand(list.cmds[i], m.view);
    for (const std::string& key : awayTextures_) DestroyTexture(key);
    awayTextures_.clear();
    for (const std::string& key : awaySources_)
      if (auto it = sources_.find(key); it != sources_.end()) {
        sourceBytes_ -= it->second->bytes;
        sources_.erase(it);
      }
    awaySources_.clear();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::optional<Image> img = ReadTarget(target, m.canvas);
  SDL_DestroyTexture(target);
  away_ = false;
  mapping_ = live;
  text_.Evict(stamp_, 0);  // the picture's texts, at its sizes
  return img;
}

void CanvasRenderer::Evict() {
  const Budgets& budget = store_ ? kStoredBudgets : kUnstoredBudgets;
  if (textureBytes_ > budget.textures) {
    std::vector<std::pair<uint64_t, std::string>> old;
    for (auto& [k, t] : textures_)
      if (t->used < stamp_) old.emplace_back(t->used, k);
    std::sort(old.begin(), old.end());
    for (auto& [used, k] : old) {
      if (textureBytes_ <= budget.textures) break;
      DestroyTexture(k);
    }
  }
  if (sourceBytes_ > budget.sources) {
    std::vector<std::pair<uint64_t, std::string>> old;
    for (auto& [k, s] : sources_)
      if (s->used < stamp_) old.emplace_back(s->used, k);
    std::sort(old.begin(), old.end());
    for (auto& [used, k] : old) {
      if (sourceBytes_ <= budget.sources) break;
      sourceBytes_ -= sources_[k]->bytes;
      sources_.erase(k);
    }
  }
  text_.Evict(stamp_, budget.text);
  std::erase_if(recoloured_, [&](auto& kv) { return !textures_.count(kv.second); });
}

void CanvasRenderer::DropUnused() {
  layers_.clear();
  std::vector<std::string> gone;
  for (auto& [k, t] : textures_)
    if (t->used < stamp_) gone.push_back(k);
  for (auto& k : gone) DestroyTexture(k);
  std::erase_if(sources_, [&](auto& kv) {
    if (kv.second->used >= stamp_) return false;
    sourceBytes_ -= kv.second->bytes;
    return true;
  });
  std::erase_if(bounds_, [](auto& kv) { return kv.first.rfind("i:", 0) == 0; });
  text_.Evict(stamp_, 0);
  std::erase_if(recoloured_, [&](auto& kv) { return !textures_.count(kv.second); });
}

size_t CanvasRenderer::cachedBytes() const {
  size_t layers = 0;
  for (auto& l : layers_) layers += static_cast<size_t>(l->rect.Area()) * (l->aboveTexture ? 8 : 4);
  return textureBytes_ + sourceBytes_ + text_.bytes() + layers;
}

}  // namespace pw::sdl
