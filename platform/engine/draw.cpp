#include "platform/engine/draw.hpp"

#include <cmath>

#include "platform/engine/object.hpp"

namespace pw {

kernel::ColourTransform ColourTransformOf(const DrawCmd& cmd) {
  if (!cmd.material) return {};
  const ColourValues v = ReadColourValues(cmd.material.get());
  return kernel::MakeTransform(v.hue, v.saturation, v.brightness, v.contrast, cmd.plain);
}

bool DrawCmd::SameLook(const DrawCmd& o) const {
  return kind == o.kind && depth == o.depth && rect == o.rect && flipX == o.flipX &&
         flipY == o.flipY && clipped == o.clipped && (!clipped || clip == o.clip) &&
         color == o.color && picture == o.picture && trim == o.trim && material == o.material &&
         materialRevision == o.materialRevision && plain == o.plain && text == o.text &&
         fontSize == o.fontSize && align == o.align && wrap == o.wrap &&
         breakWords == o.breakWords && smallestFontSize == o.smallestFontSize;
}

bool DrawList::SameLook(const DrawList& o) const {
  if (cmds.size() != o.cmds.size() || referenceSize != o.referenceSize) return false;
  for (size_t i = 0; i < cmds.size(); ++i)
    if (!cmds[i].SameLook(o.cmds[i])) return false;
  return true;
}

namespace {
Rect Visible(const DrawCmd& c) {
  return c.clipped ? c.rect.Intersect(c.clip) : c.rect;
}
}  // namespace

Rect DrawList::ChangedArea(const DrawList& previous) const {
  Rect area{};
  size_t n = std::max(cmds.size(), previous.cmds.size());
  // Commands are compared position by position: an inserted command marks everything
  // after it as changed, which is conservative but never misses a change.
  for (size_t i = 0; i < n; ++i) {
    const DrawCmd* a = i < cmds.size() ? &cmds[i] : nullptr;
    const DrawCmd* b = i < previous.cmds.size() ? &previous.cmds[i] : nullptr;
    if (a && b && a->SameLook(*b)) continue;
    if (a) area = area.Union(Visible(*a));
    if (b) area = area.Union(Visible(*b));
  }
  return area;
}

std::string_view BoundedText(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  // Back to the first byte of a character, so that no half character is drawn.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace pw
