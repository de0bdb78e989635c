// GameCore: photo capture and sharing.

#include <algorithm>
#include <cmath>

#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "saves/format/look_code.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

// TRANSLATORS: Title of the message that a photo could not be saved to the gallery.
constexpr const char* kPhotoNotSavedTitle = NC_("alert title", "Photo not saved");
constexpr const char* kPhotoNotSaved = N_("The photo could not be saved to the gallery.");
// TRANSLATORS: Title of the message that a photo could not be kept for sharing.
constexpr const char* kPhotoNotSharedTitle = NC_("alert title", "Photo not shared");
constexpr const char* kPhotoNotShared = N_("The photo could not be kept for sharing.");

}  // namespace

void GameCore::GotoCamera() {
  // The previous photo's PNG stays only until the next photo: it was kept for sharing.
  if (!photoPath.empty()) files::Remove(photoPath);
  KeepStage();
  SetShown(GUI, false);
  SetShown(ReadyScreen, true);
  FitPhotoFrame();
  // Each doll on the stage starts the framing whole inside the photo frame; the player may
  // pinch and drag from there.
  const Rect area = PhotoArea(Engine::Get().camera().referenceSize());
  for (Doll* d : {doll.get(), doll2.get()})
    if (d && d->object().activeInHierarchy()) FrameWhole(d->object(), area);
  if (Doll* d = doll.get()) SetPinchZoomEnabled(&d->object(), true);
}

Rect GameCore::PhotoArea(Vec2 screen) {
  const Vec2 photo = PhotoPixels({0, 0, screen.x, screen.y});
  float w = screen.x, h = screen.x * photo.y / photo.x;
  if (h > screen.y) {
    h = screen.y;
    w = screen.y * photo.x / photo.y;
  }
  return {-w / 2, -h / 2, w, h};
}

void GameCore::FitPhotoFrame() {
  const Rect area = PhotoArea(Engine::Get().camera().referenceSize());
  Engine::Get().SetPhotoArea(area);
  // The frame and the title are drawn for a photo of its own size.
  const float k = area.w / PhotoPixels(area).x;
  const Vec3 centre{area.x + area.w / 2, area.y + area.h / 2, 0};
  if (Object* title = gameTitle.get()) {
    title->SetLocalScale({k, k, 1});
    title->SetLocalPosition(centre);
  }
  if (Object* screen = ReadyScreen.get())
    if (Object* frame = screen->Find("Frame")) {
      frame->SetLocalScale({k, k, 1});
      frame->SetLocalPosition(centre);
    }
}

void GameCore::FrameWhole(Object& dollObject, Rect area) {
  Vec3 scale = dollObject.localScale();
  Vec3 at = dollObject.localPosition();
  float s = std::abs(scale.y);
  if (s <= 0) return;
  const float border = kPhotoFrameBorder * area.w / PhotoPixels(area).x;
  const float inside = area.h / 2 - border;
  const float middle = area.y + area.h / 2;
  // Too tall for the frame: smaller, keeping her facing (a mirrored doll stays mirrored).
  if (kDollHalfHeight * s > inside) {
    float k = inside / (kDollHalfHeight * s);
    scale = {scale.x * k, scale.y * k, scale.z};
    s *= k;
    dollObject.SetLocalScale(scale);
  }
  // Feet or head past the frame: moved up or down just enough; and not beside the photo.
  float half = kDollHalfHeight * s;
  at.y = std::clamp(at.y, middle - inside + half, middle + inside - half);
  at.x = std::clamp(at.x, area.x + border, area.x + area.w - border);
  dollObject.SetLocalPosition(at);
}

void GameCore::TakePhoto() {
  SetShown(ReadyScreen, false);
  ads::Ads().HideBanner();
  SetShown(gameTitle, true);
  if (AudioSource* source = audioSource.get(); source && source->enabled())
    source->PlayOneShot(CaptureSound, 1);
  Engine::Get().StartRoutine(*this, CapturePhoto());
}

Routine GameCore::CapturePhoto() {
  // Capture the frame as drawn: title shown, controls hidden.
  co_await WaitEndOfFrame{};
  ads::AdsPackage& ads = ads::Ads();
  PhotoServices& photos = Engine::Get().photos();
  // The photo carries her code, so that a friend who gets it can bring her back.
  photos.SetPhotoNote(saves::EncodeLookCode(DollLook()));
  photoStamp = Engine::Get().FormatNow("yyyyMMdd_hh-mm-ss");
  photoPath = photos.SaveScreenshot("pinwheelstyle" + photoStamp);
  photoRefused = false;
  photoShared_ = false;
  shareDue_ = true;
  PictureRef texture = photos.CaptureScreenTexture();
  // The gallery may answer after the scene is gone.
  Ref<GameCore> self(this);
  photos.SaveToGallery(texture, photoStamp, ImageFormat::Jpg, [self](const std::string& error) {
    if (GameCore* core = self.get()) core->OnGallerySaved(error);
  });
  if (ads.IsInterstitialReady()) {
    SetShown(GUI, false);
    ads.ShowInterstitial();
  }
  co_await WaitSeconds{1};
  // The question says the photo is in the gallery: never for one the gallery refused.
  if (!photoRefused) AskToShare();
}

void GameCore::AskToShare() {
  if (!shareDue_) return;
  shareDue_ = false;
  SetShown(SharingNotif, true);
}

void GameCore::OnGallerySaved(const std::string& error) {
  if (error.empty()) return AskToShare();
  // The player is told, and not asked to share a photo that is not in the gallery.
  photoRefused = true;
  shareDue_ = false;
  // The path and the system's reason for the log; the game's own words for the player.
  log::Error("The photo was not saved to the gallery: " + error);
  ads::Ads().Alert(Tr(kPhotoNotSavedTitle), Tr(kPhotoNotSaved));
  SetShown(SharingNotif, false);
  SetShown(GUI, true);
  SetShown(gameTitle, false);
  RestoreStage();
  if (!photoPath.empty()) files::Remove(photoPath);
  photoPath.clear();
}

void GameCore::OKToSharePhoto() {
  if (photoPath.empty() || !files::Exists(photoPath)) {
    ads::Ads().Alert(Tr(kPhotoNotSharedTitle), Tr(kPhotoNotShared));
  } else {
    Engine::Get().photos().ShareImage(photoPath, Tr("Here is my character~"), "");
    photoShared_ = true;
  }
  SetShown(SharingNotif, false);
  RestoreStage();
  SetShown(GUI, true);
  SetShown(gameTitle, false);
}

void GameCore::NotSharePhoto() {
  SetShown(SharingNotif, false);
  RestoreStage();
  SetShown(GUI, true);
  if (!photoPath.empty()) files::Remove(photoPath);
  photoPath.clear();
  SetShown(gameTitle, false);
}

}  // namespace pw
