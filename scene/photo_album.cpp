/*
 * Shows the game's gallery as a grid of thumbnails, and one photo big. Opening fills the list,
 * which gives cell i the name and the picture of photos[i]; while the panel is up, Update asks for
 * the pictures of cells near the scroll window, and the answers land in thumbs_ and in the cells.
 * The index in shown ties the big view, sharing and deleting to one entry of that list, so a
 * refill has to reset it or find it again.
 */
#include "scene/photo_album.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "platform/ui/layout.hpp"

namespace pw {

namespace {

constexpr const char* kCellPrefix = "Photo";
constexpr const char* kShareMessage = N_("Here is my character~");
// TRANSLATORS: Title of the message that a photo of the album is no longer there.
constexpr const char* kGoneTitle = NC_("alert title", "Photo not found");
constexpr const char* kGone = N_("This photo is not in the gallery any more.");
// TRANSLATORS: Title of the message that a photo of the album could not be deleted.
constexpr const char* kNotDeletedTitle = NC_("alert title", "Photo not deleted");
constexpr const char* kNotDeleted = N_("The photo could not be deleted.");

Sprite* PictureOf(Object& cell) {
  Object* child = cell.Find("Picture");
  return child ? child->Get<Sprite>() : nullptr;
}

// A null picture also hides the child, so a reused cell does not show its old photo while the new
// one is being read.
void ShowPicture(Object& cell, PictureRef picture) {
  Object* child = cell.Find("Picture");
  if (Sprite* sprite = child ? child->Get<Sprite>() : nullptr) {
    sprite->SetPicture(picture);
    child->SetActive(picture != nullptr);
  }
}

// The size a picture is decoded at: its sprite's box.
std::pair<int, int> BoxOf(const Sprite* sprite) {
  if (!sprite) return {0, 0};
  return {static_cast<int>(std::lround(sprite->size.x)),
          static_cast<int>(std::lround(sprite->size.y))};
}

}  // namespace

// Reads back the name Fill() gave the cell: "Photo12" gives 12, while "Unused", "Photo" and
// "Photo1a" give -1. At most six digits keep n within 999999, far inside an int. The caller still
// has to check the result against the list.
int PhotoAlbum::CellIndex(const Object& cell) {
  std::string_view name = cell.name();
  if (!name.starts_with(kCellPrefix)) return -1;
  name.remove_prefix(std::string_view(kCellPrefix).size());
  if (name.empty() || name.size() > 6) return -1;
  int n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

void PhotoAlbum::OpenAlbum() {
  SetShown(Panel, true);
  SetShown(Viewer, false);
  SetShown(DeleteQuestion, false);
  shown = -1;
  Fill();
}

void PhotoAlbum::CloseAlbum() {
  SetShown(DeleteQuestion, false);
  SetShown(Viewer, false);
  SetShown(Panel, false);
  shown = -1;
  // The pictures are not kept while nobody looks at them.
  ++round_;
  thumbs_.clear();
  if (Object* grid = Grid.get())
    for (size_t i = 0; i < grid->childCount(); ++i) ShowPicture(*grid->child(i), nullptr);
}

// Renews the list, the state per photo and the cells together: photos, asked_ and thumbs_ share
// one index and must keep one length. It leaves shown alone, so OpenAlbum and ConfirmDelete reset
// that beforehand and Update corrects it afterwards.
void PhotoAlbum::Fill() {
  ++round_;
  // Read before the list: a photo that arrives between the two calls leaves an older revision
  // here, and the next Update fills again.
  revision_ = Engine::Get().photos().GalleryRevision();
  photos = Engine::Get().photos().ListGallery();
  asked_.assign(photos.size(), false);
  thumbs_.assign(photos.size(), nullptr);
  Object* grid = Grid.get();
  Object* tpl = Cell.get();
  if (grid && tpl) {
    // Cells are kept and hidden rather than removed: the next opening reuses them.
    while (grid->childCount() < photos.size()) Engine::Get().Instantiate(*tpl, grid);
    for (size_t i = 0; i < grid->childCount(); ++i) {
      Object* cell = grid->child(i);
      const bool used = i < photos.size();
      cell->SetName(used ? kCellPrefix + std::to_string(i) : std::string("Unused"));
      ShowPicture(*cell, nullptr);
      cell->SetActive(used);
    }
    // Laid out before RequestVisible() below, which goes by the cells' positions. The pw:: is
    // needed because plain Grid is this class's member.
    if (auto* layout = grid->Get<pw::Grid>()) layout->Relayout();
  }
  if (ScrollView* scroll = Scroll.get()) {
    scroll->object().SetActive(!photos.empty());
    scroll->ResetToStart();
  }
  SetShown(EmptyText, photos.empty());
  RequestVisible();
}

void PhotoAlbum::Update() {
  Object* panel = Panel.get();
  if (!panel || !panel->activeInHierarchy()) return;
  // A photo finished or deleted meanwhile: the cells follow, and the one shown big stays.
  if (Engine::Get().photos().GalleryRevision() != revision_) {
    // Kept by path, because Fill() replaces photos: with one new photo in front, the one at index
    // 2 moves to 3.
    const std::string big = shown >= 0 ? photos[static_cast<size_t>(shown)].path : "";
    Fill();
    auto at = std::find_if(photos.begin(), photos.end(),
                           [&](const GalleryPhoto& p) { return p.path == big; });
    if (big.empty() || at == photos.end())
      ClosePhoto();
    else
      shown = static_cast<int>(at - photos.begin());
  }
  RequestVisible();
}

void PhotoAlbum::RequestVisible() {
  Object* grid = Grid.get();
  ScrollView* scroll = Scroll.get();
  if (!grid || !scroll || !scroll->object().activeInHierarchy()) return;
  // The window of the scroll view, and a row more on each side, so that a slow scroll
  // finds the next pictures ready.
  const Vec3 centre = scroll->object().position();
  const Vec3 scale = scroll->object().worldScale();
  Vec2 cellSize{0, 0};
  if (auto* layout = grid->Get<pw::Grid>()) cellSize = layout->cellSize;
  // Half the view plus the margin, scaled to world units as the positions are. At scale 1, a view
  // 600 high and cells 100 high give 300 + 100 + 20 = 420.
  const float reach = std::abs(scale.y) * (scroll->size.y / 2 + cellSize.y + 20);
  Ref<PhotoAlbum> self(this);
  const int round = round_;
  for (size_t i = 0; i < photos.size() && i < grid->childCount(); ++i) {
    if (asked_[i]) continue;
    Object* cell = grid->child(i);
    if (std::abs(cell->position().y - centre.y) > reach) continue;
    auto [w, h] = BoxOf(PictureOf(*cell));
    // Not marked as asked, so a later Update tries this cell again once its sprite has a size.
    if (w <= 0 || h <= 0) continue;
    // Set before the answer and kept after a failure: an unreadable photo is asked for once per
    // Fill(), not in every frame.
    asked_[i] = true;
    Engine::Get().photos().LoadGalleryPicture(
        photos[i].path, w, h, [self, round, i](PictureRef picture) {
          PhotoAlbum* album = self.get();
          // The album may be gone, closed or refilled by now, and then i says nothing about the
          // present list.
          if (!album || album->round_ != round || i >= album->thumbs_.size()) return;
          if (!picture) log::Error("cannot read the photo " + album->photos[i].path);
          album->thumbs_[i] = picture;
          if (Object* g = album->Grid.get(); g && i < g->childCount())
            ShowPicture(*g->child(i), std::move(picture));
        });
  }
}

void PhotoAlbum::ShowPhoto(Object* cell) {
  const int i = cell ? CellIndex(*cell) : -1;
  if (i < 0 || static_cast<size_t>(i) >= photos.size()) return;
  shown = i;
  SetShown(Viewer, true);
  SetShown(DeleteQuestion, false);
  Sprite* big = ViewerPicture.get();
  if (!big) return;
  // The thumbnail until the photo itself is read.
  big->SetPicture(thumbs_[static_cast<size_t>(i)]);
  auto [w, h] = BoxOf(big);
  Ref<PhotoAlbum> self(this);
  const int round = round_;
  Engine::Get().photos().LoadGalleryPicture(
      photos[static_cast<size_t>(i)].path, w, h, [self, round, i](PictureRef picture) {
        PhotoAlbum* album = self.get();
        // The player may have opened another photo meanwhile, which a late answer must not cover;
        // a failed read leaves the thumbnail.
        if (!album || album->round_ != round || album->shown != i || !picture) return;
        if (Sprite* s = album->ViewerPicture.get()) s->SetPicture(std::move(picture));
      });
}

void PhotoAlbum::ClosePhoto() {
  SetShown(DeleteQuestion, false);
  SetShown(Viewer, false);
  shown = -1;
  if (Sprite* big = ViewerPicture.get()) big->SetPicture(nullptr);
}

void PhotoAlbum::SharePhoto() {
  if (shown < 0 || static_cast<size_t>(shown) >= photos.size()) return;
  const std::string& path = photos[static_cast<size_t>(shown)].path;
  if (!files::Exists(path)) {
    ads::Ads().Alert(Tr(kGoneTitle), Tr(kGone));
    return;
  }
  Engine::Get().photos().ShareImage(path, Tr(kShareMessage), "");
}

void PhotoAlbum::AskDelete() {
  if (shown < 0 || static_cast<size_t>(shown) >= photos.size()) return;
  SetShown(DeleteQuestion, true);
}

void PhotoAlbum::CancelDelete() {
  SetShown(DeleteQuestion, false);
}

void PhotoAlbum::ConfirmDelete() {
  SetShown(DeleteQuestion, false);
  if (shown < 0 || static_cast<size_t>(shown) >= photos.size()) return;
  const std::string path = photos[static_cast<size_t>(shown)].path;
  if (std::string error = Engine::Get().photos().DeleteFromGallery(path); !error.empty()) {
    // The path and the system's reason for the log; the game's own words for the player.
    log::Error("cannot delete the photo: " + error);
    ads::Ads().Alert(Tr(kNotDeletedTitle), Tr(kNotDeleted));
    return;
  }
  log::Info("Deleted the photo " + path);
  // Comes before Fill(), so that shown does not keep an index into the old list.
  ClosePhoto();
  Fill();
}

}  // namespace pw
