#pragma once
// Plain file operations with the one guarantee the game needs for saved data: a file is
// replaced atomically, so a crash or a full disk never leaves half a file behind.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::files {

// How large a file of each kind may be before it is refused unread: far above anything
// the game writes or ships, low enough that a stray huge file cannot stall or exhaust it.
inline constexpr size_t kSettingsLimit = size_t{1} << 20;  // 1 MiB
inline constexpr size_t kSaveLimit = size_t{4} << 20;
inline constexpr size_t kSceneLimit = size_t{32} << 20;
inline constexpr size_t kScriptLimit = size_t{4} << 20;
inline constexpr size_t kPictureLimit = size_t{64} << 20;
inline constexpr size_t kSoundLimit = size_t{64} << 20;
inline constexpr size_t kFontLimit = size_t{256} << 20;  // a whole CJK collection
inline constexpr size_t kDefaultLimit = size_t{64} << 20;

/// True when a regular file exists at `path`.
bool Exists(const std::string& path);

/// The whole content of the file, or nothing when it cannot be opened or read, is not a
/// regular file (a folder, a FIFO, a device) or is larger than `limit` bytes. A FIFO or a
/// device is never opened for reading, so it cannot block.
std::optional<std::string> ReadAll(const std::string& path, size_t limit = kDefaultLimit);

/// As ReadAll; on failure `error` says why in plain words ("... is a folder", "... is
/// larger than 1 MiB", "... No such file or directory").
std::optional<std::string> ReadFile(const std::string& path, size_t limit, std::string* error);

/// Whether `path` is a regular file of at most `limit` bytes; otherwise `error` says why.
bool CheckRegular(const std::string& path, size_t limit, std::string* error);

/// Replaces (or creates) the file at `path` with `data`: writes a temporary file in the
/// same folder, flushes it to disk, renames it over the old one and flushes the folder.
/// On failure the old file is left as it was, the temporary file is removed, and the
/// returned text says what went wrong; on success it is empty.
std::string WriteAtomic(const std::string& path, std::string_view data);

/// Creates an empty temporary file in `dir` for a file that will be named `name`
/// (".<name>.part<pid>-<n>", which RemoveLeftovers knows), with `mode` less the umask.
/// Returns its path, or empty text with the reason in `error`.
std::string CreateTemp(const std::string& dir, const std::string& name, unsigned mode,
                       std::string* error);

/// Gives the finished file `tmp` the first free name of `base` + `ext`, `base`-2 + `ext`,
/// ... in `dir`; never replaces a file, even one that appears meanwhile. Returns the final
/// path, or empty text with the reason in `error` (`tmp` is then the caller's to remove).
std::string ClaimName(const std::string& tmp, const std::string& dir, const std::string& base,
                      const std::string& ext, std::string* error);

/// Writes `data` into a new file in `dir` named as ClaimName names it, flushed to disk:
/// never replaces a file, never leaves part of one under a name. Returns the path, or
/// empty text with the reason in `error`.
std::string WriteNew(const std::string& dir, const std::string& base, const std::string& ext,
                     std::string_view data, std::string* error);

/// Flushes the file at `path` to disk (a file written by someone else, such as an encoder).
void Sync(const std::string& path);

/// Moves an unreadable file out of the way under the first free name "<path>.corrupt",
/// "<path>.corrupt-2", ..., so that a later write under its name does not destroy it and a
/// later damaged file never replaces an earlier kept copy. Returns the new path, or empty
/// text when it could not be moved.
std::string KeepAside(const std::string& path);

/// Deletes the file at `path`. Deleting a file that does not exist is not an error.
/// Returns an error text, empty on success.
std::string Remove(const std::string& path);

/// For a name of a temporary file left by an interrupted write ("<base>.tmp<pid>-<n>" from
/// WriteAtomic, ".<base>.part<pid>-<n>" from picture writes): the base name, and in `pid`
/// the process that made it. Nothing for any other name.
std::optional<std::string> LeftoverBase(std::string_view name, long* pid = nullptr);

/// Removes the leftover temporary files in `folder` whose base name `ours` accepts and
/// whose writer is no longer running. Returns the paths removed. Never descends into
/// subfolders and never touches anything but regular files.
std::vector<std::string> RemoveLeftovers(const std::string& folder,
                                         const std::function<bool(std::string_view)>& ours);

/// Whether files can be written in `folder` right now: writes a file of `bytes` bytes,
/// flushes it to disk and removes it (an empty file would fit on a full disk). Returns an
/// error text, empty when it can; `full` says whether the disk is full.
std::string CheckWritable(const std::string& folder, size_t bytes = 16 * 1024,
                          bool* full = nullptr);

/// Creates the folder and its parents (new ones get `mode`, less the umask: private to
/// the user unless asked). Returns an error text, empty on success or when the folder
/// exists already.
std::string MakeDirs(const std::string& path, unsigned mode = 0700);

}  // namespace pw::files
