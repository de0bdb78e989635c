#pragma once
// The doll in progress: what the player sees in the dress-up scene, kept in a file of our
// own beside the slots (saves/format/kept_look.hpp) so that she finds it again after
// quitting. The slot files are not touched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.hpp"
#include "saves/format/kept_look.hpp"

namespace pw {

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
