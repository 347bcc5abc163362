/*
 * Ties the type names used by game data to the C++ classes that hold it. Asset classes go to
 * AssetDatabase and item attribute classes to ItemAttribute, while the ability kinds are added by
 * their own function at the end. A single call therefore covers all three groups, and it has to
 * come before any data that names these types is read.
 */
#include "rpg/data/RpgTypes.h"

#include "engine/core/Assets.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Alchemy.h"
#include "rpg/items/AbilityTemplate.h"
#include "rpg/items/AbilityKinds.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/FishItemAttribute.h"
#include "rpg/items/LootSlot.h"
#include "rpg/items/PassiveItemAttribute.h"
#include "rpg/items/ShopItemAttribute.h"
#include "rpg/items/StatusEffectItemAttribute.h"
#include "rpg/items/UnidentifiedItemAttribute.h"
#include "rpg/items/UseCostItemAttribute.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"
#include "rpg/units/ExpTemplate.h"
#include "rpg/units/HeroUnitStatsTemplate.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/TechTree.h"

namespace Orv::Rpg {

void RegisterRpgTypes() {
  using Engine::AssetDatabase;
  // The quoted name is the key that data uses, separate from the class name. Renaming a class
  // leaves data readable, but changing the string cuts off data that still uses the old one.
  AssetDatabase::RegisterType<Item>("Item");
  AssetDatabase::RegisterType<Enchantment>("Enchantment");
  AssetDatabase::RegisterType<EnchantmentTable>("EnchantmentTable");
  AssetDatabase::RegisterType<StatusEffect>("StatusEffect");
  AssetDatabase::RegisterType<AbilityTemplate>("AbilityTemplate");
  AssetDatabase::RegisterType<HeroUnitStatsTemplate>("HeroUnitStatsTemplate");
  AssetDatabase::RegisterType<EnemyUnitStatsTemplate>("EnemyUnitStatsTemplate");
  AssetDatabase::RegisterType<ExpTemplate>("ExpTemplate");
  AssetDatabase::RegisterType<RpgDatabaseHolder>("RpgDatabaseHolder");
  AssetDatabase::RegisterType<MapNodeScenesDb>("MapNodeScenesDb");
  AssetDatabase::RegisterType<LootTableData>("LootTableData");
  AssetDatabase::RegisterType<TechTree>("TechTree");
  AssetDatabase::RegisterType<Alchemy>("Alchemy");
  // These two names drop the "Asset" suffix: RpgValues and RpgOptions themselves are the scene
  // components, and the asset classes only carry their starting data.
  AssetDatabase::RegisterType<RpgValuesAsset>("RpgValues");
  AssetDatabase::RegisterType<RpgOptionsAsset>("RpgOptions");
  // Attribute kinds are registered with ItemAttribute, so a new one belongs in this group and not
  // among the assets above.
  ItemAttribute::RegisterKind<EquipmentItemAttribute>("EquipmentItemAttribute");
  ItemAttribute::RegisterKind<FishItemAttribute>("FishItemAttribute");
  ItemAttribute::RegisterKind<PassiveItemAttribute>("PassiveItemAttribute");
  ItemAttribute::RegisterKind<UseCostItemAttribute>("UseCostItemAttribute");
  ItemAttribute::RegisterKind<ShopItemAttribute>("ShopItemAttribute");
  ItemAttribute::RegisterKind<UnidentifiedItemAttribute>("UnidentifiedItemAttribute");
  ItemAttribute::RegisterKind<StatusEffectItemAttribute>("StatusEffectItemAttribute");
  RegisterAbilityKinds();
}

}  // namespace Orv::Rpg
