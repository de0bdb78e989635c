#pragma once
// Pictures once made, kept on disk for the next time they are shown (the next start, the
// next screen): a picture rasterised at a size, or a part of it at a size, is a file of its
// own holding its visible pixels as they are, read back in a small share of the time the
// picture takes to make. A picture's own size and visible bounds (what a trimmed picture is
// placed by) are kept the same way.
//
// An entry is known by the picture file's path, length and change time, by the size it
// was made at and by the program that made it, so an edited or updated picture, or one a
// new build of the game would make otherwise, is made again; the entry names its key in
// full, so two keys never share an entry. The store keeps to a budget, dropping the entries
// used longest ago, and treats every file in its folder as untrusted: anything that does
// not read back whole and as written (a checksum) is a miss (and removed). It is a cache:
// nothing is lost with it, so its writes are not flushed to the disk, and it keeps nothing
// on a disk with little room left (a save or a photo needs it more).
//
// Every operation may be called from several threads at once.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/picture.hpp"
#include "platform/sdl/picture_source.hpp"

namespace pw::sdl {

class PictureStore {
 public:
  /// A picture as the renderer keeps it: the visible part (`bounds`) of a picture made
  /// `width` x `height`; `pixels` holds that part only, and is empty for an entry that
  /// keeps a picture's own size and bounds alone.
  struct Entry {
    int width = 0, height = 0;
    AlphaBounds bounds;
    bool opaque = false;  ///< every pixel of the part fully opaque
    Image pixels;
  };

  /// Pictures are kept only while the disk keeps this much free besides: they must never
  /// take the room a save or a photo needs.
  static constexpr uint64_t kLeaveFree = uint64_t{1} << 30;

  /// Entries live in `folder` (made when first written), at most `budgetBytes` of them, and
  /// none is written while the disk would keep less than `leaveFree` bytes free.
  PictureStore(std::string folder, size_t budgetBytes, uint64_t leaveFree = kLeaveFree);

  /// The key of the picture file `file` made at `width` x `height` (0 x 0: its own size,
  /// for its bounds), of its `part` when one is given (in its own pixels); empty when the
  /// file cannot be found.
  static std::string Key(const std::string& file, int width, int height,
                         const AlphaBounds* part = nullptr);

  /// Whether an entry for `key` is there (without reading it).
  bool Has(const std::string& key) const;
  std::optional<Entry> Load(const std::string& key);
  /// Keeps under `key` the visible part `pixels` (none: the size and bounds alone) of a
  /// picture made `width` x `height`; a failure is only a picture not kept.
  void Save(const std::string& key, int width, int height, const AlphaBounds& bounds, bool opaque,
            const Image* pixels);

  const std::string& folder() const { return folder_; }
  /// Bytes the store's entries take, as far as this process knows.
  size_t bytes();

 private:
  std::string PathOf(const std::string& key) const;
  void Count();  // under mutex_
  void KeepToBudget();

  std::string folder_;
  size_t budget_;
  uint64_t leaveFree_;
  std::mutex mutex_;
  bool counted_ = false;
  size_t bytes_ = 0;
};

}  // namespace pw::sdl
