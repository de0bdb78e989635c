#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files.hpp"
#include "platform/ui/controls.hpp"
#include "scene/game_core.hpp"
#include "tests/support/game_fixture.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {
namespace {

namespace fs = std::filesystem;

// The photo part of the dress-up scene: the controls with the camera button, the framing
// screen with the accept button, the title, the share question, two dolls and the tree
// whose start position the main doll returns to.
const char* kScene = R"({
  "scene": "Game",
  "objects": [
    { "name": "Game", "components": [
      { "kind": "AudioSource" },
      { "kind": "GameCore", "GUI": "/GUI", "ReadyScreen": "/ReadyScreen",
        "gameTitle": "/Title", "SharingNotif": "/Share", "doll": "/Doll", "doll2": "/Doll2",
        "currentTree": "/Tree", "CaptureSound": "sound/camera.ogg",
        "camera_btn": "/GUI/Camera", "accept_btn": "/ReadyScreen/Accept" } ] },
    { "name": "Tree", "position": [300, -100] },
    { "name": "Doll", "position": [-200, 0], "components": [ { "kind": "Doll" },
      { "kind": "PinchZoom", "enabled": false }, { "kind": "Drag" } ] },
    { "name": "Doll2", "position": [500, 0], "components": [ { "kind": "Doll" },
      { "kind": "PinchZoom", "enabled": false }, { "kind": "Drag", "enabled": false } ] },
    { "name": "GUI", "children": [
      { "name": "Camera", "position": [800, 400], "components": [ { "kind": "Sprite" },
        { "kind": "Button" } ] } ] },
    { "name": "ReadyScreen", "active": false, "children": [
      { "name": "Accept", "position": [800, -400], "components": [ { "kind": "Sprite" },
        { "kind": "Button" } ] } ] },
    { "name": "Title", "active": false },
    { "name": "Share", "active": false, "children": [
      { "name": "Yes", "position": [-100, 0], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [
          { "target": "/Game", "kind": "GameCore", "op": "OKToSharePhoto" } ] } ] },
      { "name": "No", "position": [100, 0], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [
          { "target": "/Game", "kind": "GameCore", "op": "NotSharePhoto" } ] } ] } ] }
  ]
})";

constexpr const char* kStamp = "20240131_02-05-09";

class PhotoTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteContent("sound/camera.ogg", "ogg");
    LoadSceneJson(kScene, "Game");
    engine->Frame();
    core = Find("Game")->Get<GameCore>();
    doll = Find("Doll");
    doll2 = Find("Doll2");
    pngPath = (dataDir / (std::string("pinwheelstyle") + kStamp + ".png")).string();
  }

  bool Shown(const char* path) { return Find(path)->activeSelf(); }
  void Second() { engine->Frames(20); }  // the scene runs at 20 frames per second

  // From the main screen: camera, then accept; the capture runs at the end of that frame.
  void TakePhoto() {
    before = {doll->localScale(), doll->localPosition(), doll2->activeSelf(), doll2->localScale(),
              doll2->localPosition()};
    Tap(*Find("GUI/Camera"));
    ASSERT_TRUE(Shown("ReadyScreen"));
    Tap(*Find("ReadyScreen/Accept"));
  }
  // Calls of the ads package in the order made, keeping only those named.
  std::vector<std::string> CallsAmong(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (auto& c : ads.calls)
      if (std::find(names.begin(), names.end(), c) != names.end()) out.push_back(c);
    return out;
  }
  // The main screen, and both dolls where they stood before the camera (the frame had
  // made them fit).
  void ExpectBackOnTheMainScreen(const std::string& why) {
    EXPECT_TRUE(Shown("GUI")) << why;
    EXPECT_FALSE(Shown("Share")) << why;
    EXPECT_FALSE(Shown("Title")) << why;
    EXPECT_EQ(doll->localScale(), before.scale) << why;
    EXPECT_EQ(doll->localPosition(), before.position) << why;
    EXPECT_EQ(doll2->activeSelf(), before.friendShown) << why;
    EXPECT_EQ(doll2->localScale(), before.friendScale) << why;
    EXPECT_EQ(doll2->localPosition(), before.friendPosition) << why;
  }
  struct Before {
    Vec3 scale, position;
    bool friendShown = false;
    Vec3 friendScale, friendPosition;
  } before;

  GameCore* core = nullptr;
  Object* doll = nullptr;
  Object* doll2 = nullptr;
  std::string pngPath;
};

TEST_F(PhotoTest, CameraThenAcceptCapturesWithTheStampedNames) {
  // A file of an earlier run: the first camera press deletes nothing.
  std::string older = (dataDir / "pinwheelstyle20240130_01-00-00.png").string();
  std::ofstream(older) << "png";

  Tap(*Find("GUI/Camera"));
  EXPECT_FALSE(Shown("GUI"));
  EXPECT_TRUE(Shown("ReadyScreen"));
  EXPECT_TRUE(doll->Get<PinchZoom>()->enabled()) << "the doll can be zoomed while framing";
  EXPECT_TRUE(files::Exists(older));

  photos.galleryAnswersAtOnce = false;
  Tap(*Find("ReadyScreen/Accept"));
  EXPECT_FALSE(Shown("ReadyScreen"));
  EXPECT_TRUE(Shown("Title"));
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_EQ(CallsAmong({"HideBanner", "SaveScreenshot pinwheelstyle20240131_02-05-09",
                        "CaptureScreenTexture", "SaveToGallery 20240131_02-05-09"}),
            (std::vector<std::string>{"HideBanner", "SaveScreenshot pinwheelstyle20240131_02-05-09",
                                      "CaptureScreenTexture", "SaveToGallery 20240131_02-05-09"}));
  ASSERT_EQ(photos.gallerySaves.size(), 1u);
  EXPECT_EQ(photos.gallerySaves[0].format, ImageFormat::Jpg);
  EXPECT_EQ(core->photoStamp, kStamp);
  EXPECT_EQ(core->photoPath, pngPath);
  EXPECT_TRUE(files::Exists(pngPath));
  EXPECT_EQ(ads.Count("ShowInterstitial"), 0);

  // The share question comes one second after the capture, even before the gallery answers.
  engine->Frames(19);
  EXPECT_FALSE(Shown("Share"));
  engine->Frame();
  EXPECT_TRUE(Shown("Share"));
  photos.CompleteGallerySaves();
  EXPECT_TRUE(Shown("Share"));
  EXPECT_TRUE(Shown("Title"));
}

TEST_F(PhotoTest, CameraSoundOnlyWithTheAudioSourceEnabled) {
  for (bool enabled : {true, false}) {
    Find("Game")->Get<AudioSource>()->SetEnabled(enabled);
    size_t soundsBefore = backend.sounds().size();
    size_t capturesBefore = photos.gallerySaves.size();
    TakePhoto();
    auto& sounds = backend.sounds();
    if (enabled) {
      ASSERT_EQ(sounds.size(), soundsBefore + 1);
      EXPECT_EQ(sounds.back().clip, "sound/camera.ogg");
      EXPECT_EQ(sounds.back().volume, 1.f);
      EXPECT_FALSE(sounds.back().loop);
    } else {
      EXPECT_EQ(sounds.size(), soundsBefore) << "no sound with the source disabled";
    }
    EXPECT_EQ(photos.gallerySaves.size(), capturesBefore + 1) << "captured either way";
    Second();
    Tap(*Find("Share/No"));
  }
}

TEST_F(PhotoTest, SharedPngStaysUntilTheNextCameraPress) {
  TakePhoto();
  doll->SetLocalScale({1.6f, 1.6f, 1});
  doll2->SetActive(true);
  Second();
  Tap(*Find("Share/Yes"));

  ASSERT_EQ(photos.shares.size(), 1u);
  EXPECT_EQ(photos.shares[0].path, pngPath);
  EXPECT_EQ(photos.shares[0].message, "Here is my character~");
  EXPECT_EQ(photos.shares[0].subject, "");
  ExpectBackOnTheMainScreen("after sharing");
  EXPECT_TRUE(doll->Get<PinchZoom>()->enabled());
  EXPECT_TRUE(files::Exists(pngPath)) << "kept for the share";
  EXPECT_EQ(core->photoPath, pngPath);

  Tap(*Find("GUI/Camera"));
  EXPECT_FALSE(files::Exists(pngPath)) << "deleted at the next camera press";
  EXPECT_TRUE(Shown("ReadyScreen"));
}

TEST_F(PhotoTest, SharedPngGoesWithTheSceneAnUnansweredOneStays) {
  TakePhoto();
  Second();
  // The scene closing while the question is open: the photo stays for the next start.
  Find("Game")->SetActive(false);
  EXPECT_TRUE(files::Exists(pngPath));
  Find("Game")->SetActive(true);
  Tap(*Find("Share/Yes"));
  EXPECT_TRUE(files::Exists(pngPath));
  Find("Game")->SetActive(false);
  EXPECT_FALSE(files::Exists(pngPath)) << "a shared photo is not kept once the scene closes";
}

TEST_F(PhotoTest, DecliningDeletesThePngAtOnce) {
  TakePhoto();
  doll2->SetActive(true);
  Second();
  Tap(*Find("Share/No"));
  EXPECT_FALSE(files::Exists(pngPath));
  EXPECT_EQ(core->photoPath, "");
  EXPECT_TRUE(photos.shares.empty());
  ExpectBackOnTheMainScreen("after declining");

  // The next camera press has nothing to delete: a file now under that name stays.
  std::ofstream(pngPath) << "someone else's";
  Tap(*Find("GUI/Camera"));
  EXPECT_TRUE(files::Exists(pngPath));
}

TEST_F(PhotoTest, AnAnsweredShareQuestionDoesNotComeBack) {
  // The question comes when the gallery has the photo or a second after the capture,
  // whichever is first; she may answer it before the other.
  for (bool answersAtOnce : {true, false}) {
    SCOPED_TRACE(answersAtOnce ? "the gallery answered first" : "the second passed first");
    photos.galleryAnswersAtOnce = answersAtOnce;
    TakePhoto();
    engine->Frame();
    if (!answersAtOnce) Second();
    ASSERT_TRUE(Shown("Share"));
    Tap(*Find("Share/No"));
    Second();
    photos.CompleteGallerySaves();
    Second();
    ExpectBackOnTheMainScreen("after answering");
  }
}

TEST_F(PhotoTest, ReadyInterstitialIsShownRightAfterTheCapture) {
  ads.interstitialReady = true;
  photos.galleryAnswersAtOnce = false;
  TakePhoto();
  EXPECT_EQ(CallsAmong({"SaveToGallery 20240131_02-05-09", "ShowInterstitial"}),
            (std::vector<std::string>{"SaveToGallery 20240131_02-05-09", "ShowInterstitial"}));
  EXPECT_FALSE(Shown("GUI"));
  EXPECT_FALSE(Shown("Share"));
  Second();
  EXPECT_TRUE(Shown("Share")) << "the share question comes all the same";

  ads.FinishInterstitial();
  EXPECT_TRUE(Shown("GUI")) << "the controller brings the controls back";
  photos.CompleteGallerySaves();
  Tap(*Find("Share/Yes"));
  ExpectBackOnTheMainScreen("after the interstitial and sharing");
}

TEST_F(PhotoTest, ARefusedPhotoIsToldAndNeverAnnouncedAsInTheGallery) {
  // The gallery may refuse before or after the share question is due.
  for (bool answersAtOnce : {true, false}) {
    SCOPED_TRACE(answersAtOnce ? "refused within the capture" : "refused after the question");
    ads.alerts.clear();
    photos.galleryError = "disk full";
    photos.galleryAnswersAtOnce = answersAtOnce;
    doll2->SetActive(true);
    doll2->SetLocalScale({-1, 1, 1});  // her friend, mirrored
    doll->SetLocalScale({1.4f, 1.4f, 1});
    TakePhoto();
    if (!answersAtOnce) {
      Second();
      EXPECT_TRUE(Shown("Share")) << "not refused yet";
      photos.CompleteGallerySaves();
    }
    ExpectBackOnTheMainScreen("at once");
    ASSERT_EQ(ads.alerts.size(), 1u);
    EXPECT_EQ(ads.alerts[0].first, "Photo not saved");
    // The game's own words: the system's reason goes to the log only.
    EXPECT_EQ(ads.alerts[0].second, "The photo could not be saved to the gallery.");
    EXPECT_TRUE(std::any_of(log::Lines().begin(), log::Lines().end(), [](const std::string& l) {
      return l.find("disk full") != std::string::npos;
    }));
    Second();
    EXPECT_FALSE(Shown("Share")) << "the question says the photo is in the gallery";
    EXPECT_TRUE(photos.shares.empty());
    ExpectBackOnTheMainScreen("after a refused photo");
  }
}

TEST_F(PhotoTest, GalleryAnswerAfterTheSceneIsGoneIsIgnored) {
  photos.galleryAnswersAtOnce = false;
  TakePhoto();
  engine->DestroyNow(Find("Game"));
  photos.CompleteGallerySaves();  // must not reach the destroyed controller
  EXPECT_FALSE(Shown("Share"));
  engine->Frames(25);
  EXPECT_FALSE(Shown("Share")) << "the capture routine ended with its controller";
}

}  // namespace
}  // namespace pw
