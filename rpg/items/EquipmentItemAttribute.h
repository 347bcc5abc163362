#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Enchantment.h"
#include "rpg/items/ItemAttribute.h"
#include "rpg/items/ItemEnums.h"
#include "rpg/units/StatusEffect.h"

namespace Orv::Rpg {

// Makes an item wearable.
class EquipmentItemAttribute : public ItemAttribute {
 public:
  int32_t maxLevel = 1;  // the enchantment-level roll scales by it
  EquipmentType equipmentType = EquipmentType::Accessory;
  bool isUnique = false;  // loot of it is always of the unique quality
  AbilitySlot baseAbility;  // the attack it gives as main or off weapon; no item for none
  std::string equipmentModel;  // template of the weapon model in the wielder's hand
  std::vector<Engine::AssetRef<Enchantment>> enchantments;  // the fixed main enchantments
  Engine::AssetRef<EnchantmentTable> enchantmentTable;  // random enchantments are rolled from it
  std::vector<Engine::AssetRef<Item>> abilitiesLearned;  // usable while worn, at level 1
  std::vector<StatusEffectChance> first;  // kept in the data; no rule reads them
  std::vector<StatusEffectChance> last;

  std::string GetItemAttributeName() const override { return "Equipment"; }

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    Engine::RangedField(v, "maxLevel", maxLevel, Engine::Range{0, kMaxItemLevel});
    v("equipmentType", equipmentType);
    v("isUnique", isUnique);
    v("baseAbility", baseAbility);
    v("equipmentModel", equipmentModel);
    v("enchantments", enchantments);
    v("enchantmentTable", enchantmentTable);
    v("abilitiesLearned", abilitiesLearned);
    v("first", first);
    v("last", last);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
