#include "saves/register.hpp"
#include "platform/engine/registry.hpp"
#include "saves/load_new_doll.hpp"
#include "saves/page_save.hpp"

namespace pw {

void RegisterSavesComponents() {
  Registry& r = Registry::Get();

  r.Kind<PageSave>("PageSave")
      .Field("theSlot", &PageSave::theSlot)
      .Field("Page", &PageSave::Page)
      .Field("FirstSlotNum", &PageSave::FirstSlotNum)
      .Field("ElsewhereNote", &PageSave::ElsewhereNote)
      .Op("ShowSavePage", &PageSave::ShowSavePage);

  r.Kind<ShowSlotName>("ShowSlotName").Op("UpdateSaveName", &ShowSlotName::UpdateSaveName);

  r.Kind<LoadNewDoll>("LoadNewDoll")
      .Field("doll2", &LoadNewDoll::doll2)
      .Field("popuplist", &LoadNewDoll::popuplist)
      .Field("slotCard", &LoadNewDoll::slotCard)
      .Field("slotGrid", &LoadNewDoll::slotGrid)
      .Field("cardFull", &LoadNewDoll::cardFull)
      .Field("cardEmpty", &LoadNewDoll::cardEmpty)
      .Op("ChooseSlot", &LoadNewDoll::ChooseSlot)
      .Op("UpdateDollList", &LoadNewDoll::UpdateDollList)
      .Op("AddDoll", &LoadNewDoll::AddDoll)
      .Op("TurnCheck", &LoadNewDoll::TurnCheck)
      .Op("HideDoll", &LoadNewDoll::HideDoll)
      .Op("RemoveAllItems", &LoadNewDoll::RemoveAllItems)
      .Op("LoadSecondDoll", &LoadNewDoll::LoadSecondDoll);
}

}  // namespace pw
