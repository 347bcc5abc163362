#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class Inventory;
class UnitState;
class UnitStats;

// A hero's six worn pieces, saved whole. A slot without an item is empty; a new record holds six
// empty slots of its own.
struct UnitEquipmentData {
  InventorySlotPtr mainWeapon = std::make_shared<InventorySlot>();
  InventorySlotPtr offWeapon = std::make_shared<InventorySlot>();
  InventorySlotPtr accessory1 = std::make_shared<InventorySlot>();
  InventorySlotPtr accessory2 = std::make_shared<InventorySlot>();
  InventorySlotPtr accessory3 = std::make_shared<InventorySlot>();
  InventorySlotPtr accessory4 = std::make_shared<InventorySlot>();

  // The six slots in order: main weapon, off weapon, accessories 1 to 4.
  std::array<InventorySlotPtr*, 6> Slots() {
    return {&mainWeapon, &offWeapon, &accessory1, &accessory2, &accessory3, &accessory4};
  }
  std::array<const InventorySlotPtr*, 6> Slots() const {
    return {&mainWeapon, &offWeapon, &accessory1, &accessory2, &accessory3, &accessory4};
  }
  // A record of its own: every slot a new copy of the other's, so that equipping one never
  // changes the other.
  UnitEquipmentData CopyOfSlots() const;

  template <class V>
  void Fields(V& v) {
    v("mainWeapon", mainWeapon);
    v("offWeapon", offWeapon);
    v("accessory1", accessory1);
    v("accessory2", accessory2);
    v("accessory3", accessory3);
    v("accessory4", accessory4);
  }
};

// A hero's worn equipment: the equipment stat layer, the abilities the pieces teach, the main and
// off weapons' attacks, and the main weapon's model in the hand (shown in battle or when asked).
// Pieces move between the slots and the party inventory through Equip.
class UnitEquipment : public Engine::Component {
 public:
  UnitEquipmentData initialEquip;  // the starting equipment
  EquipmentType mainWeaponType = EquipmentType::Sword;
  EquipmentType offWeaponType = EquipmentType::Sword;  // no rule reads it
  Engine::Handle<Engine::Transform> mainWeaponTransform;  // the hand the model hangs from
  UnitEquipmentData data;
  std::vector<AbilitySlot> appendAbilitySlots;  // rebuilt by CalculateEquip
  bool showWeapons = false;  // the model shows outside battle too
  Engine::Handle<UnitStats> unitStats;
  Engine::Handle<UnitState> unitState;
  Engine::Handle<Engine::GameObject> mainWeaponObject;
  std::optional<AbilitySlot> defaultAttack;  // the main weapon's base ability, when it gives one
  std::optional<AbilitySlot> offAttack;

  void Awake() override;
  void Update() override;

  void CheckComponents();
  // Back to the starting equipment, in slots of its own.
  void InitData();
  // Rebuilds the equipment layer, the taught abilities, the attacks and the model from `data`
  // (the save loader calls it after replacing `data`; an absent slot becomes an empty one).
  void CalculateEquip();
  // Puts `newEquipmentSlot` (a slot of the party inventory; null to take off) into the worn slot
  // `currentEquipmentSlot`. The new piece leaves the inventory first, then the worn one goes
  // back into it. Refused, with nothing changed, when the inventory has no room for the worn
  // piece or there is no party inventory. True when the change was made.
  bool Equip(const InventorySlot* newEquipmentSlot, InventorySlot& currentEquipmentSlot);
  // How many of the six slots hold the same item as `inventorySlot`.
  int32_t ItemEquippedCount(const InventorySlot& inventorySlot) const;
  bool HasMainWeaponEmptySlot() const;
  bool HasAccessoryEmptySlots() const;
  // The main and off weapons' attacks; null for none.
  const AbilitySlot* GetDefaultAttack() const { return defaultAttack ? &*defaultAttack : nullptr; }
  const AbilitySlot* GetOffAttack() const { return offAttack ? &*offAttack : nullptr; }
  // The abilities the worn pieces teach, in order.
  const std::vector<AbilitySlot>& GetAppendAbilitySlots() const { return appendAbilitySlots; }
  void DestroyMainWeaponObject();

 private:
  enum class Hand { Main, Off, None };
  void ApplySlot(const InventorySlotPtr& slot, Hand hand);
  void ShowModel(const std::string& equipmentModel);
  Inventory* PartyInventory() const;
};

}  // namespace Orv::Rpg
