#pragma once
// GrownUpGate: the question a grown-up answers before anything leaves the game (a store
// page, the social page, the privacy page). It says what lies behind it and asks for a
// product of two numbers, 18 to 81, typed on a number pad: a young reader cannot work it
// out at a glance, and there is nothing to pick from. A wrong answer pauses the pad for a
// moment before a new question. One gate per scene, on an object that stays active; its
// dialog is hidden.

#include <string>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class GrownUpGate : public Behaviour<GrownUpGate> {
 public:
  /// How long the pad rests after a wrong answer, in seconds.
  static constexpr double kPauseSeconds = 3;

  // ---- configured ----
  /// The dialog, hidden until a link is asked for.
  ObjectRef dialog;
  /// Where the question goes: what the link opens, and the sum.
  Ref<Label> question;
  /// The digits typed so far.
  Ref<Label> entry;
  /// The number pad: digits[n] types n; then the key that takes the last digit back and
  /// the one that gives the answer.
  std::vector<Ref<Button>> digits;
  Ref<Button> erase;
  Ref<Button> ok;

  /// Opens `url` once a grown-up has answered, through the gate of the live scene; with no
  /// gate in the scene (a test scene) it opens at once. `what` (a marked text, as N_ or
  /// NC_ with the "grown-up question" context) says what the link opens.
  static void OpenLink(const std::string& url, const char* what);

  /// A digit key was pressed.
  void Digit(Button* key);
  void Erase();
  /// The answer is given.
  void Submit();
  /// Closed without an answer.
  void Cancel();

  /// The number that opens the link, while the question is shown (for tests).
  int rightAnswer() const { return right_; }
  const std::string& pendingLink() const { return pending_; }
  const std::string& typed() const { return typed_; }
  /// The pad rests after a wrong answer.
  bool resting() const { return restUntil_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Ask();
  void ShowEntry();
  void EnablePad(bool on);
  std::string pending_;
  const char* what_ = nullptr;
  std::string typed_;
  int right_ = 0;
  unsigned asked_ = 0;
  double restUntil_ = -1;
};

}  // namespace pw
