/*
 * Drives FolderGallery with a headless backend and real temporary folders: screenshots go to the
 * cache folder, photos to the gallery folder, and the album lists, deletes and loads them again.
 * Hooks replace the image encoder and decoder, so the tests judge names, file modes, error texts
 * and threads instead of pixels. The usual order is SaveToGallery, WaitForWrites, Pump: the first
 * two get the file written, and the callback runs only inside Pump. Two further tests check the
 * default folders against the environment variables.
 */
#include "platform/gallery/folder_gallery.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"
#include "platform/headless/headless.hpp"
#include "tests/support/env.hpp"

namespace pw::gallery {
namespace {

namespace fs = std::filesystem;

// Writes a small marker file instead of real image data; can be told to fail.
struct FakeEncoder {
  // Empty means the encoder succeeds; any other text becomes its error.
  std::string failWith;
  // Held by shared_ptr because Hook copies the pointer into the lambda: the gallery's copy of the
  // hook and the test then see the same vector.
  std::shared_ptr<std::vector<std::thread::id>> threads =
      std::make_shared<std::vector<std::thread::id>>();
  // Two workers may write at once.
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();

  // failWith is copied when Hook is called. A later change does not reach a hook already handed
  // out, so tests set it before they call Options().
  ImageEncoder Hook() {
    return [fail = failWith, threads = threads, mutex = mutex](
               const Image& img, const std::string& path, ImageFormat format, std::string* error) {
      {
        // The lock covers the list alone; the file writes below can still overlap.
        std::lock_guard lock(*mutex);
        threads->push_back(std::this_thread::get_id());
      }
      // Fails before the file is opened, so the encoder itself leaves nothing at path.
      if (!fail.empty()) {
        *error = fail;
        return false;
      }
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      // The text, such as "JPG 1920x1080", lets a test read back which format and size reached the
      // encoder.
      out << (format == ImageFormat::Jpg ? "JPG " : "PNG ") << img.width << "x" << img.height;
      return static_cast<bool>(out);
    };
  }
};

class FolderGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // Process id plus a running counter: every test gets a root of its own, even within one
    // process.
    root = fs::temp_directory_path() /
           ("pw_ads_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    log::SetEcho(false);
    // The log outlives a single test, so lines from an earlier one are dropped here.
    log::Clear();
    engine = std::make_unique<Engine>(
        backend, EngineConfig{(root / "content").string(), (root / "data").string()});
  }
  void TearDown() override {
    // The engine goes while its content and data folders still stand; the tree is deleted after
    // it.
    engine.reset();
    fs::remove_all(root);
  }

  // Takes the encoder hook as it is at this moment and leaves the other options at their defaults,
  // the decoder and thread count among them.
  FolderGalleryOptions Options() {
    FolderGalleryOptions o;
    o.galleryDir = (root / "gallery").string();
    o.encoder = encoder.Hook();
    return o;
  }

  // Saves one gallery image and returns the error text its callback received.
  std::string SaveAndPump(FolderGallery& ads, const std::string& name) {
    // Differs from "", which means success, so a callback that never came cannot pass for a good
    // save.
    std::string got = "(no callback)";
    ads.SaveToGallery(ads.CaptureScreenTexture(), name, ImageFormat::Jpg,
                      [&](const std::string& e) { got = e; });
    // Waiting first makes sure the result is ready when Pump runs. The callback holds a reference
    // to the local got, so it has to run before this method returns.
    ads.WaitForWrites();
    ads.Pump();
    return got;
  }

  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    // A folder that was never created counts as empty, which lets failure tests ask about a
    // gallery that does not exist.
    if (fs::exists(dir))
      for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the lists comparable.
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path root;
  // Declared before engine, which uses it, so it is also destroyed after it.
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  FakeEncoder encoder;
};

TEST_F(FolderGalleryTest, ScreenshotIsAPngOfTheCanvasInTheCacheFolder) {
  FolderGallery ads(Options());
  // The name comes without an extension; SaveScreenshot adds ".png" and puts the file in "cache"
  // below the engine's data folder.
  std::string path = ads.SaveScreenshot("pinwheelstyle20240131_02-05-09");
  EXPECT_EQ(path, (root / "data" / "cache" / "pinwheelstyle20240131_02-05-09.png").string());
  EXPECT_EQ(files::ReadAll(path), std::optional<std::string>("PNG 1920x1080"));
  // Taken again under the same name: the file is replaced, nothing else is left behind.
  EXPECT_EQ(ads.SaveScreenshot("pinwheelstyle20240131_02-05-09"), path);
  EXPECT_EQ(Names(root / "data" / "cache"),
            std::vector<std::string>{"pinwheelstyle20240131_02-05-09.png"});

  // What a run that ended before the share question was answered left behind goes at the
  // next start; other files stay.
  std::ofstream(root / "data" / "cache" / ".pinwheelstyle1.part7-0") << "half";
  std::ofstream(root / "data" / "cache" / "notes.txt") << "mine";
  // Both the finished PNG and the hidden ".part" file must go, and only "notes.txt" stays.
  RemoveSharePhotos((root / "data" / "cache").string());
  EXPECT_EQ(Names(root / "data" / "cache"), std::vector<std::string>{"notes.txt"});
}

TEST_F(FolderGalleryTest, PhotosAndTheGalleryFolderFollowTheUmask) {
  // With 022 the folder gets 0777 & ~022 = 0755 and the files 0666 & ~022 = 0644; with 077 it is
  // 0700 and 0600.
  for (mode_t mask : {mode_t{022}, mode_t{077}}) {
    // A folder takes its mode when it is created, so the one from the previous mask has to go
    // first.
    fs::remove_all(root / "gallery");
    // The umask belongs to the whole process, worker threads included. It is put back before the
    // first ASSERT, which could leave the test early.
    mode_t old = ::umask(mask);
    FolderGallery ads(Options());
    EXPECT_EQ(SaveAndPump(ads, "20240131_02-05-09"), "");
    // The second pass replaces the first pass's picture of the same name, and the new file must
    // follow the new mask, not keep the old mode.
    std::string shot = ads.SaveScreenshot("pinwheelstyle1");
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((root / "gallery").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);
    ASSERT_EQ(::stat((root / "gallery" / "20240131_02-05-09.jpg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    ASSERT_EQ(::stat(shot.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
  }
}

TEST_F(FolderGalleryTest, ScreenshotFailuresGiveEmptyPathAndALoggedReason) {
  struct Case {
    bool withEncoder;
    std::string failWith;
    std::string name;
    std::string wantInLog;
  };
  // Three ways to fail: no encoder at all, an encoder that reports an error, and a name that would
  // lead out of the cache folder.
  for (const Case& c :
       {Case{false, "", "shot", "no image encoder"}, Case{true, "disk full", "shot", "disk full"},
        Case{true, "", "../shot", "unusable name"}}) {
    // Cleared for each case, so that the last line checked below cannot come from the case before.
    log::Clear();
    encoder.failWith = c.failWith;
    FolderGalleryOptions o = Options();
    if (!c.withEncoder) o.encoder = nullptr;
    FolderGallery ads(o);
    EXPECT_EQ(ads.SaveScreenshot(c.name), "") << c.wantInLog;
    ASSERT_FALSE(log::Lines().empty()) << c.wantInLog;
    EXPECT_NE(log::Lines().back().find(c.wantInLog), std::string::npos) << log::Lines().back();
    // Neither a picture nor a half-written temporary may remain.
    EXPECT_TRUE(Names(root / "data" / "cache").empty()) << c.wantInLog;
  }
}

TEST_F(FolderGalleryTest, CaptureIsTheCanvasAsARunTimePicture) {
  // Built without options: capturing needs neither an encoder nor a gallery folder.
  FolderGallery ads;
  PictureRef p = ads.CaptureScreenTexture();
  ASSERT_TRUE(p && p->image());
  EXPECT_EQ(p->image()->width, 1920);
  EXPECT_EQ(p->image()->height, 1080);
}

TEST_F(FolderGalleryTest, GalleryCallbacksComeOnlyFromPumpOnItsThread) {
  FolderGallery ads(Options());
  int calls = 0;
  std::thread::id callbackThread;
  ads.SaveToGallery(ads.CaptureScreenTexture(), "20240131_02-05-09", ImageFormat::Jpg,
                    [&](const std::string& e) {
                      EXPECT_EQ(e, "");
                      ++calls;
                      callbackThread = std::this_thread::get_id();
                    });
  ads.WaitForWrites();
  // The file is written by now, yet the callback still waits for Pump.
  EXPECT_EQ(calls, 0);
  // Read without the mutex, which works because WaitForWrites has returned and no other save is
  // under way.
  ASSERT_EQ(encoder.threads->size(), 1u);
  EXPECT_NE((*encoder.threads)[0], std::this_thread::get_id()) << "written off the main thread";
  ads.Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  // A callback is handed out once; a second Pump must not repeat it.
  ads.Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(files::ReadAll((root / "gallery" / "20240131_02-05-09.jpg").string()),
            std::optional<std::string>("JPG 1920x1080"));

  // Errors found before any writing also wait for Pump.
  std::string error;
  // A null picture fails without any writing. The error is still not told during the call, so
  // callers get their answers in one way for every outcome.
  ads.SaveToGallery(nullptr, "x", ImageFormat::Jpg, [&](const std::string& e) { error = e; });
  EXPECT_EQ(error, "");
  ads.Pump();
  EXPECT_NE(error, "");
}

TEST_F(FolderGalleryTest, GalleryNeverReplacesAnImage) {
  fs::create_directories(root / "gallery");
  std::ofstream(root / "gallery" / "20240131_02-05-09.jpg") << "taken twelve hours earlier";
  FolderGallery ads(Options());

  // The plain name is taken by the older file, so this save moves on to "-2".
  EXPECT_EQ(SaveAndPump(ads, "20240131_02-05-09"), "");
  // Two saves in a row under one name, both still being written at once.
  std::vector<std::string> errors;
  // Neither save is waited for, so the second may pick its name while the first is unfinished.
  // They must still end up apart, as "-3" and "-4".
  for (int i = 0; i < 2; ++i)
    ads.SaveToGallery(ads.CaptureScreenTexture(), "20240131_02-05-09", ImageFormat::Jpg,
                      [&](const std::string& e) { errors.push_back(e); });
  ads.WaitForWrites();
  ads.Pump();
  EXPECT_EQ(errors, (std::vector<std::string>{"", ""}));

  // '-' sorts before '.', so the numbered names come ahead of the plain one.
  EXPECT_EQ(Names(root / "gallery"),
            (std::vector<std::string>{"20240131_02-05-09-2.jpg", "20240131_02-05-09-3.jpg",
                                      "20240131_02-05-09-4.jpg", "20240131_02-05-09.jpg"}));
  EXPECT_EQ(files::ReadAll((root / "gallery" / "20240131_02-05-09.jpg").string()),
            std::optional<std::string>("taken twelve hours earlier"));
}

TEST_F(FolderGalleryTest, GalleryFailuresReportRealErrorTexts) {
  // A regular file where a parent folder is needed: no gallery folder can be created below it.
  std::ofstream(root / "not-a-folder") << "x";
  struct Case {
    const char* what;
    std::string galleryDir;
    bool withEncoder;
    std::string encoderError;
    std::vector<std::string> wantInError;
  };
  const std::string blocked = (root / "not-a-folder" / "gallery").string();
  const std::string good = (root / "gallery").string();
  for (const Case& c : {
           // "ot a" fits "Not a directory" with either a large or a small first letter. The path
           // cannot match it by accident, since "not-a-folder" has hyphens there.
           Case{"folder below a file", blocked, true, "", {blocked, "ot a"}},
           Case{"encoder fails", good, true, "Couldn't write JPEG", {"Couldn't write JPEG", good}},
           Case{"no encoder", good, false, "", {"no image encoder"}},
       }) {
    encoder.failWith = c.encoderError;
    FolderGalleryOptions o = Options();
    o.galleryDir = c.galleryDir;
    if (!c.withEncoder) o.encoder = nullptr;
    FolderGallery ads(o);
    std::string error = SaveAndPump(ads, "20240131_02-05-09");
    for (const std::string& part : c.wantInError)
      EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
    // Nothing half-written is left behind.
    EXPECT_TRUE(Names(good).empty()) << c.what;
  }
  // Root is not held back by permission bits, so the case would not fail for that user.
  if (::geteuid() != 0) {
    fs::create_directories(root / "readonly");
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(root / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    FolderGalleryOptions o = Options();
    o.galleryDir = (root / "readonly").string();
    FolderGallery ads(o);
    EXPECT_NE(SaveAndPump(ads, "p").find("Permission denied"), std::string::npos);
    // Write permission returns before TearDown has to delete the tree.
    fs::permissions(root / "readonly", fs::perms::owner_all);
  }
}

TEST_F(FolderGalleryTest, PendingGalleryWritesFinishOnShutdown) {
  {
    // The block ends with the saves possibly still pending and without WaitForWrites or Pump, so
    // the destructor has to see them through. The null callback also shows that a caller need not
    // ask for the result.
    FolderGallery ads(Options());
    for (int i = 0; i < 3; ++i)
      ads.SaveToGallery(ads.CaptureScreenTexture(), "p", ImageFormat::Jpg, nullptr);
  }
  EXPECT_EQ(Names(root / "gallery"), (std::vector<std::string>{"p-2.jpg", "p-3.jpg", "p.jpg"}));
}

TEST_F(FolderGalleryTest, ShareCopiesTheMessageAndOpensThePhoto) {
  FolderGallery ads(Options());
  // The space in the folder name is there to see it encoded as "%20" in the URL below.
  fs::create_directories(root / "my photos");
  std::string photo = (root / "my photos" / "pinwheelstyle1.png").string();
  std::ofstream(photo) << "png";

  ads.ShareImage(photo, "Here is my character~", "");
  EXPECT_EQ(backend.clipboard(), "Here is my character~");
  // A reference to the backend's own list, so the size check at the end also sees anything opened
  // by the later calls.
  const std::vector<std::string>& urls = backend.openedUrls();
  EXPECT_EQ(urls, std::vector<std::string>{FileUrl(photo)});
  // Stops the test before urls[0] is read from an empty list.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].find("my%20photos/pinwheelstyle1.png"), std::string::npos) << urls[0];
  // rfind from position 0 tests the prefix only. The third slash is the one that starts the
  // absolute path.
  EXPECT_EQ(urls[0].rfind("file:///", 0), 0u);

  // A photo that is gone opens nothing.
  ads.ShareImage((root / "gone.png").string(), "m", "");
  ads.ShareImage("", "m", "");
  EXPECT_EQ(urls.size(), 1u);
  EXPECT_EQ(backend.clipboard(), "Here is my character~");
}

using pwtest::Env;

TEST(GalleryFolder, FollowsTheUsersFolders) {
  fs::path home = fs::temp_directory_path() / ("pw_home_" + std::to_string(::getpid()));
  fs::create_directories(home / ".config");
  struct Case {
    const char* userDirs;  ///< user-dirs.dirs, or null for none
    std::string want;
  };
  // The last two cases differ only in the slash after $HOME: both name the home folder itself and
  // must be treated alike.
  for (const Case& c : {
           Case{nullptr, home.string() + "/Pictures/Pinwheel Style"},
           Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home.string() + "/Bilder/Pinwheel Style"},
           // The pictures folder switched off: the game keeps photos in its own folder.
           Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", home.string() + "/data/pinwheel-style/gallery"},
           Case{"XDG_PICTURES_DIR=\"$HOME\"\n", home.string() + "/data/pinwheel-style/gallery"},
       }) {
    Env env;
    env.Set("HOME", home.c_str());
    // Without it, the configuration folder is ".config" below HOME, which is where this test
    // writes its file. The other variables are set or cleared so that the tester's own session
    // does not decide the result.
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("XDG_PICTURES_DIR", nullptr);
    env.Set("XDG_DATA_HOME", (home / "data").c_str());
    // Takes away the file of the previous case; on the first pass there is none, which remove does
    // not count as an error.
    fs::remove(home / ".config" / "user-dirs.dirs");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // DefaultGalleryDir looks for it.
    if (c.userDirs) std::ofstream(home / ".config" / "user-dirs.dirs") << c.userDirs;
    EXPECT_EQ(DefaultGalleryDir(), c.want) << (c.userDirs ? c.userDirs : "(no user-dirs.dirs)");
  }
  fs::remove_all(home);
}

TEST(GalleryFolder, WithoutHomeTheAccountsHomeFolder) {
  Env env;
  env.Set("HOME", nullptr);
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("XDG_CACHE_HOME", nullptr);
  // With HOME unset, the account's entry in the user database gives the home folder, and the data
  // and cache folders are built below it.
  const passwd* pw = ::getpwuid(::getuid());
  // getpwuid gives null for a user id without an entry; the test stops here before reading through
  // it.
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(HomeDir(), pw->pw_dir);
  EXPECT_EQ(DefaultDataDir(), std::string(pw->pw_dir) + "/.local/share/pinwheel-style");
  EXPECT_EQ(DefaultCacheDir(), std::string(pw->pw_dir) + "/.cache/pinwheel-style");
}

// The album's side: photos written as a JPG would start, so that they can carry the code.
class AlbumTest : public FolderGalleryTest {
 protected:
  // Writes only a JPEG's start and end markers, which is enough for the note to be put in. The
  // list is filled without a lock, so pass one only when the gallery runs with threads = 0.
  static ImageEncoder TinyJpg(std::vector<std::thread::id>* threads = nullptr) {
    return [threads](const Image&, const std::string& path, ImageFormat, std::string*) {
      if (threads) threads->push_back(std::this_thread::get_id());
      std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xD9";
      return true;
    };
  }
  FolderGalleryOptions AlbumOptions() {
    FolderGalleryOptions o = Options();
    o.encoder = TinyJpg();
    // The lambda keeps a pointer to the fixture, so a gallery made with these options must be gone
    // before the fixture is; the tests hold theirs as locals.
    o.decoder = [this](const std::string& path) -> std::optional<Image> {
      std::lock_guard lock(decodedMutex);  // two workers may decode at once
      decoded.push_back(fs::path(path).filename().string());
      // 400 x 100 whatever the file holds: the 4:1 shape shows whether scaling keeps the
      // proportions.
      return Image{400, 100, std::vector<uint32_t>(400 * 100, 0xff336699u)};
    };
    return o;
  }
  // File names in the order the decoder was asked for them.
  std::vector<std::string> decoded;
  std::mutex decodedMutex;
};

TEST_F(AlbumTest, ListsAndDeletesOnlyThePhotosTheGameWrote) {
  FolderGallery ads(AlbumOptions());
  // Set before the saves, because the note inside a photo is what later marks it as the game's
  // own.
  ads.SetPhotoNote("PW1-abc");
  ASSERT_EQ(SaveAndPump(ads, "20240131_02-05-09"), "");
  ASSERT_EQ(SaveAndPump(ads, "20240131_02-05-09"), "");  // the same second: "-2"
  const fs::path gallery = root / "gallery";
  std::ofstream(gallery / "20240101_01-01-01.jpg") << "\xFF\xD8\xFF\xD9";  // no code: not ours
  std::ofstream(gallery / "notes.txt") << "mine";
  fs::create_directories(root / "elsewhere");
  // The copy carries the note as well, so only its place outside the gallery can be the ground for
  // refusing it.
  fs::copy_file(gallery / "20240131_02-05-09.jpg", root / "elsewhere/20240131_02-05-09.jpg");
  std::vector<std::string> names;
  for (const GalleryPhoto& p : ads.ListGallery()) names.push_back(p.name);
  // The two saves may carry the same time, so their order in the list is not relied on.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"20240131_02-05-09-2.jpg", "20240131_02-05-09.jpg"}));

  // The last path starts with the gallery's folder as text but leads out through "..", so
  // comparing the beginnings of paths would not be enough to refuse it.
  for (const fs::path& refused :
       {gallery / "20240101_01-01-01.jpg", gallery / "notes.txt",
        root / "elsewhere/20240131_02-05-09.jpg", gallery / "../elsewhere/20240131_02-05-09.jpg"}) {
    EXPECT_NE(ads.DeleteFromGallery(refused.string()), "") << refused;
    EXPECT_TRUE(fs::exists(refused)) << refused;
  }
  EXPECT_EQ(ads.DeleteFromGallery((gallery / "20240131_02-05-09.jpg").string()), "");
  EXPECT_FALSE(fs::exists(gallery / "20240131_02-05-09.jpg"));
  // A photo gone already is no error: it is what the player asked for.
  EXPECT_EQ(ads.DeleteFromGallery((gallery / "20240131_02-05-09.jpg").string()), "");
  // Of the two saved photos, "-2" is left; the foreign JPG still does not count.
  ASSERT_EQ(ads.ListGallery().size(), 1u);
}

TEST_F(AlbumTest, AGalleryOfAnySizeListsItsNewestPhotosOnly) {
  FolderGallery ads(AlbumOptions());
  ads.SetPhotoNote("PW1-abc");
  ASSERT_EQ(SaveAndPump(ads, "20240131_02-05-09"), "");
  const fs::path gallery = root / "gallery";
  const fs::path first = gallery / "20240131_02-05-09.jpg";
  const auto start = fs::last_write_time(first);
  // Five more than the list may hold, the first photo included, so the loop makes total - 1
  // copies.
  const size_t total = kMaxAlbumPhotos + 5;
  for (size_t i = 1; i < total; ++i) {
    const fs::path copy = gallery / ("20240131_02-05-09-" + std::to_string(i + 1) + ".jpg");
    // The copy brings the note along, so each one counts as a photo of the game.
    fs::copy_file(first, copy);
    // Copies made in a quick row could share a time. Set one second apart, copy i is named with i
    // + 1 and is i seconds newer than the first.
    fs::last_write_time(copy, start + std::chrono::seconds(i));
  }
  const std::vector<GalleryPhoto> listed = ads.ListGallery();
  ASSERT_EQ(listed.size(), kMaxAlbumPhotos);
  EXPECT_EQ(listed.front().name, "20240131_02-05-09-" + std::to_string(total) + ".jpg");
  // The five oldest are the plain name and "-2" to "-5", at 0 to 4 seconds, so the list ends with
  // "-6" at 5 seconds.
  EXPECT_EQ(listed.back().name, "20240131_02-05-09-6.jpg") << "the five oldest are left out";
}

TEST_F(AlbumTest, PicturesComeMadeToFitAndOnlyThroughPump) {
  FolderGallery ads(AlbumOptions());
  ads.SetPhotoNote("PW1-abc");
  ASSERT_EQ(SaveAndPump(ads, "20240131_02-05-09"), "");
  // at() throws on an empty list, where [] would read past its end.
  const std::string path = ads.ListGallery().at(0).path;
  PictureRef got;
  bool called = false;
  ads.LoadGalleryPicture(path, 200, 200, [&](PictureRef p) {
    called = true;
    got = std::move(p);
  });
  ads.WaitForWrites();
  EXPECT_FALSE(called);  // never from the worker
  ads.Pump();
  ASSERT_TRUE(called);
  ASSERT_TRUE(got && got->image());
  // 400 x 100 into 200 x 200: the width allows a factor of 0.5 and the height 2, the smaller one
  // wins, and the result is 200 x 50.
  EXPECT_EQ(got->image()->width, 200);
  EXPECT_EQ(got->image()->height, 50);
}

TEST_F(AlbumTest, WithoutThreadsPhotosAreWrittenAtOnceAndOnePictureIsDecodedAFrame) {
  std::vector<std::thread::id> threads;
  FolderGalleryOptions o = AlbumOptions();
  o.encoder = TinyJpg(&threads);
  // No workers: SaveToGallery encodes on the calling thread before it returns, so the file can be
  // checked below without WaitForWrites.
  o.threads = 0;
  FolderGallery ads(std::move(o));
  ads.SetPhotoNote("PW1-abc");
  std::string error = "(no callback)";
  ads.SaveToGallery(ads.CaptureScreenTexture(), "20240131_02-05-09", ImageFormat::Jpg,
                    [&](const std::string& e) { error = e; });
  const std::string path = (root / "gallery/20240131_02-05-09.jpg").string();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
  // Even with the file already written, the callback keeps to the same rule as with threads.
  EXPECT_EQ(error, "(no callback)");  // told from Pump
  ads.Pump();
  EXPECT_EQ(error, "");

  int answers = 0;
  for (int i = 0; i < 2; ++i)
    ads.LoadGalleryPicture(path, 100, 100, [&](PictureRef) { ++answers; });
  // A request alone decodes nothing; both are queued.
  EXPECT_TRUE(decoded.empty());
  ads.Pump();
  // One Pump decodes one picture and gives one answer, so two requests take two calls.
  EXPECT_EQ(decoded.size(), 1u);
  EXPECT_EQ(answers, 1);
  ads.Pump();
  EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace pw::gallery
