#pragma once
// Registration of the game's component kinds for scene files. Each subsystem registers
// its own kinds and operations; RegisterGameComponents() calls them all (and the UI
// toolkit's), once per process.

namespace pw {

void RegisterModelComponents();   // model/register.cpp
void RegisterSceneComponents();   // scene/register.cpp (GameCore start-up, browser, profile;
                                  // TreeManage)
void RegisterPhotoOperations();   // scene/photo.cpp
void RegisterColourComponents();  // colour/register.cpp
void RegisterSavesComponents();   // saves/register.cpp (GameCore saving; PageSave, ShowSlotName,
                                  // LoadNewDoll)
void RegisterViewComponents();    // view/register.cpp
void RegisterMenuComponents();    // menu/register.cpp

void RegisterGameComponents();

}  // namespace pw
