// The shipped game data: it all loads, every field it writes is one its kind reads, and the
// rules the game relies on hold across kinds (what names what, lists that must not be empty).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/ContentTypes.h"
#include "content/Media.h"
#include "content/scenes/BattleAis.h"
#include "content/scenes/CaveFloors.h"
#include "battle/ai/BossAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/audio/Audio.h"
#include "engine/display/SpriteImage.h"
#include "framework/text/HelpStrings.h"
#include "framework/text/LocStrings.h"
#include "framework/text/LocTable.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Alchemy.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/UnidentifiedItemAttribute.h"
#include "rpg/units/UnitStatsStrings.h"
#include "world/dungeon/DungeonData.h"
#include "world/events/TutorialUI.h"

using namespace Orv;
using Engine::Json;

namespace {

namespace fs = std::filesystem;
using Problems = std::vector<std::string>;

// Loads the data folder once and checks it as a whole: that it is read completely, that names in
// one asset lead to fitting assets elsewhere, and that figures such as levels, quantities and clip
// lengths agree. The suite shares one world, one asset database and the registry found in it, so a
// test must leave them as it found them. Most tests walk the assets, add a line to a Problems list
// for each broken rule and fail once at the end with the joined list, so one run shows many
// mistakes. ASSERT is used where going on would read through a null pointer or a missing table.
const fs::path kData = fs::path(ORV_TEST_CONTENT_DIR) / "data";

// One problem to a line; an empty list gives an empty string.
std::string Join(const Problems& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Parses with exceptions turned off. A missing or malformed file gives a discarded value, in which
// the callers find no keys and no children, instead of a throw that would end the test.
Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

// The shipped data, loaded once for the whole suite.
class ShippedData : public testing::Test {
 protected:
  // Pointers, so that nothing is built before SetUpTestSuite runs. The registry points into the
  // database and is valid only as long as that is.
  static Engine::World* world;
  static Engine::AssetDatabase* db;
  static const Rpg::RpgDatabaseHolder* registry;

  static void SetUpTestSuite() {
    world = new Engine::World();
    // The content is registered with the world before the folder is loaded.
    Content::RegisterContent(*world);
    db = new Engine::AssetDatabase();
    db->LoadFolder(kData);
    auto all = db->All<Rpg::RpgDatabaseHolder>();
    // Stays null when no holder was loaded, hence the ASSERT at the start of many tests. If there
    // were several, the first would be taken; LoadsWithoutErrors checks that there is just one.
    registry = all.empty() ? nullptr : all.front();
  }
  static void TearDownTestSuite() {
    // Taken down in the reverse of the order they were made, the database before the world.
    delete db;
    delete world;
  }

  template <class T>
  static const T* Get(const std::string& name) {
    return db->Get<T>(name);
  }
  static std::vector<const Rpg::Item*> RegistryItems() {
    std::vector<const Rpg::Item*> out;
    for (const auto* list : {&registry->consumables, &registry->abilities, &registry->equipments, &registry->bombs,
                             &registry->components, &registry->misc, &registry->questItems, &registry->talents,
                             &registry->currency})
      for (const auto& ref : *list)
        if (ref.Get()) out.push_back(ref.Get());
    return out;
  }
  // Compares names only, without resolving the reference, so an entry whose asset is missing still
  // counts as listed.
  static bool Listed(const std::vector<Engine::AssetRef<Rpg::Item>>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.name() == name; });
  }
  // Every item the party can come by: enemies' drops and steals, the floors' chests, the shops'
  // stock and what alchemy makes.
  static std::set<std::string> Obtainable() {
    // A set, because the same item turns up in many tables. Names go in without a check that the
    // item exists; the quest test asks that first and looks here only for items it has found.
    std::set<std::string> out;
    auto add = [&](const Engine::AssetRef<Rpg::LootTableData>& table) {
      // A reference that is unset or leads to no table is skipped, so it adds nothing to what can
      // be obtained.
      if (table.Get())
        for (const auto& entry : table->loot) out.insert(entry.treasure.name());
    };
    for (const auto* enemy : db->All<Content::EnemyPrefab>())
      for (const auto* tables : {&enemy->drops, &enemy->steals, &enemy->guaranteedDrops})
        for (const auto& table : *tables) add(table);
    for (const auto* floor : db->All<Content::FloorContent>())
      for (const auto& table : floor->chests) add(table);
    for (const auto* shop : db->All<Content::ShopStock>()) {
      for (const auto& table : shop->lootSlotsTable) add(table);
      for (const auto* table : {&shop->swords, &shop->bows, &shop->hammers, &shop->spears}) add(*table);
    }
    for (const auto* recipe : db->All<Rpg::Alchemy>()) out.insert(recipe->result.item.name());
    return out;
  }
  static bool IsEnemy(const std::string& name) {
    // Both are needed: a name in the registry's list and a loaded template under that name.
    return std::find(registry->enemies.begin(), registry->enemies.end(), name) != registry->enemies.end() &&
           Get<Content::EnemyPrefab>(name);
  }
};
Engine::World* ShippedData::world = nullptr;
Engine::AssetDatabase* ShippedData::db = nullptr;
const Rpg::RpgDatabaseHolder* ShippedData::registry = nullptr;

// Every key a kind writes back; a key in the file that is not among them was never read.
void UnreadKeys(const Json& given, const Json& written, const std::string& path, Problems& out) {
  // Walks both trees side by side and compares which keys are present, not their values. If the
  // file says "pric" where the kind reads "price", Write returns no "pric" and the path to it is
  // reported. A pair of plain values ends the walk.
  if (given.is_object() && written.is_object()) {
    for (auto it = given.begin(); it != given.end(); ++it) {
      // These two are passed over at every depth, whether or not the asset writes them back.
      if (it.key() == "type" || it.key() == "name") continue;
      if (!written.contains(it.key())) out.push_back(path + "." + it.key() + " is not a field of its kind");
      else UnreadKeys(it.value(), written[it.key()], path + "." + it.key(), out);
    }
  } else if (given.is_array() && written.is_array() && given.size() == written.size()) {
    for (std::size_t i = 0; i < given.size(); ++i)
      UnreadKeys(given[i], written[i], path + "[" + std::to_string(i) + "]", out);
  }
}

// The scenes the data may name: the ones the game registers and the rest of the scene contract.
std::set<std::string> KnownScenes() {
  // This part is kept by hand: a new scene that is no generated floor has to be added here before
  // the data may name it. The floors come from the same list the game uses.
  std::set<std::string> scenes = {"MainScene", "Intro", "Title", "Town", "Map", "Arcade", "End", "SecretEnd", "River_1",
                                  "Fishing", "QorGame", "QorLevel1", "QorLevel2", "QorLevel3"};
  for (const std::string& floor : Content::FloorScenes()) scenes.insert(floor);
  return scenes;
}

}  // namespace

TEST_F(ShippedData, LoadsWithoutErrors) {
  EXPECT_TRUE(db->Errors().empty()) << Join(db->Errors());
  ASSERT_NE(registry, nullptr) << "no RpgDatabaseHolder among the shipped data";
  // Other tests take the first asset of these two kinds without looking further, so each must be
  // there exactly once.
  EXPECT_EQ(db->All<Rpg::RpgDatabaseHolder>().size(), 1u);
  EXPECT_EQ(db->All<Rpg::RpgValuesAsset>().size(), 1u);
}

// A misspelt field would be skipped silently by the reader; comparing the file with what the
// loaded asset writes back finds it.
TEST_F(ShippedData, EveryFieldInTheFilesIsRead) {
  Problems problems;
  // Reads every file a second time, apart from the database, so that the raw keys can be set
  // against what the loaded assets hold.
  for (const auto& entry : fs::recursive_directory_iterator(kData)) {
    if (entry.path().extension() != ".json") continue;
    const Json doc = ReadJson(entry.path());
    const std::string file = fs::relative(entry.path(), kData).string();
    // A file holds either a list under "assets" or a single asset. The single one is wrapped in an
    // array so that one loop serves both.
    const Json assets = doc.contains("assets") ? doc["assets"] : Json::array({doc});
    for (const Json& given : assets) {
      // An asset without a name of its own goes by its file name, so "Potion.json" is looked up as
      // "Potion".
      const std::string name = given.value("name", entry.path().stem().string());
      // Looked up as the base kind, since any kind can stand in any file.
      const Engine::Asset* asset = db->Get<Engine::Asset>(name);
      if (!asset) {
        problems.push_back(file + ": " + name + " did not load");
        // Without a loaded asset there is nothing to compare the keys with.
        continue;
      }
      UnreadKeys(given, asset->Write(), file + ": " + name, problems);
    }
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ShippedData, RegistryListsHoldTheirKindOfItem) {
  ASSERT_NE(registry, nullptr);
  // Ties a registry list to the single item type allowed in it; the text is only for the message.
  struct ListRule {
    const char* list;
    const std::vector<Engine::AssetRef<Rpg::Item>>* refs;
    Rpg::ItemType type;
  };
  // Quest items carry the type Misc, as there is no separate type in this table for them. The misc
  // list itself has no row, so the types in it are not checked.
  const ListRule rules[] = {
      {"consumables", &registry->consumables, Rpg::ItemType::Consumable},
      {"abilities", &registry->abilities, Rpg::ItemType::Ability},
      {"equipments", &registry->equipments, Rpg::ItemType::Equipment},
      {"bombs", &registry->bombs, Rpg::ItemType::Bombs},
      {"components", &registry->components, Rpg::ItemType::Component},
      {"questItems", &registry->questItems, Rpg::ItemType::Misc},
      {"talents", &registry->talents, Rpg::ItemType::Talent},
      {"currency", &registry->currency, Rpg::ItemType::Currency},
  };
  Problems problems;
  for (const auto& rule : rules) {
    if (rule.refs->empty()) problems.push_back(std::string(rule.list) + " is empty");
    for (const auto& ref : *rule.refs)
      if (ref.Get() && ref->itemType != rule.type)
        problems.push_back(std::string(rule.list) + ": " + ref.name() + " is of another item type");
  }
  // Looked up by these exact names.
  for (const char* special : {"none", "gold", "exp"})
    if (!Get<Rpg::Item>(special)) problems.push_back(std::string("the special item ") + special + " is missing");
  // The other direction: each loaded item has to stand in at least one list, so that no item file
  // is left unlisted.
  for (const auto* item : db->All<Rpg::Item>()) {
    bool listed = false;
    for (const auto* list : {&registry->consumables, &registry->abilities, &registry->equipments, &registry->bombs,
                             &registry->components, &registry->misc, &registry->questItems, &registry->talents,
                             &registry->currency})
      listed = listed || Listed(*list, item->name);
    // "gold" is not exempt, so it must be listed like an ordinary item.
    if (!listed && item->name != "none" && item->name != "exp") problems.push_back(item->name + " is in no registry list");
    if (item->icon.empty() && item->name != "none") problems.push_back(item->name + " has no icon");
  }
  if (!Get<Rpg::Item>("ERASER") || !Listed(registry->abilities, "ERASER"))
    problems.push_back("the ability ERASER is not listed");
  // What the support store grants, looked up by id as a purchase completes.
  const std::pair<const std::vector<Engine::AssetRef<Rpg::Item>>*, const char*> storeItems[] = {
      {&registry->consumables, "IC_20_Coffee"}, {&registry->consumables, "IC_20_Dinner"}, {&registry->misc, "IM_CoffeeCard"}};
  // The item must exist and also stand in the very list named beside it; being listed elsewhere is
  // not enough.
  for (const auto& [list, name] : storeItems)
    if (!Get<Rpg::Item>(name) || !Listed(*list, name)) problems.push_back(std::string("the store's ") + name + " is not listed");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// The battle plays an animation trigger for every ability; one of no trigger would leave its user
// standing still through the action.
TEST_F(ShippedData, EveryAbilitySetsAnAnimationTrigger) {
  Problems problems;
  // GetAbility gives null for an item that is no ability, which drops it from the check.
  for (const auto* item : db->All<Rpg::Item>())
    if (const auto* ability = item->GetAbility(); ability && ability->OwnerAnimationTrigger().empty())
      problems.push_back(item->name + " sets no animation trigger");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ShippedData, AlchemyRecipesAskForRealQuantities) {
  ASSERT_NE(registry, nullptr);
  auto recipes = Rpg::RpgDatabase::ListOf<Rpg::Alchemy>(registry->recipies, "recipies");
  // Equal counts show that each listed name led to a recipe.
  EXPECT_EQ(recipes.size(), registry->recipies.size());
  EXPECT_FALSE(recipes.empty());
  Problems problems;
  for (const auto* recipe : recipes) {
    // A recipe has to make at least one of an item that exists.
    if (!recipe->result.item.Get() || recipe->result.quantity < 1) problems.push_back(recipe->name + ": no result");
    if (recipe->requirements.empty()) problems.push_back(recipe->name + ": no requirements");
    if (recipe->rank < 1 || recipe->rank > 6) problems.push_back(recipe->name + ": rank outside 1..6");
    for (const auto& need : recipe->requirements) {
      // An unresolved ingredient has no stacking rule to ask about, so it is skipped before the
      // item is used.
      if (!need.item.Get()) continue;
      if (need.quantity < 1) problems.push_back(recipe->name + ": " + need.item.name() + " quantity below 1");
      // Two units of an item that does not stack can never be one entry in the bag, so a recipe
      // asking for 2 of such an item is reported and one asking for 1 passes.
      if (!need.item->IsStackable() && need.quantity != 1)
        problems.push_back(recipe->name + ": " + need.item.name() + " is not stackable, so its quantity must be 1");
    }
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Tables that a roll picks from: an empty one would give nothing (or refuse a reforge).
TEST_F(ShippedData, WeaponAndReforgeTablesAreNotEmpty) {
  Problems problems;
  // Tells three cases apart: a reference with no name, which is a problem only when the table is
  // required; a name that leads to no table or to one without entries; and a filled table with an
  // entry whose item does not exist. The early return keeps an unset table from being reported as
  // empty as well.
  auto check = [&](const std::string& owner, const Engine::AssetRef<Rpg::LootTableData>& table, bool required) {
    if (table.empty()) {
      if (required) problems.push_back(owner + ": table unset");
      return;
    }
    if (!table.Get() || table->loot.empty()) problems.push_back(owner + ": " + table.name() + " is empty");
    else
      for (const auto& entry : table->loot)
        if (!entry.treasure.Get()) problems.push_back(owner + ": " + table.name() + " has an entry without an item");
  };
  // The shops are found by name, shop1 to shop6, so a missing one is reported instead of simply
  // not being visited.
  for (int n = 1; n <= 6; ++n) {
    const std::string name = "shop" + std::to_string(n);
    const auto* shop = Get<Content::ShopStock>(name);
    if (!shop) {
      problems.push_back(name + " is missing");
      continue;
    }
    for (const auto* table : {&shop->swords, &shop->bows, &shop->hammers, &shop->spears}) check(name, *table, true);
    for (const auto& table : shop->lootSlotsTable) check(name, table, true);
  }
  // An unidentified item draws from five tables, and all five must be set and filled.
  for (const auto* item : db->All<Rpg::Item>())
    if (const auto* unidentified = item->GetUnidentified())
      for (const auto* table : {&unidentified->lootTableData1, &unidentified->lootTableData2, &unidentified->lootTableData3,
                                &unidentified->lootTableData4, &unidentified->lootTableData5})
        check(item->name, *table, true);
  for (const auto* item : db->All<Rpg::Item>())
    if (const auto* equipment = item->GetEquipment())
      if (equipment->equipmentType != Rpg::EquipmentType::Accessory && !equipment->baseAbility.item.Get())
        problems.push_back(item->name + ": a weapon without its attack");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ShippedData, QuestsFitTheQuestScreenAndNameWhatExists) {
  ASSERT_NE(registry, nullptr);
  // The places some floor offers as quest destinations, gathered first so that tasks can be
  // checked against them.
  std::set<std::string> destinations;
  for (const auto* floor : db->All<Content::FloorContent>())
    destinations.insert(floor->questDestinations.begin(), floor->questDestinations.end());
  const auto* nodes = registry->mapNodeScenesDb.Get();
  ASSERT_NE(nodes, nullptr);
  Problems problems;
  // It is enough that a quest is found in one of the two ways, through the game's lookup or as an
  // asset of that name.
  for (const char* id : {"qs_cat_1", "qs_cat_2", "qs_cat_3", "qs_cat_4", "qs_koohii_1", "qs_koohii_2", "qs_koohii_3",
                         "qs_koohii_4"})
    if (!Rpg::RpgDatabase::GetQuest<Rpg::Quest>(id) && !Get<Rpg::Quest>(id)) problems.push_back(std::string(id) + " is missing");
  auto quests = Rpg::RpgDatabase::ListOf<Rpg::Quest>(registry->quests, "quests");
  // A listed name that leads to no quest would make the counts differ.
  EXPECT_EQ(quests.size(), registry->quests.size());
  bool mainQuest = false;
  for (const auto* quest : quests) {
    const std::string& q = quest->name;
    mainQuest = mainQuest || quest->questType == Rpg::QuestType::MainQuest;
    if (!nodes->Find(quest->mapNodeSceneName)) problems.push_back(q + ": map node '" + quest->mapNodeSceneName + "' is not listed");
    if (quest->tasks.empty()) problems.push_back(q + ": no tasks");
    // The screen has a fixed number of rows, so a quest with more tasks could not show them all.
    if (quest->tasks.size() > static_cast<std::size_t>(Content::kQuestTaskRows))
      problems.push_back(q + ": more tasks than the quest screen has rows");
    for (const auto& task : quest->tasks) {
      // What the trigger names depends on the task's type: an item to collect, an enemy to kill or
      // a destination on a floor.
      const std::string& t = task.triggerName;
      // A goal below 1 would be met before the player had done anything.
      if (task.goal < 1) problems.push_back(q + ": task '" + t + "' has no goal");
      switch (task.taskType) {
        case Rpg::QuestTaskType::Collect:
          if (!Get<Rpg::Item>(t)) problems.push_back(q + ": collects '" + t + "', which is no item");
          else if (!Obtainable().contains(t)) problems.push_back(q + ": collects '" + t + "', which nothing gives");
          break;
        case Rpg::QuestTaskType::Kill:
          if (!IsEnemy(t)) problems.push_back(q + ": kills '" + t + "', which is no listed enemy");
          break;
        case Rpg::QuestTaskType::Destination:
          if (!destinations.contains(t)) problems.push_back(q + ": destination '" + t + "' is placed on no floor");
          // A place is either reached or not, so a higher goal could not be filled by reaching it.
          if (task.goal != 1) problems.push_back(q + ": a destination's goal is 1");
          break;
      }
    }
  }
  EXPECT_TRUE(mainQuest) << "no main quest";
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ShippedData, EnemiesHaveTheirFormsSummonsAndLists) {
  ASSERT_NE(registry, nullptr);
  Problems problems;
  // The registry holds plain names here, so each has to be resolved before anything about the
  // enemy can be checked.
  for (const auto& name : registry->enemies) {
    const auto* enemy = Get<Content::EnemyPrefab>(name);
    if (!enemy) {
      problems.push_back(name + ": no enemy template");
      continue;
    }
    if (enemy->enemyId.empty()) problems.push_back(name + ": no enemy id");
    if (!enemy->stats.Get()) problems.push_back(name + ": no stats template");
    if (!enemy->defaultAttack.ability()) problems.push_back(name + ": no attack");
    if (enemy->look.sprite.empty()) problems.push_back(name + ": no sprite");
    if (!enemy->nextForm.empty()) {
      const auto* next = Get<Content::EnemyPrefab>(enemy->nextForm);
      if (!next) problems.push_back(name + ": next form '" + enemy->nextForm + "' has no template");
      else if (!next->isSecondForm || !next->isBoss) problems.push_back(name + ": its next form is no boss's later form");
    }
    // Summoned enemies are named by text as well, so a misspelt one would otherwise show only when
    // the summon is used.
    for (const auto& summon : enemy->Summons())
      if (!Get<Content::EnemyPrefab>(summon)) problems.push_back(name + ": summon '" + summon + "' has no template");
    // Checks the lists as the data gives them, by field name; the next test asks the finished AI
    // for the lists it draws from.
    for (const auto& [field, list] : enemy->ai.slotLists)
      if (list.empty()) problems.push_back(name + ": AI list '" + field + "' is empty");
    for (const auto& [field, list] : enemy->ai.itemLists)
      if (list.empty()) problems.push_back(name + ": AI list '" + field + "' is empty");
    // Ordinary enemies may leave the AI kind empty, a boss may not.
    if (enemy->isBoss && enemy->ai.kind.empty()) problems.push_back(name + ": a boss without its AI");
  }
  // Each template the registry or a floor names is listed once.
  std::set<std::string> seen;
  for (const auto& name : registry->enemies)
    if (!seen.insert(name).second) problems.push_back(name + " is listed twice");
  for (const auto* enemy : db->All<Content::EnemyPrefab>())
    if (!seen.contains(enemy->name)) problems.push_back(enemy->name + " is not in the registry's enemy list");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Every AI the data names is one the builders know, every field it sets is one of that AI's, and
// no list a boss draws from is empty (an empty one would leave it only its plain attack).
TEST_F(ShippedData, BattleAisTakeTheirFieldsAndDrawFromFullLists) {
  Problems problems;
  // Builds the real AI on a scratch object, so the same code that sets up a battle judges the
  // settings. AddBattleAi writes its complaints into `found`, and the owner's name is put before
  // each of them afterwards.
  auto check = [&](const std::string& owner, const Content::BattleAiSettings& settings) {
    auto& go = Engine::GameObject::Create(owner);
    go.SetActive(false);
    Problems found;
    Rpg::UnitBattleAI& ai = Content::AddBattleAi(go, settings, found);
    // Only a boss AI can say which of its lists are empty; for any other kind the cast gives null
    // and the step is skipped.
    if (auto* boss = dynamic_cast<Vellora::BossAI*>(&ai))
      for (const auto& list : boss->EmptyLists()) found.push_back("ai: the list '" + list + "' it draws from is empty");
    for (const auto& problem : found) problems.push_back(owner + ": " + problem);
    // The object was made only for this check and is destroyed again, so that the shared world
    // does not fill up with one for every enemy and hero.
    Engine::Destroy(&go);
  };
  for (const auto* enemy : db->All<Content::EnemyPrefab>()) check(enemy->name, enemy->ai);
  for (const auto* hero : db->All<Content::HeroPrefab>()) check(hero->name, hero->ai);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// The roads of generated floors, each floor's exit leading to the next and the last one's out.
struct Road {
  std::vector<std::string> floors;
  std::string out;
};

// The main road runs through the cave floors, the tower floors and the Castle to the ending. The
// side roads come back to the map; Grass, for example, gives Grass, Grass_1, Grass_2 and then Map.
std::vector<Road> Roads() {
  Road main{{}, "End"};
  for (int n = 1; n <= Content::kCaveFloors; ++n) main.floors.push_back(Content::CaveFloorScene(n));
  for (int n = 1; n <= Content::kTowerFloors; ++n) main.floors.push_back(Content::TowerFloorScene(n));
  main.floors.emplace_back("Castle");
  std::vector<Road> roads = {main, {{"Cave", "Cave_2"}, "Map"}};
  for (const char* area : {"Grass", "Lava", "Ruins", "Tunnel"})
    roads.push_back({{area, std::string(area) + "_1", std::string(area) + "_2"}, "Map"});
  return roads;
}

// Every floor has its content: a level the rank table covers, troops to buy with its budgets,
// bosses that are bosses, and a way on along its road, with its levels never falling.
TEST_F(ShippedData, EveryFloorHasTroopsAndAWayOnAlongItsRoad) {
  const auto* values = db->All<Rpg::RpgValuesAsset>().front();
  const auto& ranks = values->values.dB_EnemyRanks.ranks;
  // Looks for a row with exactly this level. Whole numbers of this size are exact as floats, so
  // comparing with == is sound.
  auto hasRank = [&](float level) {
    return std::any_of(ranks.begin(), ranks.end(), [&](const auto& r) { return r.rankid == level; });
  };
  const std::set<std::string> scenes = KnownScenes();
  Problems problems;
  std::set<std::string> onARoad;
  for (const Road& road : Roads()) {
    // Starts again for each road, so levels are compared only along one road. Equal neighbours
    // pass: 5, 5, 6 is fine, while 5, 4 is reported.
    int lastLevel = 0;
    for (std::size_t n = 0; n < road.floors.size(); ++n) {
      const std::string& floorName = road.floors[n];
      onARoad.insert(floorName);
      // A floor has two assets: its settings under its own name and its content under that name
      // plus "Content", as with Cave_2 and Cave_2Content.
      const auto* floor = Get<Content::FloorContent>(floorName + "Content");
      if (!Get<Rpg::DungeonData>(floorName)) problems.push_back(floorName + ": no floor settings");
      if (!floor) {
        problems.push_back(floorName + ": no floor content");
        // The last level is left as it was, so the next floor is compared with the nearest earlier
        // one that has content.
        continue;
      }
      if (floor->floor != floorName) problems.push_back(floorName + ": content names floor '" + floor->floor + "'");
      if (const auto* settings = Get<Rpg::DungeonData>(floorName))
        if (floor->chests.size() > settings->specialRooms.size() ||
            floor->questDestinations.size() > settings->specialRooms.size())
          problems.push_back(floorName + ": more chests or destinations than special rooms");
      for (const auto& chest : floor->chests)
        if (!chest.Get() || chest->loot.empty()) problems.push_back(floorName + ": an empty chest table");
      if (floor->floorLevel < lastLevel) problems.push_back(floorName + ": level lower than the floor before");
      lastLevel = floor->floorLevel;
      if (!hasRank(static_cast<float>(floor->floorLevel))) problems.push_back(floorName + ": no rank row for its level");
      if (floor->BudgetRooms() < 1) problems.push_back(floorName + ": no troops");
      // A floor with rooms to fill needs at least one enemy its budget can be spent on.
      if (floor->enemyRanks.empty()) problems.push_back(floorName + ": budgets but no enemies to buy");
      for (const auto& entry : floor->enemyRanks) {
        const auto* enemy = Get<Content::EnemyPrefab>(entry.enemy);
        // The enemy must have a template and stand in the registry, and bosses are kept out
        // because they are placed through their own list.
        if (!enemy || !IsEnemy(entry.enemy)) problems.push_back(floorName + ": troop '" + entry.enemy + "' has no template");
        else if (enemy->isBoss) problems.push_back(floorName + ": the boss " + entry.enemy + " is among the troops");
        // A rank below 1 is refused for a troop that is bought with a budget.
        if (entry.rank < 1) problems.push_back(floorName + ": troop '" + entry.enemy + "' has no rank");
      }
      for (const auto& boss : floor->bosses) {
        const auto* enemy = Get<Content::EnemyPrefab>(boss.enemy);
        if (!enemy || !enemy->isBoss) problems.push_back(floorName + ": '" + boss.enemy + "' is no boss");
        else if (enemy->isSecondForm) problems.push_back(floorName + ": '" + boss.enemy + "' is a later form");
      }
      // A rematch that kept its first victory's lasting flag would never stand again.
      for (const auto& name : floor->optionalBosses) {
        const auto* enemy = Get<Content::EnemyPrefab>(name);
        if (!enemy || !enemy->isBoss || !enemy->isBossRespawnable)
          problems.push_back(floorName + ": optional boss '" + name + "' is no boss that stands again");
      }
      // An empty exit passes here, as a floor need not have a secret one; a missing main exit is
      // caught by the comparison with the road below.
      for (const std::string& exit : {floor->exitScene, floor->secretExitScene})
        if (!exit.empty() && !scenes.contains(exit)) problems.push_back(floorName + ": the exit leads to no scene");
      // The last floor is compared with the road's way out. For Cave and Cave_2 the expected exits
      // are Cave_2 and then Map.
      const std::string next = n + 1 < road.floors.size() ? road.floors[n + 1] : road.out;
      if (floor->exitScene != next) problems.push_back(floorName + ": the exit leads to " + floor->exitScene + ", not " + next);
    }
  }
  // The opposite direction: a floor the game registers but no road holds would have escaped every
  // check above.
  for (const std::string& floor : Content::FloorScenes())
    if (!onARoad.contains(floor)) problems.push_back(floor + ": on no road");
  for (const auto* enemy : db->All<Content::EnemyPrefab>())
    if (enemy->level > 0.0f && !hasRank(enemy->level)) problems.push_back(enemy->name + ": no rank row for its level");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Every boss of the floors can be beaten into its last form, and every enemy some achievement
// or the bestiary's exclusions name is in the game.
TEST_F(ShippedData, NamedEnemiesAndBossFormsAreInTheGame) {
  Problems problems;
  // Spelt exactly as the ids are, since one differing letter or capital would keep a defeat from
  // being recognised.
  for (const char* id : {"Rock_1", "Bop_1", "Rock_3", "Bop_3", "Dargon_1", "Fury_1", "Bunch_1", "Bahumot_1", "Rita_1",
                         "Bandit_1", "Rita_2", "Rita_3"})
    if (!IsEnemy(id)) problems.push_back(std::string(id) + ": not a listed enemy");
  // The ids compare exactly: an enemy's id is its template's name.
  for (const auto* enemy : db->All<Content::EnemyPrefab>()) {
    // With the two equal, a name from the registry or a floor can be used directly as the id under
    // which kills are counted.
    if (enemy->enemyId != enemy->name) problems.push_back(enemy->name + ": enemy id " + enemy->enemyId);
    const auto* next = enemy->nextForm.empty() ? nullptr : Get<Content::EnemyPrefab>(enemy->nextForm);
    if (next && (!next->isSecondForm || !next->isBoss)) problems.push_back(enemy->name + ": its next form is no later boss form");
  }
  // Every battle AI class the game knows is some enemy's.
  std::set<std::string> kinds;
  // Enemies without an AI add an empty kind, which matches none of the names below.
  for (const auto* enemy : db->All<Content::EnemyPrefab>()) kinds.insert(enemy->ai.kind);
  for (const char* kind : {"UnitBattleAIBahumot", "UnitBattleAIBatKing", "UnitBattleAIBird", "UnitBattleAIBop",
                           "UnitBattleAIBunch", "UnitBattleAICrab", "UnitBattleAIDargon", "UnitBattleAIFish",
                           "UnitBattleAIFury", "UnitBattleAIGoblinBoss", "UnitBattleAIKingSlime", "UnitBattleAIKoohii",
                           "UnitBattleAILich", "UnitBattleAIOneSpecial", "UnitBattleAIRita", "UnitBattleAIRock",
                           "UnitBattleAISamuraiKing", "UnitBattleAIShiftySlime", "UnitBattleAISkeletonArcher",
                           "UnitBattleAISkeletonKing", "UnitBattleAISlime", "UnitBattleAISpider", "UnitBattleAISpiderKing",
                           "UnitBattleAIStalker", "UnitBattleAISuccubus", "UnitBattleAIWisp", "UnitBattleAIWolf",
                           "UnitBattleAIWolfKing", "UnitBattleAIWorm", "UnitBattleAIZombieKing"})
    if (!kinds.contains(kind)) problems.push_back(std::string(kind) + ": no enemy fights with it");
  // Every listed enemy is met somewhere: on a floor, as a summon or as a later form of one met,
  // or the bestiary could never be completed.
  std::set<std::string> met;
  // A work list that starts with the troops and bosses of the floors and grows by the summons and
  // later forms of each enemy taken from it.
  std::vector<std::string> todo;
  for (const std::string& floor : Content::FloorScenes())
    if (const auto* content = Get<Content::FloorContent>(floor + "Content")) {
      for (const auto& entry : content->enemyRanks) todo.push_back(entry.enemy);
      for (const auto& boss : content->bosses) todo.push_back(boss.enemy);
    }
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    const auto* enemy = Get<Content::EnemyPrefab>(name);
    // Inserting both records the enemy and tells whether it was met before. Without this, two
    // enemies that summon each other would keep the loop running for ever. A name without a
    // template is dropped here.
    if (!enemy || !met.insert(name).second) continue;
    for (const std::string& summon : enemy->Summons()) todo.push_back(summon);
    if (!enemy->nextForm.empty()) todo.push_back(enemy->nextForm);
  }
  for (const std::string& name : registry->enemies)
    if (!met.contains(name)) problems.push_back(name + ": met nowhere");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// A fresh party clears the first floor by plain attacks: every hero's weapon attack fells any of
// the floor's enemies in three hits or fewer (before variance and criticals), and none of them
// fells a hero in fewer than six of its own.
TEST_F(ShippedData, AFreshPartyBeatsTheFirstFloorByPlainAttacks) {
  // Works the damage out by hand from the data instead of running a battle, with the heroes at
  // level 1 and the enemies at the floor's level.
  const auto& ranks = db->All<Rpg::RpgValuesAsset>().front()->values.dB_EnemyRanks;
  const auto* floor = Get<Content::FloorContent>("EvilCave_1Content");
  ASSERT_NE(floor, nullptr);
  const float level = static_cast<float>(floor->floorLevel);
  // The share of a hit that passes armour: 0 lets all of it through, 50 gives 100 / 200, so half.
  // More armour lowers the share but never brings it to zero.
  auto defence = [](float armor) { return 100.0f / (2.0f * armor + 100.0f); };
  Problems problems;
  for (const char* name : {"Dorvan", "Miravel", "SELVINE", "Haldor"}) {
    const auto* hero = Get<Content::HeroPrefab>(name);
    // Stops at the first hero lacking any of these, because the lines below read through all of
    // them.
    ASSERT_TRUE(hero && hero->stats.Get() && hero->mainWeapon.Get() && hero->mainWeapon->GetEquipment()) << name;
    const auto& stats = *hero->stats;
    const auto& weapon = *hero->mainWeapon->GetEquipment();
    float atk = stats.Atk(1.0f);
    // Of the weapon's enchantments only those that raise attack are added; the others do not
    // change a plain hit.
    for (const auto& enchantment : weapon.enchantments)
      if (enchantment.Get() && enchantment->statSlot.id == Rpg::StatSlotId::atk) atk += enchantment->statSlot.GetVal(1);
    const Rpg::AbilitySlot& attack = weapon.baseAbility;
    // The multiplier is a percentage: a base of 5 with attack 10 and a multiplier of 120 gives 5 +
    // 10 * 1.2 = 17.
    const float heroHit = attack.GetBaseValue() + atk * (attack.GetAtkStatMultiplier() * 0.01f);
    for (const auto& entry : floor->enemyRanks) {
      const auto* enemy = Get<Content::EnemyPrefab>(entry.enemy);
      ASSERT_TRUE(enemy && enemy->stats.Get()) << entry.enemy;
      const auto& foe = *enemy->stats;
      // Rounded up, because a started hit is a whole one. With hits of 17, an unarmoured enemy of
      // 40 health takes 2.35, so 3, and passes; at armour 50 each hit does 8.5 and it takes 5,
      // which is reported.
      const float hits = std::ceil(foe.MaxHp(level, ranks) / (heroHit * defence(foe.armor)));
      if (hits > 3.0f) problems.push_back(std::string(name) + " needs " + std::to_string(static_cast<int>(hits)) + " hits on " + entry.enemy);
      const Rpg::AbilitySlot& strike = enemy->defaultAttack;
      // The same sum from the other side. Only the armour in the hero's own stats is counted, not
      // what equipment might add, so the estimate does not lean on gear.
      const float foeHit = (strike.GetBaseValue() + foe.Atk(level, ranks) * (strike.GetAtkStatMultiplier() * 0.01f)) *
                           defence(stats.armor);
      // With 100 health, hits of 18 fell the hero in 5.56, so 6, which is just allowed; hits of 20
      // need only 5 and are reported.
      const float felled = std::ceil(stats.MaxHp(1.0f) / foeHit);
      if (felled < 6.0f) problems.push_back(entry.enemy + " fells " + name + " in " + std::to_string(static_cast<int>(felled)) + " hits");
    }
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ShippedData, ScenesTheDataNamesExist) {
  ASSERT_NE(registry, nullptr);
  const std::set<std::string> scenes = KnownScenes();
  Problems problems;
  // A dungeon's destination is the dungeon ("EvilCave"), whose floors are its scenes ("EvilCave_1").
  for (const auto& node : registry->mapNodeScenesDb->mapNodeScenes)
    if (!scenes.contains(node.sceneName) && !scenes.contains(node.sceneName + "_1"))
      problems.push_back("map node '" + node.sceneName + "' is neither a scene nor a dungeon");
  // The fallbacks of the walker and the destinations a new game opens.
  for (const char* fallback : {"Town", "River_1", "EvilCave"})
    if (!registry->mapNodeScenesDb->Find(fallback)) problems.push_back(std::string("no map node for ") + fallback);
  for (const auto* quest : Rpg::RpgDatabase::ListOf<Rpg::Quest>(registry->quests, "quests"))
    if (!scenes.contains(quest->sceneName)) problems.push_back(quest->name + ": scene '" + quest->sceneName + "' is unknown");
  const auto& values = db->All<Rpg::RpgValuesAsset>().front()->values;
  // The title and the start of a new game are loaded by these names, so they are held to the same
  // list.
  for (const auto* scene : {&values.titleScene, &values.startScene})
    if (!scenes.contains(*scene)) problems.push_back("tuning values name the scene '" + *scene + "'");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ShippedData, HeroesGrowThroughThirtyLevelsWithFullTrees) {
  const auto& ranks = db->All<Rpg::RpgValuesAsset>().front()->values.dB_EnemyRanks;
  // One value per level, thirty in all. The test stops here otherwise, because the first value is
  // read below.
  ASSERT_EQ(ranks.expValues.size(), 30u);
  // Sorted allows equal neighbours. Together with a first value above zero it makes every value
  // positive.
  EXPECT_TRUE(std::is_sorted(ranks.expValues.begin(), ranks.expValues.end()));
  EXPECT_GT(ranks.expValues.front(), 0.0f);
  Problems problems;
  for (const char* name : {"Dorvan", "Miravel", "SELVINE", "Haldor", "Guide"}) {
    const auto* hero = Get<Content::HeroPrefab>(name);
    if (!hero) {
      problems.push_back(std::string(name) + ": no hero object");
      continue;
    }
    if (!hero->stats.Get()) problems.push_back(std::string(name) + ": no stats template");
    if (hero->battlePortrait.empty() || hero->menuPortrait.empty()) problems.push_back(std::string(name) + ": no portraits");
    if (hero->accessories.size() > 4) problems.push_back(std::string(name) + ": more than four accessories");
    const auto* weapon = hero->mainWeapon.Get() ? hero->mainWeapon->GetEquipment() : nullptr;
    // One message covers three faults: no weapon, an item that is no equipment, and a weapon of a
    // kind other than the hero's.
    if (!weapon || weapon->equipmentType != hero->mainWeaponType) problems.push_back(std::string(name) + ": no weapon of its kind");
    const auto* tree = hero->techTree.Get();
    if (!tree) {
      problems.push_back(std::string(name) + ": no tech tree");
      // The branches are read from the tree, so without one the rest of this hero's checks cannot
      // run.
      continue;
    }
    // Every branch must hold an item, and that item must be in the registry as an ability or as a
    // talent.
    for (int branch = 0; branch < Rpg::TechTree::kBranches; ++branch) {
      const Rpg::Item* tech = tree->GetTech(branch);
      if (!tech) problems.push_back(tree->name + ": branch " + std::to_string(branch) + " holds no item");
      else if (!Listed(registry->abilities, tech->name) && !Listed(registry->talents, tech->name))
        problems.push_back(tree->name + ": " + tech->name + " is neither a listed ability nor a talent");
    }
  }
  // The first lookup guards the second: without a Guide the condition is false, and the missing
  // hero has already been reported above.
  EXPECT_FALSE(Get<Content::HeroPrefab>("Guide") && Get<Content::HeroPrefab>("Guide")->startsActive)
      << "the Guide joins only by the console";
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ShippedData, PagesCoverEveryTutorialAndGuideTopic) {
  Problems problems;
  // The tutorial's keys double as the names of its pages, so each key must lead to a page asset.
  for (const char* key : {Rpg::TutorialUI::TUTORIAL_MOVE, Rpg::TutorialUI::TUTORIAL_LV, Rpg::TutorialUI::TUTORIAL_EQUIP,
                          Rpg::TutorialUI::TUTORIAL_BATTLE, Rpg::TutorialUI::TUTORIAL_HEALING})
    if (!Get<Content::TutorialPage>(key)) problems.push_back(std::string("no tutorial page ") + key);
  std::set<std::string> helpKeys;
  for (const auto& entry : Common::HelpStrings::Entries()) helpKeys.insert(std::string(entry.text->key));
  const auto pages = db->All<Content::GuidePage>();
  // The number is fixed on purpose of the check: adding or dropping a page means changing it here
  // too.
  EXPECT_EQ(pages.size(), 23u);
  for (const auto* page : pages) {
    // The page's own name must be a help key, as must the keys of its title and its text.
    if (!helpKeys.contains(page->name)) problems.push_back(page->name + " is named after no guide topic");
    for (const auto* key : {&page->titleKey, &page->textKey})
      if (!helpKeys.contains(*key)) problems.push_back(page->name + ": '" + *key + "' is no guide text");
  }
  const auto* credits = Get<Content::Credits>("Credits");
  if (!credits || credits->lines.empty()) problems.push_back("no credits");
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Every text the game shows has its key in every language table: the fixed tables of the code
// and every text of the data. tools/lang-table.py rewrites the English table from them.
TEST_F(ShippedData, LanguageTablesHoldEveryKey) {
  std::set<std::string> keys;
  // The texts fixed in the code. Those written in the data files are added by the walk below.
  for (auto entries : {Common::LocStrings::Entries(), Common::HelpStrings::Entries(), Rpg::UnitStatsStrings::Entries()})
    for (const auto& entry : entries) keys.insert(std::string(entry.text->key));
  // A std::function, because the walk calls itself and a lambda held in auto could not name
  // itself.
  std::function<void(const Json&)> collect = [&](const Json& j) {
    // An object with both "key" and "defaultValue" is a text. Its key is taken and its children
    // are not visited; an empty key stands for no text and is left out.
    if (j.is_object() && j.contains("key") && j.contains("defaultValue") && j["key"].is_string()) {
      if (!j["key"].get<std::string>().empty()) keys.insert(j["key"].get<std::string>());
      return;
    }
    // Everything else is searched to the bottom, whatever its fields are called, so a new kind of
    // asset with texts is covered without a change here.
    if (j.is_structured())
      for (const auto& child : j) collect(child);
  };
  for (const auto& entry : fs::recursive_directory_iterator(kData))
    if (entry.path().extension() == ".json") collect(ReadJson(entry.path()));
  const auto tables = db->All<Common::LocTable>();
  // Without any table the loop below would find no fault and the test would pass having checked
  // nothing.
  ASSERT_FALSE(tables.empty());
  Problems problems;
  for (const auto* table : tables) {
    std::set<std::string> has;
    // Rows without a key are skipped before the key is read.
    for (const auto& row : table->locValues)
      if (row.key) has.insert(*row.key);
    for (const auto& key : keys)
      if (!has.contains(key)) problems.push_back(table->langName + ": no text for '" + key + "' (tools/lang-table.py)");
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

namespace {

// A sound file's playing time from its header: a WAV's data chunk over its byte rate, an Ogg
// Vorbis stream's last granule position over its sample rate. Negative when unreadable.
double SoundSeconds(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Puts four bytes together with the lowest first, whatever the machine's own order: 44 AC 00 00
  // gives 44100. The caller has to keep the four bytes within the file.
  auto u32 = [&](std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  if (file.extension() == ".ogg") {
    // The identification header of a Vorbis stream begins with this packet type and name; the
    // sample rate lies 12 bytes after its start.
    const auto ident = b.find("\x01vorbis");
    // The search runs from the end, because the granule position of the last page counts the
    // samples of the whole stream.
    const auto last = b.rfind("OggS");
    // The position ends 14 bytes into the page, so a file cut off before that is given up as
    // unreadable.
    if (ident == std::string::npos || last == std::string::npos || last + 14 > b.size()) return -1.0;
    // The position is 64 bits wide and is joined from its low and high halves. A position of 88200
    // at a rate of 44100 gives 2 seconds.
    const uint64_t granule = u32(last + 6) | uint64_t{u32(last + 10)} << 32;
    return double(granule) / u32(ident + 12);
  }
  uint32_t byteRate = 0;
  // Chunks start after the 12 bytes of the RIFF header. Each has an 8-byte head and is padded to
  // an even length, so a chunk of 5 bytes moves the walk on by 8 + 5 + 1 = 14. Without the padding
  // the walk would lose its place after an odd chunk.
  for (std::size_t at = 12; at + 8 <= b.size(); at += 8 + u32(at + 4) + (u32(at + 4) & 1)) {
    // The byte rate stands 8 bytes into the format chunk's body, so 16 from the start of the
    // chunk.
    if (b.compare(at, 4, "fmt ") == 0) byteRate = u32(at + 16);
    // The format chunk has to come first: with no byte rate yet the length cannot be told and the
    // result is negative. 176400 bytes at 88200 a second give 2 seconds.
    if (b.compare(at, 4, "data") == 0) return byteRate ? double(u32(at + 4)) / byteRate : -1.0;
  }
  // The file ended without a data chunk.
  return -1.0;
}

}  // namespace

TEST_F(ShippedData, EveryPictureAndClipTheDataNamesIsShipped) {
  const Problems problems = Content::CheckMedia(*db, ORV_TEST_CONTENT_DIR);
  EXPECT_TRUE(problems.empty()) << Join(problems);
  // With no pictures loaded at all, the check above could pass without having looked at one.
  EXPECT_FALSE(db->All<Engine::SpriteImage>().empty());
}

// The battle and the music wait on a clip's length, so it must be the file's.
TEST_F(ShippedData, ClipsLastAsLongAsTheirFiles) {
  Problems problems;
  for (const auto* clip : db->All<Engine::AudioClip>()) {
    const double seconds = SoundSeconds(fs::path(ORV_TEST_CONTENT_DIR) / clip->soundFile);
    // One millisecond is allowed for rounding in the written length. An unreadable file gives -1
    // and so differs from any real length, which reports it here too.
    if (std::abs(seconds - clip->length) > 0.001)
      problems.push_back(clip->name + " lasts " + std::to_string(seconds) + " s, not " + std::to_string(clip->length));
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}
