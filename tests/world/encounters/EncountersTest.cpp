/*
 * Plays enemy spawners, a battle zone, a score-budget party former and an enemy-finding ring,
 * mostly in frames of 1/64 s, and checks state, position and timing after a counted number of
 * them. Chance is scripted throughout: RollScript puts itself in as the global random source and
 * feeds the spawners' rolls in order, while ScriptedRandom feeds the zone and the party former. A
 * script has to be alive before the frame that draws from it. EncounterTest supplies the leader's
 * collider and a Spawner helper that builds a slime with its spawner, and the trigger callbacks
 * are called by hand instead of walking the leader about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/display/GroundProjector.h"
#include "engine/physics/Collider.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/rpg/PartyFixture.h"
#include "framework/core/Tools.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "world/encounters/BattleZone.h"
#include "world/encounters/EnemyRadius.h"
#include "world/encounters/EnemySpawner.h"
#include "world/encounters/SceneEnemySpawner.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Testing::ScriptedRandom;

namespace {

// The spawner's chance rolls (whole numbers drawn from 0..99) come from `rolls`, in order; every
// other draw (the enemy's own set-up) takes the low end of its range.
class RollScript final : public Orv::Common::RandomSource {
 public:
  // Takes over the global random source for as long as the object lives. The destructor sets it to
  // null instead of bringing back an earlier source, so of two scripts alive together only the
  // later one is drawn from.
  RollScript(std::initializer_list<int32_t> r) : rolls(r) { Orv::Common::Tools::SetRandomSource(this); }
  ~RollScript() override { Orv::Common::Tools::SetRandomSource(nullptr); }
  int32_t Range(int32_t min, int32_t max) override {
    // Only the exact range 0 to 100 counts as a chance roll. Set-up draws over other ranges get
    // their minimum and use up nothing, so scripts need not list them.
    if (min != 0 || max != 100) return min;
    // An unplanned extra roll throws instead of getting a made-up value. The opposite case, a roll
    // that never happened, is caught by the tests that end with `rolls` empty.
    if (rolls.empty()) throw std::logic_error("no chance roll left");
    const int32_t r = rolls.front();
    rolls.pop_front();
    return r;
  }
  float Range(float min, float) override { return min; }
  uint64_t Bits() override { return 0; }
  std::deque<int32_t> rolls;
};

// A condition a test switches by hand.
class Switch : public Condition {
 public:
  bool on = true;
  bool IsValid() override { return on; }
};

// The running party with a leader (its body tagged "Player"), and frames of 1/64 s.
class EncounterTest : public Orv::Testing::PartyFixture {
 public:
  EncounterTest() {
    // Makes the fixed step as long as one frame, so counting frames also counts fixed steps.
    world.fixedDeltaTime = Runner::kFrame;
    GameObject& hero = AddHero("Ayla");
    hero.SetTag("Player");
    leaderBody = &hero.AddComponent<SphereCollider>();
  }

  // A slime placed by hand at the origin, managed by a spawner at (4, 0, 2) turned to the east.
  EnemySpawner& Spawner(float chance = 100.0f) {
    // The slime gets no position here and stays at the origin, so finding it at (4, 0, 2) later
    // proves that the spawner moved it.
    auto& slime = GameObject::Create("Slime");
    slime.AddComponent<UnitState>();
    auto& stats = slime.AddComponent<UnitStats>();
    stats.enemyTemplate = &Asset<EnemyUnitStatsTemplate>("SlimeStats");
    auto& go = GameObject::Create("Spawner");
    // Kept inactive until the enemy and the chance are filled in, so the spawner first goes live
    // with both in place.
    go.SetActive(false);
    go.transform().SetPosition({4.0f, 0.0f, 2.0f});
    go.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    go.AddComponent<BoxCollider>().isTrigger = true;
    auto& spawner = go.AddComponent<EnemySpawner>();
    spawner.enemy = &slime;
    spawner.chance = chance;
    go.SetActive(true);
    return spawner;
  }
  static GameObject& Enemy(EnemySpawner& s) { return *s.enemy; }
  // Only empties the hit points. The spawner finds out by itself in a later frame, so a test has
  // to run frames before it looks at the state.
  static void Beat(EnemySpawner& s) { s.enemyStats->data.hp = 0.0f; }
  static const std::string& State(const EnemySpawner& s) {
    // The returned reference points at one string shared by all calls, so the next call overwrites
    // it. Compare the result at once instead of keeping two of them.
    static std::string key;
    return key = s.stateMachine.GetKey();
  }

  void Frames(int n) { Runner::RunFrames(world, n); }
  SphereCollider* leaderBody = nullptr;
};

// The rows fit the rule that a draw no higher than the chance shows the enemy: 0 against 0 shows
// it, while 1 against 0 and 51 against 50 leave it hidden.
TEST_F(EncounterTest, TheSpawnerShowsItsEnemyByTheChanceRollAZeroChanceStillWinsOnADrawnZero) {
  struct Case {
    float chance;
    double draw;
    bool shown;
  };
  for (const Case& c : {Case{100.0f, 99, true}, Case{0.0f, 0, true}, Case{0.0f, 1, false}, Case{50.0f, 51, false}}) {
    RollScript draws{static_cast<int32_t>(c.draw)};
    // Spawners of earlier rows stay in the world during this frame. They have made their roll
    // already and draw no more, so one scripted roll per row is enough.
    EnemySpawner& spawner = Spawner(c.chance);
    Frames(1);
    EXPECT_EQ(Enemy(spawner).activeSelf(), c.shown) << c.chance << " against " << c.draw;
    EXPECT_EQ(State(spawner), c.shown ? EnemySpawner::ActiveState : EnemySpawner::DeactivateState);
    EXPECT_TRUE(draws.rolls.empty());
    if (c.shown) {
      EXPECT_EQ(Enemy(spawner).transform().position(), Vector3(4.0f, 0.0f, 2.0f));
      EXPECT_LT(Math::Angle(Enemy(spawner).transform().rotation(), spawner.transform().rotation()), 0.01f);
      EXPECT_GE(spawner.enemyStats->data.hp, 1.0f) << "stats set up from the enemy's template";
    }
  }
}

TEST_F(EncounterTest, ABeatenEnemyComesBackAfterItsTimeOnlyOnceTheLeaderHasLeftTheVolume) {
  // One roll for the first appearance and one for the return. Waiting to respawn draws nothing.
  RollScript draws{0, 0};
  EnemySpawner& spawner = Spawner();
  Frames(1);
  Beat(spawner);
  // Set before any frame runs, so the spawner never sees an enemy with no hit points outside a
  // battle until the flag is cleared.
  spawner.enemyState->m_InBattle = true;
  Frames(4);
  EXPECT_EQ(State(spawner), EnemySpawner::ActiveState) << "not while its battle runs";
  spawner.enemyState->m_InBattle = false;
  Frames(1);
  EXPECT_EQ(State(spawner), EnemySpawner::RespawnState);
  EXPECT_FALSE(Enemy(spawner).activeSelf());

  spawner.OnTriggerEnter(*leaderBody);
  auto& follower = GameObject::Create("Follower");
  follower.SetTag("Player");
  // The follower carries the same "Player" tag as the leader, so the tag alone cannot decide who
  // has left.
  spawner.OnTriggerExit(follower.AddComponent<SphereCollider>());
  EXPECT_TRUE(spawner.playerInRange) << "a follower leaving is not the leader leaving";
  // Long enough for the respawn counter to run below zero. The state still holds, which leaves the
  // leader's presence as the only thing in the way.
  Runner::RunSeconds(world, 310.0);
  EXPECT_EQ(State(spawner), EnemySpawner::RespawnState);
  EXPECT_LT(spawner.respawnCtr, 0.0f);

  spawner.OnTriggerExit(*leaderBody);
  Frames(1);
  EXPECT_EQ(State(spawner), EnemySpawner::ActiveState);
  EXPECT_TRUE(Enemy(spawner).activeSelf());
  EXPECT_GE(spawner.enemyStats->data.hp, 1.0f) << "back with its stats reset";
  EXPECT_TRUE(draws.rolls.empty()) << "rolled again on its return";

  // Without respawn a beaten enemy stays where it fell.
  RollScript more{0};
  // `more` is now the random source, although `draws` is still alive. The first spawner is active
  // again and makes no roll, so the single 0 goes to this one.
  EnemySpawner& once = Spawner();
  once.respawn = false;
  Frames(1);
  Beat(once);
  Frames(2);
  EXPECT_EQ(State(once), EnemySpawner::ActiveState);
}

TEST_F(EncounterTest, AFailingConditionHidesTheEnemyForGoodAndWinsOverARespawn) {
  // The second roll is for ActivateEnemy further down. Hiding the enemy and turning the condition
  // on again use none.
  RollScript draws{0, 0};
  EnemySpawner& spawner = Spawner();
  auto& sw = spawner.gameObject().AddComponent<Switch>();
  spawner.conditions = {Handle<Condition>(&sw)};
  Frames(2);
  EXPECT_TRUE(Enemy(spawner).activeSelf());
  sw.on = false;
  Frames(1);
  EXPECT_EQ(State(spawner), EnemySpawner::DeactivateState);
  EXPECT_FALSE(Enemy(spawner).activeSelf());
  sw.on = true;
  Frames(4);
  EXPECT_FALSE(Enemy(spawner).activeSelf()) << "nothing brings it back but ActivateEnemy";

  spawner.ActivateEnemy();
  Frames(1);
  EXPECT_TRUE(Enemy(spawner).activeSelf());
  // The beaten enemy and the failing condition both fall into the next frame, so the state after
  // it shows which of the two wins.
  Beat(spawner);
  sw.on = false;
  Frames(1);
  EXPECT_EQ(State(spawner), EnemySpawner::DeactivateState) << "the same frame's failing condition wins";
}

TEST_F(EncounterTest, AZoneStartsWithOpenWallsTakesItsSpawnPointsInTurnAndPlacesAWeightedGang) {
  // The prefab is turned by 45 degrees so that the later check for no rotation shows the zone
  // setting its own.
  world.RegisterPrefab("Bat", [](GameObject& root) { root.transform().SetEulerAngles({0.0f, 45.0f, 0.0f}); });
  auto& go = GameObject::Create("Zone");
  go.SetActive(false);
  go.transform().SetPosition({100.0f, 0.0f, 0.0f});
  auto& zone = go.AddComponent<BattleZone>();
  GameObject& wall = GameObject::Create("Wall");
  zone.walls = {Handle<GameObject>(&wall)};
  EXPECT_EQ(zone.GetRandomPos(), Vector3(0.0f)) << "no spawn points";
  for (float x : {1.0f, 2.0f, 3.0f}) {
    auto& point = GameObject::Create("Point");
    point.transform().SetPosition({x, 0.0f, 0.0f});
    zone.enemySpawns.emplace_back(&point.transform());
  }
  go.SetActive(true);
  EXPECT_FALSE(wall.activeSelf());
  zone.ActivateWalls(true);
  EXPECT_TRUE(wall.activeSelf());

  std::vector<float> cycle;
  // Five draws over three points end on the second one, so the next position handed out is x = 3.
  // The placement below depends on that.
  for (int i = 0; i < 5; ++i) cycle.push_back(zone.GetRandomPos().x);
  EXPECT_EQ(cycle, (std::vector<float>{1.0f, 2.0f, 3.0f, 1.0f, 2.0f}));

  EXPECT_EQ(zone.GetRandomEnemyParty(), nullptr);
  zone.ActivateEnemies();
  EXPECT_TRUE(zone.m_EnemyList.empty());
  EXPECT_TRUE(zone.IsAllDeadEnemies());

  EnemyGang pair, trio;
  pair.enemies = {"Bat", "Bat"};
  pair.chance = 30.0f;
  // Traced from the third point with the zone at x = 100: the first Bat lands at 103, "Missing"
  // uses up x = 1 without leaving an entry, and the last Bat lands at 102.
  trio.enemies = {"Bat", "Missing", "Bat"};
  trio.chance = 70.0f;
  zone.enemyParties = {pair, trio};
  {
    ScriptedRandom draws{30.0};  // past the pair's 30: the trio
    zone.ActivateEnemies();
  }
  ASSERT_EQ(zone.m_EnemyList.size(), 2u) << "the unknown template leaves no entry";
  EXPECT_EQ(zone.m_EnemyList[0]->transform().position(), Vector3(103.0f, 0.0f, 0.0f));
  EXPECT_EQ(zone.m_EnemyList[1]->transform().position(), Vector3(102.0f, 0.0f, 0.0f)) << "the missing one used a point";
  EXPECT_LT(Math::Angle(zone.m_EnemyList[0]->transform().rotation(), Math::Identity()), 0.01f);
  EXPECT_FALSE(zone.IsAllDeadEnemies());
  // One of two is gone, so the zone must still report a living enemy.
  Destroy(zone.m_EnemyList[0].Get());
  Runner::RunFrames(world, 1);
  EXPECT_FALSE(zone.IsAllDeadEnemies());
  // Copied before the clearing, so the handles can still be asked afterwards whether their objects
  // are gone.
  const auto made = zone.m_EnemyList;
  zone.ClearEnemies();
  EXPECT_TRUE(zone.IsAllDeadEnemies());
  Runner::RunFrames(world, 1);
  for (const auto& enemy : made) EXPECT_FALSE(enemy);
}

TEST_F(EncounterTest, AScoreBudgetBuysEnemiesThatFitAndSkipsEntriesOfNoScore) {
  auto& spawner = controllers->AddComponent<SceneEnemySpawner>();
  spawner.enemies = {{"Two", 2}, {"Zero", 0}, {"Three", 3}, {"Minus", -1}};
  struct Case {
    std::vector<double> draws;  // an index among the entries that still fit
    std::vector<std::string> party;
  };
  // Traced for draws 1, 0 with a budget of 5: both entries fit and index 1 buys Three, then 2 is
  // left, only Two fits and index 0 buys it. The last choice costs a draw even with a single
  // candidate.
  for (const Case& c : {Case{{0, 0}, {"Two", "Two"}},  // 1 left: nothing fits
                        Case{{0, 1}, {"Two", "Three"}}, Case{{1, 0}, {"Three", "Two"}}}) {
    ScriptedRandom draws(std::initializer_list<double>{});
    for (double d : c.draws) draws.Push(d);
    const std::vector<std::string> party = spawner.FormEnemyParty(5);
    EXPECT_EQ(party, c.party);
    EXPECT_EQ(draws.Remaining(), 0u);
  }
  ScriptedRandom none(std::initializer_list<double>{});
  EXPECT_TRUE(spawner.FormEnemyParty(1).empty());
  EXPECT_TRUE(spawner.FormEnemyParty(0).empty());
  // Buying an entry of zero or negative score would never use up the budget, so the loop can end
  // only if such entries are left out.
  spawner.enemies = {{"Zero", 0}, {"Minus", -4}};
  EXPECT_TRUE(spawner.FormEnemyParty(5).empty()) << "ends, drawing nothing";
}

TEST_F(EncounterTest, OneSeedGivesOneOrderOfTheScenesSpawners) {
  RollScript rolls{0, 0, 0, 0, 0, 0};
  std::vector<EnemySpawner*> all;
  for (int i = 0; i < 5; ++i) {
    EnemySpawner& s = Spawner();
    s.gameObject().SetTag("EnemySpawner");
    s.gameObject().SetName("Spawner" + std::to_string(i));
    all.push_back(&s);
  }
  Spawner().gameObject().SetName("Untagged");
  // All six spawners, the untagged one included, make their roll in this frame, before any
  // ordering starts.
  Frames(1);
  auto& scene = controllers->AddComponent<SceneEnemySpawner>();
  auto order = [&](int32_t seed) {
    scene.GenerateSpawns(seed);
    std::vector<std::string> names;
    for (const auto& s : scene.enemySpawners) names.push_back(s->name());
    return names;
  };
  const auto first = order(7);
  EXPECT_EQ(order(7), first);
  // Sorting removes the order and leaves the membership: each tagged spawner once and the untagged
  // one not at all.
  auto sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Spawner0", "Spawner1", "Spawner2", "Spawner3", "Spawner4"}));
  bool anyOther = false;
  // Five names have only 120 orders, so a single other seed could match seed 7 by chance. One
  // differing order among the six seeds is enough.
  for (int32_t seed : {1, 2, 3, 4, 5, -6}) anyOther = anyOther || order(seed) != first;
  EXPECT_TRUE(anyOther);
  EXPECT_TRUE(rolls.rolls.empty());
}

TEST_F(EncounterTest, ARadiusGrabTakesTaggedEnemyCollidersAndItsRingGrowsTurnsAndFades) {
  auto enemyAt = [](const std::string& name, Vector3 at, const char* tag, bool trigger) {
    auto& go = GameObject::Create(name);
    go.SetTag(tag);
    go.transform().SetPosition(at);
    go.AddComponent<SphereCollider>().isTrigger = trigger;
    return &go;
  };
  // The grab reaches from the origin to Touch at 11, trigger or not, but not to Far at 14. Rock is
  // the closest but lacks the tag.
  GameObject* near = enemyAt("Near", {5.0f, 0.0f, 0.0f}, "Enemy", false);
  GameObject* touch = enemyAt("Touch", {0.0f, 0.0f, 11.0f}, "Enemy", true);
  enemyAt("Far", {14.0f, 0.0f, 0.0f}, "Enemy", false);
  enemyAt("Rock", {2.0f, 0.0f, 0.0f}, "Untagged", false);

  auto& ringObject = GameObject::Create("Ring");
  auto& ground = ringObject.AddComponent<GroundProjector>();
  auto& ring = ringObject.AddComponent<EnemyRadiusProjector>();
  auto& grab = GameObject::Create("Grab").AddComponent<EnemyRadius>();
  grab.projector = &ring;
  Frames(1);
  EXPECT_FALSE(ground.enabled());

  const auto grabbed = grab.GrabEnemies();
  ASSERT_EQ(grabbed.size(), 2u);
  EXPECT_EQ(grabbed[0].Get(), near);
  EXPECT_EQ(grabbed[1].Get(), touch);
  EXPECT_FLOAT_EQ(ground.orthographicSize, 6.0f);
  // 16 frames are 0.25 s of a half-second growth from 6 to 12. The smooth step gives 0.5 at its
  // middle, hence 6 + 0.5 * 6 = 9.
  Frames(16);  // a quarter second: half-way up the smooth step
  EXPECT_TRUE(ground.enabled());
  EXPECT_FLOAT_EQ(ground.orthographicSize, 9.0f);
  Frames(16);
  EXPECT_FLOAT_EQ(ground.orthographicSize, 12.0f);
  EXPECT_NEAR(Math::Angle(ringObject.transform().rotation(), Math::Identity()), 0.5f, 1e-3f) << "1 degree a second";
  // With the 32 frames before, this makes 190 frames or about 2.97 s, just short of three seconds.
  // The next 3 frames bring it to about 3.02 s.
  Frames(64 * 2 + 30);
  EXPECT_TRUE(ground.enabled());
  Frames(3);
  EXPECT_FALSE(ground.enabled()) << "gone after three seconds";
}

}  // namespace
