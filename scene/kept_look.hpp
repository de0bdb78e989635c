#pragma once
// The doll in progress: what the player sees in the dress-up scene (the doll with her
// colours, profile and pose, the tree, the background and the stickers), kept in a file of
// our own beside the slots so that she finds it again after quitting. The slot files are
// not touched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "saves/format/colour_values.hpp"
#include "saves/format/save_file.hpp"

namespace pw {

class GameCore;

namespace saves {

struct KeptDecor {
  std::string name;  ///< a decor template's name
  ColourValues colour;
  friend bool operator==(const KeptDecor&, const KeptDecor&) = default;
};

struct KeptSticker {
  std::string name;  ///< the sticker object's name under the stickers' parent
  bool shown = false;
  Vec3 position;
  std::string text;
  Color color;
  friend bool operator==(const KeptSticker&, const KeptSticker&) = default;
};

struct KeptLook {
  /// Items, colours, profile and pose, as a save holds them.
  Save doll;
  std::vector<KeptDecor> tree;
  std::string background;  ///< the background picture's content path; empty: as authored
  std::optional<ColourValues> backgroundColour;
  std::vector<KeptSticker> stickers;
};

/// The file's name in the data folder.
inline constexpr const char* kKeptLookFile = "/doll-in-progress.json";

/// The text of the file (JSON; floats are written so that they read back bit for bit).
std::string EncodeKeptLook(const KeptLook& look);

/// Reads the file's text. Anything that is not a complete, bounded look is refused with
/// the reason in `error`; names are not checked here, only as catalogue keys when used.
std::optional<KeptLook> DecodeKeptLook(std::string_view text, std::string* error);

/// What the scene shows now.
KeptLook CaptureLook(GameCore& core, const Object* stickers);

/// Puts a kept look on the scene: the doll is redressed as a load does it, decor and
/// stickers are found by name only among what the scene holds, and a background only
/// among the pictures its background buttons offer.
void RestoreLook(GameCore& core, Object* stickers, const KeptLook& look);

}  // namespace saves

/// Keeps the doll in progress: brings it back when the dress-up scene starts, writes it
/// when the look changes (at most once a second) and when the scene closes.
class KeepLook : public Behaviour<KeepLook> {
 public:
  /// The parent of the sticker objects.
  ObjectRef Stickers;

  /// Writes the file now if the look differs from what it holds.
  void WriteIfChanged();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool restored_ = false;
  double nextCheck_ = 0;
  std::string written_;
};

}  // namespace pw
