// The game played on from a save on the cave's last floor, headless and by input actions: the
// floor's boss and its exit up into the tower, the tower's top floor, the castle and its last boss,
// the ending and the title; the secret ending from a save by the castle's open exit once the
// bestiary is complete. Where the road is long (the tower's lower floors, the record of every
// creature met) the test takes the shortcut the game's controllers offer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ContentTypes.h"
#include "content/scenes/CaveFloors.h"
#include "content/scenes/ShooterScenes.h"
#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "framework/core/GameVariables.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "menus/common/NotificationUI.h"
#include "minigames/basketball/BasketballController.h"
#include "minigames/fishing/FishEventInteraction.h"
#include "minigames/fishing/FishMinigame.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorPlayerController.h"
#include "rpg/Bestiary.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "tests/content/PadPlayer.h"
#include "tests/content/QorPilot.h"
#include "tests/content/ShellFixture.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"

using namespace Orv;
using A = Common::OrvInputAction;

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
  // Presses interact where the leader stands, then reads on through any box or popup (a press
  // of submit every eighth of a second while one is up) until `done`.
  bool InteractAndRead(Testing::PadPlayer& pad, const std::function<bool()>& done) {
    pad.Press(A::INTERACT);
    for (int frame = 0; frame < 64 * 10; ++frame) {
      if (done()) return true;
      const Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
      const Rpg::NotificationUI* popup = Rpg::NotificationUI::Instance();
      const bool up = (box && box->isEnabled) || (popup && popup->isEnabled && !popup->isDuration);
      if (up && frame % 8 == 0) script->Press(A::UISUBMIT);
      Frames(1);
    }
    return done();
  }
  // Walks the leader onto the doorway named `door` and runs until `next` shows.
  bool WalkThrough(Testing::PadPlayer& pad, const std::string& door, const std::string& next) {
    Engine::GameObject* way = Engine::GameObject::Find(door);
    if (!way) return false;
    const Engine::Vector3 at = way->transform().position();
    for (int step = 0; step < 64 && Party().sceneName != next; ++step) pad.WalkTo(at, 32, 0.3f);
    return RunUntilShown(next, 64 * 20);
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

// The pastimes as a player meets them: the rod from the river's chest and a fish from its spot,
// a basket at the arcade's throw line, and the shooter from the arcade's cabinet to its third
// level and back.
TEST_F(EndgamePlay, ThePastimesArePlayedByInput) {
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  Testing::PadPlayer pad(world, *script);
  Rpg::Inventory& bag = *Party().partyInventory;

  ASSERT_TRUE(WalkThrough(pad, "RiverPath", "River_1"));
  // The bank's edges hold a walk that heads off it.
  pad.WalkTo({30.0f, 0.0f, -30.0f}, 64 * 6);
  EXPECT_GT(Party().GetLeader()->transform().position().y, -0.5f) << "fell off the riverbank";
  const Rpg::Item* rod = Rpg::RpgDatabase::GetItem("OldRod");
  ASSERT_NE(rod, nullptr);
  EXPECT_EQ(bag.GetQuantity(rod), 0);
  Engine::GameObject* chest = Engine::GameObject::FindWithTag(Common::Tags::treasure);
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(pad.WalkTo(chest->transform().position(), 64 * 20, 1.2f));
  ASSERT_TRUE(InteractAndRead(pad, [&] { return bag.GetQuantity(rod) == 1 && Shows(); })) << "the river's chest holds the rod";

  auto* spot = world.FindObjectOfType<Fishing::FishEventInteraction>();
  auto* game = world.FindObjectOfType<Fishing::FishMinigame>(true);
  ASSERT_TRUE(spot && game);
  ASSERT_TRUE(pad.WalkTo(spot->transform().position(), 64 * 20, 1.2f));
  ASSERT_TRUE(InteractAndRead(pad, [&] { return game->stateMachine.GetKey() == Fishing::FishMinigame::STATE_BITE; }));
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return game->bitePressNow; }, 64 * 9));
  pad.Press(A::UISUBMIT);
  // Pressed as the gauge drops below its middle, as a player holds the line.
  for (int i = 0; i < 64 * 9 && game->stateMachine.GetKey() == Fishing::FishMinigame::STATE_REEL; ++i) {
    if (game->lineStrength < -5.0f && i % 2 == 0) script->Press(A::UISUBMIT);
    Frames(1);
  }
  ASSERT_EQ(game->stateMachine.GetKey(), Fishing::FishMinigame::STATE_VICTORY);
  ASSERT_NE(game->currentFish, nullptr);
  EXPECT_EQ(bag.GetQuantity(game->currentFish), 1) << "a fish caught";
  pad.Press(A::UICANCEL);
  pad.Press(A::UISUBMIT);  // yes, stop fishing
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Shows() && game->stateMachine.GetKey() == Fishing::FishMinigame::STATE_IDLE; }, 64 * 6));

  ASSERT_TRUE(Travel("Town"));
  ASSERT_TRUE(WalkThrough(pad, "ArcadeDoor", "Arcade"));
  auto* keeper = world.FindObjectOfType<Basketball::ArcadeBasketballHandler>(true);
  Engine::GameObject* line = Engine::GameObject::Find("ThrowLine");
  ASSERT_TRUE(keeper && line);
  ASSERT_TRUE(pad.WalkTo(line->transform().position(), 64 * 20, 0.6f));
  pad.Press(A::INTERACT);
  // The meter climbs from nothing to its top, a perfect throw, in 0.8 s.
  pad.Press(A::UISUBMIT);
  pad.Frame(51);
  pad.Press(A::UISUBMIT);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return keeper->score == 1; }, 64 * 3)) << "a basket scored";
  pad.Frame(64 * 3);
  pad.Press(A::UICANCEL);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Shows(); }, 64 * 2));

  Engine::GameObject* seat = Engine::GameObject::Find("CabinetSeat");
  ASSERT_NE(seat, nullptr);
  // The cabinet's seat takes the party into the shooter, which holds the field while it runs.
  pad.WalkTo(seat->transform().position(), 64 * 20, 0.3f);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Loader()->IsLoaded(Content::kShooterScene) && Qor::QorController::Instance(); }, 64 * 20));
  Qor::QorController* shooter = Qor::QorController::Instance();
  Frames(64);
  pad.Press(A::UISUBMIT);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return shooter->mCurrentSceneName == "QorLevel1"; }, 64));
  Qor::QorPlayerController* ship = shooter->player.Get();
  ASSERT_NE(ship, nullptr);
  Testing::QorPilot pilot(world, *script, *ship);
  const bool third = Engine::Runner::RunUntil(
      world,
      [&] {
        if (shooter->mCurrentSceneName == "QorLevel3" && !shooter->changingLevel) return true;
        if (!ship->gameObject().activeSelf()) return true;
        if (shooter->changingLevel) script->Release(A::INTERACT);
        else pilot.Frame();
        return false;
      },
      64 * 300);
  ASSERT_TRUE(third && shooter->mCurrentSceneName == "QorLevel3")
      << "at " << shooter->mCurrentSceneName << " with " << shooter->score << " points";
  script->Release(A::INTERACT);
  // Paused and quit: back in the arcade by the cabinet. The pause button opens the field's main
  // menu too, as it does wherever the party is; cancel closes it.
  pad.Press(A::MAIN_MENU);
  ASSERT_TRUE(shooter->isPaused);
  pad.Press(A::UIALT);
  pad.Press(A::UICANCEL);
  ASSERT_TRUE(RunUntilShown("Arcade", 64 * 20));
  EXPECT_FALSE(Running().inAnyMenu);
  EXPECT_NE(world.timeScale(), 0.0f) << "nothing left paused";
}

}  // namespace
