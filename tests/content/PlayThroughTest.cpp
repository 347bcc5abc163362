// The real game played as a player would, headless: the main scene, the title, a new game through
// the intro to the town, its menu out to the world map, the map's floor menu into the cave, and
// five cave floors walked with the movement axes, their battles fought through the command menu,
// left by their exits; a save, back to the title and the slot loaded again; then down to the
// deepest floor by the console's shortcuts, its boss beaten and its exit taken. The title, the
// intro's story, the save and the way back to the title are played by their screens too.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentTypes.h"
#include "content/scenes/CaveFloors.h"
#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "framework/core/GameVariables.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/MultiMenuController.h"
#include "rpg/PartyStats.h"
#include "tests/content/ConsoleKeys.h"
#include "tests/content/PadPlayer.h"
#include "tests/content/ShellPlayer.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"

using namespace Orv;

namespace {

class PlayThrough : public Testing::ShellPlayer {
 protected:
  Common::RandomGenerator random{2026};

  void SetUp() override {
    Common::Tools::SetRandomSource(&random);
    Record(2026);
  }
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }

  // Walks the floor that is up from its start along its way to the exit, fighting what it meets,
  // until the next floor shows.
  bool PlayFloor(const std::string& next, Testing::PadPlayer& pad) {
    Engine::GameObject* root = world.FindWithTag(Common::Tags::rootLevel);
    auto* floor = root ? root->GetComponent<Rpg::DungeonGeneratorRuntime>() : nullptr;
    if (!floor || !floor->GetEndRoom()) return false;
    for (const auto& at : Testing::PadPlayer::Route(*floor))
      if (!pad.WalkTo(at, 64 * 180)) return false;
    const auto* end = floor->GetEndRoom()->GetComponent<Content::FloorEnd>();
    // A boss before the exit is fought on the way; the pad walks on once it is beaten.
    for (int tries = 0; tries < 4 && Party().sceneName != next && !pad.defeated; ++tries)
      pad.WalkTo(end->exit->transform().position(), 64 * 180, 0.5f);
    return RunUntilShown(next, 64 * 10);
  }
};

TEST_F(PlayThrough, FromTheTitleThroughTheCaveFloorsAndBackByASave) {
  ToTitleMenu();
  Press("UISubmit");  // New Game, the first row without a save
  ASSERT_TRUE(ReadUntilShown("Town", 64 * 30)) << "the intro's story read on to the town";
  EXPECT_TRUE(SlotExists("autosave1")) << "the town writes the first autosave";

  // The town menu's way out, then the world map's cave and its only floor.
  const auto confirm = [&] { Press("UISubmit"); };
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [] { return !Common::MultiMenuController::Instance()->IsEmpty(); }, 64 * 5));
  confirm();  // Leave Small Town
  ASSERT_TRUE(RunUntilShown("Map", 64 * 10));
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [] { return !Common::MultiMenuController::Instance()->IsEmpty(); }, 64 * 5));
  Down();
  confirm();  // Evil Cave
  confirm();  // Floor 1
  ASSERT_TRUE(RunUntilShown("EvilCave_1", 64 * 10));

  Testing::PadPlayer pad(world, *script);
  constexpr int kFloors = 5;
  for (int n = 1; n <= kFloors; ++n)
    ASSERT_TRUE(PlayFloor(Content::CaveFloorScene(n + 1), pad)) << "floor " << n << ", " << pad.victories << " battles won, " << (pad.defeated ? "defeated" : "not defeated") << ", at " << Party().sceneName;
  EXPECT_FALSE(pad.defeated);
  EXPECT_GE(pad.victories, kFloors);
  EXPECT_GE(Party().partyStats.battlesWon, pad.victories);
  EXPECT_EQ(Party().currentDungeon, Content::CaveFloorScene(kFloors + 1));
  // The fifth floor's boss stood before its exit and fell.
  const auto* boss = Engine::AssetDatabase::Main().Get<Content::EnemyPrefab>("KingSlime_1");
  ASSERT_NE(boss, nullptr);
  // Asked again at each use: a load replaces the game's variables.
  const auto flags = []() -> const Common::GameVariables& { return Common::GameToolbox::Variables(); };
  EXPECT_TRUE(flags().HasFlag(boss->enemyId) || flags().HasTempFlag(boss->enemyId));
  // Six floors reached: the second chapter, the floors on the floor menu, the first areas.
  EXPECT_TRUE(flags().HasFlag("CH1") && flags().HasFlag("CH2") && !flags().HasFlag("CH3"));
  for (int n = 1; n <= kFloors + 1; ++n) EXPECT_TRUE(Unlocks().IsDunUnlocked(Content::CaveFloorScene(n))) << n;
  EXPECT_TRUE(Unlocks().CanExplore("Ruins"));

  // Saved on the floor reached by the main menu's save screen into the first manual slot, back
  // to the title by its quit, and continued from the newest save.
  Later();
  Press("Main Menu");
  Press("UISubmit");  // Save Game
  Press("UISubmit");  // the first manual slot, empty: saved without a question
  ASSERT_TRUE(SlotExists("saveslot1"));
  Press("UICancel");
  Down(3);
  Press("UISubmit");  // Quit
  Down();
  Press("UISubmit");  // Quit To Title Screen
  ASSERT_TRUE(RunUntilShown("Title", 64 * 20));
  Later();
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Top() == Title(); }, 64 * 3));
  Press("UISubmit");  // Continue
  ASSERT_TRUE(RunUntilShown(Content::CaveFloorScene(kFloors + 1), 64 * 20));
  EXPECT_GE(Party().partyStats.battlesWon, pad.victories) << "the loaded party keeps its record";
  EXPECT_TRUE(flags().HasFlag("CH2") && !flags().HasFlag("CH3")) << "the loaded game is in the second chapter";
  EXPECT_TRUE(Unlocks().CanExplore("Ruins"));

  // On to the deepest floor by the console's shortcuts: every floor unlocked, a teleport down, and
  // the floor's boss beaten at once where it guards the exit.
  Testing::ConsoleKeys console(world, *script);
  EXPECT_EQ(console.Type("ec all"), "Unlock Evil Cave all");
  EXPECT_TRUE(Unlocks().IsDunUnlocked(Content::CaveFloorScene(25)));
  EXPECT_EQ(console.Type("te EvilCave_25"), "Teleport dungeon EvilCave_25");
  console.Close();
  ASSERT_TRUE(RunUntilShown(Content::CaveFloorScene(25), 64 * 20));
  for (const char* chapter : {"CH1", "CH2", "CH3", "CH4", "CH5"}) EXPECT_TRUE(flags().HasFlag(chapter)) << chapter;
  EXPECT_FALSE(flags().HasFlag("CH6"));
  for (const char* area : {"Cave", "Fishing", "Ruins", "Grass", "Tunnel", "Lava"})
    EXPECT_TRUE(Unlocks().CanExplore(area)) << area;
  EXPECT_EQ(console.Type("tpe"), "Teleport End") << "into the end room";
  console.Close();
  const auto* warlord = Engine::AssetDatabase::Main().Get<Content::EnemyPrefab>("Warlord_1");
  ASSERT_NE(warlord, nullptr);
  Engine::GameObject* root = world.FindWithTag(Common::Tags::rootLevel);
  const auto* end = root->GetComponent<Rpg::DungeonGeneratorRuntime>()->GetEndRoom()->GetComponent<Content::FloorEnd>();
  ASSERT_FALSE(end->bosses.empty());
  // Each form of the boss as it stands in the battle.
  int erased = 0;
  pad.onBattleFrame = [&] {
    if (Testing::PadPlayer::LivingEnemies() == 0) return;
    EXPECT_EQ(console.Type("k"), "Kill");
    console.Close();
    ++erased;
  };
  const int won = Party().partyStats.battlesWon;
  for (int tries = 0; tries < 4 && end->bosses.front() && end->bosses.front()->activeInHierarchy(); ++tries)
    pad.WalkTo(end->bosses.front()->transform().position(), 64 * 60, 0.5f);
  EXPECT_GE(erased, 2) << "the boss and its later form";
  EXPECT_GT(Party().partyStats.battlesWon, won);
  EXPECT_FALSE(pad.defeated);
  EXPECT_TRUE(flags().HasFlag(warlord->enemyId) || flags().HasTempFlag(warlord->enemyId)) << "the deepest boss fell";
  // Its exit climbs into the tower, whose first floor opens the last chapter.
  for (int tries = 0; tries < 4 && Party().sceneName != Content::TowerFloorScene(1); ++tries)
    pad.WalkTo(end->exit->transform().position(), 64 * 60, 0.5f);
  EXPECT_TRUE(RunUntilShown(Content::TowerFloorScene(1), 64 * 10));
  EXPECT_TRUE(flags().HasFlag("CH6"));
  EXPECT_TRUE(SlotExists("autosave2")) << "the floors' autosaves rotate";
  SaveRecording("PlayThrough");
}

}  // namespace
