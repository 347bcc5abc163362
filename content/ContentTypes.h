#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "framework/text/LocalizedText.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Item.h"
#include "rpg/items/LootSlot.h"
#include "rpg/items/ShopTable.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"
#include "rpg/units/HeroUnitStatsTemplate.h"
#include "rpg/units/StatSlotId.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/TechTree.h"
#include "world/cutscene/Dialog.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/field/RoamTactic.h"
#include "world/quests/Quest.h"

// The data kinds that only the game's scenes read: what the scene builders make the heroes, the
// enemies, each floor's troops, the town's shops and talks, the tutorial and guide pages and the
// credits from. The rules read none of them; they read the components the builders fill.
namespace Orv::Content {

// How a unit looks until it has a model: a shape of the engine's, its colour and size, and the
// sprite the menus show for it (an enemy's "Sprite/Sprite" child, a hero's portraits).
struct UnitLook {
  std::string shape = "capsule";  // capsule, sphere, box or cylinder
  Engine::Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float scale = 1.0f;
  Engine::SpriteId sprite;
  template <class V>
  void Fields(V& v) {
    v("shape", shape);
    v("color", color);
    v("scale", scale);
    v("sprite", sprite);
  }
};

// The battle AI a unit carries and the values of its editor fields, by field name. `kind` is the
// AI's class name; empty is the plain AI that always attacks.
struct BattleAiSettings {
  std::string kind;
  std::map<std::string, Rpg::AbilitySlot> slots;
  std::map<std::string, std::vector<Rpg::AbilitySlot>> slotLists;
  std::map<std::string, Engine::AssetRef<Rpg::Item>> items;
  std::map<std::string, std::vector<Engine::AssetRef<Rpg::Item>>> itemLists;
  std::map<std::string, float> numbers;
  std::map<std::string, bool> flags;
  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("slots", slots);
    v("slotLists", slotLists);
    v("items", items);
    v("itemLists", itemLists);
    v("numbers", numbers);
    v("flags", flags);
  }
};

// One enemy template (data asset "EnemyPrefab"): the registry lists it by its asset name, floors
// spawn it, summons and next forms name it.
class EnemyPrefab : public Engine::Asset {
 public:
  std::string enemyId;  // the bestiary key; a boss's defeat flag
  Common::LocalizedText unitName;
  bool isBoss = false;
  bool isBossRespawnable = true;
  bool isSecondForm = false;
  bool excludeFromBestiary = false;
  Engine::AssetRef<Rpg::EnemyUnitStatsTemplate> stats;
  float level = 0.0f;  // above 0: a fixed level; else the floor's level
  Rpg::AbilitySlot defaultAttack;
  Rpg::AbilitySlot defend;
  std::vector<Rpg::AbilitySlot> abilities;
  Rpg::LootInfo lootInfo;
  std::vector<Engine::AssetRef<Rpg::LootTableData>> guaranteedDrops;
  std::vector<Engine::AssetRef<Rpg::LootTableData>> drops;
  std::vector<Engine::AssetRef<Rpg::LootTableData>> steals;
  BattleAiSettings ai;
  std::string nextForm;  // the enemy template a boss turns into, kept hidden until then
  Engine::AssetRef<Rpg::RoamTactic> roam;  // none: the default profile
  UnitLook look;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("enemyId", enemyId);
    v("unitName", unitName);
    v("isBoss", isBoss);
    v("isBossRespawnable", isBossRespawnable);
    v("isSecondForm", isSecondForm);
    v("excludeFromBestiary", excludeFromBestiary);
    v("stats", stats);
    v("level", level);
    v("defaultAttack", defaultAttack);
    v("defend", defend);
    v("abilities", abilities);
    v("lootInfo", lootInfo);
    v("guaranteedDrops", guaranteedDrops);
    v("drops", drops);
    v("steals", steals);
    v("ai", ai);
    v("nextForm", nextForm);
    v("roam", roam);
    v("look", look);
  }
  // Every template its abilities and AI summon, in order.
  std::vector<std::string> Summons() const;
  ORV_ASSET_FIELDS()
};

// One hero object (data asset "HeroPrefab"), named as the party names it ("Dorvan", "Guide").
class HeroPrefab : public Engine::Asset {
 public:
  std::string heroID;
  std::string actorName;
  Engine::SpriteId battlePortrait;
  Engine::SpriteId menuPortrait;
  Engine::AssetRef<Rpg::HeroUnitStatsTemplate> stats;
  Engine::AssetRef<Rpg::TechTree> techTree;
  int32_t level = 1;
  bool startsActive = true;       // in the active party of a new game
  bool stayInWaitArea = true;     // followers wait at the level's wait area
  Rpg::AbilitySlot defaultAttack;  // the bare-handed attack
  Rpg::AbilitySlot defend;
  std::vector<Rpg::AbilitySlot> abilities;
  Rpg::EquipmentType mainWeaponType = Rpg::EquipmentType::Sword;
  Engine::AssetRef<Rpg::Item> mainWeapon;
  std::vector<Engine::AssetRef<Rpg::Item>> accessories;  // at most four
  BattleAiSettings ai;  // what it does on automatic play
  UnitLook look;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("heroID", heroID);
    v("actorName", actorName);
    v("battlePortrait", battlePortrait);
    v("menuPortrait", menuPortrait);
    v("stats", stats);
    v("techTree", techTree);
    v("level", level);
    v("startsActive", startsActive);
    v("stayInWaitArea", stayInWaitArea);
    v("defaultAttack", defaultAttack);
    v("defend", defend);
    v("abilities", abilities);
    v("mainWeaponType", mainWeaponType);
    v("mainWeapon", mainWeapon);
    v("accessories", accessories);
    v("ai", ai);
    v("look", look);
  }
  ORV_ASSET_FIELDS()
};

// A boss standing on a floor: in the end room (before the exit) or in a special room.
struct FloorBoss {
  std::string enemy;
  bool inEndRoom = true;
  template <class V>
  void Fields(V& v) {
    v("enemy", enemy);
    v("inEndRoom", inEndRoom);
  }
};

// What lives on one dungeon floor (data asset "FloorContent", named like the floor's settings
// with "Content" after it: "EvilCave_3Content"): its level, its troops by room budget, its
// bosses, its music, the scene its exit leads to, and the quest destinations and chests of its
// special rooms.
class FloorContent : public Engine::Asset {
 public:
  std::string floor;  // the floor's scene, also its settings' name
  int32_t floorLevel = 1;
  int32_t roomRank1 = 0;
  int32_t roomRank2 = 0;
  int32_t roomRank3 = 0;
  int32_t roomRank4 = 0;
  int32_t roomRank5 = 0;
  int32_t roomRank6 = 0;
  std::vector<Rpg::DungeonEnemyRank> enemyRanks;
  std::vector<FloorBoss> bosses;
  Engine::AssetRef<Engine::AudioClip> fieldMusic;
  Rpg::BattleArenaMusic battleMusic;  // the seven clips of its battles
  std::string exitScene;  // where the end piece's exit leads
  std::string exitSpawn = "Default";
  std::string secretExitScene;  // where it leads instead once the party's bestiary is complete
  std::vector<std::string> questDestinations;  // destination triggers in the floor's special rooms
  std::vector<Engine::AssetRef<Rpg::LootTableData>> chests;  // the chests of its special rooms, in order
  std::vector<std::string> optionalBosses;  // rematches in its first special room, each behind a sign until beaten once
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("floor", floor);
    v("floorLevel", floorLevel);
    v("roomRank1", roomRank1);
    v("roomRank2", roomRank2);
    v("roomRank3", roomRank3);
    v("roomRank4", roomRank4);
    v("roomRank5", roomRank5);
    v("roomRank6", roomRank6);
    v("enemyRanks", enemyRanks);
    v("bosses", bosses);
    v("fieldMusic", fieldMusic);
    v("battleMusic", battleMusic);
    v("exitScene", exitScene);
    v("exitSpawn", exitSpawn);
    v("secretExitScene", secretExitScene);
    v("questDestinations", questDestinations);
    v("chests", chests);
    v("optionalBosses", optionalBosses);
  }
  // The number of rooms that get a budget.
  int32_t BudgetRooms() const { return roomRank1 + roomRank2 + roomRank3 + roomRank4 + roomRank5; }
  ORV_ASSET_FIELDS()
};

// One town shop's stock table (data asset "ShopStock", "shop1" ... "shop6"): the settings of the
// shop's ShopTable, rolled into the shop's inventory when the town starts.
class ShopStock : public Engine::Asset {
 public:
  Rpg::LootInfo lootInfo;
  std::vector<Engine::AssetRef<Rpg::LootTableData>> lootSlotsTable;
  Engine::AssetRef<Rpg::LootTableData> swords;
  Engine::AssetRef<Rpg::LootTableData> bows;
  Engine::AssetRef<Rpg::LootTableData> hammers;
  Engine::AssetRef<Rpg::LootTableData> spears;
  int32_t numEquip = 8;
  // The terms the shop's ShopTable rolls.
  Rpg::ShopStockTerms Terms() const {
    return {lootInfo, lootSlotsTable, swords, bows, hammers, spears, numEquip};
  }
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("lootInfo", lootInfo);
    v("lootSlotsTable", lootSlotsTable);
    v("swords", swords);
    v("bows", bows);
    v("hammers", hammers);
    v("spears", spears);
    v("numEquip", numEquip);
  }
  ORV_ASSET_FIELDS()
};

// One page of the tutorial panel (data asset "TutorialPage", named by its tutorial key).
class TutorialPage : public Engine::Asset {
 public:
  Common::LocalizedText title;
  Common::LocalizedText body;
  Engine::SpriteId picture;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("title", title);
    v("body", body);
    v("picture", picture);
  }
  ORV_ASSET_FIELDS()
};

// One page of the user guide (data asset "GuidePage", named by its topic's title key, which is
// also the page object's name): the guide texts it shows by their keys, a picture, and the
// status effects or stats it lists with their names and descriptions.
class GuidePage : public Engine::Asset {
 public:
  std::string titleKey;  // a HelpStrings key
  std::string textKey;   // a HelpStrings key
  Engine::SpriteId picture;
  std::vector<Engine::AssetRef<Rpg::StatusEffect>> statusEffects;
  std::vector<Rpg::StatSlotId> stats;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("titleKey", titleKey);
    v("textKey", textKey);
    v("picture", picture);
    v("statusEffects", statusEffects);
    v("stats", stats);
  }
  ORV_ASSET_FIELDS()
};

// One line of the credits: a heading or a name under it.
struct CreditsLine {
  bool heading = false;
  Common::LocalizedText text;
  template <class V>
  void Fields(V& v) {
    v("heading", heading);
    v("text", text);
  }
};

// The credits panel's text (data asset "Credits").
class Credits : public Engine::Asset {
 public:
  std::vector<CreditsLine> lines;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("lines", lines);
  }
  ORV_ASSET_FIELDS()
};

// A talk in the town (data asset "TownTalk"): a dialogue that plays when the town is entered
// while its flags allow, and what it changes once it has been heard.
class TownTalk : public Engine::Asset {
 public:
  Engine::AssetRef<Cutscene::Dialog> dialog;
  std::vector<std::string> requiredFlags;  // every one must be set
  std::vector<std::string> blockedBy;      // none may be set
  std::vector<std::string> setsFlags;      // set once it has been heard (the first one keeps it from playing again)
  std::vector<Engine::AssetRef<Rpg::Quest>> givesQuests;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("dialog", dialog);
    v("requiredFlags", requiredFlags);
    v("blockedBy", blockedBy);
    v("setsFlags", setsFlags);
    v("givesQuests", givesQuests);
  }
  ORV_ASSET_FIELDS()
};

// The number of task rows on the quest screen: no quest may have more tasks.
inline constexpr int32_t kQuestTaskRows = 4;

// One catch of a fishing spot's table: the fish, its weight among the others, and whether it is
// a rare catch, counted at the spot.
struct FishCatch {
  Engine::AssetRef<Rpg::Item> fish;
  float chance = 0.0f;
  bool isRare = false;
  template <class V>
  void Fields(V& v) {
    v("fish", fish);
    v("chance", chance);
    v("isRare", isRare);
  }
};

// A riverbank with a fishing spot (data asset "FishingWaters", named after its scene): the
// spot's name for its rare catches, the rod it asks for, its catches, the chest by the water
// and the bank's music.
class FishingWaters : public Engine::Asset {
 public:
  std::string spotName;
  Engine::AssetRef<Rpg::Item> rod;
  std::vector<FishCatch> catches;
  Engine::AssetRef<Rpg::LootTableData> chest;  // none for no chest
  Engine::AssetRef<Engine::AudioClip> music;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("spotName", spotName);
    v("rod", rod);
    v("catches", catches);
    v("chest", chest);
    v("music", music);
  }
  ORV_ASSET_FIELDS()
};

// Makes the kinds above loadable by their type names.
void RegisterContentTypes();

}  // namespace Orv::Content
