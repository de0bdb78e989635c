/*
 * Reads files within a size limit and gives written data its final name only after it has been
 * flushed. Both writers follow one path: a uniquely named temporary file in the target folder, the
 * data, fsync, close, then the final name, which WriteAtomic takes by replacing the old file and
 * WriteNew by claiming a free one. The temporary names carry the writer's process number, which
 * RemoveLeftovers parses back to clear what a stopped process left behind. Texts built from errno
 * must be made before cleanup calls such as close and unlink can change it.
 */
#include "platform/files/files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace pw::files {
namespace {

// Keeps errno as it was, for callers that look at it after the text is made.
std::string ErrnoText(const std::string& what, const std::string& path) {
  // CheckWritable depends on this: it tests errno for a full disk after WriteAll has already made
  // its text.
  const int e = errno;
  std::string text = what + " " + path + ": " + std::strerror(e);
  errno = e;
  return text;
}

// WriteAtomic opens the result to flush it, so it is never empty: "save.json" gives "." and
// "/save.json" gives "/".
std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Only whole multiples are shortened: 1048576 gives "1 MiB", 1048577 gives "1048577 bytes".
std::string SizeText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

}  // namespace

// stat follows symbolic links, so a link to a regular file counts; a dangling link or a folder
// does not.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Looks at the file's status without opening it, so a file the user has no permission to read
// still passes. `error` may be null.
bool CheckRegular(const std::string& path, size_t limit, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (error) *error = ErrnoText("cannot read", path);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = path + " is " + KindOf(st.st_mode);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    if (error) *error = path + " is larger than " + SizeText(limit);
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path, size_t limit, std::string* error) {
  std::string ignored;
  std::string& err = error ? *error : ignored;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    err = ErrnoText("cannot read", path);
    return std::nullopt;
  }
  // Closes the descriptor on every return below.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  // Asks the open descriptor, not the path, so the checks hold for the very file that is read even
  // if the name is given to another meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    err = ErrnoText("cannot read", path);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    err = path + " is " + KindOf(st.st_mode);
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    err = path + " is larger than " + SizeText(limit);
    return std::nullopt;
  }
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // The size from fstat is only a first guess. A file of 100 bytes fills the buffer, which grows
  // to 4096 (or `limit` if smaller) so that the next read can report the end; the buffer is then
  // cut back to 100.
  for (;;) {
    if (got == out.size()) {
      // The file may have grown since fstat; read on, within the limit.
      if (out.size() >= limit) {
        // The buffer may not grow past `limit`, so one spare byte tells a file that ends exactly
        // there from one that goes on.
        char probe;
        ssize_t n = ::read(fd, &probe, 1);
        if (n > 0) {
          err = path + " is larger than " + SizeText(limit);
          return std::nullopt;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
      }
      out.resize(std::min(limit, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = ErrnoText("cannot read", path);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return out;
}

std::optional<std::string> ReadAll(const std::string& path, size_t limit) {
  return ReadFile(path, limit, nullptr);
}

namespace {

// Writes all of `data` to `fd`; an error text, empty on success.
std::string WriteAll(int fd, std::string_view data, const std::string& path) {
  const char* p = data.data();
  size_t left = data.size();
  // write may take only part of the data, so the loop moves on by what was taken. Empty data
  // writes nothing and succeeds.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoText("cannot write", path);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return {};
}

}  // namespace

std::string WriteAtomic(const std::string& path, std::string_view data) {
  // One generator per thread needs no lock; the process number and a random number keep the names
  // of concurrent writers apart.
  static thread_local std::mt19937 rng{std::random_device{}()};
  const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rng());
  // O_EXCL refuses a name already in use instead of writing into it. The mode stays with the file
  // after the rename, whatever the mode of the file it replaces.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return ErrnoText("cannot create", tmp);

  if (std::string err = WriteAll(fd, data, tmp); !err.empty()) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return err;
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // an incomplete file.
  if (::fsync(fd) != 0) {
    std::string err = ErrnoText("cannot flush", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return err;
  }
  // Some file systems report a failed write only at close, so this too comes before the old file
  // is replaced.
  if (::close(fd) != 0) {
    std::string err = ErrnoText("cannot close", tmp);
    ::unlink(tmp.c_str());
    return err;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string err = ErrnoText("cannot replace", path);
    ::unlink(tmp.c_str());
    return err;
  }
  // Make the rename itself durable.
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so a folder that cannot be opened or flushed does not
  // turn the result into a failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

namespace {
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

namespace {
// "<prefix><marker><pid>-<n>" at the end of `name`: the prefix, and the pid.
std::optional<std::string_view> CutMarker(std::string_view name, std::string_view marker,
                                          long* pid) {
  // The last marker counts and something must precede it: "save.json.tmp812-55" gives "save.json"
  // and 812, while ".tmp812-55" is refused.
  auto at = name.rfind(marker);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  std::string_view rest = name.substr(at + marker.size());
  auto dash = rest.find('-');
  // At most nine digits before the dash, so that stol cannot overflow even a 32-bit long.
  if (dash == std::string_view::npos || dash > 9 || !AllDigits(rest.substr(0, dash)) ||
      !AllDigits(rest.substr(dash + 1)))
    return std::nullopt;
  if (pid) *pid = std::stol(std::string(rest.substr(0, dash)));
  return name.substr(0, at);
}
}  // namespace

std::optional<std::string> LeftoverBase(std::string_view name, long* pid) {
  // "<base>.tmp<pid>-<n>" (WriteAtomic), ".<base>.part<pid>-<n>" (pictures), and the
  // first made by a WriteAtomic of the second.
  bool found = false;
  // The outer marker has to go first: ".cat.png.part12-3.tmp40-7" becomes ".cat.png.part12-3",
  // then "cat.png", and `pid` ends as 12, the inner number.
  if (auto cut = CutMarker(name, ".tmp", pid)) {
    name = *cut;
    found = true;
  }
  if (name.size() > 1 && name[0] == '.') {
    if (auto cut = CutMarker(name, ".part", pid); cut && cut->size() > 1) {
      name = cut->substr(1);
      found = true;
    }
  }
  if (!found || name.empty()) return std::nullopt;
  return std::string(name);
}

std::vector<std::string> RemoveLeftovers(const std::string& folder,
                                         const std::function<bool(std::string_view)>& ours) {
  std::vector<std::string> removed;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return removed;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    long pid = 0;
    auto base = LeftoverBase(name, &pid);
    // `ours` sees the bare base name and has the last word on names that merely look like
    // leftovers.
    if (!base || !ours(*base)) continue;
    // A game still running (another window on the same folder) may be writing it now.
    if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
      continue;
    std::string path = folder + "/" + std::string(name);
    // lstat does not follow links, so a symbolic link with a matching name is left alone.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(path);
  }
  ::closedir(dir);
  return removed;
}

std::string CheckWritable(const std::string& folder, size_t bytes, bool* full) {
  if (full) *full = false;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return ErrnoText("cannot use the folder", folder);
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  static thread_local std::mt19937 rng{std::random_device{}()};
  // The name has the form LeftoverBase knows, with the base ".probe", so a probe left by a crash
  // can be recognised later.
  const std::string probe =
      folder + "/.probe.tmp" + std::to_string(::getpid()) + "-" + std::to_string(rng());
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // A used-up disk quota counts as full too.
    if (full) *full = errno == ENOSPC || errno == EDQUOT;
    return ErrnoText("cannot write in", folder);
  }
  std::string err = WriteAll(fd, std::string(bytes, '\0'), probe);
  if (err.empty() && ::fsync(fd) != 0) err = ErrnoText("cannot flush", probe);
  // errno still belongs to the failed write or flush here; close and unlink below could change it.
  if (full && !err.empty()) *full = errno == ENOSPC || errno == EDQUOT;
  ::close(fd);
  ::unlink(probe.c_str());
  return err;
}

std::string CreateTemp(const std::string& dir, const std::string& name, unsigned mode,
                       std::string* error) {
  // Shared by all threads, so two of them never try the same name in one process. A name can still
  // be taken by a file from an earlier process with the same number, hence the retries.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tmp =
        dir + "/." + name + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd =
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0) {
      ::close(fd);
      // The file stays behind, empty and closed, to hold the name; the caller opens it again by
      // path and must remove it if it goes unused.
      return tmp;
    }
    if (errno != EEXIST) {
      *error = ErrnoText("cannot write in", dir);
      return {};
    }
  }
  *error = "cannot write in " + dir + ": no free temporary name";
  return {};
}

// Both link and rename need `tmp` on the same file system as `dir`. The names tried for "cat" and
// ".png" are "cat.png", "cat-2.png" and so on.
std::string ClaimName(const std::string& tmp, const std::string& dir, const std::string& base,
                      const std::string& ext, std::string* error) {
  constexpr int kMaxSuffix = 10000;
  for (int n = 1; n <= kMaxSuffix; ++n) {
    std::string path = dir + "/" + base;
    if (n > 1) path.append("-").append(std::to_string(n));
    path.append(ext);
    // link fails if the name exists, so testing and taking it are one step, and the name shows the
    // finished content at once.
    if (::link(tmp.c_str(), path.c_str()) == 0) {
      ::unlink(tmp.c_str());
      return path;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS &&
        errno != EMLINK) {
      *error = ErrnoText("cannot save", path);
      return {};
    }
    // Folders without hard links (FAT and some network shares): reserve the name
    // exclusively, then move the file onto our own reservation.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      *error = ErrnoText("cannot save", path);
      return {};
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
      *error = ErrnoText("cannot save", path);
      ::unlink(path.c_str());
      return {};
    }
    return path;
  }
  *error = "cannot save " + dir + "/" + base + ext + ": every numbered name is taken";
  return {};
}

std::string WriteNew(const std::string& dir, const std::string& base, const std::string& ext,
                     std::string_view data, std::string* error) {
  std::string tmp = CreateTemp(dir, base + ext, 0666, error);
  if (tmp.empty()) return {};
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CLOEXEC);
  // A failed open sets `err`, which keeps the fsync below from running on a bad descriptor.
  std::string err = fd < 0 ? ErrnoText("cannot write", tmp) : WriteAll(fd, data, tmp);
  if (err.empty() && ::fsync(fd) != 0) err = ErrnoText("cannot flush", tmp);
  // Closes after an earlier failure as well, but keeps the first error's text.
  if (fd >= 0 && ::close(fd) != 0 && err.empty()) err = ErrnoText("cannot close", tmp);
  std::string path = err.empty() ? ClaimName(tmp, dir, base, ext, &err) : std::string();
  if (path.empty()) {
    ::unlink(tmp.c_str());
    *error = err;
  }
  return path;
}

// A failure is not reported, so callers cannot tell whether the flush took place.
void Sync(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string KeepAside(const std::string& path) {
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = path + ".corrupt" + (n > 1 ? "-" + std::to_string(n) : "");
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      return aside;
    }
    if (errno == EEXIST) continue;
    // No hard links here (some file systems): rename, but only onto a free name.
    if (Exists(aside)) continue;
    // Any link error but a taken name leads here, so a missing `path` fails again and ends the
    // search.
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
}

std::string Remove(const std::string& path) {
  // unlink removes a symbolic link itself, not the file it points to.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return ErrnoText("cannot delete", path);
  return {};
}

std::string MakeDirs(const std::string& path, unsigned mode) {
  if (path.empty()) return {};
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 passes over a leading slash: "/a/b" makes "/a", then "/a/b".
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
      return ErrnoText("cannot create folder", partial);
    }
  }
  // mkdir also reports EEXIST when a plain file has the name, so only this check proves that the
  // result is a folder.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return "cannot create folder " + path + ": not a folder";
  }
  return {};
}

}  // namespace pw::files
