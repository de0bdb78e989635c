#pragma once
// The UI system: turns the frame's touches into presses, drags, releases, clicks and
// typing, advances tweens, and keeps the on-screen keyboard request in step with focus.

#include <map>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

class UiSystem final : public System {
 public:
  void BeforeUpdate(Engine& engine) override;
  void AfterUpdate(Engine& engine) override;
  void SceneChanged(Engine& engine) override;
  /// A finger that held a control lets go of it: the control moved from under it.
  void LayoutChanged(Engine& engine) override;

  /// The control a tap at `world` would reach, or nullptr (used by tests and scripts).
  Interactive* HitTest(Engine& engine, Vec2 world);
  /// The object whose widget is top-most at `world`, or nullptr.
  Object* TopObjectAt(Engine& engine, Vec2 world);

  /// The mouse wheel turned `notches` (up positive) with the pointer at `world`: a list
  /// under it scrolls, and a panel under it keeps the wheel from the stage. False when the
  /// pointer is over the stage, where the wheel zooms a doll.
  bool Wheel(Engine& engine, Vec2 world, float notches);

  /// Tab in a field: the focus moves to the next field a tap could reach (Shift+Tab: the
  /// one before), in scene order, round to the first.
  void FocusNextField(Engine& engine, TextInput& from, bool backwards);

  /// Focus, the open list and the reporting controls (see UiContext).
  UiContext& context() { return context_; }

 private:
  struct Capture {
    Ref<Component> control;
    Vec2 pressWorld;
    bool scrolling = false;
  };
  UiContext context_;
  std::map<int, Capture> captures_;
  bool keyboard_ = false;
};

/// A place where a finger can press a control right now (world units): the control's own
/// box, and the part of it in view (inside its scroll view, on the screen).
struct FingerTarget {
  Object* object = nullptr;
  const Interactive* control = nullptr;
  Rect box;
  Rect visible;
};

/// Every place a finger can press now: the targets of every shown, enabled control that a
/// tap in the middle of their visible part reaches.
std::vector<FingerTarget> FingerTargets(Engine& engine);

/// What falls short of a finger on the window as it is: a control smaller than `points`
/// (CSS pixels) on its smaller side, a control that runs off the screen, and controls laid
/// over one another (a veil that keeps taps off the screen below lies under the controls
/// above it). Empty when none; each names the control, and the size in points.
std::vector<std::string> FingerFaults(Engine& engine, float points = kFingerPoints);

/// Registers the widget kinds for scene files and installs the UI system on `engine`.
void RegisterUiComponents();
void InstallUi(Engine& engine);

}  // namespace pw
