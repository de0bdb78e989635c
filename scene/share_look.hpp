#pragma once
// Looks to share: the panel that shows the doll's code and takes a friend's, and the files
// dropped on the window (a photo that carries a code, a save file). A doll that arrives
// this way goes into a slot the player chooses on the save page; the doll on show is left
// as she is.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/widgets.hpp"
#include "saves/format/backup.hpp"
#include "saves/format/look.hpp"

namespace pw {

/// What a dropped file holds: a doll (her look), or a message for the player in their
/// language.
struct DroppedDoll {
  std::optional<saves::Look> look;
  /// A backup of dolls instead of one doll.
  std::optional<std::vector<saves::BackupEntry>> backup;
  /// Pieces of the look (or of the backup's dolls) that this game does not have.
  int unknownPieces = 0;
  std::string error;
};

/// Reads a dropped file as hostile input: a regular file of bounded size, then a photo with
/// a code inside, a save file or a text holding a code; the look it holds (every doll of a
/// backup) must pass the look check (saves::CheckLookHere).
DroppedDoll ReadDroppedFile(const std::string& path);

class ShareLook : public Behaviour<ShareLook> {
 public:
  // ---- configured ----
  ObjectRef Panel;
  /// Shows the doll's code.
  Ref<Label> CodeText;
  /// Takes a friend's code.
  Ref<TextInput> CodeInput;
  /// Tells the player what happened (copied, a code refused, a dropped file refused).
  Ref<Label> Message;
  /// The question before a backup is brought back; its "Message" child says what it holds.
  ObjectRef ImportQuestion;
  /// Buttons that open the file picker, shown only where the platform has one (elsewhere
  /// files are dropped on the window).
  std::vector<ObjectRef> PickButtons;
  /// Buttons that copy a link to her look, shown only where the game is a web page.
  std::vector<ObjectRef> LinkButtons;

  // ---- working ----
  /// The code on show.
  std::string code;
  /// The doll waiting for a slot.
  std::optional<saves::Look> pending;
  /// The backup waiting for the player's yes.
  std::vector<saves::BackupEntry> pendingBackup;

  /// Shows the panel with the doll's code.
  void OpenShare();
  void ClosePanel();
  /// Puts the code on the clipboard.
  void CopyCode();
  /// Puts a link on the clipboard that opens the game (the web page) with her waiting for
  /// a slot; the code is in its fragment, which never reaches the server.
  void CopyLink();
  /// Reads the code typed or pasted into the field; a usable one goes to slot choice.
  void UseCode();
  /// Opens the save page to choose a slot for the doll of `look`; the player is told first
  /// when `unknownPieces` of it are not in this game.
  void ChooseSlotFor(saves::Look look, int unknownPieces = 0);
  /// The player chose a slot for the waiting doll: her save file is written there, once
  /// the player has said yes to replacing a doll saved in it.
  void PutInSlot(Object* slot, bool replaceConfirmed = false);

  /// Asks the player for a photo, a save file, a code or a backup to open; what she
  /// chooses is read like a file dropped on the window.
  void PickFile();

  /// Every saved doll, with the slots' names and pictures, into one file for the player.
  void ExportBackup();
  /// Asks before a backup's dolls go into their slots; the question also says when
  /// `unknownPieces` of their looks are not in this game.
  void OfferBackup(std::vector<saves::BackupEntry> entries, int unknownPieces = 0);
  /// The answers to that question.
  void ConfirmImport();
  void CancelImport();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Say(const std::string& text);
};

}  // namespace pw
