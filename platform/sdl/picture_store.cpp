/*
 * Keeps decoded pictures on disk between runs, one file per key, holding a header, the full key
 * and, when there are any, the pixels. A caller builds a key with Key(), tries Load() and hands a
 * newly made picture to Save(). Whatever alters the picture goes into the key, so a changed source
 * is simply not found and its old entry ages out. A file's change time serves as its time of last
 * use, which decides what goes when the folder outgrows its budget. The mutex guards the running
 * byte total, which is first counted from the folder when needed; the file reads and writes
 * themselves run outside it.
 */
#include "platform/sdl/picture_store.hpp"

#include <SDL_image.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"

namespace pw::sdl {

namespace {

constexpr char kMagic[8] = {'P', 'W', 'P', 'I', 'C', 'T', '2', '\0'};
constexpr const char* kSuffix = ".pic";
// Key(), Save() and Plausible() share this limit, so a damaged length field cannot ask for a large
// buffer.
constexpr size_t kMaxKey = 4096;

// Written and read as raw memory, in the machine's byte order. The fields fill 48 bytes with no
// padding, so the checksum over the struct sees no undefined bytes. A new layout needs a new
// magic: Load() deletes files whose magic differs.
struct Header {
  char magic[8];
  uint32_t keyLength;
  int32_t width, height, x0, y0, x1, y1;
  uint32_t flags;  // 1: opaque, 2: pixels follow
  uint64_t check;  // Checksum() of the header (with 0 here), the key and the pixels
};
constexpr uint32_t kOpaque = 1, kPixels = 2;

// This only picks the file name; Load() compares the stored key, so two keys with one hash cause a
// miss and not a wrong picture.
uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A fast checksum of `n` bytes on top of `h` (four lanes of a multiply and rotate, 32 bytes
// a step): a bit changed on the disk changes it, at a share of the cost of reading.
uint64_t Checksum(uint64_t h, const void* data, size_t n) {
  constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full;
  auto rotl = [](uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t lane[4] = {h + k1 + k2, h + k2, h, h - k1};
  size_t i = 0;
  // 70 bytes take two steps of 32, and the last 6 go through the single-byte loop below.
  for (; i + 32 <= n; i += 32)
    for (int l = 0; l < 4; ++l) {
      uint64_t w;
      // memcpy because the data need not be aligned for 8-byte reads.
      std::memcpy(&w, p + i + 8 * l, 8);
      lane[l] = rotl(lane[l] + w * k2, 31) * k1;
    }
  h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18) + n;
  for (; i < n; ++i) h = rotl(h ^ (p[i] * k1), 23) * k2;
  h ^= h >> 33;
  h *= k2;
  h ^= h >> 29;
  return h;
}

// The header comes by value, so clearing check leaves the caller's copy alone. Save() and Load()
// must both hash with that field at 0, since it cannot cover itself.
uint64_t Checksum(Header h, const std::string& key, const uint32_t* pixels, size_t bytes) {
  h.check = 0;
  return Checksum(Checksum(Checksum(0, &h, sizeof h), key.data(), key.size()), pixels, bytes);
}

bool ReadExactly(int fd, void* to, size_t n) {
  auto* p = static_cast<char*>(to);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    // End of file counts as failure too, so a short file is never taken for a whole one. A request
    // for 0 bytes succeeds without a read, which entries without pixels rely on.
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteExactly(int fd, const void* from, size_t n) {
  const auto* p = static_cast<const char*>(from);
  while (n > 0) {
    const ssize_t put = ::write(fd, p, n);
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

// Must pass before PixelBytes() is used: with x1 below x0 the cast there would turn a negative
// width into a huge size. Equal edges are allowed, as a fully transparent picture has empty
// bounds.
bool Plausible(const Header& h) {
  const int most = files::kMaxPictureSide * 2;
  return h.width > 0 && h.height > 0 && h.width <= most && h.height <= most && h.x0 >= 0 &&
         h.y0 >= 0 && h.x0 <= h.x1 && h.y0 <= h.y1 && h.x1 <= h.width && h.y1 <= h.height &&
         h.keyLength > 0 && h.keyLength <= kMaxKey;
}

size_t PixelBytes(const Header& h) {
  if (!(h.flags & kPixels)) return 0;
  // Only the trimmed rectangle is stored: bounds 10,20 to 110,70 take 100 * 50 * 4 = 20000 bytes.
  return static_cast<size_t>(h.x1 - h.x0) * static_cast<size_t>(h.y1 - h.y0) * 4;
}

// The program that makes the pictures (its file's length and change time): another build
// or version may make them otherwise. Empty where it cannot be known: then nothing is kept.
const std::string& ProgramIdentity() {
  // Worked out on the first call and kept for the whole run; the language makes this
  // initialisation safe between threads.
  static const std::string id = [] {
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return std::string();
    return std::to_string(st.st_size) + "." + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
  }();
  return id;
}

}  // namespace

PictureStore::PictureStore(std::string folder, size_t budgetBytes, uint64_t leaveFree)
    : folder_(std::move(folder)), budget_(budgetBytes), leaveFree_(leaveFree) {}

std::string PictureStore::Key(const std::string& file, int width, int height,
                              const AlphaBounds* part) {
  // An empty key means "do not cache": Has(), Load() and Save() all turn it away. It is returned
  // when the program or the source file cannot be identified, or when the key would be too long.
  struct stat st {};
  if (ProgramIdentity().empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return {};
  // The decoder's version too: another SDL_image may draw the same file otherwise.
  const SDL_version* image = IMG_Linked_Version();
  std::string key = "picture 1|program " + ProgramIdentity() + "|SDL_image " +
                    std::to_string(image->major) + "." + std::to_string(image->minor) + "." +
                    std::to_string(image->patch) + "|" + file + "|" + std::to_string(st.st_size) +
                    "|" + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec) + "|" + std::to_string(width) + "x" +
                    std::to_string(height);
  if (part)
    key += "|part " + std::to_string(part->x0) + "," + std::to_string(part->y0) + "," +
           std::to_string(part->x1) + "," + std::to_string(part->y1);
  return key.size() <= kMaxKey ? key : std::string();
}

std::string PictureStore::PathOf(const std::string& key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Fnv1a(key)));
  return folder_ + "/" + name + kSuffix;
}

// Looks only for a regular file of that name. Load() may still miss if the entry is damaged or
// belongs to another key.
bool PictureStore::Has(const std::string& key) const {
  if (key.empty() || folder_.empty()) return false;
  struct stat st {};
  return ::stat(PathOf(key).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<PictureStore::Entry> PictureStore::Load(const std::string& key) {
  if (key.empty() || folder_.empty()) return std::nullopt;
  const std::string path = PathOf(key);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::optional<Entry> out;
  // Stays true until header, file length and key have been read, so any earlier failure gets the
  // file deleted. Another key's sound entry is left in place.
  bool broken = true;
  struct stat st {};
  Header h{};
  std::string found;
  // The order matters: the header is judged before its sizes are used, and the real file length
  // must match them before any buffer is sized from them.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadExactly(fd, &h, sizeof h) &&
      std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && Plausible(h) &&
      static_cast<size_t>(st.st_size) == sizeof h + h.keyLength + PixelBytes(h)) {
    found.resize(h.keyLength);
    if (ReadExactly(fd, found.data(), found.size())) {
      broken = false;
      if (found == key) {  // else another key's entry under the same name
        Entry e;
        e.width = h.width;
        e.height = h.height;
        e.bounds = {h.x0, h.y0, h.x1, h.y1};
        e.opaque = h.flags & kOpaque;
        if (h.flags & kPixels) {
          e.pixels.width = h.x1 - h.x0;
          e.pixels.height = h.y1 - h.y0;
          e.pixels.pixels.resize(PixelBytes(h) / 4);
        }
        // What does not read back whole, or not as it was written, is a miss.
        if (ReadExactly(fd, e.pixels.pixels.data(), PixelBytes(h)) &&
            Checksum(h, found, e.pixels.pixels.data(), PixelBytes(h)) == h.check)
          out = std::move(e);
        else
          broken = true;
      }
    }
  }
  // KeepToBudget() sorts by this change time, so a hit moves the entry to the end of the queue.
  if (out) ::futimens(fd, nullptr);  // used now: the last to be dropped
  ::close(fd);
  if (broken) ::unlink(path.c_str());
  return out;
}

void PictureStore::Save(const std::string& key, int width, int height, const AlphaBounds& b,
                        bool opaque, const Image* image) {
  if (key.empty() || folder_.empty() || key.size() > kMaxKey) return;
  // Without an image, or with empty bounds, the entry records just the size, bounds and opacity.
  const bool pixels = image && !b.empty();
  // The image must already be trimmed to the bounds, since Load() derives its size from them.
  if (pixels && (image->width != b.x1 - b.x0 || image->height != b.y1 - b.y0 ||
                 image->pixels.size() !=
                     static_cast<size_t>(image->width) * static_cast<size_t>(image->height)))
    return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.keyLength = static_cast<uint32_t>(key.size());
  h.width = width;
  h.height = height;
  h.x0 = b.x0;
  h.y0 = b.y0;
  h.x1 = b.x1;
  h.y1 = b.y1;
  h.flags = (opaque ? kOpaque : 0) | (pixels ? kPixels : 0);
  if (!Plausible(h)) return;
  h.check = Checksum(h, key, pixels ? image->pixels.data() : nullptr, PixelBytes(h));
  {
    // Count() also creates the folder, so it has to come before statvfs, which fails on a missing
    // one. The lock ends with this block because KeepToBudget() takes the same mutex later.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!counted_) Count();
  }
  struct statvfs disk {};
  if (::statvfs(folder_.c_str(), &disk) != 0 ||
      uint64_t{disk.f_bavail} * disk.f_frsize < leaveFree_ + sizeof h + key.size() + PixelBytes(h))
    return;
  const std::string path = PathOf(key);
  static thread_local std::mt19937 rng{std::random_device{}()};
  // A name files::RemoveLeftovers knows, should the game stop half-way.
  const std::string name = path.substr(folder_.size() + 1);
  // The leading dot and the ending after ".pic" keep half-written files out of both folder
  // listings. Process id and random number keep writers apart, and O_EXCL refuses a name already
  // in use.
  const std::string tmp =
      folder_ + "/." + name + ".part" + std::to_string(::getpid()) + "-" + std::to_string(rng());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;
  bool ok = WriteExactly(fd, &h, sizeof h) && WriteExactly(fd, key.data(), key.size()) &&
            (!pixels || WriteExactly(fd, image->pixels.data(), PixelBytes(h)));
  // close comes first in the test so that it runs even after a failed write; its own failure also
  // spoils the entry.
  ok = ::close(fd) == 0 && ok;
  // Renaming within one folder is atomic, so a reader finds the former entry or the complete new
  // one, never a part.
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_ += sizeof h + key.size() + PixelBytes(h);
  }
  KeepToBudget();
}

size_t PictureStore::bytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!counted_) Count();
  return bytes_;
}

// The caller holds mutex_. counted_ is set at once, so a folder that cannot be opened counts as 0
// and is not tried again.
void PictureStore::Count() {
  counted_ = true;
  bytes_ = 0;
  files::MakeDirs(folder_);
  files::RemoveLeftovers(folder_, [](std::string_view base) { return base.ends_with(kSuffix); });
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (!name.ends_with(kSuffix) || name.front() == '.') continue;
    struct stat st {};
    if (::lstat((folder_ + "/" + std::string(name)).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      bytes_ += static_cast<size_t>(st.st_size);
  }
  ::closedir(dir);
}

void PictureStore::KeepToBudget() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (bytes_ <= budget_) return;
  // The entries used longest ago go first, down to three quarters of the budget, so that
  // the folder is not listed again at every picture kept.
  std::vector<std::pair<timespec, std::string>> entries;
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  size_t total = 0;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (!name.ends_with(kSuffix) || name.front() == '.') continue;
    std::string path = folder_ + "/" + std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    total += static_cast<size_t>(st.st_size);
    entries.emplace_back(st.st_mtim, std::move(path));
  }
  ::closedir(dir);
  // Oldest first; nanoseconds settle entries used within the same second.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec < b.first.tv_sec
                                            : a.first.tv_nsec < b.first.tv_nsec;
  });
  for (const auto& [when, path] : entries) {
    // With a budget of 1000 bytes, removal stops at 750 or less. Dividing first keeps the product
    // from overflowing.
    if (total <= budget_ / 4 * 3) break;
    struct stat st {};
    // The size is read again in case the file changed since the listing, and only a successful
    // unlink lowers the total. std::min stops the unsigned total from wrapping below zero.
    if (::lstat(path.c_str(), &st) == 0 && ::unlink(path.c_str()) == 0)
      total -= std::min(total, static_cast<size_t>(st.st_size));
  }
  // The measured total replaces the running one, which does not see the entries Load() deletes.
  bytes_ = total;
}

}  // namespace pw::sdl
