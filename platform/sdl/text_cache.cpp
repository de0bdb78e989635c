#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/files/files.hpp"

namespace pw::sdl {

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
  Clear();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

bool TextCache::Open(std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("PINWHEEL_FONT"); env && *env) candidates.push_back(env);
  candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  candidates.push_back("/usr/share/fonts/dejavu/DejaVuSans.ttf");
  candidates.push_back("/usr/local/share/fonts/DejaVuSans.ttf");
  for (auto& c : candidates)
    if (files::Exists(c)) {
      fontPath_ = c;
      return true;
    }
  if (error)
    *error = "no font found (install fonts-dejavu-core or set PINWHEEL_FONT); text is not drawn";
  return false;
}

TTF_Font* TextCache::Font(int pixels) {
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = fontPath_.empty() ? nullptr : TTF_OpenFont(fontPath_.c_str(), pixels);
  fonts_[pixels] = f;  // a failure is remembered too, so it is not retried every frame
  return f;
}

const TextCache::Entry* TextCache::Get(const DrawCmd& cmd, int boxWidth, uint64_t stamp) {
  if (cmd.text.empty() || fontPath_.empty()) return nullptr;
  int px = static_cast<int>(std::lround(std::clamp(cmd.fontSize, 4.f, 512.f)));
  int wrap = cmd.wrap ? std::max(1, boxWidth) : 0;
  std::string key = std::to_string(px) + ':' + std::to_string(wrap) + ':' +
                    std::to_string(static_cast<int>(cmd.align)) + ':' + cmd.text;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.used = stamp;
    return it->second.texture ? &it->second : nullptr;
  }
  Entry e;
  e.used = stamp;
  if (TTF_Font* font = Font(px)) {
    TTF_SetFontWrappedAlign(font, cmd.align == TextAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : cmd.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    // Width 0 wraps only at line breaks.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (s) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.w = s->w;
      e.h = s->h;
      SDL_FreeSurface(s);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      e.bytes = static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
      bytes_ += e.bytes;
    }
  }
  auto& stored = entries_[key] = e;
  return stored.texture ? &stored : nullptr;
}

void TextCache::Evict(uint64_t stamp, size_t budget) {
  if (bytes_ <= budget && budget > 0) return;
  std::vector<std::pair<uint64_t, std::string>> old;
  for (auto& [k, e] : entries_)
    if (e.used < stamp) old.emplace_back(e.used, k);
  std::sort(old.begin(), old.end());
  for (auto& [used, k] : old) {
    if (budget > 0 && bytes_ <= budget) break;
    auto it = entries_.find(k);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
  }
}

void TextCache::Clear() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  bytes_ = 0;
}

}  // namespace pw::sdl
