#pragma once
// Drawing a list of picture commands into pixels on the CPU, away from the window: small
// pictures of a doll (the save slots' pictures) made without touching the screen.

#include <optional>
#include <string>

#include "platform/engine/draw.hpp"
#include "platform/engine/picture.hpp"

namespace pw::sdl {

/// The picture commands of `list`, in order, drawn with their colour materials into a
/// `width` x `height` image that shows `area` (world units). Text and fills are left out;
/// a picture that cannot be decoded is skipped (and named in `error`).
std::optional<Image> ComposeOffscreen(const DrawList& list, const std::string& contentDir,
                                      Rect area, int width, int height,
                                      std::string* error = nullptr);

}  // namespace pw::sdl
