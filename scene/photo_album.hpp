#pragma once
// The photo album: the photos the game put into the gallery, newest first, as thumbnails in
// a scrolling grid; a tap shows one big, to share it or to delete it (after a yes). The
// pictures are decoded by the platform's photo services away from the frame and asked for only as
// their cells scroll into view.

#include <string>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/photos.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class PhotoAlbum : public Behaviour<PhotoAlbum> {
 public:
  // ---- configured ----
  /// The album screen.
  ObjectRef Panel;
  /// The scroll view around the grid, and the grid that gets one cell per photo.
  Ref<ScrollView> Scroll;
  ObjectRef Grid;
  /// The cell template: a button bound to ShowPhoto with a "Picture" sprite child.
  ObjectRef Cell;
  /// Shown instead of the grid when there is no photo.
  ObjectRef EmptyText;
  /// The one photo shown big, its picture, and the question before a delete.
  ObjectRef Viewer;
  Ref<Sprite> ViewerPicture;
  ObjectRef DeleteQuestion;

  // ---- working ----
  /// The photos on show, newest first; cell i stands for photos[i].
  std::vector<GalleryPhoto> photos;
  /// The photo shown big, or -1.
  int shown = -1;

  void OpenAlbum();
  void CloseAlbum();
  /// A cell was tapped: its photo is shown big.
  void ShowPhoto(Object* cell);
  void ClosePhoto();
  /// Shares the photo shown big as a fresh photo is shared.
  void SharePhoto();
  void AskDelete();
  /// The answers to the delete question.
  void ConfirmDelete();
  void CancelDelete();

  /// The photo a cell stands for, or -1.
  static int CellIndex(const Object& cell);

 protected:
  void Update() override;

 private:
  void Fill();
  void RequestVisible();
  /// Dropped answers: each Fill() starts a new round, and pictures asked for before it
  /// are not put on the new cells.
  int round_ = 0;
  /// The gallery's revision the cells were made from.
  int revision_ = -1;
  std::vector<bool> asked_;
  /// The thumbnails as they arrive, for the big view to start from.
  std::vector<PictureRef> thumbs_;
};

}  // namespace pw
