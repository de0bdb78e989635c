/*
 * Makes the scene's component kinds known to the engine's registry by name, for use in scene
 * files. Each kind is one chained statement that pairs strings with pointers to members: Field for
 * data, Op for methods. The compiler checks the pointers but not the strings, so a string changed
 * along with its member also changes the name that scene files have to use. A member that is left
 * out has no name through these entries, though C++ code can still use it.
 */
#include "scene/register.hpp"
#include "platform/engine/registry.hpp"
#include "scene/game_core.hpp"
#include "scene/grown_up_gate.hpp"
#include "scene/kept_look.hpp"
#include "scene/look_undo.hpp"
#include "scene/photo_album.hpp"
#include "scene/share_look.hpp"
#include "scene/state_marks.hpp"
#include "scene/surprise.hpp"
#include "scene/tree_manage.hpp"

namespace pw {

// RegisterGameComponents() calls this behind a static flag that stops a second pass. There is no
// such guard here, so an extra direct call would make every registration again.
void RegisterSceneComponents() {
  Registry& r = Registry::Get();
  // The names are listed by hand, so a new GameState has none until it is added here.
  // GameCore::SaveOrLoad goes by the state when a slot is tapped: SaveState saves, LoadState
  // loads, ImportState hands the slot to ShareLook::PutInSlot, and PlayState matches no branch, so
  // nothing happens.
  r.Enum<GameState>({{"PlayState", GameState::PlayState},
                     {"SaveState", GameState::SaveState},
                     {"LoadState", GameState::LoadState},
                     {"ImportState", GameState::ImportState}});

  // Some operations rely on an order. GotoSave or GotoLoad sets the state that SaveOrLoad reads;
  // ReplaceSave and KeepSave answer the question SaveGame may raise, and both clear the pending
  // slot; OKToSharePhoto and NotSharePhoto answer the SharingNotif that follows TakePhoto. Inner
  // steps such as WriteSlot, AskToReplace and CapturePhoto are not listed, since they count on
  // what their callers checked or set up. ToogleItem and ToogleSkin are spelt that way in the
  // strings as well, unlike ToggleBackground.
  r.Kind<GameCore>("GameCore")
      .Field("ItemScrollView", &GameCore::ItemScrollView)
      .Field("SkinGrid", &GameCore::SkinGrid)
      .Field("SceneGrid", &GameCore::SceneGrid)
      .Field("TextGrid", &GameCore::TextGrid)
      .Field("ItemGrid", &GameCore::ItemGrid)
      .Field("myitem", &GameCore::myitem)
      .Field("ShowNotifSaveLoad", &GameCore::ShowNotifSaveLoad)
      .Field("SaveLoadLabel", &GameCore::SaveLoadLabel)
      .Field("sliderhue", &GameCore::sliderhue)
      .Field("sliderSat", &GameCore::sliderSat)
      .Field("sliderBright", &GameCore::sliderBright)
      .Field("sliderCont", &GameCore::sliderCont)
      .Field("SelectionScreen", &GameCore::SelectionScreen)
      .Field("GUI", &GameCore::GUI)
      .Field("ProfilePage", &GameCore::ProfilePage)
      .Field("SaveLoadPage", &GameCore::SaveLoadPage)
      .Field("ReadyScreen", &GameCore::ReadyScreen)
      .Field("SettingPanel", &GameCore::SettingPanel)
      .Field("SharingNotif", &GameCore::SharingNotif)
      .Field("AskToExitNotif", &GameCore::AskToExitNotif)
      .Field("currentTree", &GameCore::currentTree)
      .Field("gameTitle", &GameCore::gameTitle)
      .Field("smallPos", &GameCore::smallPos)
      .Field("smalltreePos", &GameCore::smalltreePos)
      .Field("Background", &GameCore::Background)
      .Field("CaptureSound", &GameCore::CaptureSound)
      .Field("rate_btn", &GameCore::rate_btn)
      .Field("moregame_btn", &GameCore::moregame_btn)
      .Field("camera_btn", &GameCore::camera_btn)
      .Field("accept_btn", &GameCore::accept_btn)
      .Field("save_btn", &GameCore::save_btn)
      .Field("save1_btn", &GameCore::save1_btn)
      .Field("load_btn", &GameCore::load_btn)
      .Field("profile_btn", &GameCore::profile_btn)
      .Field("quitprofile_btn", &GameCore::quitprofile_btn)
      .Field("undress_btn", &GameCore::undress_btn)
      .Field("treecontrol_btn", &GameCore::treecontrol_btn)
      .Field("treeon", &GameCore::treeon)
      .Field("treeoff", &GameCore::treeoff)
      .Field("CharacterName", &GameCore::CharacterName)
      .Field("CharacterJob", &GameCore::CharacterJob)
      .Field("CharacterBio", &GameCore::CharacterBio)
      .Field("CharacterZodiac", &GameCore::CharacterZodiac)
      .Field("myname", &GameCore::myname)
      .Field("myjob", &GameCore::myjob)
      .Field("doll", &GameCore::doll)
      .Field("doll2", &GameCore::doll2)
      .Field("Matcolor", &GameCore::Matcolor)
      .Field("slotNotEmpty", &GameCore::slotNotEmpty)
      .Field("ReplaceNotif", &GameCore::ReplaceNotif)
      // start-up and screens
      .Op("GotoRate", &GameCore::GotoRate)
      .Op("GotoMoreGames", &GameCore::GotoMoreGames)
      .Op("BacktoMain", &GameCore::BacktoMain)
      .Op("HideSecondDoll", &GameCore::HideSecondDoll)
      .Op("AfterInterstitial", &GameCore::AfterInterstitial)
      // item browser
      .Op("ShowItemsinGroup", &GameCore::ShowItemsinGroup)
      .Op("CreateNewItemButtons", &GameCore::CreateNewItemButtons)
      .Op("ButtonItemPressed", &GameCore::ButtonItemPressed)
      .Op("ToogleItem", &GameCore::ToogleItem)
      .Op("ToogleSkin", &GameCore::ToogleSkin)
      .Op("ToggleBackground", &GameCore::ToggleBackground)
      .Op("Undress", &GameCore::Undress)
      .Op("RemoveAllItems", &GameCore::RemoveAllItems)
      .Op("ShowItemGrid", &GameCore::ShowItemGrid)
      .Op("SetItemButtonPicture", &GameCore::SetItemButtonPicture)
      .Op("ResetSliders", &GameCore::ResetSliders)
      // profile and placement
      .Op("GotoProfile", &GameCore::GotoProfile)
      .Op("QuitProfile", &GameCore::QuitProfile)
      .Op("ResizeDoll", &GameCore::ResizeDoll)
      .Op("ReturnDefaultSizeDoll", &GameCore::ReturnDefaultSizeDoll)
      .Op("ControlTree", &GameCore::ControlTree)
      .Op("ResizeTree", &GameCore::ResizeTree)
      .Op("ReturnDefaultSizeTree", &GameCore::ReturnDefaultSizeTree)
      // photo
      .Op("GotoCamera", &GameCore::GotoCamera)
      .Op("TakePhoto", &GameCore::TakePhoto)
      .Op("OnGallerySaved", &GameCore::OnGallerySaved)
      .Op("OKToSharePhoto", &GameCore::OKToSharePhoto)
      .Op("NotSharePhoto", &GameCore::NotSharePhoto)
      // saving and loading
      .Op("GotoSave", &GameCore::GotoSave)
      .Op("GotoLoad", &GameCore::GotoLoad)
      .Op("SaveOrLoad", &GameCore::SaveOrLoad)
      .Op("SaveGame", &GameCore::SaveGame)
      .Op("ReplaceSave", &GameCore::ReplaceSave)
      .Op("KeepSave", &GameCore::KeepSave)
      .Op("LoadGame", &GameCore::LoadGame);

  // Stickers is registered for this kind and again for LookUndo. The two are separate members, so
  // setting one in a scene does not set the other.
  r.Kind<KeepLook>("KeepLook")
      .Field("Stickers", &KeepLook::Stickers)
      .Op("WriteIfChanged", &KeepLook::WriteIfChanged);

  // undo_btn and redo_btn are data, Undo and Redo are the calls; nothing here ties a button to its
  // call.
  r.Kind<LookUndo>("LookUndo")
      .Field("Stickers", &LookUndo::Stickers)
      .Field("undo_btn", &LookUndo::undo_btn)
      .Field("redo_btn", &LookUndo::redo_btn)
      .Field("poseChoice", &LookUndo::poseChoice)
      .Op("Record", &LookUndo::Record)
      .Op("Undo", &LookUndo::Undo)
      .Op("Redo", &LookUndo::Redo);

  // GameCore looks for this component on its own object, with object().Get<ShareLook>(), when a
  // slot is tapped or a replacement confirmed in ImportState. The two must therefore sit on the
  // same object, or the import never reaches a slot. PutInSlot is called directly from there and
  // so needs no entry here.
  r.Kind<ShareLook>("ShareLook")
      .Field("Panel", &ShareLook::Panel)
      .Field("CodeText", &ShareLook::CodeText)
      .Field("CodeInput", &ShareLook::CodeInput)
      .Field("Message", &ShareLook::Message)
      .Field("ImportQuestion", &ShareLook::ImportQuestion)
      .Field("PickButtons", &ShareLook::PickButtons)
      .Field("LinkButtons", &ShareLook::LinkButtons)
      .Op("PickFile", &ShareLook::PickFile)
      .Op("ExportBackup", &ShareLook::ExportBackup)
      .Op("ConfirmImport", &ShareLook::ConfirmImport)
      .Op("CancelImport", &ShareLook::CancelImport)
      .Op("OpenShare", &ShareLook::OpenShare)
      .Op("ClosePanel", &ShareLook::ClosePanel)
      .Op("CopyCode", &ShareLook::CopyCode)
      .Op("CopyLink", &ShareLook::CopyLink)
      .Op("UseCode", &ShareLook::UseCode);

  // Only the configured members are listed; photos and shown are working state that the album
  // keeps in step itself. ShowPhoto takes the tapped cell, while the other operations take nothing
  // and act on the panels or on the photo in shown. ConfirmDelete deletes at once, so it belongs
  // on the yes of the question that AskDelete shows, not on the viewer.
  r.Kind<PhotoAlbum>("PhotoAlbum")
      .Field("Panel", &PhotoAlbum::Panel)
      .Field("Scroll", &PhotoAlbum::Scroll)
      .Field("Grid", &PhotoAlbum::Grid)
      .Field("Cell", &PhotoAlbum::Cell)
      .Field("EmptyText", &PhotoAlbum::EmptyText)
      .Field("Viewer", &PhotoAlbum::Viewer)
      .Field("ViewerPicture", &PhotoAlbum::ViewerPicture)
      .Field("DeleteQuestion", &PhotoAlbum::DeleteQuestion)
      .Op("OpenAlbum", &PhotoAlbum::OpenAlbum)
      .Op("CloseAlbum", &PhotoAlbum::CloseAlbum)
      .Op("ShowPhoto", &PhotoAlbum::ShowPhoto)
      .Op("ClosePhoto", &PhotoAlbum::ClosePhoto)
      .Op("SharePhoto", &PhotoAlbum::SharePhoto)
      .Op("AskDelete", &PhotoAlbum::AskDelete)
      .Op("ConfirmDelete", &PhotoAlbum::ConfirmDelete)
      .Op("CancelDelete", &PhotoAlbum::CancelDelete);

  // Fields only: a scene can set this component up, but finds no operation here to bind to a
  // button.
  r.Kind<StateMarks>("StateMarks")
      .Field("core", &StateMarks::core)
      .Field("treeManage", &StateMarks::treeManage)
      .Field("frame", &StateMarks::frame)
      .Field("frameOn", &StateMarks::frameOn)
      .Field("choiceGrids", &StateMarks::choiceGrids)
      .Field("groupGrid", &StateMarks::groupGrid)
      .Field("signs", &StateMarks::signs)
      .Field("zodiac", &StateMarks::zodiac)
      .Field("moveMark", &StateMarks::moveMark)
      .Field("poseButtons", &StateMarks::poseButtons)
      .Field("mirrorButtons", &StateMarks::mirrorButtons)
      .Field("moveButtons", &StateMarks::moveButtons);

  // Case matters when reading this list: erase is a field and Erase an operation, just as digits
  // is data and Digit a call.
  r.Kind<GrownUpGate>("GrownUpGate")
      .Field("dialog", &GrownUpGate::dialog)
      .Field("question", &GrownUpGate::question)
      .Field("entry", &GrownUpGate::entry)
      .Field("digits", &GrownUpGate::digits)
      .Field("erase", &GrownUpGate::erase)
      .Field("ok", &GrownUpGate::ok)
      .Op("Digit", &GrownUpGate::Digit)
      .Op("Erase", &GrownUpGate::Erase)
      .Op("Submit", &GrownUpGate::Submit)
      .Op("Cancel", &GrownUpGate::Cancel);

  // Several names stand in GameCore's list too, such as ItemScrollView, slotNotEmpty, ShowItemGrid
  // and ToogleItem. Here they point to this class's own members, so a change in one list does not
  // carry over to the other. The case can differ as well: itemGrid here, ItemGrid there.
  r.Kind<TreeManage>("TreeManage")
      .Field("ItemScrollView", &TreeManage::ItemScrollView)
      .Field("itemGrid", &TreeManage::itemGrid)
      .Field("groupGrid", &TreeManage::groupGrid)
      .Field("sampleItem", &TreeManage::sampleItem)
      .Field("sampleGroup", &TreeManage::sampleGroup)
      .Field("decorgroups", &TreeManage::decorgroups)
      .Field("slotNotEmpty", &TreeManage::slotNotEmpty)
      .Field("tree", &TreeManage::tree)
      .Op("CreateGroupButtons", &TreeManage::CreateGroupButtons)
      .Op("SetGroupButtonPictures", &TreeManage::SetGroupButtonPictures)
      .Op("OnGroupBtnPressed", &TreeManage::OnGroupBtnPressed)
      .Op("ShowDecorGroup", &TreeManage::ShowDecorGroup)
      .Op("CreateNewItemButtons", &TreeManage::CreateNewItemButtons)
      .Op("ShowItemGrid", &TreeManage::ShowItemGrid)
      .Op("SetItemButtonPicture", &TreeManage::SetItemButtonPicture)
      .Op("ButtonItemPressed", &TreeManage::ButtonItemPressed)
      .Op("ToogleItem", &TreeManage::ToogleItem)
      .Op("UnequipItem", &TreeManage::UnequipItem);

  // ToggleLock and ToggleOpenLock are two operations, as locks and openLock are two fields, so a
  // binding has to name the right one. A further kind goes in as a statement of its own, like this
  // one.
  r.Kind<SurpriseMe>("SurpriseMe")
      .Field("groups", &SurpriseMe::groups)
      .Field("locks", &SurpriseMe::locks)
      .Field("openLock", &SurpriseMe::openLock)
      .Field("itemGrid", &SurpriseMe::itemGrid)
      .Field("lockedPicture", &SurpriseMe::lockedPicture)
      .Field("unlockedPicture", &SurpriseMe::unlockedPicture)
      .Field("mat", &SurpriseMe::mat)
      .Op("Surprise", &SurpriseMe::Surprise)
      .Op("ToggleLock", &SurpriseMe::ToggleLock)
      .Op("ToggleOpenLock", &SurpriseMe::ToggleOpenLock);
}

}  // namespace pw
