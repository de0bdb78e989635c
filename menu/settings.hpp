#pragma once
// Settings and small behaviours a scene can carry:
//   PlayerSetting  the music switch, remembered across runs
//   LanguageChoice the language list, remembered across runs, applied at once
//   AsktoExit      the exit question
//   MyAds          the cross-promotion banner, gone after 10 seconds
//   SelfDestroy    removes its object 3 seconds after it starts
//   BackKey        the Back key closes the topmost panel, or asks whether to leave

#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/picture.hpp"
#include "platform/engine/texts.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

class PlayerSetting : public Behaviour<PlayerSetting> {
 public:
  /// Stored setting: 1 music on, 0 off; absent until the first start.
  static constexpr const char* kMusicKey = "music";

  // ---- configured fields (authored), in declaration order ----
  /// The music button; carries a Button whose normal picture shows the state.
  ObjectRef toggle;
  /// The music; its enabled flag is the switch.
  Ref<AudioSource> myAudio;
  PictureRef musicison;
  PictureRef musicisoff;

  void ToggleMusic();
  /// Removes `object` at once.
  void DeleteObj(Object* object);

 protected:
  void Awake() override;

 private:
  void Show(bool on);
};

/// Sits on a PopupList: fills it with the device's language and the game's languages, each
/// named in its own language, and switches every screen at once when one is picked.
class LanguageChoice : public Behaviour<LanguageChoice> {
 public:
  /// The first entry: follow the device (stored as no choice at all). The list's own
  /// context ("language list", in the scene) goes with it.
  static constexpr std::string_view kDeviceLanguage =
      KeyText(NC_("language list", "Device language"));

  /// Bound to the list's selection: applies and stores the picked language.
  void Choose();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowChoice();
  std::string shownChoice_;
};

class AsktoExit : public Behaviour<AsktoExit> {
 public:
  static constexpr const char* kMenuScene = "Menu";
  /// Ends the game after this frame; every settings write is saved as it happens, so
  /// nothing is lost. Where the game cannot close itself (Backend::CanQuit), yes on any
  /// screen but the menu goes back to the menu instead.
  void YesToExit();
  void NoExit();
};

class MyAds : public Behaviour<MyAds> {
 public:
  static constexpr double kLifetimeSeconds = 10;

  /// The banner's close control: removes it at once.
  void DeleteAds();
  /// Opens the store page of the maker's other game.
  void GotoGame();

 protected:
  void Start() override;
};

class SelfDestroy : public Behaviour<SelfDestroy> {
 public:
  static constexpr double kLifetimeSeconds = 3;
  /// A tap on it: gone at once.
  void Now();

 protected:
  void Start() override;
};

/// The way home: the title screen (the main menu), from the dress-up scene or the
/// tutorial. The doll in progress is kept as the scene ends, as when the game closes.
class SceneSwitch : public Behaviour<SceneSwitch> {
 public:
  void OpenMenu();

 private:
  bool leaving_ = false;
};

/// The Back key (Escape, Android's Back, the browser's Back) goes back one step: it
/// presses the first of `closers` that the player could tap right now (shown, on the
/// canvas, and not covered), which is the close control of the topmost open panel or
/// dialog. With none of them tappable it leaves `view` while that is shown (the Tree tab,
/// by pressing `leaveView`, the Wardrobe tab), then does `otherwise` (the tutorial's first
/// page goes back to the menu); only without either does it show the exit question.
class BackKey : public Behaviour<BackKey> {
 public:
  ObjectRef question;
  /// Close controls, topmost panel first; the exit question's "no" belongs here too.
  std::vector<Ref<Button>> closers;
  ObjectRef view;
  Ref<Button> leaveView;
  Event otherwise;

  /// What one press of Back does now; true when it pressed a closer.
  bool GoBack();

 protected:
  void Update() override;
};

}  // namespace pw
