#pragma once
// GameCore: the controller of the dress-up scene. One class; its operations live in the
// folder of the subsystem they belong to:
//   scene/game_core.cpp     start-up, screens, banner, interstitial
//   scene/item_browser.cpp  groups, item buttons, skins, backgrounds, undress
//   scene/profile.cpp       profile page and placement of the doll and the tree
//   scene/photo.cpp         photo capture and sharing
//   scene/save_load.cpp     the save and load pages; saving and loading through the slots
// The state that the scene's parts share for the whole run is RunState
// (model/run_state.hpp); GameCore is registered for scene files in scene/register.cpp.

#include <array>
#include <string>
#include <vector>

#include "model/doll.hpp"
#include "model/run_state.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/widgets.hpp"
#include "saves/format/save_file.hpp"
#include "saves/scene_look.hpp"
#include "view/stage.hpp"

namespace pw {

class GameCore : public Behaviour<GameCore>, public LayoutAware {
 public:
  // ---- configured fields (authored), in declaration order ----
  Ref<ScrollView> ItemScrollView;
  ObjectRef SkinGrid;
  ObjectRef SceneGrid;
  ObjectRef TextGrid;
  ObjectRef ItemGrid;
  ObjectRef myitem;
  Ref<Label> ShowNotifSaveLoad;
  Ref<Label> SaveLoadLabel;
  Ref<Slider> sliderhue;
  Ref<Slider> sliderSat;
  Ref<Slider> sliderBright;
  Ref<Slider> sliderCont;
  ObjectRef SelectionScreen;
  ObjectRef GUI;
  ObjectRef ProfilePage;
  ObjectRef SaveLoadPage;
  ObjectRef ReadyScreen;
  ObjectRef SettingPanel;
  ObjectRef SharingNotif;
  ObjectRef AskToExitNotif;
  ObjectRef currentTree;
  ObjectRef gameTitle;
  ObjectRef smallPos;
  ObjectRef smalltreePos;
  ObjectRef Background;
  AudioClipRef CaptureSound;
  Ref<Button> rate_btn;
  Ref<Button> moregame_btn;
  Ref<Button> camera_btn;
  Ref<Button> accept_btn;
  Ref<Button> save_btn;
  Ref<Button> save1_btn;
  Ref<Button> load_btn;
  Ref<Button> profile_btn;
  Ref<Button> quitprofile_btn;
  Ref<Button> undress_btn;
  Ref<Button> treecontrol_btn;
  PictureRef treeon;
  PictureRef treeoff;
  Ref<TextInput> CharacterName;
  Ref<TextInput> CharacterJob;
  Ref<TextInput> CharacterBio;
  Ref<Label> CharacterZodiac;
  Ref<Label> myname;
  Ref<Label> myjob;
  Ref<Doll> doll;
  Ref<Doll> doll2;
  MaterialRef Matcolor;
  std::vector<DollSlot> slotNotEmpty;
  /// The question before a save replaces a saved doll; its Title and Message labels are
  /// filled with the dolls' names.
  ObjectRef ReplaceNotif;

  // ---- working fields ----
  std::vector<ObjectRef> itemButtons;
  /// The group list the item buttons stand for (the group's own list); null until the
  /// first group is chosen.
  const std::vector<Ref<EquippableItem>>* shownItems = nullptr;
  /// The group that owns `shownItems`; once it is gone the buttons stand for nothing.
  Ref<ItemGroup> shownGroup;
  Vec3 dollStartPos{};
  Vec3 treeStartPos{};
  Ref<AudioSource> audioSource;
  std::string photoStamp;
  std::string photoPath;
  /// The gallery refused the photo being taken: no share question for it.
  bool photoRefused = false;
  std::string currentSlotName;
  std::vector<ObjectRef> savedChildren;
  /// Message shown on the save page when a save or load cannot be done.
  std::string lastSaveError;

  // ---- start-up, screens (scene/game_core.cpp) ----
  void GotoRate();
  void GotoMoreGames();
  void BacktoMain();
  void HideSecondDoll();
  /// The name plate shows the profile's name and job, or its hints where they are empty.
  void ShowNamePlate();
  Routine ShowBannerLater();
  void AfterInterstitial(const std::string& network, const std::string& placement);
  /// Remembers the stage before a page or the camera moves the dolls about, and puts it
  /// back on the way home: both dolls stay where she left them.
  void KeepStage();
  void RestoreStage();
  /// Switches the pinch zoom of a doll's object on or off (nothing when it has none).
  static void SetPinchZoomEnabled(Object* dollObject, bool on);

  // ---- item browser (scene/item_browser.cpp) ----
  void ShowItemsinGroup(Object* category);
  void CreateNewItemButtons(ItemGroup* group);
  void ButtonItemPressed(Object* button);
  void ToogleItem(EquippableItem* item);
  void ToogleSkin(EquippableItem* first, EquippableItem* second);
  void ToggleBackground(PictureRef texture);
  void Undress();
  void RemoveAllItems();
  void ShowItemGrid();
  /// Shows `grid`, one of the four item grids, and hides the other three.
  void ShowOnlyGrid(const ObjectRef& grid);
  void SetItemButtonPicture(int index);
  bool CanBeTakenOff(const EquippableItem* item) const;
  /// Sets the four colour sliders back to neutral if the hue slider is active and enabled.
  void ResetSliders();

  // ---- profile and placement (scene/profile.cpp) ----
  void GotoProfile();
  void QuitProfile();
  void ResizeDoll(Object* object);
  void ReturnDefaultSizeDoll(Object* object);
  void ControlTree();
  void ResizeTree(Object* object);
  void ReturnDefaultSizeTree(Object* object);
  /// In another layout the dolls and the tree start elsewhere, and what stands on a marker
  /// (the doll on the profile page, the small tree, the dolls in the photo's frame) goes
  /// to that marker's place in it.
  void OnLayoutChanged() override;

  // ---- photo (scene/photo.cpp) ----
  void GotoCamera();
  /// Half the height of a doll's pictures at scale 1, and the width of the photo frame's
  /// border on a photo (in its pixels).
  static constexpr float kDollHalfHeight = 450;
  static constexpr float kPhotoFrameBorder = 70;
  /// What the photo shows, in world units: the largest part of the screen of the photo's
  /// shape (sideways, or its upright twin on an upright screen), centred.
  static Rect PhotoArea(Vec2 screen);
  /// Makes a doll fit inside the photo frame of `area`, head to feet.
  static void FrameWhole(Object& dollObject, Rect area);
  /// Fits the framing screen's frame and the photo's title to the photo's part of the
  /// screen, and tells the engine what a photo shows.
  void FitPhotoFrame();
  void TakePhoto();
  Routine CapturePhoto();
  void OnGallerySaved(const std::string& error);
  void OKToSharePhoto();
  void NotSharePhoto();

  // ---- saving and loading (scene/save_load.cpp) ----
  void GotoSave();
  void GotoLoad();
  void SaveOrLoad(Object* slot);
  void SaveGame(Object* slot);
  /// The answers to the replace question.
  void ReplaceSave();
  void KeepSave();
  /// Asks before the doll in `slot` is replaced by `incoming` (the doll on show, or a shared
  /// one), naming and showing both; a yes comes back through ReplaceSave.
  void AskToReplace(Object& slot, Object& question, const saves::Save& incoming);
  saves::Save CreateSaveRecord();
  void LoadGame(Object* slot);

  // ---- the look (saves/scene_look.hpp) ----
  /// Every part of the scene a look is made of; `stickers` is the parent of the text
  /// stickers, for a look that has them.
  saves::LookParts LookPartsOf(Object* stickers = nullptr);
  /// The main doll's look, as a slot or a code keeps it: her pieces, her profile, the pose.
  saves::Look DollLook();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  /// Our handler on the interstitial-completed event, while enabled. A copy of the
  /// controller starts unregistered.
  struct HandlerToken {
    int value = -1;
    HandlerToken() = default;
    HandlerToken(const HandlerToken&) {}
    HandlerToken& operator=(const HandlerToken&) { return *this; }
  };
  HandlerToken interstitialToken_;
  ObjectRef pendingSaveSlot_;
  /// Writes the main doll into the slot's file and names the slot after her.
  void WriteSlot(Object& slot);
  std::string nameHint_;
  std::string jobHint_;
  /// The photo at photoPath was handed to the share function: it goes when the scene does.
  bool photoShared_ = false;
  /// The photo just taken has not had its share question yet (it comes once).
  bool shareDue_ = false;
  void AskToShare();
  Stage stage_;
};

}  // namespace pw
