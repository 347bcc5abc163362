/*
 * Checks how things that happen in the game become quest events and then quest progress. Static
 * triggers find the hub, the hub passes the event to its listeners, and the tracker is one of
 * them. The fixture writes down each event it hears as a string, so a test can compare both the
 * content and the order. Trigger volumes and the dungeon checker are driven by real frames,
 * because they act on physics contacts and on elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/world/quests/QuestFixture.h"
#include "world/quests/QuestTriggers.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Testing::ScriptedRandom;

namespace {

using Orv::Testing::Names;
using Orv::Testing::Popups;

// The hub's events in the order heard.
class QuestEventsTest : public Orv::Testing::QuestWorld {
 public:
  QuestEventsTest() {
    // The connections are kept in c because a subscription lasts only as long as its Connection.
    c.push_back(hub->OnBattleWon.Add([this](int32_t n) { heard.push_back("won " + std::to_string(n)); }));
    c.push_back(hub->OnKillQuestEvent.Add([this](const std::string& id, int32_t n) {
      heard.push_back("kill " + id + " " + std::to_string(n));
    }));
    c.push_back(hub->OnLevelUp.Add([this](int32_t n) { heard.push_back("level " + std::to_string(n)); }));
    c.push_back(hub->OnCustomEvent.Add([this](const std::string& name) { heard.push_back("custom " + name); }));
  }

  // What the battle's victory does at the hub: the won battle first, then one kill per
  // defeated enemy, each after its counter.
  void WinBattle(const Names& enemyIds) {
    // The counter goes up before the raise because the event carries the counter's value: the
    // first battle is heard as "won 1". A kill event carries the amount passed in instead, here 1
    // each time.
    party->partyStats.battlesWon += 1;
    RpgServices::TriggerBattleWon();
    for (const std::string& id : enemyIds) {
      party->partyStats.monstersDefeated += 1;
      RpgServices::TriggerKillQuestEvent(id, 1);
    }
  }

  // A trigger volume at x = 10 and the hero (a kinematic body) well away from it.
  template <class T>
  T& Volume() {
    auto& go = GameObject::Create("Volume");
    go.transform().SetPosition({10.0f, 0.0f, 0.0f});
    go.AddComponent<BoxCollider>().isTrigger = true;
    // A test may ask for a second volume, so the hero gets a collider and body only the first
    // time.
    if (!hero->GetComponent<SphereCollider>()) {
      hero->AddComponent<SphereCollider>();
      hero->AddComponent<Rigidbody>().isKinematic = true;
    }
    return go.AddComponent<T>();
  }
  void Walk(GameObject& who, float x) {
    who.transform().SetPosition({x, 0.0f, 0.0f});
    // Setting the position alone raises nothing; the frames let physics notice that the overlap
    // began or ended.
    Runner::RunFrames(world, 3);
  }

  Names heard;
  // Declared after heard, so the connections are destroyed before the list their listeners write
  // to.
  std::vector<Connection> c;
};

TEST_F(QuestEventsTest, RaisesCarryTheCounterAfterItsIncrementAndNeedNoListener) {
  struct Case {
    int32_t PartyStats::*counter;
    void (*raise)();
    Event<QuestEventManager, int32_t> QuestEventManager::*event;
  };
  const Case cases[] = {
      {&PartyStats::battlesWon, &QuestEventManager::TriggerBattleWon, &QuestEventManager::OnBattleWon},
      {&PartyStats::alchemyUsed, &QuestEventManager::TriggerAlchemy, &QuestEventManager::OnAlchemy},
      {&PartyStats::reforgeUsed, &QuestEventManager::TriggerReforge, &QuestEventManager::OnReforge},
      {&PartyStats::chestsOpened, &QuestEventManager::TriggerTreasure, &QuestEventManager::OnTreasure},
  };
  for (const Case& k : cases) {
    std::vector<int32_t> values;
    // Traced for each row: the counter becomes 1 and is raised before the local listener exists,
    // becomes 2 and is heard, then is raised at 2 again after the listener's scope has ended. Only
    // the middle raise lands in values.
    party->partyStats.*k.counter += 1;
    k.raise();  // with a listener of its own or not, the raise reads the counter once it is heard
    {
      auto listen = (hub->*k.event).Add([&](int32_t n) { values.push_back(n); });
      party->partyStats.*k.counter += 1;
      k.raise();
    }
    k.raise();
    EXPECT_EQ(values, std::vector<int32_t>{2});
  }
  // A raise with no listener in this fixture, or with a null item, must pass quietly and add
  // nothing to heard.
  QuestEventManager::TriggerQuestComplete("Welcome");
  QuestEventManager::TriggerCollectQuestEvent(nullptr, 1);
  EXPECT_EQ(heard, (Names{"won 1", "won 2", "won 2"})) << "the fixture's own listener of battles won";

  // Without a hub in the scenes nothing happens at all.
  Destroy(&hub->gameObject());
  // The frame completes the destruction, so the raises below find no hub.
  world.Step(Runner::kFrame);
  QuestEventManager::TriggerBattleWon();
  RpgServices::TriggerLevelUp(4);
  QuestEventManager::TriggerCustomEvent("x");
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(QuestEventsTest, ABattleWonRaisesTheVictoryThenOneKillPerEnemyAndAdvancesKillQuests) {
  tracker->AddQuest(&QuestAsset("Slimes"));  // kill 3 slimes
  WinBattle({"Slime", "Slime", "Slime"});
  EXPECT_EQ(heard, (Names{"won 1", "kill Slime 1", "kill Slime 1", "kill Slime 1"}));
  EXPECT_EQ(Slot("Slimes")->questTaskProgress, std::vector<int32_t>{3});
  EXPECT_EQ(Status("Slimes"), QuestStatus::tasksCompleted);

  // Disabled, the tracker hears no more; enabled again, it does.
  tracker->AddQuest(&QuestAsset("Errands"));  // two bats among its tasks
  // The first bat falls while the tracker is disabled and is not made up for later; only the
  // second one counts, which leaves the bat task at 1.
  tracker->SetEnabled(false);
  WinBattle({"Bat"});
  tracker->SetEnabled(true);
  WinBattle({"Bat"});
  EXPECT_EQ(Slot("Errands")->questTaskProgress, (std::vector<int32_t>{0, 1, 0}));

  // The hub is the RPG core's quest events only while enabled.
  hub->SetEnabled(false);
  WinBattle({"Bat"});
  hub->SetEnabled(true);
  EXPECT_EQ(Slot("Errands")->questTaskProgress, (std::vector<int32_t>{0, 1, 0}));
  // Four events come from the slime battle and two from each of the first two bat battles.
  // Disabling the tracker did not silence the hub, but disabling the hub did.
  EXPECT_EQ(heard.size(), 8u) << "the battle with the hub disabled reached nobody";
}

TEST_F(QuestEventsTest, AHerosLevelUpReachesTheHubBeforeTheUnitsOwnEvent) {
  auto& stats = *hero->GetComponent<UnitStats>();
  auto own = stats.OnLevelUp.Add([this] { heard.push_back("unit"); });
  stats.AddExp(40.0f);  // 10 then 30: level 3
  // Each level gained is reported in full, hub first and then unit, before the next one; the two
  // hub events do not come together.
  EXPECT_EQ(heard, (Names{"level 2", "unit", "level 3", "unit"}));
}

TEST_F(QuestEventsTest, VolumesAnswerHeroesOnEveryEntryAndNothingElse) {
  auto& custom = Volume<QuestCustomEventTrigger>();
  custom.eventName = "CaveMouth";
  auto& stranger = GameObject::Create("Crate");
  stranger.AddComponent<SphereCollider>();
  stranger.AddComponent<Rigidbody>().isKinematic = true;
  // The crate has the same collider and kinematic body as the hero but no "Player" tag, so its
  // entry must raise nothing. The hero has to walk out between two entries for the second to
  // count.
  Walk(stranger, 10.0f);
  Walk(*hero, 10.0f);
  Walk(*hero, 0.0f);
  Walk(*hero, 10.0f);
  EXPECT_EQ(heard, (Names{"custom CaveMouth", "custom CaveMouth"}));
  Walk(*hero, 0.0f);
  // The next volume stands at the same place, so the old one goes first, with the hero already
  // outside.
  Destroy(&custom.gameObject());

  tracker->AddQuest(&QuestAsset("Errands"));
  tracker->AddQuest(&QuestAsset("Shrine"));
  Volume<DestinationQuestTrigger>().destinationTrigger = "Shrine";
  // One entry serves both quests, since each has a task for the destination "Shrine".
  Walk(*hero, 10.0f);
  EXPECT_EQ(Slot("Errands")->questTaskProgress, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(Status("Shrine"), QuestStatus::tasksCompleted);
  Walk(*hero, 0.0f);
  Walk(*hero, 10.0f);
  EXPECT_EQ(Slot("Errands")->questTaskProgress, (std::vector<int32_t>{1, 0, 0})) << "reached once is reached";
}

TEST_F(QuestEventsTest, TheDungeonCheckerHandsOutEligibleGlobalQuestsTwoSecondsInWithOnePopup) {
  GameObject::Create("Checker").AddComponent<QuestDungeonChecker>();
  Runner::RunFrames(world, 128);  // its first frame, then 127/64 s
  EXPECT_TRUE(tracker->quests.empty());
  world.Step(Runner::kFrame);  // 2 s after its first frame
  ASSERT_EQ(tracker->quests.size(), 1u) << "Shrine; Tower waits for Welcome, Deep for its flag and floor";
  EXPECT_EQ(Status("Shrine"), QuestStatus::notCompleted);
  EXPECT_EQ(popup->timed, (Popups{{"New quest received! Check quest menu for details.", 4.0f}}));

  // A level where nothing new is eligible: no popup. Then two become eligible: one popup.
  popup->timed.clear();
  // Shrine is already taken, and a taken quest is no longer eligible, so the check finds nothing
  // to hand out.
  EXPECT_FALSE(QuestDungeonChecker::Check());
  EXPECT_TRUE(popup->timed.empty());
  // Welcome has no tasks or turn-in and completes as it is taken, which opens Tower. Its own
  // completion popup is why the list is cleared again before the second checker runs.
  tracker->AddQuest(&QuestAsset("Welcome"));
  Store().AddFlag("CH2");
  unlocks->UnlockDun("EvilCave_3");
  popup->timed.clear();
  GameObject::Create("Checker").AddComponent<QuestDungeonChecker>();
  // One starting frame and 128 more at 1/64 s make the full two seconds.
  Runner::RunFrames(world, 129);
  EXPECT_EQ(Status("Tower"), QuestStatus::notCompleted);
  EXPECT_EQ(Status("Deep"), QuestStatus::notCompleted);
  EXPECT_EQ(Status("Slimes"), QuestStatus::notTaken) << "not a global quest";
  EXPECT_EQ(popup->timed, (Popups{{"New quest received! Check quest menu for details.", 4.0f}}));
}

}  // namespace
