#pragma once
// Text drawn with SDL2_ttf in DejaVu Sans, cached as white textures (the draw tints them).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/draw.hpp"

namespace pw::sdl {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Finds the font: $PINWHEEL_FONT, then DejaVu Sans from the system. Returns false,
  /// with `error` set, when there is none (text is then not drawn).
  bool Open(std::string* error);
  const std::string& fontPath() const { return fontPath_; }

  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
    size_t bytes = 0;
  };
  /// The texture of the command's text laid out for a box `boxWidth` pixels wide (white,
  /// alpha-blended), or nullptr when there is nothing to draw.
  const Entry* Get(const DrawCmd& cmd, int boxWidth, uint64_t stamp);

  /// Forgets textures not used since `stamp`, oldest first, until at most `budget` bytes
  /// are held (0: forget every one of them).
  void Evict(uint64_t stamp, size_t budget);
  void Clear();
  size_t bytes() const { return bytes_; }

 private:
  TTF_Font* Font(int pixels);
  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  size_t bytes_ = 0;
};

}  // namespace pw::sdl
