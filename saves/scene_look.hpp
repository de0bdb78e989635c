#pragma once
// Where a look (saves/format/look.hpp) meets the dress-up scene: the one place that takes
// the look of the dolls, the tree, the background, the stickers and the profile, and the one
// place that puts a look on them. Saving, loading, the second doll, the doll in progress,
// sharing and undo all come through here.

#include "model/doll.hpp"
#include "model/look_state.hpp"
#include "platform/ui/controls.hpp"
#include "saves/format/look.hpp"
#include "saves/format/look_check.hpp"

namespace pw::saves {

/// What a look is made of in one scene. A part left empty is no part of the look: a capture
/// leaves it out, and putting a look on never touches it.
struct LookParts {
  Doll* doll = nullptr;
  Doll* doll2 = nullptr;
  MyTree* tree = nullptr;
  /// The object with the background's texture widget.
  Object* background = nullptr;
  /// The background buttons: a look from outside shows only a picture that one of them
  /// offers, or the one the background has.
  Object* backgroundChoices = nullptr;
  /// The parent of the text stickers.
  Object* stickers = nullptr;
  /// The profile's fields; with none of them, the profile is no part of the look.
  struct Profile {
    TextInput* name = nullptr;
    TextInput* job = nullptr;
    TextInput* bio = nullptr;
    Label* zodiac = nullptr;
  } profile;
};

/// Takes the look of every part there is: each body's copies (the children that carry its
/// item component and are not being removed) with the colours the save reads, the pose, the
/// profile, the background and every sticker. With `detail`, also what only the live scene
/// knows (materials as copies, reusing `copies` where a material has not changed), so that
/// ApplyLook can put it back exactly.
Look CaptureLook(const LookParts& parts, LookDetail* detail = nullptr,
                 MaterialCopies* copies = nullptr);

/// Puts `look` on the parts it holds and leaves the others as they are.
///
/// With `detail` (a step of undo, taken by CaptureLook from the same parts), everything
/// becomes exactly what it was: copies already where the look has them stay, the rest are
/// made again from their templates; records, materials, colours, the pose, the background,
/// the stickers and both colour targets follow.
///
/// Without it, the look came from outside the game (a slot, a code, a file) and is put on as
/// a load always has: a doll's copies all go (its records are kept, as the bulk removal
/// leaves them), the tree's are taken off; then each piece whose name is a template of the
/// body's kind goes on in the look's order, in load mode (RunState::checkLoad, so that the
/// doll makes no material copies of its own), and the sprites the tag rule restores share one
/// copy of "_Matcolor" with its colours. A name that is no such template is skipped with its
/// colours. The profile's stand-in name (kDefaultDollName) reads as no name; the background shows
/// only a picture that LookParts::backgroundChoices offers; a sticker is found by its name, kept on
/// the canvas and its tint within 0 to 1. The second doll is shown, and the colour controls stay on
/// the main doll's piece they were on; after the main doll, they are on her last piece.
void ApplyLook(const LookParts& parts, const Look& look, const LookDetail* detail = nullptr);

/// CheckLook (saves/format/look_check.hpp) against this game's catalogue: a doll's piece
/// is known when its name is an item template's, a tree's when it is a decor template's.
LookCheck CheckLookHere(const Look& look, LookSource source);

/// "2 pieces of her look are not in this game", in the player's language; empty for none.
std::string UnknownPiecesNote(int count);

}  // namespace pw::saves
