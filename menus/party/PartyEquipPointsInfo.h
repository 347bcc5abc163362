#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class Inventory;
class PlayerParty;
class UnitEquipment;

// The "E" badge on a menu button: shown while a hero (any active hero, the hero at one active
// place, or one equipment place) has an empty place for which the party owns a fitting piece.
// Outside a menu, showing it also starts the equipment tutorial. Redrawn whenever it is
// enabled and when it is set.
class PartyEquipPointsInfo : public Engine::Component {
 public:
  enum class Type : int32_t { all = 0, single = 1, etype = 2 };

  Engine::Handle<Engine::Label> pointsText;
  Engine::Handle<Engine::GameObject> holder;
  bool inMenu = true;
  Type type = Type::all;
  int32_t index = 0;
  InventorySlotPtr equip;
  EquipmentType equipmentType = EquipmentType::Accessory;

  PartyEquipPointsInfo() { DoesNotStep(); }
  void OnEnable() override { RefreshInfo(); }

  void SetAll();
  void SetIndex(int32_t index);
  void SetEquipType(InventorySlotPtr equip, EquipmentType equipmentType);
  void RefreshInfo();

  // The hero's main weapon place is empty and the bag holds a piece of its weapon type, or an
  // accessory place is empty and the bag holds an accessory.
  static bool HasOpenSlot(const UnitEquipment& hero, const Inventory& bag);
  // Whether the badge shows, by its type, for the party.
  static bool IsShown(Type type, int32_t index, const InventorySlot* equip, EquipmentType equipmentType,
                      const PlayerParty& party);
};

}  // namespace Orv::Rpg
