#pragma once
// GrownUpGate: the question a grown-up answers before anything leaves the game (a store
// page, the social page, the privacy page). It asks for a sum written in words, which a
// young child cannot read and add, and offers three numbers; only the right one opens
// the link. One gate per scene, on an object that stays active; its dialog is hidden.

#include <string>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class GrownUpGate : public Behaviour<GrownUpGate> {
 public:
  // ---- configured ----
  /// The dialog, hidden until a link is asked for.
  ObjectRef dialog;
  /// Where the question goes.
  Ref<Label> question;
  /// The answer buttons; each shows its number on the first label below it.
  std::vector<Ref<Button>> answers;

  /// Opens `url` once a grown-up has answered, through the gate of the live scene; with no
  /// gate in the scene (a test scene) it opens at once.
  static void OpenLink(const std::string& url);

  /// An answer button was pressed.
  void Answer(Button* pressed);
  /// Closed without an answer.
  void Cancel();

  /// The number that opens the link, while the question is shown (for tests).
  int rightAnswer() const { return right_; }
  const std::string& pendingLink() const { return pending_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Ask(std::string url);
  std::string pending_;
  int right_ = 0;
  unsigned asked_ = 0;
};

}  // namespace pw
