/*
 * Checks how registry entries are found by name: lookups by id, typed lists, the bestiary's enemy
 * templates, and references bound while a save is read. The static lookups answer from the holder
 * that the live database component's db points at, so a test changes their content by setting that
 * pointer. The id tables are filled by the first lookup, so a holder has to be complete, and a log
 * capture open, before that lookup runs. Assets are compared by address, which tells two entries
 * with equal names apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "rpg/data/RefTo.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/units/UnitInfo.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::RpgFixture;

namespace {

class RpgDatabaseTest : public RpgFixture {};

TEST_F(RpgDatabaseTest, TestContentLoadsWhole) {
  const auto& registry = Asset<RpgDatabaseHolder>("registry");
  EXPECT_EQ(registry.gold->id(), "gold");
  EXPECT_EQ(registry.none->id(), "none");
  EXPECT_EQ(registry.exp->id(), "exp");
  EXPECT_EQ(registry.equipments.size(), 3u);
  EXPECT_EQ(RpgValues::Current().dB_EnemyRanks.ranks.size(), 3u);
  EXPECT_EQ(RpgValues::Current().dB_EnemyRanks.expValues.size(), 30u);
  EXPECT_EQ(RpgValues::Current().defaultAssets.buttonItemTemplate, "ItemRow");
  EXPECT_EQ(RpgOptions::Current().gameSpeed, 2.0f);
  // Comparing addresses shows that the loaded holder itself is handed out; a copy would fail here.
  EXPECT_EQ(RpgDatabase::DB(), &registry);
}

// Potion, Slash and Focus are all fetched here as Item assets, so it is the registry list an entry
// sits in, not its type, that decides which lookup finds it.
TEST_F(RpgDatabaseTest, ItemsAndEnchantmentsIgnoreCaseAbilitiesAreApart) {
  EXPECT_EQ(RpgDatabase::GetItem("POTION"), &ItemAsset("Potion"));
  EXPECT_EQ(RpgDatabase::GetItem("bronzesword"), &ItemAsset("BronzeSword"));
  EXPECT_EQ(RpgDatabase::GetItem("Slash"), nullptr);  // abilities are not items
  EXPECT_EQ(RpgDatabase::GetAbility("slash"), &ItemAsset("Slash"));
  EXPECT_EQ(RpgDatabase::GetAbility("FOCUS"), &ItemAsset("Focus"));  // then the talents
  EXPECT_EQ(RpgDatabase::GetAbility("Potion"), nullptr);
  EXPECT_EQ(RpgDatabase::GetEnchantment("MIGHT"), &Asset<Enchantment>("Might"));
  EXPECT_EQ(RpgDatabase::GetItem("Unknown"), nullptr);
}

TEST_F(RpgDatabaseTest, AbilityMatchesItsDisplayNameAndWinsOverATalentOfTheSameId) {
  Item ability, talent;
  ability.name = talent.name = "Burst";
  // The second string differs from the id, so a match on "power STRIKE" can come from the display
  // name alone.
  ability.displayName = {"Abilities/Burst", "Power Strike"};
  RpgDatabaseHolder holder;
  holder.abilities.push_back(RefTo(&ability));
  holder.talents.push_back(RefTo(&talent));
  database->db = &holder;
  EXPECT_EQ(RpgDatabase::GetAbility("power STRIKE"), &ability);
  // Both entries have the id Burst; the abilities are consulted before the talents, so the talent
  // is shadowed.
  EXPECT_EQ(RpgDatabase::GetAbility("burst"), &ability);
}

}  // namespace

namespace {

// A registry of its own whose item and enchantment lists repeat ids.
class RegistryDuplicateTest : public ::testing::Test {
 protected:
  RegistryDuplicateTest() {
    // Ids ignore case, so POTION collides with Potion. Elixir stands behind the repeat to show
    // whether the fill carries on past it.
    for (const char* n : {"Potion", "Ether", "POTION", "Elixir"}) items.push_back(MakeItem(n));
    for (const char* n : {"Might", "might", "Vigor"}) {
      auto e = std::make_unique<Enchantment>();
      e->name = n;
      enchantments.push_back(std::move(e));
    }
    // The repeat is split over two lists: Potion is a consumable and POTION is misc, so the clash
    // is noticed only if both lists feed one id table.
    holder.consumables = {RefTo(items[0].get()), RefTo(items[1].get())};
    holder.misc = {RefTo(items[2].get()), RefTo(items[3].get())};
    for (auto& e : enchantments) holder.enchantments.push_back(RefTo(e.get()));
    database = &GameObject::Create("Controllers").AddComponent<RpgDatabase>();
    database->db = &holder;
  }
  static std::unique_ptr<Item> MakeItem(const char* name) {
    auto item = std::make_unique<Item>();
    item->name = name;
    return item;
  }
  World world;
  // Each asset has its own allocation, so the addresses held by the holder's refs do not depend on
  // the vector's storage.
  std::vector<std::unique_ptr<Item>> items;
  std::vector<std::unique_ptr<Enchantment>> enchantments;
  RpgDatabaseHolder holder;
  RpgDatabase* database = nullptr;
};

// A repeated id used to stop the fill, leaving every later entry unresolvable (and saves
// silently dropping those items). It is reported; the first keeps the id; the rest still load.
TEST_F(RegistryDuplicateTest, ARepeatedIdIsReportedAndEveryOtherEntryStillResolves) {
  Log::Capture log;
  EXPECT_EQ(RpgDatabase::GetItem("potion"), items[0].get());
  EXPECT_EQ(RpgDatabase::GetItem("Elixir"), items[3].get());  // listed after the repeat
  EXPECT_EQ(RpgDatabase::GetItem("ether"), items[1].get());
  // Four items are listed, but POTION gets no entry of its own, which leaves Potion, Ether and
  // Elixir.
  EXPECT_EQ(database->itemdb().size(), 3u);
  EXPECT_EQ(RpgDatabase::GetEnchantment("VIGOR"), enchantments[2].get());
  EXPECT_EQ(RpgDatabase::GetEnchantment("might"), enchantments[0].get());
  // One error is for the repeated item and one for the repeated enchantment.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // The index counts within the entry's own list: items[2] is the first of misc, hence misc[0].
  EXPECT_TRUE(log.Contains("misc[0] 'POTION' repeats the id of 'Potion'"));
  EXPECT_TRUE(log.Contains("enchantments[1] 'might' repeats the id of 'Might'"));
  // Filled once: later reads neither refill nor report again.
  RpgDatabase::GetItem("potion");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RegistryDuplicateTest, WithoutARegistryEveryLookupMisses) {
  // First stage: the component exists but has no holder, and the lookups must return null instead
  // of following the null pointer.
  database->db = nullptr;
  EXPECT_EQ(RpgDatabase::GetItem("potion"), nullptr);
  EXPECT_EQ(RpgDatabase::GetAbility("potion"), nullptr);
  EXPECT_EQ(RpgDatabase::GetQuest("any"), nullptr);
  Destroy(&database->gameObject());
  // Second stage: no database component at all. The flush carries out the pending destruction
  // without stepping the world.
  world.FlushDestroyed();
  EXPECT_EQ(RpgDatabase::GetEnchantment("might"), nullptr);
}

// Lists of kinds that later libraries define, and the bestiary's enemy templates.
class RegistryKindsTest : public RpgFixture {
 protected:
  // An asset kind with no fields beyond the base's. It stands for a type the registry does not
  // know, so the type can be checked only when a caller asks for it.
  class Quest : public Orv::Engine::Asset {
   public:
    template <class V>
    void Fields(V& v) {
      Asset::Fields(v);
    }
    ORV_ASSET_FIELDS()
  };
  RegistryKindsTest() {
    // Has to precede the load, because the text names its assets' type as TestQuest.
    AssetDatabase::RegisterType<Quest>("TestQuest");
    assets.LoadText(R"({"assets": [
        {"type": "TestQuest", "name": "FindTheRing"},
        {"type": "TestQuest", "name": "SlaySlimes"},
        {"type": "RpgDatabaseHolder", "name": "QuestRegistry",
         "quests": ["FindTheRing", "Potion", "SlaySlimes"],
         "enemies": ["Slime", "Rita", "Shy", "NoSuchEnemy", "Bat"]}]})",
                    "quests.json");
    // Binds the names in the quest list to assets, Potion among them, which is an item and not a
    // quest.
    assets.ResolveReferences();
    database->db = &Asset<RpgDatabaseHolder>("QuestRegistry");
    // The enemies cover different outcomes. Slime and Bat are listed; Rita is not flagged, but its
    // id Rita_2 is among the excluded bosses; Shy is flagged; NoSuchEnemy has no prefab
    // registered.
    Enemy("Slime", "Slime", false);
    Enemy("Rita", "Rita_2", false);
    Enemy("Shy", "Shy", true);
    Enemy("Bat", "Bat", false);
  }
  void Enemy(const std::string& templateName, std::string enemyId, bool excluded) {
    world.RegisterPrefab(templateName, [this, enemyId, excluded](GameObject& go) {
      auto& info = go.AddComponent<EnemyUnitInfo>();
      info.enemyId = enemyId;
      info.excludeFromBestiary = excluded;
      info.isBoss = true;  // would hide or register itself if it ever started
      ++built;
    });
  }
  int built = 0;
};

TEST_F(RegistryKindsTest, QuestsAndOtherKindsComeBackTyped) {
  EXPECT_EQ(RpgDatabase::GetQuest<Quest>("slayslimes"), &Asset<Quest>("SlaySlimes"));
  EXPECT_EQ(RpgDatabase::GetQuest<Quest>("Potion"), nullptr);  // listed, but not a quest
  // Without a type argument the same entry is returned whatever its kind.
  EXPECT_EQ(RpgDatabase::GetQuest("Potion"), &ItemAsset("Potion"));
  Log::Capture log;
  const auto quests = RpgDatabase::ListOf<Quest>(RpgDatabase::DB()->quests, "quests");
  // The entry of the wrong kind is dropped and the order kept, so SlaySlimes moves from index 2 to
  // 1. The error still gives the position in the registry list, where quests[1] is Potion.
  ASSERT_EQ(quests.size(), 2u);
  EXPECT_EQ(quests[1], &Asset<Quest>("SlaySlimes"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "quests[1] 'Potion' is not of the kind this list holds"));
}

TEST_F(RegistryKindsTest, BestiaryListsTheIncludedEnemiesInOrderFromSleepingTemplates) {
  Log::Capture log;
  const auto enemies = database->bestiaryEnemies();
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]->GetComponent<EnemyUnitInfo>()->enemyId, "Slime");
  EXPECT_EQ(enemies[1]->GetComponent<EnemyUnitInfo>()->enemyId, "Bat");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "enemy template 'NoSuchEnemy'"));
  EXPECT_FALSE(enemies[0]->activeInHierarchy());
  world.Step(Runner::kFrame);  // the templates never wake or start
  // Their own switch is on while they are inactive in the hierarchy, so it is an inactive ancestor
  // that keeps them asleep.
  EXPECT_TRUE(enemies[0]->activeSelf());
  EXPECT_EQ(FindObjectOfType<EnemyUnitInfo>(), nullptr);
  // Built once and kept.
  EXPECT_EQ(database->bestiaryEnemies(), enemies);
  // Four were built although two are listed: the id and the flag can be read only from a built
  // template. The second call added none.
  EXPECT_EQ(built, 4);

  auto excluded = RpgDatabase::bestiaryExcludedBosses();
  EXPECT_EQ(excluded, (std::vector<std::string>{"Rita_1", "Rita_2", "Rita_3", "Fury_1", "Bunch_1", "Bahumot_1"}));
  // Emptying the caller's copy must leave the list that later calls return untouched.
  excluded.clear();
  EXPECT_EQ(RpgDatabase::bestiaryExcludedBosses().size(), 6u);
}

struct SavedRefs {
  AssetRef<Item> item;
  // Has the same type as item, so the type does not say which list to search; SLASH must bind
  // although GetItem does not find abilities.
  AssetRef<Item> ability;
  AssetRef<Enchantment> enchantment;
  AssetRef<Item> lost;
  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("ability", ability);
    v("enchantment", enchantment);
    v("lost", lost);
  }
};

TEST_F(RpgDatabaseTest, SaveRefsBindSavedNamesThroughTheRegistry) {
  SavedRefs saved;
  const Json j = Json::parse(R"({"item": "potion", "ability": "SLASH", "enchantment": "vigor", "lost": "Gone"})");
  std::vector<std::string> errors;
  RpgDatabase::SaveRefs refs;
  // The last argument makes refs the resolver for the asset references that the reader meets.
  JsonReader reader(j, "", errors, &refs);
  reader.Decode(j, saved, "");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(saved.item.Get(), &ItemAsset("Potion"));
  EXPECT_EQ(saved.ability.Get(), &ItemAsset("Slash"));
  EXPECT_EQ(saved.enchantment.Get(), &Asset<Enchantment>("Vigor"));
  EXPECT_FALSE(saved.lost);
  // A name without an entry leaves its ref empty and is noted here under its field, not in errors,
  // so the other fields still load.
  EXPECT_EQ(refs.misses, (std::vector<std::string>{"lost: no registry entry named 'Gone'"}));
}

struct SavedStatus {
  AssetRef<StatusEffect> status;
  template <class V>
  void Fields(V& v) {
    v("status", status);
  }
};

TEST_F(RegistryDuplicateTest, SaveRefsBindTheFirstStatusOfARepeatedName) {
  StatusEffect first, second;
  first.name = "Poison";
  second.name = "POISON";
  // The names differ only in case, and the saved "poison" is spelled like neither, so list order
  // decides.
  holder.statusEffects = {RefTo(&first), RefTo(&second)};
  SavedStatus saved;
  const Json j = Json::parse(R"({"status": "poison"})");
  std::vector<std::string> errors;
  RpgDatabase::SaveRefs refs;
  JsonReader reader(j, "", errors, &refs);
  reader.Decode(j, saved, "");
  EXPECT_EQ(saved.status.Get(), &first);
  EXPECT_TRUE(refs.misses.empty());
}

}  // namespace
