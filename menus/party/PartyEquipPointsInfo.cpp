/*
 * Lights a marker when the party's bag holds something that fits an empty equipment slot. Each
 * setter stores a mode with its arguments and calls RefreshInfo, which hands that state to IsShown
 * and switches the holder by the answer.
 */
#include "menus/party/PartyEquipPointsInfo.h"

#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitEquipment.h"

namespace Orv::Rpg {

namespace {

// Null covers a place past the end, an empty handle and a hero without equipment alike.
const UnitEquipment* EquipmentOf(const PlayerParty& party, size_t place) {
  if (place >= party.activeParty.size()) return nullptr;
  const Engine::GameObject* hero = party.activeParty[place].Get();
  return hero ? hero->GetComponent<UnitEquipment>() : nullptr;
}

}  // namespace

// Each kind of slot is checked against its own stock: an empty weapon slot with 0 fitting weapons
// in the bag gives false, unless an accessory slot is empty and the bag has an accessory.
bool PartyEquipPointsInfo::HasOpenSlot(const UnitEquipment& hero, const Inventory& bag) {
  return (hero.HasMainWeaponEmptySlot() && bag.GetQuantity(hero.mainWeaponType) > 0) ||
         (hero.HasAccessoryEmptySlots() && bag.GetQuantity(EquipmentType::Accessory) > 0);
}

bool PartyEquipPointsInfo::IsShown(Type type, int32_t place, const InventorySlot* slot, EquipmentType equipType,
                                   const PlayerParty& party) {
  const Inventory* bag = party.partyInventory.Get();
  if (!bag) return false;
  switch (type) {
    case Type::all:
      for (size_t i = 0; i < party.activeParty.size(); ++i)
        if (const UnitEquipment* hero = EquipmentOf(party, i); hero && HasOpenSlot(*hero, *bag)) return true;
      return false;
    case Type::single: {
      // The sign is tested before the cast, as -1 would turn into a huge size_t.
      const UnitEquipment* hero = place >= 0 ? EquipmentOf(party, static_cast<size_t>(place)) : nullptr;
      return hero && HasOpenSlot(*hero, *bag);
    }
    case Type::etype:
      return slot && !slot->HasItem() && bag->GetQuantity(equipType) > 0;
  }
  return false;
}

void PartyEquipPointsInfo::SetAll() {
  type = Type::all;
  index = 0;
  RefreshInfo();
}

void PartyEquipPointsInfo::SetIndex(int32_t place) {
  type = Type::single;
  index = place;
  RefreshInfo();
}

void PartyEquipPointsInfo::SetEquipType(InventorySlotPtr slot, EquipmentType equipType) {
  type = Type::etype;
  equip = std::move(slot);
  equipmentType = equipType;
  RefreshInfo();
}

void PartyEquipPointsInfo::RefreshInfo() {
  const PlayerParty* party = RpgController::PlayerParty();
  const bool shown = party && IsShown(type, index, equip.get(), equipmentType, *party);
  if (shown) {
    if (!inMenu) RpgServices::RunTutorial("TUTORIAL_EQUIP");
    Widgets::SetText(pointsText, "E");
  }
  // This stays outside the branch so that a refresh also hides a marker that no longer applies.
  Widgets::SetActive(holder, shown);
}

}  // namespace Orv::Rpg
