// The game played on from a save on the cave's last floor, headless and by input actions: the
// floor's boss and its exit up into the tower, the tower's top floor, the castle and its last boss,
// the ending and the title; the secret ending from a save by the castle's open exit once the
// bestiary is complete. Where the road is long (the tower's lower floors, the record of every
// creature met) the test takes the shortcut the game's controllers offer.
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
#include "rpg/Bestiary.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "tests/content/PadPlayer.h"
#include "tests/content/ShellFixture.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"

using namespace Orv;

namespace {

constexpr float kGearFactor = 3.0f;

class EndgamePlay : public Testing::ShellFixture {
 protected:
  Common::RandomGenerator random{2027};

  void SetUp() override { Common::Tools::SetRandomSource(&random); }
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }

  static Content::FloorEnd* EndOfFloor() {
    Engine::GameObject* root = Engine::World::Current().FindWithTag(Common::Tags::rootLevel);
    auto* floor = root ? root->GetComponent<Rpg::DungeonGeneratorRuntime>() : nullptr;
    Engine::GameObject* end = floor ? floor->GetEndRoom() : nullptr;
    return end ? end->GetComponent<Content::FloorEnd>() : nullptr;
  }
  static Rpg::DungeonGeneratorRuntime* Floor() {
    Engine::GameObject* root = Engine::World::Current().FindWithTag(Common::Tags::rootLevel);
    return root ? root->GetComponent<Rpg::DungeonGeneratorRuntime>() : nullptr;
  }
  // Walks the floor that is up to its end room and fights the bosses there until the exit opens.
  bool ClearFloor(Testing::PadPlayer& pad) {
    auto* floor = Floor();
    Content::FloorEnd* end = EndOfFloor();
    if (!floor || !end) return false;
    for (const auto& at : Testing::PadPlayer::Route(*floor))
      if (!pad.WalkTo(at, 64 * 180)) return false;
    for (int tries = 0; tries < 8 && !end->ExitOpen() && !pad.defeated; ++tries)
      for (const auto& boss : end->bosses)
        if (boss && boss->activeInHierarchy()) pad.WalkTo(boss->transform().position(), 64 * 60, 0.5f);
    // The battle that opened the exit is fought to its end.
    for (int frame = 0; frame < 64 * 120 && !pad.defeated && (Testing::PadPlayer::InBattle() || pad.Shown<Rpg::BattleVictoryUI>()); ++frame)
      pad.BattleFrame();
    Frames(2);
    return end->ExitOpen() && end->exit->activeInHierarchy() && !pad.defeated;
  }
  // Steps onto the open exit of the floor that is up and runs until `next` shows.
  bool TakeExit(Testing::PadPlayer& pad, const std::string& next) {
    if (!StepOnExit(pad)) return false;
    return RunUntilShown(next, 64 * 20);
  }
  bool StepOnExit(Testing::PadPlayer& pad) {
    Content::FloorEnd* end = EndOfFloor();
    if (!end) return false;
    pad.WalkTo(end->exit->transform().position(), 64 * 30, 0.3f);
    return true;
  }
  // An ending: its story read line by line, then the title.
  bool ToTheEndingAndTitle(Testing::PadPlayer& pad, const std::string& ending) {
    bool told = false;
    auto heard = Loader()->OnFinishedLoading.Add([&](const std::string& scene) { told = told || scene == ending; });
    if (!StepOnExit(pad)) return false;
    return ReadUntilShown("Title", 64 * 60) && told;
  }
  bool Travel(const std::string& scene, const std::string& spawn = "Default") {
    Running().ChangeScene(scene, spawn);
    return RunUntilShown(scene, 64 * 20);
  }
  // The saved game this play goes on from: the party seasoned by the cave, on its last floor.
  void SaveOnTheCavesLastFloor() {
    ASSERT_TRUE(NewGameToTown());
    for (const auto& hero : Party().heroList) {
      auto* stats = hero ? hero->GetComponent<Rpg::UnitStats>() : nullptr;
      if (!stats) continue;
      while (!stats->IsMaxLevel()) stats->LevelUp();
      // The gear the cave's shops and chests would have given, as stats.
      stats->data.atk *= kGearFactor;
      stats->data.mag *= kGearFactor;
      stats->data.maxHp *= kGearFactor;
      stats->data.armor += 40.0f;
      stats->HealFull();
    }
    ASSERT_TRUE(Travel(Content::CaveFloorScene(Content::kCaveFloors)));
    Later();
    Saves().Save("saveslot1");
    Running().RestartGame();
    ASSERT_TRUE(RunUntilShown("Title", 64 * 20));
  }
};

TEST_F(EndgamePlay, FromTheCavesLastFloorToBothEndings) {
  StartUp();
  SaveOnTheCavesLastFloor();
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown(Content::CaveFloorScene(Content::kCaveFloors), 64 * 20));
  const Common::GameVariables& flags = Common::GameToolbox::Variables();

  // The cave's last boss, then up the stairs behind it into the tower.
  Testing::PadPlayer pad(world, *script);
  ASSERT_TRUE(ClearFloor(pad)) << pad.victories << " battles won" << (pad.defeated ? ", defeated" : "");
  ASSERT_TRUE(TakeExit(pad, Content::TowerFloorScene(1)));
  EXPECT_TRUE(flags.HasFlag("Warlord_1")) << "the boss fell";
  EXPECT_TRUE(flags.HasFlag("CH6")) << "the tower's first floor opens the last chapter";
  EXPECT_TRUE(Unlocks().IsMapUnlocked("EvilTower"));
  EXPECT_TRUE(Unlocks().IsDunUnlocked(Content::TowerFloorScene(1)));

  // The tower's top floor and its boss in two forms, then the castle below.
  ASSERT_TRUE(Travel(Content::TowerFloorScene(Content::kTowerFloors)));
  ASSERT_TRUE(ClearFloor(pad)) << pad.victories << " battles won" << (pad.defeated ? ", defeated" : "");
  EXPECT_TRUE(flags.HasFlag("Bunch_1"));
  ASSERT_TRUE(TakeExit(pad, "Castle"));

  // The last boss through her three forms; a save by the open exit; the ending and the title.
  const bool castle = ClearFloor(pad);
  ASSERT_TRUE(castle) << pad.victories << " battles won" << (pad.defeated ? ", defeated" : "");
  EXPECT_TRUE(flags.HasFlag("Rita_1"));
  Later();
  Saves().Save("saveslot2");
  ASSERT_TRUE(ToTheEndingAndTitle(pad, "End"));

  // From that save, once every creature is in the bestiary, the same exit leads to the secret ending.
  ASSERT_TRUE(Game().LoadGame("saveslot2"));
  ASSERT_TRUE(RunUntilShown("Castle", 64 * 20));
  Rpg::Bestiary* bestiary = Party().bestiary();
  ASSERT_NE(bestiary, nullptr);
  EXPECT_FALSE(bestiary->IsCompleted());
  for (Engine::GameObject* enemy : Rpg::RpgDatabase::Instance()->bestiaryEnemies())
    if (!bestiary->IsEnemyKilled(enemy->GetComponent<Rpg::EnemyUnitInfo>()->enemyId))
      bestiary->KillMonster(enemy->GetComponent<Rpg::EnemyUnitInfo>()->enemyId, 1);
  ASSERT_TRUE(bestiary->IsCompleted());
  // The floor entered again reads the record.
  ASSERT_TRUE(Travel("Map"));
  ASSERT_TRUE(Travel("Castle"));
  ASSERT_TRUE(ClearFloor(pad));
  ASSERT_TRUE(ToTheEndingAndTitle(pad, "SecretEnd"));
}

}  // namespace
