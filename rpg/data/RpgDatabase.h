#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "framework/core/Singleton.h"
#include "rpg/data/MapNodeScenesDb.h"
#include "rpg/items/Enchantment.h"
#include "rpg/items/Item.h"
#include "rpg/units/HeroUnitStatsTemplate.h"
#include "rpg/units/StatusEffect.h"

namespace Orv::Rpg {

// The data asset that lists the game's data (type "RpgDatabaseHolder"). Lists of kinds that
// later libraries define (recipes, quests) hold references to any
// asset; RpgDatabase::ListOf gives them back typed. Enemies are scene-object templates, listed
// by template name.
class RpgDatabaseHolder : public Engine::Asset {
 public:
  using AnyRef = Engine::AssetRef<Engine::Asset>;

  Engine::AssetRef<Item> none;  // stands for nothing: a steal entry holding it takes nothing
  Engine::AssetRef<Item> gold;  // adding it to an inventory raises the gold count
  Engine::AssetRef<Item> exp;   // the EXP row of the victory screen
  std::vector<Engine::AssetRef<Item>> consumables;
  std::vector<Engine::AssetRef<Item>> abilities;
  std::vector<Engine::AssetRef<Item>> equipments;
  std::vector<Engine::AssetRef<Item>> bombs;
  std::vector<Engine::AssetRef<Item>> components;
  std::vector<Engine::AssetRef<Item>> misc;
  std::vector<Engine::AssetRef<Item>> questItems;
  std::vector<Engine::AssetRef<Item>> talents;
  std::vector<Engine::AssetRef<Item>> currency;
  std::vector<Engine::AssetRef<StatusEffect>> statusEffects;
  std::vector<Engine::AssetRef<Enchantment>> enchantments;
  std::vector<AnyRef> recipies;  // alchemy recipes
  std::vector<AnyRef> quests;
  std::vector<std::string> enemies;  // enemy templates, each carrying an EnemyUnitInfo
  Engine::AssetRef<MapNodeScenesDb> mapNodeScenesDb;  // the world-map menu's destinations
  Engine::AssetRef<HeroUnitStatsTemplate> genericHeroProgression;  // no rule reads it
  Engine::AssetRef<HeroUnitStatsTemplate> genericEquipmentProgression;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("none", none);
    v("gold", gold);
    v("exp", exp);
    v("consumables", consumables);
    v("abilities", abilities);
    v("equipments", equipments);
    v("bombs", bombs);
    v("components", components);
    v("misc", misc);
    v("questItems", questItems);
    v("talents", talents);
    v("currency", currency);
    v("statusEffects", statusEffects);
    v("enchantments", enchantments);
    v("recipies", recipies);
    v("quests", quests);
    v("enemies", enemies);
    v("mapNodeScenesDb", mapNodeScenesDb);
    v("genericHeroProgression", genericHeroProgression);
    v("genericEquipmentProgression", genericEquipmentProgression);
  }
  ORV_ASSET_FIELDS()
};

// The game-data registry of the main scene. Ids are asset names: item and enchantment ids are
// lowercased for their lookups, ability and quest ids compared ignoring case. A lookup that
// misses gives nullptr and logs nothing.
class RpgDatabase : public Common::Singleton<RpgDatabase> {
 public:
  const RpgDatabaseHolder* db = nullptr;

  RpgDatabase() { DoesNotStep(); }

  static const RpgDatabaseHolder* DB();
  // Every listed item but abilities and talents, by lowercased id; filled on first use. A
  // repeated id is logged and the first item keeps it.
  const std::map<std::string, const Item*>& itemdb();
  const std::map<std::string, const Enchantment*>& ench();

  static const Item* GetItem(std::string_view key);
  static const Enchantment* GetEnchantment(std::string_view key);
  // The first ability, then the first talent, whose id or current display name matches.
  static const Item* GetAbility(std::string_view key);
  // The first listed quest whose name matches; nullptr also when it is not a T.
  template <class T = Engine::Asset>
  static const T* GetQuest(std::string_view key) {
    return dynamic_cast<const T*>(FindByName(DB() ? &DB()->quests : nullptr, key));
  }
  // The entries of a list of any assets that are T, in order; each other entry is logged.
  template <class T>
  static std::vector<const T*> ListOf(const std::vector<RpgDatabaseHolder::AnyRef>& list, std::string_view listName) {
    std::vector<const T*> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (auto* t = dynamic_cast<const T*>(list[i].Get())) out.push_back(t);
      else ReportWrongKind(listName, i, list[i].name());
    }
    return out;
  }

  // The enemy templates the bestiary lists, in registry order: not excluded from it and not
  // one of the excluded boss forms. Rebuilt while empty.
  std::vector<Engine::GameObject*> bestiaryEnemies();
  // A new list on every read.
  static std::vector<std::string> bestiaryExcludedBosses();
  // An enemy template to read from: built once, inactive (its components never wake) and kept
  // below this component's object; nullptr for an unknown template.
  Engine::GameObject* EnemyTemplate(const std::string& templateName);

  // Binds references read from a save through the registry (items and abilities, then
  // enchantments, then status effects). Misses are kept for the caller to report.
  class SaveRefs : public Engine::RefSink {
   public:
    void Defer(Engine::AssetRefBase& ref, const std::string& path) override;
    std::vector<std::string> misses;
  };

 private:
  static const Engine::Asset* FindByName(const std::vector<RpgDatabaseHolder::AnyRef>* list, std::string_view key);
  static void ReportWrongKind(std::string_view listName, std::size_t index, const std::string& name);

  std::map<std::string, const Item*> m_itemdb;
  std::map<std::string, const Enchantment*> m_ench;
  std::vector<Engine::Handle<Engine::GameObject>> m_bestiaryEnemies;
  Engine::Handle<Engine::GameObject> m_templateRoot;
  std::map<std::string, Engine::Handle<Engine::GameObject>> m_templates;
};

}  // namespace Orv::Rpg
