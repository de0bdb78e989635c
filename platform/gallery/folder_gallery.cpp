/*
 * Photos are captured from the engine's canvas, written as files with the doll's code inside, and
 * read back as an album from one folder. With worker threads, saving and loading queue jobs that
 * WorkerLoop runs; each job returns a callback that waits in finished_ until Pump runs it. With no
 * threads, a photo is written at once, and Pump or WaitForWrites runs the queued decoding. The
 * queue, the finished callbacks and the worker state are shared under mutex_; photoNote_ and
 * galleryRevision_ stay on the main thread, unlocked. No callback arrives unless Pump keeps being
 * called.
 */
#include "platform/gallery/folder_gallery.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"

namespace pw::gallery {

namespace {

// How much of a photo's start is read to find the doll's code in it.
constexpr size_t kPhotoNoteSearch = 64 * 1024 + 256;

// The note goes into the finished file, so that the encoders need not know about it. The
// file is still the temporary one: rewriting it in place is safe.
bool AddNote(const std::string& path, const std::string& note, std::string* error) {
  // An empty note leaves the file as the encoder wrote it. OwnPhoto knows the game's photos by
  // their note, so a photo written without one does not count as the game's.
  if (note.empty()) return true;
  auto bytes = files::ReadAll(path);
  auto with = bytes ? files::WithPictureNote(*bytes, note) : std::nullopt;
  if (!with) {
    *error = "the doll's code cannot be put into the photo";
    return false;
  }
  // "wb" empties the file, which is why its bytes were read into memory first. Buffered data may
  // reach the disk only in fclose, so a failure there counts as a failed write too.
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(with->data(), 1, with->size(), f) == with->size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) *error = std::string("cannot write the photo: ") + std::strerror(errno);
  return ok;
}

// IsPhotoName accepts just these two endings: a format with another one has to be added there as
// well, or its files stay out of the album.
const char* Extension(ImageFormat f) {
  return f == ImageFormat::Jpg ? ".jpg" : ".png";
}

// A name is joined to a folder: it must stay a single file name.
bool UsableName(const std::string& name) {
  // A '\0' inside the name would cut the path short once it is passed on as a C string, so the
  // file opened would not be the one named.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Call it straight after the call that failed: a later library call, even a cleaning unlink, may
// change errno.
std::string Errno(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

// ---- XDG and URLs -------------------------------------------------------------------

std::string DefaultGalleryDir() {
  const std::string home = HomeDir();
  const std::string pictures = XdgUserDir("PICTURES");
  // A pictures folder set to the home folder itself is how the XDG user folders are
  // switched off: the photos stay in the game's own folder instead.
  if (home.empty() || pictures == home) return DefaultDataDir() + "/gallery";
  // With no pictures folder configured and a home of "/home/me", this gives
  // "/home/me/Pictures/Pinwheel Style".
  return (pictures.empty() ? home + "/Pictures" : pictures) + "/Pinwheel Style";
}

// Goes by name alone: every regular file ending in ".png" is removed, whoever wrote it, and so are
// hidden files with ".part" in their name. Subfolders are not entered, and a folder that cannot be
// opened is simply treated as empty.
void RemoveSharePhotos(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    bool ours = (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) ||
                (name[0] == '.' && name.find(".part") != std::string::npos);
    std::error_code ignored;
    if (ours && entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

std::string FileUrl(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  // Read as unsigned, because a negative char from a non-ASCII name would index kHex out of its
  // range below.
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// ---- FolderGallery -----------------------------------------------------------------

FolderGallery::FolderGallery(FolderGalleryOptions options)
    : options_(std::move(options)),
      galleryDir_(options_.galleryDir.empty() ? DefaultGalleryDir() : options_.galleryDir) {
  while (galleryDir_.size() > 1 && galleryDir_.back() == '/') galleryDir_.pop_back();
}

// stop_ is set under the mutex so that a worker about to sleep cannot miss it. The workers use
// this object's members, so they are joined before any member is destroyed.
FolderGallery::~FolderGallery() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
  // Without threads, photos still waiting are written now.
  for (auto& job : jobs_)
    if (job.mustFinish) job.work();
}

// Runs wholly on the main thread and returns the final path, or an empty string on failure. Unlike
// a gallery image, a screenshot replaces an earlier one of the same name, because rename
// overwrites its target.
std::string FolderGallery::SaveScreenshot(const std::string& name) {
  if (!UsableName(name)) {
    log::Error("cannot save the screenshot: unusable name '" + name + "'");
    return {};
  }
  if (!options_.encoder) {
    log::Error("cannot save the screenshot: no image encoder");
    return {};
  }
  if (!Engine::Exists()) return {};
  Engine& engine = Engine::Get();
  std::optional<Image> canvas = engine.backend().CaptureCanvas();
  if (!canvas) {
    log::Error("cannot save the screenshot: the screen cannot be read");
    return {};
  }
  // Kept only until it is shared or declined, so in the cache rather than with the saves.
  const std::string& dir = engine.cachePath();
  if (std::string err = files::MakeDirs(dir); !err.empty()) {
    log::Error("cannot save the screenshot: " + err);
    return {};
  }
  std::string path = dir + "/" + name + ".png";
  // Written aside and renamed, so that a failed write leaves no half file under the name.
  std::string error;
  // Photos are the player's files: the umask decides who else may read them.
  std::string tmp = files::CreateTemp(dir, name, 0666, &error);
  // The order matters: the encoder needs the temporary file, and the note can only be added to a
  // finished picture. The first failure skips the remaining steps.
  if (tmp.empty() || !options_.encoder(*canvas, tmp, ImageFormat::Png, &error) ||
      !AddNote(tmp, photoNote_, &error)) {
    if (!tmp.empty()) ::unlink(tmp.c_str());
    log::Error("cannot save the screenshot " + path + ": " + error);
    return {};
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    // The message is built before the unlink, which could overwrite the errno left by rename.
    log::Error(Errno("cannot save the screenshot " + path));
    ::unlink(tmp.c_str());
    return {};
  }
  return path;
}

PictureRef FolderGallery::CaptureScreenTexture() {
  if (!Engine::Exists()) return nullptr;
  std::optional<Image> canvas = Engine::Get().backend().CaptureCanvas();
  if (!canvas) return nullptr;
  // The pixels are moved into a shared, constant image, so SaveToGallery can hand the same image
  // to a worker without copying it.
  return std::make_shared<const Picture>(std::make_shared<const Image>(std::move(*canvas)));
}

// Whatever happens, `done` is called from Pump and not from inside this call, with an empty error
// on success. Callers can therefore rely on one order of events with or without threads.
void FolderGallery::SaveToGallery(PictureRef texture, const std::string& name, ImageFormat format,
                                  std::function<void(const std::string&)> done) {
  std::shared_ptr<const Image> image = texture ? texture->image() : nullptr;
  if (!image)
    return Deliver([done] {
      if (done) done("there is no captured picture to save");
    });
  if (!UsableName(name)) {
    std::string error = "unusable photo name '" + name + "'";
    return Deliver([done, error] {
      if (done) done(error);
    });
  }
  // The job takes its own copy of the note, so a later SetPhotoNote neither changes this photo nor
  // races with the worker writing it.
  GalleryJob job{std::move(image), name, format, photoNote_};
  if (options_.threads == 0) {
    std::string error;
    std::string path = WriteGalleryImage(job, &error);
    return Deliver(AfterWrite(std::move(done), std::move(path), std::move(error)));
  }
  // The final `true` is mustFinish: the destructor lets this job run, where a picture being
  // decoded for the album may be dropped.
  Enqueue({[this, job = std::move(job), done = std::move(done)]() mutable {
             std::string error;
             std::string path = WriteGalleryImage(job, &error);
             return AfterWrite(std::move(done), std::move(path), std::move(error));
           },
           true});
}

// Only builds the callback. The revision is raised when Pump runs it, which keeps galleryRevision_
// off the worker threads, and before `done`, so that `done` already sees the new value. A failed
// write has an empty path and leaves the revision alone.
std::function<void()> FolderGallery::AfterWrite(std::function<void(const std::string&)> done,
                                                std::string path, std::string error) {
  return [this, done = std::move(done), path = std::move(path), error = std::move(error)] {
    if (!path.empty()) ++galleryRevision_;
    if (done) done(error);
  };
}

// Takes mutex_, which is not recursive: calling this with the lock held would deadlock.
void FolderGallery::Deliver(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(callback));
}

// Threads start on demand, up to options_.threads, and only while fewer exist than jobs are
// waiting. The first job starts one worker; a second worker starts only when two jobs wait at
// once. With zero threads the job stays queued for Pump or WaitForWrites.
void FolderGallery::Enqueue(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (options_.threads > 0 && workers_.size() < options_.threads && workers_.size() < jobs_.size())
    workers_.emplace_back([this] { WorkerLoop(); });
  wake_.notify_one();
}

void FolderGallery::WaitForWrites() {
  std::unique_lock lock(mutex_);
  if (options_.threads == 0) {
    // Nobody else would do the work.
    while (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      auto callback = job.work();
      lock.lock();
      finished_.push_back(std::move(callback));
    }
    return;
  }
  // An empty queue is not enough: a worker takes its job off the queue before running it, and
  // busy_ counts those still running.
  idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

// The lock is held throughout except while a job's work runs, so a slow encode or decode blocks
// neither the main thread nor the other workers.
void FolderGallery::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) {
      // On stop, photos still waiting are written out: one the player took is never lost.
      // Pictures nobody will look at any more are dropped.
      while (!jobs_.empty() && !jobs_.front().mustFinish) jobs_.pop_front();
    }
    if (jobs_.empty()) {
      if (stop_) return;
      continue;
    }
    Job job = std::move(jobs_.front());
    // Taking the job and raising busy_ happen under one lock, so WaitForWrites cannot see an empty
    // queue and no busy worker while this job is still to be done.
    jobs_.pop_front();
    ++busy_;
    lock.unlock();
    std::function<void()> callback = job.work();
    lock.lock();
    --busy_;
    // Stored before the waiters are woken, so after WaitForWrites the next Pump finds every
    // callback.
    finished_.push_back(std::move(callback));
    if (jobs_.empty() && busy_ == 0) idle_.notify_all();
  }
}

// May run on a worker without the lock: it reads only the job, the options and the folder, which
// stay fixed after construction. The photo gets its final name last, so the album never lists a
// half-written one.
std::string FolderGallery::WriteGalleryImage(const GalleryJob& job, std::string* error) const {
  auto fail = [&](std::string why) {
    *error = std::move(why);
    return std::string();
  };
  if (!options_.encoder) return fail("no image encoder");
  if (std::string err = files::MakeDirs(galleryDir_, 0777); !err.empty()) return fail(err);
  std::string why;
  std::string tmp = files::CreateTemp(galleryDir_, job.name, 0666, &why);
  if (tmp.empty()) return fail(why);
  if (!options_.encoder(*job.image, tmp, job.format, &why) || !AddNote(tmp, job.note, &why)) {
    ::unlink(tmp.c_str());
    return fail("cannot write " + galleryDir_ + "/" + job.name + Extension(job.format) + ": " +
                (why.empty() ? std::string("the encoder failed") : why));
  }
  files::Sync(tmp);
  // The path returned may differ from the name asked for, since a taken name gets a number added.
  std::string path = files::ClaimName(tmp, galleryDir_, job.name, Extension(job.format), &why);
  if (path.empty()) {
    ::unlink(tmp.c_str());
    return fail(why);
  }
  return path;
}

// ---- the album ----------------------------------------------------------------------

bool IsPhotoName(std::string_view name) {
  // The base stays empty for any other ending, and for a bare ".jpg", so both are refused. A
  // numbered name such as "12_30-2.jpg" passes, because '-' and digits are allowed.
  std::string_view base;
  if (name.ends_with(".jpg") || name.ends_with(".png")) base = name.substr(0, name.size() - 4);
  return !base.empty() && base.find_first_not_of("0123456789_-") == std::string_view::npos;
}

// Decides both what the album lists and what may be deleted, so loosening a check here also widens
// what DeleteFromGallery can remove.
std::optional<GalleryPhoto> FolderGallery::OwnPhoto(const std::string& path) const {
  std::filesystem::path p(path);
  std::string name = p.filename().string();
  // The folders are compared as text. The constructor strips trailing slashes from galleryDir_
  // because parent_path() has none; a path spelled another way, such as through "..", is refused.
  if (!IsPhotoName(name) || p.parent_path().string() != galleryDir_) return std::nullopt;
  std::error_code ec;
  // Never through a link: it could lead out of the gallery.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(p, ec)))
    return std::nullopt;
  // The doll's code sits at the start of the file, in the first few kilobytes.
  std::string head(kPhotoNoteSearch, '\0');
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  // Cut to the bytes really read, so that the zero padding of a short file is not parsed as part
  // of it.
  head.resize(std::fread(head.data(), 1, head.size(), f));
  std::fclose(f);
  if (!files::ReadPictureNote(head)) return std::nullopt;
  auto when = std::filesystem::last_write_time(p, ec);
  if (ec) return std::nullopt;
  // Counted from the file clock's own epoch, which depends on the library: good for comparing
  // photos, not for showing as a date.
  int64_t ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  return GalleryPhoto{path, name, ns};
}

std::vector<GalleryPhoto> FolderGallery::ListGallery() {
  // Newest first by the clock of the file, not the name: the name's hour is on a 12-hour
  // clock. Sorted before any file is opened, so that a gallery of any size costs the reading
  // of the newest kMaxAlbumPhotos only.
  struct Candidate {
    std::string name;
    int64_t modified;
  };
  std::vector<Candidate> candidates;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(galleryDir_, ec)) {
    std::string name = entry.path().filename().string();
    if (!IsPhotoName(name)) continue;
    std::error_code timeError;
    auto when = entry.last_write_time(timeError);
    if (timeError) continue;
    candidates.push_back(
        {std::move(name),
         std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count()});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    // Equal times fall back to the name, so the order does not depend on how the folder is walked.
    return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
  });
  std::vector<GalleryPhoto> photos;
  for (const Candidate& c : candidates) {
    // Counts accepted photos, not candidates: a foreign file with a fitting name costs a read but
    // takes no place in the album.
    if (photos.size() == kMaxAlbumPhotos) break;
    if (auto photo = OwnPhoto(galleryDir_ + "/" + c.name)) photos.push_back(std::move(*photo));
  }
  return photos;
}

void FolderGallery::LoadGalleryPicture(const std::string& path, int maxWidth, int maxHeight,
                                       std::function<void(PictureRef)> done) {
  if (!done) return;
  if (!options_.decoder || maxWidth <= 0 || maxHeight <= 0)
    return Deliver([done] { done(nullptr); });
  // The decoder is copied and `this` is not captured, so the job depends only on its own data.
  // Shrinking happens here too, so only the fitted picture reaches the main thread. A failed
  // decode gives `done` a null picture.
  Enqueue({[decoder = options_.decoder, path, maxWidth, maxHeight, done]() {
             std::optional<Image> image = decoder(path);
             PictureRef picture;
             if (image && image->width > 0 && image->height > 0)
               picture = std::make_shared<const Picture>(
                   std::make_shared<const Image>(FitImage(*image, maxWidth, maxHeight)), "photo");
             return std::function<void()>([done, picture] { done(picture); });
           },
           false});
}

std::string FolderGallery::DeleteFromGallery(const std::string& path) {
  std::error_code ec;
  // Already gone: there is nothing left to delete.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
  if (!OwnPhoto(path)) return path + " is not a photo the game saved in " + galleryDir_;
  // ENOENT means the file vanished after the check above, which is as good as deleted.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Errno("cannot delete " + path);
  ++galleryRevision_;
  return {};
}

Image FitImage(const Image& image, int maxWidth, int maxHeight) {
  if (image.width <= maxWidth && image.height <= maxHeight) return image;
  // The smaller ratio makes both sides fit: 1920 x 1080 into 480 x 480 gives k = 0.25 and a result
  // of 480 x 270. The max keeps a very thin picture at least one pixel wide.
  const double k = std::min(double(maxWidth) / image.width, double(maxHeight) / image.height);
  const int w = std::max(1, int(image.width * k + 0.5));
  const int h = std::max(1, int(image.height * k + 0.5));
  Image out{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
  for (int y = 0; y < h; ++y) {
    const int y0 = int(int64_t(y) * image.height / h);
    const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * image.height / h));
    for (int x = 0; x < w; ++x) {
      // Neighbouring ranges share their border, so no source column is skipped or counted twice: 5
      // columns shrunk to 2 give 0-1 and 2-4. The 64-bit product keeps large sizes from
      // overflowing.
      const int x0 = int(int64_t(x) * image.width / w);
      const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * image.width / w));
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          uint32_t p = image.pixels[size_t(sy) * size_t(image.width) + size_t(sx)];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
        }
      const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
      uint32_t q = 0;
      // Each 8-bit channel is averaged on its own, so their order in the pixel does not matter.
      // Adding n / 2 rounds to nearest: a sum of 40 over 16 pixels gives 3.
      for (int c = 0; c < 4; ++c) q |= uint32_t((sum[c] + n / 2) / n) << (8 * c);
      out.pixels[size_t(y) * size_t(w) + size_t(x)] = q;
    }
  }
  return out;
}

void FolderGallery::ShareImage(const std::string& path, const std::string& message,
                               const std::string& subject) {
  if (path.empty() || !files::Exists(path)) {
    log::Error("nothing to share: the photo file '" + path + "' does not exist");
    return;
  }
  Share(path, subject.empty() ? message : subject + "\n" + message);
}

void FolderGallery::Share(const std::string& path, const std::string& text) {
  if (!Engine::Exists()) return;
  Backend& backend = Engine::Get().backend();
  backend.SetClipboardText(text);
  std::error_code ec;
  // Made absolute for FileUrl; if that fails, the path is used as given.
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  backend.OpenUrl(FileUrl(ec ? path : absolute.string()));
}

void FolderGallery::Pump() {
  if (options_.threads == 0) {
    // One picture a frame: decoding a photo takes a good part of one.
    std::unique_lock lock(mutex_);
    if (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      // The lock is released before this, since Deliver takes it again.
      Deliver(job.work());
    }
  }
  std::vector<std::function<void()>> finished;
  {
    std::lock_guard lock(mutex_);
    // Callbacks run from a local list without the lock, because one may save or load another
    // picture, which locks mutex_. Callbacks added meanwhile wait for the next Pump.
    finished.swap(finished_);
  }
  for (auto& f : finished)
    if (f) f();
}

}  // namespace pw::gallery
