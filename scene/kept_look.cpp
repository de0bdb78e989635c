#include "scene/kept_look.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"
#include "saves/scene_look.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

std::string KeptLookPath() {
  return Engine::Get().dataPath() + saves::kKeptLookFile;
}

// The doll in progress is the main doll and the scene around her; the second doll is only
// ever brought in from a slot.
saves::LookParts KeptParts(GameCore& core, Object* stickers) {
  saves::LookParts parts = core.LookPartsOf(stickers);
  parts.doll2 = nullptr;
  return parts;
}

}  // namespace

void KeepLook::Update() {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  // Another window's doll in progress came with the dolls it left: the one on show here
  // is the one she plays with now.
  if (Engine::Get().input().dataReplaced) written_.clear();
  if (!restored_) {
    // After every Start of the scene, so the doll's default outfit is already on.
    restored_ = true;
    const std::string path = KeptLookPath();
    if (files::Exists(path)) {
      std::string error = "it cannot be read";
      auto text = files::ReadAll(path);
      auto look = text ? saves::DecodeKeptLook(*text, &error) : std::nullopt;
      // Held to the check of every look the game takes in, as a slot's doll is.
      if (look) {
        if (const saves::LookCheck check = saves::CheckLookHere(*look, saves::LookSource::kGame);
            !check) {
          error = "its look cannot be used: " + check.refusal;
          look.reset();
        }
      }
      if (look) {
        saves::ApplyLook(KeptParts(*core, Stickers.get()), *look);
        core->ShowNamePlate();
      } else {
        // Kept aside, not overwritten by the doll on show: what it holds is not lost.
        const std::string aside = files::KeepAside(path);
        log::Error("The doll in progress (" + path + ") was not brought back: " + error +
                   (aside.empty() ? std::string() : "; it is kept as " + aside));
      }
    }
    // What is on show now is what the file holds (or the defaults): no write for it.
    nextCheck_ = Engine::Get().time() + 1;
    written_ = saves::EncodeKeptLook(saves::CaptureLook(KeptParts(*core, Stickers.get())));
    return;
  }
  if (Engine::Get().time() < nextCheck_) return;
  nextCheck_ = Engine::Get().time() + 1;
  WriteIfChanged();
}

void KeepLook::OnDisable() {
  if (restored_) WriteIfChanged();
}

void KeepLook::WriteIfChanged() {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  std::string text = saves::EncodeKeptLook(saves::CaptureLook(KeptParts(*core, Stickers.get())));
  if (text == written_) return;
  if (std::string error = files::WriteAtomic(KeptLookPath(), text); !error.empty()) {
    // Tried again at every check, told once: the old file still holds her last kept look.
    if (!failing_) {
      log::Error("The doll in progress could not be kept: " + error);
      Engine::Get().TellUnsavedChanges();
    }
    failing_ = true;
    return;
  }
  failing_ = false;
  written_ = std::move(text);
}

}  // namespace pw
