#pragma once
// Plain file operations with the one guarantee the game needs for saved data: a file is
// replaced atomically, so a crash or a full disk never leaves half a file behind.

#include <optional>
#include <string>
#include <string_view>

namespace pw::files {

/// True when a regular file exists at `path`.
bool Exists(const std::string& path);

/// The whole content of the file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadAll(const std::string& path);

/// Replaces (or creates) the file at `path` with `data`: writes a temporary file in the
/// same folder, flushes it to disk, renames it over the old one and flushes the folder.
/// On failure the old file is left as it was, the temporary file is removed, and the
/// returned text says what went wrong; on success it is empty.
std::string WriteAtomic(const std::string& path, std::string_view data);

/// Deletes the file at `path`. Deleting a file that does not exist is not an error.
/// Returns an error text, empty on success.
std::string Remove(const std::string& path);

/// Creates the folder and its parents (mode 0700 for new ones). Returns an error text,
/// empty on success or when the folder exists already.
std::string MakeDirs(const std::string& path);

}  // namespace pw::files
