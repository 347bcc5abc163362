// The game's console commands typed into the real game's console as a player would (ConsoleKeys),
// each answer checked with what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "framework/core/GameVariables.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "rpg/Bestiary.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/content/ConsoleKeys.h"
#include "tests/content/PadPlayer.h"
#include "tests/content/ShellFixture.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/events/TreasureEventInteraction.h"
#include "world/quests/QuestEventManager.h"
#include "world/quests/QuestTracker.h"

using namespace Orv;

namespace {

// Starts a real new game for each test, types console commands into it as keystrokes and checks
// both the printed answer and what changed in the party, bag, bestiary, unlocks or scene. A line
// goes from Type through ConsoleKeys, which opens the panel if it is closed, runs two frames and
// hands back the text printed under the echo. The panel stays open between lines and the game is
// paused meanwhile, so steps that need the game to move on close it first, as Reach does. Commands
// in a test act on the same game, so the order of rows and the moment a baseline is read both
// matter.
class ConsoleGame : public Testing::ShellFixture {
 protected:
  // A fixed seed makes the draws taken through this source the same in every run. It is a member
  // so that it outlives the pointer given to Tools until TearDown takes that back.
  Common::RandomGenerator random{38};
  Engine::ScriptedInput* input = nullptr;

  // The order counts: the random source is in place before the game starts, the console keys need
  // the scripted input just added, and a new game needs the started shell. A failed ASSERT here
  // keeps the test body from running on a game that never reached the town.
  void SetUp() override {
    Common::Tools::SetRandomSource(&random);
    auto& system = world.System<Engine::InputSystem>();
    input = &system.AddBackend<Engine::ScriptedInput>(system);
    input->UseDevice(Engine::ControllerType::Keyboard);
    keys.emplace(world, *input);
    StartUp();
    ASSERT_TRUE(NewGameToTown());
  }
  // Takes the pointer back while `random` still exists; left set, it would dangle once the fixture
  // is destroyed.
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }

  // Optional because ConsoleKeys keeps a reference to the scripted input, which does not exist
  // before SetUp has added it.
  std::optional<Testing::ConsoleKeys> keys;
  std::string Type(const std::string& line) { return keys->Type(line); }
  bool IsOpen() const { return keys->IsOpen(); }
  void ToggleConsole() { keys->Toggle(); }
  void CloseConsole() { keys->Close(); }
  // One typed line and the answer expected for it.
  struct Row {
    const char* line;
    const char* answer;  // a missing-argument failure is the console's own " Error: " line
  };
  // Types the rows in order into the same game, so a later row sees what earlier ones did. A
  // mismatch is reported with its line and the remaining rows still run.
  void ExpectAnswers(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      const std::string answer = Type(row.line);
      // The marker " Error: ", leading space included, is matched as a prefix, since the rest is
      // the console's own wording. Any other answer is compared whole, so "Error: Unlock Bestiary
      // bad param" has to match to the letter. The conversion to std::string makes this a
      // comparison of text rather than of pointers.
      if (std::string(row.answer) == " Error: ") EXPECT_TRUE(answer.starts_with(" Error: ")) << row.line << ": " << answer;
      else EXPECT_EQ(answer, row.answer) << row.line;
    }
  }
  static Engine::GameObject& Leader() { return *Party().GetLeader(); }
  static Rpg::UnitStats& LeaderStats() { return *Leader().GetComponent<Rpg::UnitStats>(); }
  static Common::GameVariables& Flags() { return Common::GameToolbox::Variables(); }
  // The index is the zero-based place in the registry, the same number "bes" takes, so 3 means the
  // fourth enemy. An index past the end throws from at(), and a listed name without a template
  // gives a placeholder id instead of a null access.
  static std::string EnemyIdAt(std::size_t index) {
    auto* database = Rpg::RpgDatabase::Instance();
    auto* enemy = database->EnemyTemplate(database->db->enemies.at(index));
    return enemy ? enemy->GetComponent<Rpg::EnemyUnitInfo>()->enemyId : "(no template)";
  }
  // Runs with the console closed until the scene shows.
  bool Reach(const std::string& scene) {
    // An open console pauses the game, so it has to be closed before waiting for a scene to show.
    CloseConsole();
    return RunUntilShown(scene, 64 * 20);
  }
};

TEST_F(ConsoleGame, TheConsoleKeyOpensThePanelWithTheGamesCommandsAfterTheFrameworksOwn) {
  ToggleConsole();
  ASSERT_TRUE(IsOpen());
  EXPECT_TRUE(Common::GameToolbox::IsPaused());
  const std::string help = Type("help");
  // The whole list is compared as one string, so adding, removing, renaming or reordering a
  // command means updating this text.
  EXPECT_EQ(help, "[List of Commands]\nhelp\nlanguage\nbes\ndunre\npag\nlose\nkl\nexp\ntr\nequip\nitem\nquest\nskill\n"
                  "gold\nheal\nk\nlvlup\nb_autotarget\nb_commandtime\nec\nmap\nflag\nnum\noptions\nspd\nte\nteg\ntpe\n"
                  "tps\n");
  // "help heal" stands for the commands without a usage text; its answer starts without the space
  // of the console's own error line and is therefore compared in full.
  ExpectAnswers({{"help bes", "bes all | bes <id>"},
                 {"help tr", "tr"},
                 {"help equip", "equip <string equip name> || equip all"},
                 {"help skill", "skill <string skill name> || skill all"},
                 {"help ec", "ec all | ec <level>"},
                 {"help map", "map all | map <level>"},
                 {"help te", "Teleport Dungeon: te <scene name>"},
                 {"help teg", "Teleport Generic: teg <scene name>"},
                 {"help heal", "Error: Command Usage Not found"}});
  // The pause has to end with the panel, or the game would stay frozen after the console is
  // closed.
  ToggleConsole();
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(Common::GameToolbox::IsPaused());
}

TEST_F(ConsoleGame, AnswersAndEffectsInTheField) {
  // The baselines are read before the first row, because the rows raise experience, level and
  // gold.
  const float expBefore = LeaderStats().GetExp();
  const int32_t levelBefore = LeaderStats().GetLevel();
  Rpg::Inventory& bag = *Party().partyInventory;
  const float goldBefore = bag.gold;
  ExpectAnswers({
      {"exp", "Exp 1"},
      {"exp 5", "Exp 5"},
      {"exp  5", "[Error] Int expected"},  // split at single spaces: the first word is empty
      {"exp nan", "[Error] Int expected"},
      {"exp 1e3", "[Error] Int expected"},
      {"gold", "Gold Add 0"},
      {"gold 250", "Gold Add 250"},
      {"gold 2.5", "[Error] Int expected"},
      {"lvlup", "Level Up!"},
      {"lvlup x", "[Error] Int expected"},
      {"lvlup 0", "Level Up!"},
      {"heal", "Heal!"},
      {"k", "[Error] Not in battle"},
      {"lose", "[Error] Not in battle"},
  });
  // The "lvlup" rows together add one level: the bare command gives one, "x" is refused and 0 adds
  // none, although its answer is the same as for a real level.
  EXPECT_EQ(LeaderStats().GetLevel(), levelBefore + 1);
  EXPECT_GE(LeaderStats().GetExp() + 1.0f, expBefore) << "experience went in before the level";
  // Only "gold 250" changes the sum: the bare command adds 0 and 2.5 is refused, not rounded.
  EXPECT_EQ(bag.gold, goldBefore + 250.0f);
  // A count no level cap can use ends at the cap instead of running for ever.
  EXPECT_EQ(Type("lvlup 2000000000"), "Level Up!");
  EXPECT_TRUE(LeaderStats().IsMaxLevel());

  Rpg::Bestiary& bestiary = *Party().bestiary();
  // Only the first row records anything. 999 and -1 lie outside the registry and end in the
  // console's error line, while a word that is no number gets the command's own refusal.
  ExpectAnswers({{"bes 3", "Unlock Bestiary 3"},
                 {"bes x", "Error: Unlock Bestiary bad param"},
                 {"bes 999", " Error: "},
                 {"bes -1", " Error: "},
                 {"bes", " Error: "}});
  EXPECT_EQ(bestiary.GetMonsterKills(EnemyIdAt(3)), 1) << "the fourth enemy of the registry";
  EXPECT_EQ(bestiary.monsters.size(), 1u) << "nothing else recorded by the refusals";
  // Capitals are accepted for the keyword. It counts one more kill for enemies already recorded
  // too, so the enemy at 3 goes from 1 to 2 and the one at 0 from 0 to 1.
  EXPECT_EQ(Type("bes ALL"), "Unlock Bestiary");
  EXPECT_EQ(bestiary.GetMonsterKills(EnemyIdAt(3)), 2);
  EXPECT_EQ(bestiary.GetMonsterKills(EnemyIdAt(0)), 1);

  // The command time is held within 0 to 4, so 9 becomes 4 and -3 becomes 0, and a fraction is
  // refused. The last accepted value, 3, is the one "options" then prints.
  ExpectAnswers({
      {"b_autotarget TRUE", "battle autotarget = True"},
      {"b_autotarget false", "battle autotarget = False"},
      {"b_autotarget yes", "[Error] bool required"},
      {"b_autotarget", "[Error] bool required"},
      {"b_commandtime 9", "rpgBattleCommandTime = 4"},
      {"b_commandtime -3", "rpgBattleCommandTime = 0"},
      {"b_commandtime 2.5", "[Error] Float required"},
      {"b_commandtime", "[Error] Float required"},
      {"b_commandtime 3", "rpgBattleCommandTime = 3"},
      {"options", "rbattlecommandtime 3\n"},
  });
  // The refused "yes" and the bare command have left the last accepted value standing.
  EXPECT_FALSE(Rpg::RpgOptions::Current().battleAutoTarget);
  EXPECT_EQ(Rpg::RpgOptions::Current().battleCommandTime, 3);

  // A value that cannot be read gives the short answer "Flag Set" or "Num Set" without the name,
  // and the stored value stays: K is still true after "maybe" and still 5 after "x".
  ExpectAnswers({
      {"flag K true", "Flag Set K = True"},
      {"flag K maybe", "Flag Set"},
      {"flag K", " Error: "},
      {"num K 5", "Num Set K = 5"},
      {"num K x", "Num Set"},
      {"num K", " Error: "},
  });
  EXPECT_TRUE(Flags().HasFlag("K")) << "a word that is no boolean leaves the flag alone";
  EXPECT_EQ(Flags().GetNum("K"), 5);
  EXPECT_EQ(Type("flag K False"), "Flag Set K = False");
  EXPECT_FALSE(Flags().HasFlag("K"));

  auto& move = *Leader().GetComponent<Rpg::UnitMoveStats>();
  // The modifier is held within 0 to 4. It is read after this batch, while the value from -1 still
  // stands, because the next batch overwrites it.
  ExpectAnswers({{"spd 2.5", "Speed Move Mod: 2.5"}, {"spd 7", "Speed Move Mod: 4"}, {"spd -1", "Speed Move Mod: 0"}});
  EXPECT_EQ(move.mod, 0.0f);
  // Unlike the other number commands, an unreadable word is not refused here but sets the normal
  // speed of 1.
  ExpectAnswers({{"spd x", "Speed Move Mod: 1"}, {"spd nan", "Speed Move Mod: 1"}, {"spd 1e3", "Speed Move Mod: 1"},
                 {"spd", " Error: "}});
  EXPECT_EQ(move.mod, 1.0f);

  ExpectAnswers({{"ec 5", "Unlock Evil Cave 5"}, {"ec x", "Error: Unlock Evil Cave bad param"}, {"ec", " Error: "}});
  // A single level opens that floor and not a deeper one; floor 25 opens only with the keyword,
  // which again may be in capitals.
  EXPECT_TRUE(Unlocks().IsDunUnlocked("EvilCave_5"));
  EXPECT_FALSE(Unlocks().IsDunUnlocked("EvilCave_25"));
  EXPECT_EQ(Type("ec ALL"), "Unlock Evil Cave all");
  EXPECT_TRUE(Unlocks().IsDunUnlocked("EvilCave_25"));
  ExpectAnswers({{"map Nowhere", "Unlock Map Nowhere"}, {"map all", "Unlock Map all"}, {"map", " Error: "}});
  for (const auto& node : Rpg::RpgDatabase::DB()->mapNodeScenesDb->mapNodeScenes)
    EXPECT_TRUE(Unlocks().IsMapUnlocked(node.sceneName)) << node.sceneName;

  auto& tracker = *Party().GetComponent<Rpg::QuestTracker>();
  const std::size_t questsBefore = tracker.quests.size();
  // An unknown quest gets the same answer as a real one, so only the count shows what was added.
  // Running "add all" twice must give eight more quests, not sixteen.
  ExpectAnswers({{"quest", "[Error] invalid parameters"},
                 {"quest foo", "[Error] Invalid Entry"},
                 {"quest add", " Error: "},
                 {"quest add no_such_quest", "Quest Add"},
                 {"quest ADD all", "Quest Add"},
                 {"quest add all", "Quest Add"}});
  EXPECT_EQ(tracker.quests.size(), questsBefore + 8) << "the eight quests once each";

  // "item" answers alike for known and unknown names, so the bag is counted as well: one command
  // gives 99 potions.
  const int32_t potions = bag.GetQuantity("Potion");
  ExpectAnswers({{"item Potion", "Add Item Potion"},
                 {"item NoSuchThing", "Add Item NoSuchThing"},
                 {"item", " Error: "},
                 {"equip NoSuchThing", "Add equip NoSuchThing"},
                 {"skill NoSuchThing", "Add skill NoSuchThing"},
                 {"pag", "Party Add Guide"}});
  EXPECT_EQ(bag.GetQuantity("Potion"), potions + 99);
  EXPECT_TRUE(std::ranges::any_of(Party().activeParty, [](const auto& hero) { return hero->name() == "Guide"; }));

  // The refused teleports come first, because the last row leaves the scene. MainScene is a
  // registered scene and is still refused, as it is no level to enter.
  ExpectAnswers({{"te Nowhere", "[Error] No scene named 'Nowhere'"},
                 {"te MainScene", "[Error] MainScene is not a level"},
                 {"teg Nowhere", "[Error] No scene named 'Nowhere'"},
                 {"te", " Error: "},
                 {"teg Map", "Teleport generic Map"}});
  ASSERT_TRUE(Reach("Map"));
  EXPECT_EQ(Party().sceneName, "Map");
}

// One continuous run: town, floor, the same floor reseeded, a battle on it and then its clearing.
// Objects of the floor are looked up again after the reload instead of being carried across it.
TEST_F(ConsoleGame, OnAFloorTheTreasuresTheReseedTheBattleAndTheClearedFloor) {
  EXPECT_EQ(Type("kl"), "[Error] This level has no dungeon troops") << "the town has none";
  EXPECT_EQ(Type("te EvilCave_1"), "Teleport dungeon EvilCave_1");
  ASSERT_TRUE(Reach("EvilCave_1"));

  // Every chest's content, twice for two calls; the chests stay closed.
  std::string names;
  std::vector<Rpg::TreasureEventInteraction*> chests;
  for (auto* go : Engine::GameObject::FindGameObjectsWithTag("Treasure"))
    if (auto* chest = go->GetComponent<Rpg::TreasureEventInteraction>()) {
      chests.push_back(chest);
      // Builds the text "tr" must print: the same chests in the same order, each name followed by
      // a comma and a space, the last one too.
      names += chest->treasure->item->displayName.Value() + ", ";
    }
  ASSERT_FALSE(chests.empty());
  Rpg::Inventory& bag = *Party().partyInventory;
  std::size_t added = 0;
  auto heard = bag.OnItemAdded.Add([&](const Rpg::Item*, int32_t) { ++added; });
  EXPECT_EQ(Type("tr"), "Recevied Treasures: " + names);
  EXPECT_EQ(Type("tr"), "Recevied Treasures: " + names);
  // The counter rises once per notification whatever the quantity, so three chests and two
  // commands give 6.
  EXPECT_EQ(added, 2 * chests.size()) << "each added twice, with notification";
  for (auto* chest : chests) EXPECT_FALSE(chest->IsValid()) << "not marked opened";

  // The floor comes back on a seed drawn anew.
  auto seedOfFloor = [&] {
    // The generator is looked up at each call, so after the reload the new floor is asked and not
    // the old one.
    return world.FindWithTag("RootLevel")->GetComponent<Rpg::DungeonGeneratorRuntime>()->GetSeed();
  };
  const int32_t seed = seedOfFloor();
  EXPECT_EQ(Type("dunre"), "Reseed Dungeon");
  ASSERT_TRUE(Reach("EvilCave_1"));
  EXPECT_NE(seedOfFloor(), seed);

  // In battle the field's commands refuse; "k" wins it.
  auto* troops = Rpg::DungeonTroops::OfLevel();
  ASSERT_NE(troops, nullptr);
  std::vector<Engine::GameObject*> enemies = troops->FloorEnemies();
  ASSERT_FALSE(enemies.empty());
  Party().Battle(*enemies.front());
  // The battle does not begin at once; the refusals below only mean something when it is running.
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [] { return Running().inBattle; }, 64 * 10));
  ExpectAnswers({{"kl", "[Error] Not in field"},
                 {"tr", "[Error] Not in field"},
                 {"tpe", "[Error] Not in field"},
                 {"tps", "[Error] Not in field"},
                 {"k", "Kill"}});
  CloseConsole();
  // Read before frames run again, so that the victory brought by "k" is counted after this
  // baseline.
  const int32_t won = Party().partyStats.battlesWon;
  Testing::PadPlayer pad(world, *input);
  // Runs until the battle is over and the pad has also counted a victory, for at most 1920 frames.
  for (int frame = 0; frame < 64 * 30 && (Testing::PadPlayer::InBattle() || pad.victories == 0); ++frame)
    pad.BattleFrame();
  EXPECT_EQ(Party().partyStats.battlesWon, won + 1);
  ASSERT_FALSE(Testing::PadPlayer::InBattle());

  // Back in the field, the floor is cleared: every troop member left is defeated and recorded.
  Rpg::Bestiary& bestiary = *Party().bestiary();
  // The group just beaten is absent or inactive, so only enemies still active are kept to check
  // the clearing against.
  std::vector<Engine::GameObject*> standing;
  for (auto* enemy : troops->FloorEnemies())
    if (enemy && enemy->activeSelf()) standing.push_back(enemy);
  ASSERT_FALSE(standing.empty());
  const std::string id = standing.front()->GetComponent<Rpg::EnemyUnitInfo>()->enemyId;
  const int32_t kills = bestiary.GetMonsterKills(id);
  const float gold = bag.gold;
  EXPECT_EQ(Type("kl"), "Clear Dungeon");
  for (auto* enemy : standing) EXPECT_FALSE(enemy->activeSelf());
  // Only a rise is asked for, because several enemies still standing may share this id.
  EXPECT_GT(bestiary.GetMonsterKills(id), kills);
  EXPECT_GE(bag.gold, gold);
  ExpectAnswers({{"tps", "Teleport Start"}});
}

TEST_F(ConsoleGame, ClearingABossFloorRaisesOneKillEventForTheBossOnly) {
  EXPECT_EQ(Type("te EvilCave_5"), "Teleport dungeon EvilCave_5");
  ASSERT_TRUE(Reach("EvilCave_5"));
  auto* troops = Rpg::DungeonTroops::OfLevel();
  ASSERT_NE(troops, nullptr);
  // The single event and single defeat expected below rest on this floor having exactly one boss.
  ASSERT_EQ(troops->bosses.size(), 1u);
  Engine::GameObject* boss = troops->bosses.front().Get();
  const std::string bossId = boss->GetComponent<Rpg::EnemyUnitInfo>()->enemyId;
  std::vector<std::string> heard;
  auto listening = Rpg::QuestEventManager::Instance()->OnKillQuestEvent.Add(
      [&](const std::string& id, int32_t quantity) { heard.push_back(id + " x" + std::to_string(quantity)); });
  const int32_t bosses = Party().partyStats.bossesDefeated;
  const int32_t monsters = Party().partyStats.monstersDefeated;
  EXPECT_EQ(Type("kl"), "Clear Dungeon");
  // Comparing the whole list also proves that the ordinary enemies cleared along with the boss
  // raised no kill event.
  EXPECT_EQ(heard, std::vector<std::string>{bossId + " x1"});
  EXPECT_EQ(Party().partyStats.bossesDefeated, bosses + 1);
  EXPECT_EQ(Party().partyStats.monstersDefeated, monsters) << "ordinary enemies count no defeat";
  // The defeat may be kept as a lasting or as a temporary flag; either one counts here.
  EXPECT_TRUE(Flags().HasFlag(bossId) || Flags().HasTempFlag(bossId));
  EXPECT_FALSE(boss->activeSelf());
  EXPECT_GE(Party().bestiary()->GetMonsterKills(bossId), 1);
}

}  // namespace
