#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "framework/game/GameToolbox.h"
#include "rpg/units/AreaPoints.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/world/field/FieldMoveFixture.h"
#include "world/field/Emote.h"
#include "world/field/EnemyDeath.h"
#include "world/field/EnemyFieldControllerStates.h"
#include "world/field/EnemySound.h"

namespace Orv::Testing {
namespace {

using Engine::Vector3;
using Rpg::EnemyFieldController;

constexpr const char* kIdle = "EnemyFieldControllerIdleState";
constexpr const char* kPatrol = "EnemyFieldControllerPatrolState";
constexpr const char* kDetect = "EnemyFieldControllerDetectState";
constexpr const char* kChase = "EnemyFieldControllerChaseState";
constexpr const char* kLost = "EnemyFieldControllerLostState";
constexpr const char* kReturn = "EnemyFieldControllerReturnState";

// Roaming enemies around a leader that stands at (0, 1, 0) facing north.
class EnemyFieldTest : public FieldMoveFixture {
 public:
  EnemyFieldTest() {
    watcher.behaviour = Rpg::RoamTacticBehavior::idle;
    watcher.minIdle = watcher.maxIdle = 100.0f;
  }

  // An enemy at `at` looking at the leader's spawn point.
  EnemyFieldController& Facing(const std::string& name, Vector3 at, const Rpg::RoamTactic* tactic, float sight = 8.0f) {
    auto& enemy = FieldEnemy(name, at, tactic, sight);
    enemy.transform().SetForward(Vector3(-at.x, 0.0f, -at.z));
    return enemy;
  }
  static std::string State(const EnemyFieldController& enemy) { return enemy.stateMachine.GetKey(); }

  Rpg::RoamTactic watcher;  // stands and watches
  Rpg::RoamTactic standStill = StandStill();
};

TEST_F(EnemyFieldTest, ProfilesOtherThanRandomAlternateIdleSpellsAndInstantPatrolsInPlace) {
  Leader();
  Rpg::RoamTactic still = StandStill();
  still.minIdle = still.maxIdle = 0.5f;
  auto& enemy = FieldEnemy("Slime", {30, 1, 0}, &still);
  std::vector<std::pair<std::string, int>> spells;  // state and frames spent in it
  for (int i = 0; i < 80; ++i) {
    Frames(1);
    if (spells.empty() || spells.back().first != State(enemy)) spells.emplace_back(State(enemy), 0);
    ++spells.back().second;
  }
  ASSERT_EQ(spells.size(), 5u);
  EXPECT_EQ(spells[1], std::make_pair(std::string(kPatrol), 1));
  EXPECT_EQ(spells[2], std::make_pair(std::string(kIdle), 32));  // half a second of 1/64 s frames
  EXPECT_EQ(spells[3], std::make_pair(std::string(kPatrol), 1));
  EXPECT_EQ(enemy.transform().position().x, 30.0f);
  EXPECT_EQ(enemy.transform().position().z, 0.0f);
}

TEST_F(EnemyFieldTest, ARandomPatrolWalksToItsDrawnPointAroundWhereItStandsForAtMostMaxPatrol) {
  Leader();
  Rpg::RoamTactic roam = StandStill();
  roam.behaviour = Rpg::RoamTacticBehavior::random;
  roam.minIdle = roam.maxIdle = 0.25f;
  roam.maxPatrol = 0.5f;
  // Idle: spell, sound delay, sound roll; patrol: height, turn, distance (cube root of 1/8: half
  // the radius of 5, due east).
  ScriptedRandom random{0.25, 1.0, 99, 0.0, 0.0, 0.125, 0.25, 1.0, 99, 0.0, 0.0, 0.125, 0.25, 1.0, 99};
  auto& enemy = FieldEnemy("Slime", {30, 1, 0}, &roam);
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kPatrol; }, 64));
  EXPECT_EQ(enemy.patrolState->destination, Vector3(32.5f, 1.0f, 0.0f));
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kIdle; }, 64));
  // Half a second at walking speed 3: 1.5 of the 2.5 units, then the walk is over.
  const float stoppedAt = enemy.transform().position().x;
  EXPECT_NEAR(stoppedAt, 31.5f, 3.0f / 64.0f + 1e-3f);
  // The next walk starts from where this one ended, so patrols drift.
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kPatrol; }, 64));
  EXPECT_NEAR(enemy.patrolState->destination.x, stoppedAt + 2.5f, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kIdle; }, 64));
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(EnemyFieldTest, TheSightSeesTheLeaderInItsFieldOfViewAlongAClearRay) {
  auto& leader = Leader();
  auto& enemy = Facing("Slime", {0, 1, 5}, &standStill);
  Rpg::EnemySight& sight = *enemy.enemySight;
  Frames(2);  // entered, then stayed
  EXPECT_TRUE(sight.playerInRadius);
  EXPECT_TRUE(sight.playerInSight);
  EXPECT_EQ(sight.lastSighting, leader.transform().position());

  // Behind it: in the volume, out of the field of view.
  enemy.transform().SetForward({0, 0, 1});
  Frames(1);
  EXPECT_TRUE(sight.playerInRadius);
  EXPECT_FALSE(sight.playerInSight);

  // A wall between them blocks the ray.
  enemy.transform().SetForward({0, 0, -1});
  auto& wall = Engine::GameObject::Create("Wall");
  wall.SetLayer(Engine::LayerMask::kLevel);
  wall.transform().SetPosition({0, 2, 2.5f});
  wall.AddComponent<Engine::BoxCollider>().size = {4, 4, 0.5f};
  Frames(1);
  EXPECT_FALSE(sight.playerInSight);
  Engine::Destroy(&wall);
  Frames(1);
  EXPECT_TRUE(sight.playerInSight);

  // The ray starts a unit above the eye: a crate lower than that does not hide the leader.
  auto& crate = Engine::GameObject::Create("Crate");
  crate.SetLayer(Engine::LayerMask::kLevel);
  crate.transform().SetPosition({0, 0.5f, 2.5f});
  crate.AddComponent<Engine::BoxCollider>().size = {4, 1, 0.5f};
  Frames(1);
  EXPECT_TRUE(sight.playerInSight);
  Engine::Destroy(&crate);

  leader.characterController()->Teleport({40, 1, 0});
  Frames(1);
  EXPECT_FALSE(sight.playerInRadius);
  EXPECT_FALSE(sight.playerInSight);
  EXPECT_EQ(sight.lastSighting, Vector3(0, 1, 0));
}

TEST_F(EnemyFieldTest, DetectingAlertsTheGangOnceAndOnlyTheSeerChases) {
  Leader();
  Rpg::RoamTactic passive = watcher;
  passive.aggroTactic = Rpg::AggroTactic::passive;
  auto& seer = Facing("Seer", {0, 1, 5}, &watcher);
  auto& ally = FieldEnemy("Ally", {30, 1, 30}, &watcher);
  auto& calm = FieldEnemy("Calm", {-30, 1, 30}, &passive);
  auto gang = std::make_shared<Rpg::GangList>(Rpg::GangList{seer.gameObject(), ally.gameObject(), calm.gameObject()});
  for (EnemyFieldController* member : {&seer, &ally, &calm}) member->SetGang(gang);
  int seerAlerts = 0, allyAlerts = 0;
  auto c1 = seer.OnPlayerDetect.Add([&] { ++seerAlerts; });
  auto c2 = ally.OnPlayerDetect.Add([&] { ++allyAlerts; });

  Frames(2);
  EXPECT_EQ(State(seer), kDetect);
  EXPECT_EQ(State(ally), kDetect);
  EXPECT_EQ(State(calm), kIdle);  // passive enemies ignore alerts
  EXPECT_FALSE(seer.alertedByAlly);
  EXPECT_TRUE(ally.alertedByAlly);
  EXPECT_EQ(ally.enemySight->lastSighting, seer.enemySight->lastSighting);
  EXPECT_EQ(seerAlerts, 1);
  EXPECT_EQ(allyAlerts, 1);  // its own detect, without alerting back

  ASSERT_TRUE(RunUntil([&] { return State(seer) != kDetect; }, 70));
  EXPECT_EQ(State(seer), kChase);
  EXPECT_EQ(State(ally), kLost);  // it never saw the leader itself
  EXPECT_EQ(seer.detectPosition, Vector3(0, 1, 5));
}

TEST_F(EnemyFieldTest, SeeingTheLeaderWinsOverTheEndOfAnIdleSpellInTheSameFrame) {
  Leader();
  Rpg::RoamTactic alert = watcher;
  alert.minIdle = alert.maxIdle = 0.5f;
  auto& enemy = Facing("Slime", {0, 1, 5}, &alert);
  enemy.transform().SetForward({0, 0, 1});  // looking away
  Frames(31);
  ASSERT_EQ(State(enemy), kIdle);
  enemy.transform().SetForward({0, 0, -1});
  Frames(1);  // the spell ends as the leader comes into view
  EXPECT_EQ(State(enemy), kDetect);
}

// An enemy alerted by an ally notices the leader itself: from a patrol or a walk back the alert
// becomes its own and it alerts its gang; straight from an idle spell it stays an ally's alert.
TEST_F(EnemyFieldTest, AnAllysAlertBecomesTheEnemysOwnWhenItNoticesTheLeaderOnPatrolOrOnItsWayBack) {
  Leader();
  struct Case {
    const char* path;
    bool alertsGang;
  };
  for (const Case& c : {Case{kPatrol, true}, Case{kReturn, true}, Case{kIdle, false}}) {
    SCOPED_TRACE(c.path);
    auto& enemy = Facing(std::string("Seer") + c.path, {0, 1, 5}, &watcher);
    auto& ally = FieldEnemy(std::string("Ally") + c.path, {30, 1, 30}, &watcher);
    auto gang = std::make_shared<Rpg::GangList>(Rpg::GangList{enemy.gameObject(), ally.gameObject()});
    enemy.SetGang(gang);
    ally.SetGang(gang);
    int allyAlerts = 0;
    auto counted = ally.OnPlayerDetect.Add([&] { ++allyAlerts; });
    enemy.transform().SetForward({0, 0, 1});
    Frames(1);
    enemy.AlertedByAlly({0, 1, 0});
    ASSERT_EQ(State(enemy), kDetect);
    const std::string path = c.path;
    if (path == kPatrol) {
      enemy.stateMachine.ChangeState(*enemy.patrolState);
      enemy.patrolState->destination = {0, 1, 40};  // a long walk north
    } else if (path == kReturn) {
      enemy.stateMachine.ChangeState(*enemy.returnState);
      enemy.detectPosition = {0, 1, 40};
    } else {
      enemy.stateMachine.ChangeState(*enemy.idleState);
    }
    enemy.transform().SetForward({0, 0, -1});
    Frames(2);
    EXPECT_EQ(State(enemy), kDetect);
    EXPECT_EQ(enemy.alertedByAlly, !c.alertsGang);
    EXPECT_EQ(allyAlerts, c.alertsGang ? 1 : 0);
    EXPECT_EQ(State(ally), c.alertsGang ? kDetect : kIdle);
    Engine::Destroy(&enemy.gameObject());
    Engine::Destroy(&ally.gameObject());
    Frames(1);
  }
}

TEST_F(EnemyFieldTest, PassiveEnemiesNeverNoticeTheLeaderInFrontOfThem) {
  Leader();
  Rpg::RoamTactic passive = watcher;
  passive.aggroTactic = Rpg::AggroTactic::passive;
  passive.minIdle = passive.maxIdle = 0.25f;
  auto& enemy = Facing("Calm", {0, 1, 5}, &passive);
  for (int i = 0; i < 128; ++i) {
    Frames(1);
    ASSERT_TRUE(State(enemy) == kIdle || State(enemy) == kPatrol) << State(enemy);
  }
  EXPECT_TRUE(enemy.enemySight->playerInSight);
  // Nor on a walk that passes the leader, facing it.
  enemy.stateMachine.ChangeState(*enemy.patrolState);
  enemy.patrolState->destination = {3, 1, -40};
  Frames(8);
  EXPECT_EQ(State(enemy), kPatrol);
  EXPECT_TRUE(enemy.enemySight->playerInSight);
}

TEST_F(EnemyFieldTest, BeyondItsLeashAChaseTurnsIntoASearchAndAWalkBackToWhereItNoticed) {
  auto& leader = Leader();
  Rpg::RoamTactic chaser = watcher;
  auto& enemy = Facing("Hound", {0, 1, 30}, &chaser, 40.0f);
  enemy.originalPosition = {0, 1, 35};  // enabled further north; it noticed the leader here
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kChase; }, 80));
  // Running south at 6: on until it stands more than 20 from where it was enabled.
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kLost; }, 400));
  const float leash = Engine::Math::Distance(enemy.transform().position(), enemy.originalPosition);
  EXPECT_GT(leash, 20.0f);
  EXPECT_LE(leash, 20.0f + 2.0f * 6.0f / 64.0f);
  // Past the leash the leader still in view brings no new chase: it searches.
  ASSERT_TRUE(enemy.enemySight->playerInSight);
  Frames(8);
  EXPECT_EQ(State(enemy), kLost);
  EXPECT_NEAR(enemy.lostState->m_WaitTime, 3.0f - 8.0f / 64.0f, 1e-5f);  // the search goes on

  leader.characterController()->Teleport({100, 1, 0});
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kReturn; }, 3 * 64 + 2));
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kIdle; }, 400));
  const Vector3 at = enemy.transform().position();
  EXPECT_NEAR(at.x, 0.0f, 0.05f);
  EXPECT_NEAR(at.z, 30.0f, 0.05f);  // where it noticed the leader, not where it was enabled
}

TEST_F(EnemyFieldTest, ALeaderLeavingTheSightDuringAChaseSendsTheEnemyToWhereItWasLastSeen) {
  auto& leader = Leader();
  auto& enemy = Facing("Hound", {0, 1, 6}, &watcher);
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kChase; }, 80));
  const Vector3 seen = leader.transform().position();
  leader.characterController()->Teleport({60, 1, 0});
  Frames(2);
  EXPECT_EQ(State(enemy), kLost);
  EXPECT_EQ(enemy.enemySight->lastSighting, seen);
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kReturn; }, 3 * 64 + 2));
  EXPECT_LT(Engine::Math::Distance(enemy.transform().position(), seen), 1.0f);
}

TEST_F(EnemyFieldTest, StunsBattlesAndEventsFreezeTheMachineTimersIncluded) {
  auto& leader = Leader();
  auto& enemy = Facing("Slime", {0, 1, 5}, &watcher);
  Frames(2);
  ASSERT_EQ(State(enemy), kDetect);
  const float wait = enemy.detectState->m_WaitTime;
  enemy.FieldStun();
  Frames(3 * 64 - 1);
  EXPECT_TRUE(enemy.IsFieldStunned());
  EXPECT_EQ(State(enemy), kDetect);
  EXPECT_EQ(enemy.detectState->m_WaitTime, wait);
  Frames(2);
  EXPECT_FALSE(enemy.IsFieldStunned());
  EXPECT_LT(enemy.detectState->m_WaitTime, wait);

  // While the running game is in a battle, every roaming enemy stands.
  leader.GetComponent<Rpg::UnitState>()->SetInBattle(true);
  Frames(1);
  EXPECT_FALSE(enemy.isMoveEnabled);
  const float held = enemy.detectState->m_WaitTime;
  Frames(32);
  EXPECT_EQ(enemy.detectState->m_WaitTime, held);
  leader.GetComponent<Rpg::UnitState>()->SetInBattle(false);
  enemy.GetComponent<Rpg::UnitState>()->SetInEvent(true);
  Frames(32);
  EXPECT_EQ(enemy.detectState->m_WaitTime, held);
}

TEST_F(EnemyFieldTest, TheGangHoldsItsEnemyOnceAndSkipsMembersThatAreGone) {
  Leader();
  auto& a = FieldEnemy("A", {30, 1, 0}, &standStill);
  auto& b = FieldEnemy("B", {33, 1, 0}, &standStill);
  EXPECT_EQ(a.Gang(), std::vector<Engine::GameObject*>{&a.gameObject()});
  EXPECT_EQ(a.Gang().size(), 1u);
  auto shared = std::make_shared<Rpg::GangList>(Rpg::GangList{b.gameObject()});
  a.SetGang(shared);
  b.SetGang(shared);
  EXPECT_EQ(a.Gang(), (std::vector<Engine::GameObject*>{&b.gameObject(), &a.gameObject()}));
  EXPECT_EQ(b.Gang(), (std::vector<Engine::GameObject*>{&b.gameObject(), &a.gameObject()}));
  Engine::Destroy(&b.gameObject());
  Frames(1);
  EXPECT_EQ(a.Gang(), std::vector<Engine::GameObject*>{&a.gameObject()});
}

TEST_F(EnemyFieldTest, ADynamicGangTakesInEnemyBodiesOnlyAndNeverChangesWhileFrozen) {
  Leader();
  auto& host = FieldEnemy("Host", {30, 1, 0}, &standStill, 5.0f);
  host.enemySight->dynamicGang = true;
  auto& guest = FieldEnemy("Guest", {50, 1, 0}, &standStill, 5.0f);
  Frames(1);
  ASSERT_EQ(host.gang->size(), 0u);

  guest.GetComponent<Engine::CharacterController>()->Teleport({33, 1, 0});
  Frames(1);
  // The guest's body joined; its sight sphere (tagged "Enemy" too) did not.
  EXPECT_EQ(*host.gang, Rpg::GangList{guest.gameObject()});

  // Frozen (a battle fights this very gang): leaving changes nothing.
  host.GetComponent<Rpg::UnitState>()->SetInEvent(true);
  Frames(1);
  guest.GetComponent<Engine::CharacterController>()->Teleport({50, 1, 0});
  Frames(1);
  EXPECT_EQ(*host.gang, Rpg::GangList{guest.gameObject()});

  host.GetComponent<Rpg::UnitState>()->SetInEvent(false);
  Frames(1);
  guest.GetComponent<Engine::CharacterController>()->Teleport({33, 1, 0});
  Frames(1);
  guest.GetComponent<Engine::CharacterController>()->Teleport({50, 1, 0});
  Frames(1);
  EXPECT_TRUE(host.gang->empty());
}

TEST_F(EnemyFieldTest, TheVoiceAndTheEmoteFollowTheStatesPlacedInTheFieldAndFlatInBattle) {
  Leader();
  Engine::AudioClip grunt{"Grunt", 0.5f}, roar{"Roar", 0.5f}, wail{"Wail", 0.5f};
  watcher.idleSoundMin = watcher.idleSoundMax = 0.5f;
  watcher.idleSoundChance = 100.0f;
  auto& enemy = FieldEnemy("Hound", {0, 1, 5}, &watcher);  // looking north, away from the leader
  enemy.gameObject().AddComponent<Engine::AudioSource>();
  auto& voice = enemy.gameObject().AddComponent<Rpg::EnemySound>();
  voice.idle = Rpg::RefTo(&grunt);
  voice.aggro = Rpg::RefTo(&roar);
  voice.dead = Rpg::RefTo(&wail);
  auto& icon = Engine::GameObject::Create("Emote", &enemy.transform());
  icon.AddComponent<Engine::Image>();
  enemy.emote = icon.AddComponent<Rpg::Emote>();
  auto& source = *voice.audioSource;
  source.spatialBlend = 0.5f;
  auto calls = [] {
    auto out = Engine::AudioSystem::Current().Headless()->Calls();
    Engine::AudioSystem::Current().Headless()->Clear();
    return out;
  };
  calls();
  EXPECT_FALSE(icon.GetComponent<Engine::Image>()->enabled());

  // Half a second into its idle spell it grunts once, placed in the field.
  Frames(31);
  EXPECT_TRUE(calls().empty());
  Frames(2);
  EXPECT_EQ(calls(), std::vector<std::string>{"oneshot Hound Grunt"});
  EXPECT_EQ(source.spatialBlend, 1.0f);
  Frames(64);
  EXPECT_TRUE(calls().empty());

  // Noticing the leader shows the alert; the chase a second later roars.
  enemy.transform().SetForward({0, 0, -1});
  Frames(2);
  ASSERT_EQ(State(enemy), kDetect);
  EXPECT_TRUE(icon.GetComponent<Engine::Image>()->enabled());
  ASSERT_TRUE(RunUntil([&] { return State(enemy) == kChase; }, 70));
  EXPECT_EQ(calls(), std::vector<std::string>{"oneshot Hound Roar"});

  // In battle the lines are flat; a line without its clip is silence.
  voice.PlayIntro();
  voice.PlayDeath();
  EXPECT_EQ(calls(), std::vector<std::string>{"oneshot Hound Wail"});
  EXPECT_EQ(source.spatialBlend, 0.0f);
}

TEST_F(EnemyFieldTest, TheDeathHookSpawnsItsEffectAtTheBodyAnchor) {
  controllers->AddComponent<Common::GameToolbox>();
  std::vector<Engine::Handle<Engine::GameObject>> booms;
  world.RegisterPrefab("Boom", [&](Engine::GameObject& go) { booms.emplace_back(go); });
  Rpg::EnemyDeath::Register("HoundDeath", "Boom");
  auto& enemy = FieldEnemy("Hound", {4, 1, 4}, &standStill);
  auto& animator = enemy.gameObject().AddComponent<Engine::Animator>();
  auto hook = Engine::AnimatorStateHook::Create("HoundDeath");
  ASSERT_NE(hook, nullptr);
  hook->OnStateEnter(animator, {"Death"}, 0);
  AddAnchors(enemy.gameObject());
  hook->OnStateEnter(animator, {"Death"}, 0);
  ASSERT_EQ(booms.size(), 2u);
  // The object itself while it has no anchors.
  EXPECT_EQ(booms[0]->transform().position(), Vector3(4, 1, 4));
  EXPECT_EQ(booms[1]->transform().position(), enemy.GetComponent<Rpg::AreaPoints>()->body->position());
}

}  // namespace
}  // namespace Orv::Testing
