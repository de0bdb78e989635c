// The photo album on the shipped dress-up scene, with the desktop gallery and real photo
// files: only the game's own photos, newest first; a tap shows one big, to share or to
// delete after a yes; a delete that fails says so and keeps the photo.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"
#include "platform/gallery/folder_gallery.hpp"
#include "platform/ui/layout.hpp"
#include "scene/photo_album.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

namespace fs = std::filesystem;

class PhotoAlbumTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    gallery = root / "gallery";
    fs::create_directories(gallery);
    gallery::FolderGalleryOptions o;
    o.galleryDir = gallery.string();
    // Each photo decodes to the picture it was made with.
    o.decoder = [this](const std::string& path) -> std::optional<Image> {
      std::lock_guard lock(pixelsMutex);  // decoded on the package's worker
      auto it = pixels.find(fs::path(path).filename().string());
      if (it == pixels.end() || !fs::exists(path)) return std::nullopt;
      return it->second;
    };
    o.threads = 1;
    o.encoder = [](const Image&, const std::string& path, ImageFormat, std::string*) {
      return files::WriteAtomic(path, "\xFF\xD8\xFF\xD9").empty();  // a JPG's start and end
    };
    local = std::make_unique<gallery::FolderGallery>(std::move(o));
    photoServices = local.get();
    MakeEngine(PW_SOURCE_CONTENT_DIR);
    Load("Game");
  }
  void TearDown() override {
    engine.reset();
    local.reset();
    ContentTest::TearDown();
  }

  /// A photo as the game writes it, a JPG carrying a doll's code, `age` seconds old; it
  /// decodes to 1920 x 1080 pixels.
  fs::path Photo(const std::string& name, int age, bool withCode = true) {
    SetPixels(name, Image{1920, 1080, std::vector<uint32_t>(1920 * 1080, 0xffd0a0f0u)});
    const std::string bytes = "\xFF\xD8\xFF\xD9";  // the start and end of a JPG
    std::string file = withCode ? *files::WithPictureNote(bytes, "PW1-test") : bytes;
    fs::path p = gallery / name;
    EXPECT_EQ(files::WriteAtomic(p.string(), file), "");
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    return p;
  }

  PhotoAlbum& album() { return Comp<PhotoAlbum>("/Game"); }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const auto& p : album().photos) names.push_back(p.name);
    return names;
  }
  Object& Cell(int i) { return *Must("/PhotoAlbum/AlbumScroll/Photos/Photo" + std::to_string(i)); }
  /// Lets the package's decodes finish and their answers arrive.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      local->WaitForWrites();
      local->Pump();
      engine->Frames(1);
    }
  }
  void Open() {
    Press("/GUI/TopBar/AlbumBtn");
    Settle();
  }

  fs::path gallery;
  std::unique_ptr<gallery::FolderGallery> local;
  void SetPixels(const std::string& name, Image image) {
    std::lock_guard lock(pixelsMutex);
    pixels[name] = std::move(image);
  }
  std::mutex pixelsMutex;
  std::map<std::string, Image> pixels;
};

TEST_F(PhotoAlbumTest, AnEmptyAlbumSaysSoAndClosesWithBack) {
  Open();
  EXPECT_TRUE(Shown("/PhotoAlbum"));
  EXPECT_TRUE(Shown("/PhotoAlbum/Empty"));
  EXPECT_FALSE(Shown("/PhotoAlbum/AlbumScroll"));
  backend.QueueKey(Key::Back);  // the Back key closes it like its button
  engine->Frames(2);
  EXPECT_FALSE(Shown("/PhotoAlbum"));
}

TEST_F(PhotoAlbumTest, ShowsOnlyTheGamesOwnPhotosNewestFirstWithTheirPictures) {
  Photo("20240131_02-05-09.jpg", 300);
  Photo("20240131_02-05-09-2.jpg", 200);
  Photo("20240201_11-00-00.png.jpg", 100);  // not a name the gallery gives
  Photo("20240202_09-30-00.jpg", 10);
  Photo("20240203_09-30-00.jpg", 5, /*withCode=*/false);  // not one the game wrote
  fs::create_symlink(gallery / "20240131_02-05-09.jpg", gallery / "20240204_01-01-01.jpg");
  Open();
  EXPECT_FALSE(Shown("/PhotoAlbum/Empty"));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"20240202_09-30-00.jpg", "20240131_02-05-09-2.jpg",
                                                "20240131_02-05-09.jpg"}));
  for (int i = 0; i < 3; ++i) {
    Object* picture = Cell(i).Find("Picture");
    ASSERT_TRUE(picture && picture->activeInHierarchy()) << i;
    auto& image = picture->Get<Sprite>()->picture->image();
    ASSERT_TRUE(image);
    // Made to fit the cell, not kept at the photo's own size.
    EXPECT_LE(image->width, 240);
    EXPECT_LE(image->height, 135);
  }
  // A second opening finds the photo taken meanwhile, and no cell is left over.
  Press("/PhotoAlbum/AlbumClose");
  fs::remove(gallery / "20240131_02-05-09.jpg");
  Photo("20240205_03-03-03.jpg", 1);
  Open();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"20240205_03-03-03.jpg", "20240202_09-30-00.jpg",
                                                "20240131_02-05-09-2.jpg"}));
  EXPECT_EQ(Comp<Grid>("/PhotoAlbum/AlbumScroll/Photos").contentSize().y,
            Comp<Grid>("/PhotoAlbum/AlbumScroll/Photos").cellSize.y);
}

TEST_F(PhotoAlbumTest, ATapShowsThePhotoBigToShareOrToDeleteAfterAYes) {
  fs::path older = Photo("20240131_02-05-09.jpg", 100);
  fs::path newer = Photo("20240202_09-30-00.jpg", 10);
  fs::path foreign = Photo("20240203_09-30-00.jpg", 5, /*withCode=*/false);
  Open();
  Press(Cell(1));
  Settle();
  ASSERT_TRUE(Shown("/PhotoAlbum/Viewer"));
  const Sprite& big = Comp<Sprite>("/PhotoAlbum/Viewer/Picture");
  ASSERT_TRUE(big.picture && big.picture->image());
  // The photo itself at the size it is shown, not its thumbnail.
  EXPECT_EQ(big.picture->image()->width, 1024);

  Press("/PhotoAlbum/Viewer/ShareBtn");
  // Shared as the desktop shares: the words on the clipboard, the photo in the viewer.
  EXPECT_EQ(backend.clipboard(), "Here is my character~");
  EXPECT_EQ(backend.openedUrls(), std::vector<std::string>{gallery::FileUrl(older.string())});

  Press("/PhotoAlbum/Viewer/DeleteBtn");
  ASSERT_TRUE(Shown("/AlbumDeleteNotif"));
  Press("/AlbumDeleteNotif/No");
  EXPECT_TRUE(fs::exists(older));
  EXPECT_TRUE(Shown("/PhotoAlbum/Viewer"));

  Press("/PhotoAlbum/Viewer/DeleteBtn");
  Press("/AlbumDeleteNotif/Yes");
  EXPECT_FALSE(fs::exists(older));
  EXPECT_TRUE(fs::exists(newer));
  EXPECT_TRUE(fs::exists(foreign));
  EXPECT_FALSE(Shown("/PhotoAlbum/Viewer"));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"20240202_09-30-00.jpg"}));
}

TEST_F(PhotoAlbumTest, APhotoThatArrivesWhileTheAlbumIsOpenJoinsIt) {
  Photo("20240131_02-05-09.jpg", 100);
  Open();
  Press(Cell(0));
  // The gallery finishes writing the photo just taken.
  local->SetPhotoNote("PW1-test");
  auto capture = std::make_shared<const Picture>(
      std::make_shared<const Image>(Image{4, 4, std::vector<uint32_t>(16, 0xffffffffu)}));
  local->SaveToGallery(capture, "20240202_09-30-00", ImageFormat::Jpg, nullptr);
  SetPixels("20240202_09-30-00.jpg", Image{8, 8, std::vector<uint32_t>(64, 0xffffffffu)});
  Settle();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"20240202_09-30-00.jpg", "20240131_02-05-09.jpg"}));
  // The photo shown big is still the one she tapped.
  EXPECT_TRUE(Shown("/PhotoAlbum/Viewer"));
  EXPECT_EQ(album().shown, 1);
  EXPECT_TRUE(Must("/PhotoAlbum/AlbumScroll/Photos/Photo1")->Find("Picture")->activeInHierarchy());
}

TEST_F(PhotoAlbumTest, ADeleteThatFailsSaysSoAndKeepsTheFile) {
  fs::path photo = Photo("20240131_02-05-09.jpg", 10);
  Open();
  Press(Cell(0));
  // Meanwhile another program put a picture of its own under that name.
  Photo("20240131_02-05-09.jpg", 10, /*withCode=*/false);
  Press("/PhotoAlbum/Viewer/DeleteBtn");
  Press("/AlbumDeleteNotif/Yes");
  EXPECT_TRUE(fs::exists(photo));
  ASSERT_EQ(ads.alerts.size(), 1u);
  EXPECT_EQ(ads.alerts[0].first, "Photo not deleted");
  EXPECT_EQ(ads.alerts[0].second, "The photo could not be deleted.") << "no path in it";
  EXPECT_TRUE(Shown("/PhotoAlbum/Viewer"));
}

TEST(GalleryFiles, OnlyTimeStampNamesAreThoseOfPhotos) {
  for (const char* ok : {"20240131_02-05-09.jpg", "20240131_02-05-09-12.png"})
    EXPECT_TRUE(gallery::IsPhotoName(ok)) << ok;
  for (const char* no : {".jpg", "holiday.jpg", "20240131_02-05-09.jpeg", "../20240131.jpg",
                         "20240131_02-05-09.jpg.part", ".20240131.jpg"})
    EXPECT_FALSE(gallery::IsPhotoName(no)) << no;
}

TEST(GalleryFiles, FitImageKeepsTheShapeAndAveragesWhatItCovers) {
  Image img{4,
            2,
            {0xff000000u, 0xff0000ffu, 0xff00ff00u, 0xff00ff00u, 0xff000000u, 0xff0000ffu,
             0xff00ff00u, 0xff00ff00u}};
  Image half = gallery::FitImage(img, 2, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels[0], 0xff000080u);  // black and red
  EXPECT_EQ(half.pixels[1], 0xff00ff00u);
  EXPECT_EQ(gallery::FitImage(img, 10, 10).pixels, img.pixels);  // small enough already
}

}  // namespace
}  // namespace pw
