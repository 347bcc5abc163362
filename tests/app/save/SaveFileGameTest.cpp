/*
 * Tests saving and loading against a running game world rather than isolated records. Play fills
 * the systems with values that differ from a new game, Captured turns the world into a SaveFile,
 * and Forget clears the world so that a later Load has to restore the values itself. The main test
 * sends a save through its text and back and compares two captures. The others cover state outside
 * the file, ids that no longer resolve, the order of ability lookup, and a missing party.
 */
#include <gtest/gtest.h>

#include "app/save/SaveFile.h"
#include "engine/core/Log.h"
#include "framework/core/DateTime.h"
#include "tests/app/save/SaveWorld.h"

using namespace Orv;
using Engine::Log;
using Rpg::InventorySlotQuality;
using Vellora::SaveFile;
using Vellora::SaveInventorySlot;

namespace {

class SaveFileGame : public Testing::SaveWorld {
 public:
  SaveFileGame() {
    // A set clock makes the save time predictable: this moment is the 639332030450000000 ticks
    // expected in the summary.
    world.System<Common::LocalClock>().Set(Common::DateTime::FromLocal(2026, 12, 18, 15, 4, 5));
    dorvan = &Hero("Dorvan");
    miravel = &Hero("Miravel");
    // Haldor is the hero kept out of the active party, so that saves have an inactive member to
    // carry.
    haldor = &Hero("Haldor", true);
    world.Step(Engine::Runner::kFrame);
  }

  // A game some hours in: something of every owner's part differs from a new game.
  void Play() {
    options->battleCommandTime = 3;
    options->gameSpeed = 1.25f;
    auto& vars = Variables();
    vars.AddGuid("a1");
    vars.AddFlag("CH1");
    vars.AddTreasure("Town_chest_1");
    // One tick past a round time: at this size neighbouring doubles lie 128 ticks apart, so a
    // detour through floating point would lose the last digit.
    vars.SetCollectable("shell", Common::DateTime::FromTicks(639332030450000001));
    vars.SetNum("mood", -5);
    party->partyStats.timePlayed = 90061;
    party->partyStats.stepsTaken = 10.5;
    party->sceneName = "Town";
    party->spawnName = "Portal";
    party->currentDungeon = "EvilCave_2";
    inventory->gold = 321.5f;
    auto sword = Slot("BronzeSword");
    sword->quality = InventorySlotQuality::epic;
    sword->level = 3;
    sword->seed = 77;
    // Quality, level, seed and enchantment are all set away from a plain slot, so a field dropped
    // on the way through the save shows up in the comparison.
    sword->enchantments = {{Rpg::RefTo(&Asset<Rpg::Enchantment>("Might")), 2}};
    inventory->consumables = {Slot("Potion", 4)};
    inventory->equipments = {sword};
    inventory->bombs = {Slot("Firecracker", 2)};
    inventory->components = {Slot("Herb", 1)};
    inventory->keys = {Slot("OldKey")};
    tracker->AddQuest(&QuestAsset("Slimes"));
    tracker->AddQuest(&QuestAsset("Herbs"));
    tracker->quests[0]->questTaskProgress = {2};
    tracker->quests[1]->status = Rpg::QuestStatus::tasksCompleted;
    bestiary->KillMonster("Slime", 3);
    bestiary->KillMonster("Bat", 1);
    unlocks->UnlockMap("Town");
    unlocks->UnlockExplore("EvilCave");
    unlocks->UnlockDun("EvilCave_1");
    unlocks->ClearNewMap("Town");
    auto& stats = *dorvan->GetComponent<Rpg::UnitStats>();
    // The fraction is there to show that the summary cuts the level down to 4 instead of rounding
    // it to 5.
    stats.data.level = 4.9f;
    // LearnTech refuses when less than one point is left, so the point must be granted before the
    // call below, which spends it again.
    stats.data.tp = 1;
    dorvan->GetComponent<Rpg::UnitTechs>()->LearnTech(dorvan->GetComponent<Rpg::UnitTechs>()->techTreeSlot, 1);
    auto& worn = *dorvan->GetComponent<Rpg::UnitEquipment>();
    worn.data.mainWeapon->Copy(*sword);
    // The weapon was written straight into the data, so the stats derived from equipment need this
    // explicit recalculation.
    worn.CalculateEquip();
    dorvan->GetComponent<Rpg::UnitAbilities>()->data.abilitySlots = {Rpg::AbilitySlot(&ItemAsset("Slash"), 2)};
    miravel->GetComponent<Rpg::UnitStats>()->data.level = 2;
  }

  // Saves from whatever the world holds at the time of the call, so the order of Play, Forget and
  // Captured decides what a test compares.
  static SaveFile Captured() {
    SaveFile f;
    f.Save();
    return f;
  }

  // Back to what a freshly built main scene holds, so that a load has everything to put back.
  void Forget() {
    options->Set({});
    Variables().Load({});
    party->partyStats = {};
    party->sceneName = party->spawnName = party->currentDungeon = "";
    party->inactiveParty.clear();
    inventory->Clear();
    tracker->quests.clear();
    bestiary->monsters.clear();
    unlocks->maps = unlocks->duns = unlocks->explores = unlocks->newMaps = unlocks->newMapsDone = {};
    // Heroes stay in the world and only their data is reset, so the pointers held by the fixture
    // remain usable after a load.
    for (auto* hero : {dorvan, miravel, haldor}) {
      hero->GetComponent<Rpg::UnitStats>()->InitData();
      hero->GetComponent<Rpg::UnitTechs>()->InitData();
      hero->GetComponent<Rpg::UnitEquipment>()->InitData();
      hero->GetComponent<Rpg::UnitAbilities>()->InitData();
    }
  }

  Engine::GameObject* dorvan = nullptr;
  Engine::GameObject* miravel = nullptr;
  Engine::GameObject* haldor = nullptr;
};

}  // namespace

TEST_F(SaveFileGame, ASavedGameLoadsBackWholeThroughItsText) {
  Play();
  const SaveFile saved = Captured();
  EXPECT_EQ(saved.saveSummary.saveTime, 639332030450000000);
  EXPECT_EQ(saved.saveSummary.gameTime, 90061);
  // The levels cover the inactive hero too, while the names on the next line list the active party
  // alone.
  EXPECT_EQ(saved.saveSummary.levels, (std::vector<int32_t>{4, 2, 1})) << "every roster hero, level truncated";
  EXPECT_EQ(saved.saveSummary.activeParty, (std::vector<std::string>{"Dorvan", "Miravel"}));
  EXPECT_EQ(saved.inactiveParty, std::vector<std::string>{"Haldor"});
  EXPECT_EQ(saved.equipments.at(0), (SaveInventorySlot{"BronzeSword", 1, InventorySlotQuality::epic, 3, {{"Might", 2}}, 77}));
  EXPECT_EQ(saved.quests.at(1).status, Rpg::QuestStatus::tasksCompleted);
  EXPECT_EQ(saved.explores, std::vector<std::string>{"EvilCave"});
  EXPECT_EQ(saved.bestiary, (std::vector<Rpg::BestiaryInfo>{{"Slime", 3}, {"Bat", 1}}));
  EXPECT_EQ(saved.unitSaveData.at(0).unitTechData.techs.size(), 1u);
  EXPECT_TRUE(saved.activeLevels.empty());

  std::vector<std::string> problems;
  const SaveFile read = SaveFile::FromJsonText(saved.ToJsonText(), problems);
  // The problems are checked before loading, so a fault in the text is reported as such and not as
  // a difference in the world.
  ASSERT_TRUE(problems.empty()) << problems.front();
  Forget();
  read.Load();

  // Comparing a second capture with the first covers every field the file's equality looks at. The
  // save time can match as well because the clock was set by hand and no frame runs in between.
  SaveFile again = Captured();
  EXPECT_TRUE(again == saved) << again.ToJsonText();
  // What the game works out from the records is worked out again.
  EXPECT_EQ(party->activeParty.size(), 2u);
  EXPECT_EQ(party->inactiveParty.at(0).Get(), haldor);
  EXPECT_TRUE(dorvan->GetComponent<Rpg::UnitStats>()->alreadyInitialized);
  // The comparison of files cannot show these two values, as they are derived from the worn weapon
  // and the learned techs; they are above zero only if the load recalculated them.
  EXPECT_GT(dorvan->GetComponent<Rpg::UnitStats>()->equipmentStatChange.atk, 0.0f) << "the worn sword's enchantment";
  EXPECT_GT(dorvan->GetComponent<Rpg::UnitStats>()->passiveStatChange.maxHp, 0.0f) << "the learned passive tech";
  EXPECT_EQ(Variables().GetCollectableTime("shell").ticks, 639332030450000001);
  EXPECT_EQ(inventory->equipments.at(0)->enchantments.at(0).enchantment.Get(), &Asset<Rpg::Enchantment>("Might"));
}

TEST_F(SaveFileGame, ALoadKeepsWhatTheFileDoesNotHold) {
  Play();
  const SaveFile saved = Captured();
  // These three changes come after the capture and no Forget follows, so they survive only if Load
  // leaves alone what the file does not carry.
  options->battleAutoTarget = false;
  Variables().AddTempFlag("seen");
  unlocks->UnlockDungeonRoom("EvilCave_1", 2, 3);
  saved.Load();
  EXPECT_FALSE(options->battleAutoTarget);
  EXPECT_TRUE(Variables().HasTempFlag("seen"));
  EXPECT_TRUE(unlocks->GetDunUnlock("EvilCave_1", 2, 3));
}

TEST_F(SaveFileGame, IdsTheGameNoLongerKnowsAreLoggedAndLeftOut) {
  SaveFile f;
  auto slot = [](const char* id, int32_t quantity) { return SaveInventorySlot{id, quantity, {}, 1, {}, 0}; };
  // The unknown "Elixir" stands between two known items to show that the gap closes: three saved
  // slots become two, with the three Firecrackers moving to index 1.
  f.consumables = {slot("Potion", 2), slot("Elixir", 1), slot("Firecracker", 3)};
  f.equipments = {{"BronzeSword", 1, InventorySlotQuality::rare, 2, {{"Might", 1}, {"Lost", 4}}, 0}};
  f.quests = {{"Vanished", Rpg::QuestStatus::notCompleted, {}}, {"Slimes", Rpg::QuestStatus::notCompleted, {1}}};
  f.activeParty = {"Ghost", "Miravel"};
  f.unitSaveData.resize(2);
  f.unitSaveData[0].heroID = "Miravel";
  f.unitSaveData[0].unitAbilitiesData.abilitySlots = {{"Forgotten", 3}};
  f.unitSaveData[0].unitEquipmentData.mainWeapon = slot("Rusty", 1);
  f.unitSaveData[1].heroID = "Nobody";
  // Recording starts right before the load, so the messages checked below come from it and not
  // from the setup.
  Log::Capture log;
  f.Load();

  ASSERT_EQ(inventory->consumables.size(), 2u) << "the other slots keep their order";
  EXPECT_EQ(inventory->consumables[0]->item.Get(), &ItemAsset("Potion"));
  EXPECT_EQ(inventory->consumables[1]->quantity, 3);
  const auto& enchantments = inventory->equipments.at(0)->enchantments;
  // Unlike a bag slot, an unknown enchantment keeps its place and its level 4 with an empty
  // reference. The unknown ability further down is treated the same way, while unknown quests and
  // party members are dropped.
  ASSERT_EQ(enchantments.size(), 2u);
  EXPECT_EQ(enchantments[1].enchantment.Get(), nullptr);
  EXPECT_EQ(enchantments[1].level, 4);
  EXPECT_EQ(tracker->quests.size(), 1u);
  ASSERT_EQ(party->activeParty.size(), 1u);
  EXPECT_EQ(party->activeParty[0].Get(), miravel);
  const auto& abilities = miravel->GetComponent<Rpg::UnitAbilities>()->data.abilitySlots;
  ASSERT_EQ(abilities.size(), 1u);
  EXPECT_EQ(abilities[0].item.Get(), nullptr);
  EXPECT_EQ(abilities[0].level, 3);
  EXPECT_FALSE(miravel->GetComponent<Rpg::UnitEquipment>()->data.mainWeapon->HasItem()) << "a worn slot stays, empty";
  // The last entry is the reverse case: Dorvan is in the world but has no record in the file, and
  // that is logged too.
  for (const char* id : {"'Elixir'", "'Lost'", "'Vanished'", "'Ghost'", "'Forgotten'", "'Rusty'", "'Nobody'",
                         "no record of hero 'Dorvan'"})
    EXPECT_TRUE(log.Contains(id)) << id;
}

TEST_F(SaveFileGame, AbilitiesAreFoundByIdBeforeDisplayName) {
  // "Guard" is listed first and shows the name "Slash", the id of another ability.
  EXPECT_EQ(Vellora::SaveAbilitySlot::Deserialize({"Slash", 1}).item.Get(), &ItemAsset("Slash"));
  // "Guard" displays as "Slash", so "guard" can reach it only by its id, which shows that the id
  // lookup ignores letter case.
  EXPECT_EQ(Vellora::SaveAbilitySlot::Deserialize({"guard", 1}).item.Get(), &ItemAsset("Guard"));
  EXPECT_EQ(Vellora::SaveAbilitySlot::Deserialize({"Toughness", 2}).item.Get(), &ItemAsset("Toughness"))
      << "talents too";
}

TEST_F(SaveFileGame, ALoadIntoAGameWithoutAPartyChangesNothing) {
  Play();
  const SaveFile saved = Captured();
  Forget();
  // The party is taken away after the capture, so the file itself is complete and the missing
  // party is the only reason for the throw.
  controller->playerParty = nullptr;
  EXPECT_THROW(saved.Load(), std::runtime_error);
  EXPECT_THROW(SaveFile().Save(), std::runtime_error);
  // The file holds 321.5 gold and a speed of 1.25, yet both still have their cleared values: the
  // party has to be checked before anything is written, or a failed load would leave the game half
  // replaced.
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_EQ(options->gameSpeed, Rpg::RpgOptionsData{}.gameSpeed);
}
