#pragma once
// The doll in progress: what the player sees in the dress-up scene (the doll with her
// colours, profile and pose, the tree, the background and the stickers: a look,
// saves/format/look.hpp), kept in a file of our own beside the slots so that she finds it
// again after quitting. The slot files are not touched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.hpp"
#include "saves/format/look.hpp"

namespace pw {

namespace saves {

/// The file's name in the data folder.
inline constexpr const char* kKeptLookFile = "/doll-in-progress.json";

/// The text of the file (JSON; floats are written so that they read back bit for bit) for
/// the look's main doll, profile, pose, tree, background and stickers.
std::string EncodeKeptLook(const Look& look);

/// Reads the file's text into a look of those parts. Anything that is not a complete,
/// bounded look is refused with the reason in `error`; names are not checked here, only as
/// catalogue keys when the look is put on.
std::optional<Look> DecodeKeptLook(std::string_view text, std::string* error);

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
  bool failing_ = false;
};

}  // namespace pw
