#include <gtest/gtest.h>

#include "content/ContentTypes.h"
#include "content/scenes/Battlers.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "framework/behaviours/SpawnPoint.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/Inventory.h"
#include "tests/content/ShellFixture.h"
#include "tests/support/battle/FakeBattler.h"
#include "world/level/SceneRoot.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"

using namespace Orv;
using Engine::GameObject;

namespace {

constexpr const char* kFloor = "EvilCave_1";

// A cave floor to fight on: a level root with one arena, ground under the field and the arena,
// the floor's spawn and the first floor's first enemy standing in the field.
void BuildFloor(Engine::Scene&) {
  auto& root = GameObject::Create("Root");
  root.SetTag(Common::Tags::rootLevel);
  auto& level = root.AddComponent<Rpg::SceneRoot>();
  level.waitAreaMarker = &GameObject::Create("WaitArea", &root.transform()).AddComponent<Rpg::WaitArea>();
  level.battleArenas = {&Testing::ArenaWithSpots("Arena", {0.0f, 0.0f, 100.0f})};
  auto& ground = GameObject::Create("Ground", &root.transform());
  ground.transform().SetPosition({0.0f, -0.5f, 50.0f});
  ground.AddComponent<Engine::BoxCollider>().size = {200.0f, 1.0f, 300.0f};
  GameObject::Create("Spawn", &root.transform()).AddComponent<Common::SpawnPoint>().spawnName = "Default";
  const auto& db = Engine::AssetDatabase::Main();
  const auto* floor = db.Get<Content::FloorContent>(std::string(kFloor) + "Content");
  const auto* enemy = floor && !floor->enemyRanks.empty() ? db.Get<Content::EnemyPrefab>(floor->enemyRanks.front().enemy) : nullptr;
  if (!enemy) throw std::runtime_error("the first floor names no enemy");
  std::vector<std::string> problems;
  Content::BuildEnemy(*enemy, {0.0f, 0.0f, 20.0f}, problems).SetName("Foe");
}

class ShellRoundTrip : public Testing::ShellFixture {
 public:
  ShellRoundTrip() {
    world.RegisterScene(kFloor, BuildFloor);
  }

  Vellora::SaveFile Saved(const std::string& slot) { return Saves().ReadFile(slot); }
};

}  // namespace

// A new game that takes a quest, visits a floor and wins a battle there saves, loads into a
// fresh main scene and saves again to the same file, but for the time of the save; the autosave
// the load writes is that file too.
TEST_F(ShellRoundTrip, AGamePlayedSavesLoadsAndSavesAgainToTheSameFile) {
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  Running().ChangeScene(kFloor, "Default");
  ASSERT_TRUE(RunUntilShown(kFloor, 600));
  const auto quests = Rpg::RpgDatabase::ListOf<Rpg::Quest>(Rpg::RpgDatabase::DB()->quests, "quests");
  ASSERT_FALSE(quests.empty());
  Party().gameObject().GetComponent<Rpg::QuestTracker>()->AddQuest(quests.front());

  GameObject* foe = GameObject::Find("Foe");
  ASSERT_NE(foe, nullptr);
  Party().Battle(std::vector<GameObject*>{foe}, "");
  int frame = 0;
  const bool won = Engine::Runner::RunUntil(world, [&] {
    if (++frame % 16 == 0) script->Press("UISubmit");  // closes the victory screen once it is up
    return Party().partyStats.battlesWon == 1 && !Running().inBattle && !Running().inEvent;
  }, 64 * 120);
  ASSERT_TRUE(won) << "the battle did not end in a victory";
  EXPECT_GT(Party().partyInventory->gold, 0.0f);

  Later();
  Running().ChangeScene("Town", "Portal");
  ASSERT_TRUE(RunUntilShown("Town", 600));
  Later();
  Saves().Save("saveslot1");
  Later();
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown("Town", 900));
  Later();
  Saves().Save("saveslot2");

  Vellora::SaveFile first = Saved("saveslot1");
  Vellora::SaveFile again = Saved("saveslot2");
  EXPECT_EQ(first.partyStats.battlesWon, 1);
  EXPECT_EQ(first.quests.size(), 1u);
  EXPECT_EQ(first.currentDungeon, "Town");
  EXPECT_NE(first.saveSummary.saveTime, again.saveSummary.saveTime);
  again.saveSummary.saveTime = first.saveSummary.saveTime;
  EXPECT_EQ(again.ToJsonText(), first.ToJsonText());
  // The newer autosave is the one written after the load.
  const std::string autosave = Saves().GetOldAutoSaveFile() == "autosave1" ? "autosave2" : "autosave1";
  Vellora::SaveFile autosaved = Saved(autosave);
  autosaved.saveSummary.saveTime = first.saveSummary.saveTime;
  EXPECT_EQ(autosaved.ToJsonText(), first.ToJsonText()) << "the autosave after the load, " << autosave;
}
