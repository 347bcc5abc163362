#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/AbilityEnums.h"
#include "rpg/items/Item.h"
#include "rpg/services/IBattleUnit.h"

namespace Orv::Rpg {

class AbilityItemAttribute;
class InventorySlot;

// An ability item at a level; every per-level value of the ability is read through it. Slots
// are copied freely (a copy looks its ability up again); saves keep the item's id and the level.
class AbilitySlot {
 public:
  Engine::AssetRef<Item> item;
  int32_t level = 1;

  AbilitySlot() = default;
  explicit AbilitySlot(const Item* item, int32_t level = 1) : item(RefTo(item)), level(level) {}
  AbilitySlot(const AbilitySlot& other) : item(other.item), level(other.level) {}
  AbilitySlot& operator=(const AbilitySlot& other) {
    item = other.item;
    level = other.level;
    return *this;
  }
  // The owned item's item and level.
  explicit AbilitySlot(const InventorySlot& slot);

  // The item's ability attribute, looked up on first use and kept; nullptr while it has none.
  const AbilityItemAttribute* ability() const;

  // The ability's table values at this slot's level. A slot without an ability reads as an
  // ability without rows.
  float GetVal(AbilityAttributeSlotId id) const;
  float GetUseCostSta() const { return GetVal(AbilityAttributeSlotId::useCostSta); }
  float GetUseCostMp() const { return GetVal(AbilityAttributeSlotId::useCostMp); }
  float GetUseCostHp() const { return GetVal(AbilityAttributeSlotId::useCostHp); }
  float GetCastTime() const { return GetVal(AbilityAttributeSlotId::castTime); }
  float GetCooldown() const { return GetVal(AbilityAttributeSlotId::cooldown); }
  float GetBaseValue() const { return GetVal(AbilityAttributeSlotId::baseValue); }
  float GetAtkStatMultiplier() const { return GetVal(AbilityAttributeSlotId::atkStatMultiplier); }
  float GetMagStatMultiplier() const { return GetVal(AbilityAttributeSlotId::magStatMultiplier); }
  float GetPercValue() const { return GetVal(AbilityAttributeSlotId::percValue); }
  float GetBaseValueMp() const { return GetVal(AbilityAttributeSlotId::baseValueMP); }
  float GetPercValueMp() const { return GetVal(AbilityAttributeSlotId::percValueMP); }
  // Truncated toward zero.
  int32_t GetNumRepeat() const;

  // "MP" and the raw MP cost of the table, before percentages and reductions.
  std::string GetInfo() const;

  // The same item asset at the same level.
  bool operator==(const AbilitySlot& other) const { return item.Get() == other.item.Get() && level == other.level; }

  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("level", level);
  }

 private:
  mutable const Item* m_abilityOf = nullptr;  // the item the cached ability belongs to
  mutable const AbilityItemAttribute* m_ability = nullptr;
};

// One hero's ability as a row of the field recover menu.
struct AbilitySlotOwner {
  AbilitySlot abilitySlot;
  Engine::Handle<IBattleUnit> owner;
};

// A passive tech's order to show `after` wherever the unit would have `before`.
struct AbilitySwap {
  AbilitySlot before;
  AbilitySlot after;

  template <class V>
  void Fields(V& v) {
    v("before", before);
    v("after", after);
  }
};

}  // namespace Orv::Rpg
