/*
 * Drives a party of heroes through joining, leaving, spawning, battles, shared effects and item
 * events, then checks how its statistics and item slots are saved and read. The fixture builds the
 * roster and the party in one batch and starts listening for changes afterwards; each fixture test
 * then calls the party and inspects the lists, the heroes' components and recording doubles. The
 * roster holds everyone who could join, while the active list and the reserve hold those who have.
 * The first active hero leads, and placing and following depend on that order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "rpg/PlayerParty.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitPlayerParty.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/rpg/FakeFieldController.h"
#include "tests/support/rpg/FakeFieldEnemy.h"
#include "tests/support/rpg/FakeQuestEvents.h"
#include "tests/support/rpg/FakeSceneRoot.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Common::SpawnPoint;
using Orv::Testing::FakeFieldController;
using Orv::Testing::FakeFieldEnemy;
using Orv::Testing::FakeQuestEvents;
using Orv::Testing::FakeSceneRoot;

namespace {

using Names = std::vector<std::string>;

// Four heroes: Ayla and Bram start active, Cass waits in reserve, Dorn has not joined yet.
class PartyTest : public Orv::Testing::RpgFixture {
 public:
  PartyTest() {
    world.BeginBatch();  // the party wakes once its fields are set, as in a built scene
    auto& object = GameObject::Create("Party");
    inventory = &object.AddComponent<Inventory>();
    party = &object.AddComponent<PlayerParty>();
    // The roster comes first, since hero() below searches it; an earlier call would return null.
    for (const char* name : {"Ayla", "Bram", "Cass", "Dorn"}) party->heroList.emplace_back(&Hero(name));
    party->initialParty = {hero("Ayla"), hero("Bram")};
    party->inactiveParty = {hero("Cass")};
    party->initialGold = 120.0f;
    // Two potion stacks of 2 and 3 should end as one stack of 5; the sword goes to a separate
    // list.
    party->initialInventorySlots = {std::make_shared<InventorySlot>(&ItemAsset("Potion"), 2),
                                    std::make_shared<InventorySlot>(&ItemAsset("Potion"), 3),
                                    std::make_shared<InventorySlot>(&ItemAsset("BronzeSword"))};
    world.EndBatch();
    // Connected after the batch, so changes made while the party wakes are not counted; tests that
    // make several changes reset the counter themselves.
    changes = party->OnPartyChanged.Add([this] { ++partyChanged; });
  }

  GameObject& Hero(const std::string& name) {
    auto& go = GameObject::Create(name);
    go.AddComponent<HeroUnitInfo>().heroID = "id-" + name;
    go.AddComponent<UnitState>();
    go.AddComponent<UnitPlayerParty>();
    auto& stats = go.AddComponent<UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxLevel = 99;
    stats.data.level = 1;
    stats.data.maxHp = stats.data.maxMp = 100;
    // Well below the maximum of 100, so a heal shows and an untouched hero can be told by the 40.
    stats.data.hp = stats.data.mp = 40;
    // The first letter's character code, which comes back as the z of a trail position, so a test
    // can see whose trail was asked: 65 for Ayla, 66 for Bram.
    go.AddComponent<FakeFieldController>().mark = static_cast<float>(name[0]);
    return go;
  }
  // Searches the roster, not the active list, so it also finds heroes in reserve or not yet
  // joined. An unknown name gives null, which Stats and Field dereference unchecked, so they need
  // a roster name.
  GameObject* hero(const std::string& name) const {
    for (const auto& h : party->heroList)
      if (h && h->name() == name) return h.Get();
    return nullptr;
  }
  std::vector<std::string> NamesOf(const PlayerParty::HeroList& list) const {
    std::vector<std::string> out;
    for (const auto& h : list) out.push_back(h->name());
    return out;
  }
  UnitStats& Stats(const std::string& name) { return *hero(name)->GetComponent<UnitStats>(); }
  FakeFieldController& Field(const std::string& name) { return *hero(name)->GetComponent<FakeFieldController>(); }

  Inventory* inventory = nullptr;
  PlayerParty* party = nullptr;
  int partyChanged = 0;
  Connection changes;
};

TEST_F(PartyTest, ANewPartyTakesItsInitialHeroesGoldAndItemsAndInitDataStartsOver) {
  EXPECT_EQ(NamesOf(party->activeParty), (Names{"Ayla", "Bram"}));
  EXPECT_EQ(NamesOf(party->inactiveParty), (Names{"Cass"}));
  EXPECT_EQ(party->partyInventory.Get(), inventory);
  EXPECT_EQ(inventory->gold, 120.0f);
  ASSERT_EQ(inventory->consumables.size(), 1u) << "the two potion stacks of one level merge";
  EXPECT_EQ(inventory->consumables[0]->quantity, 5);
  EXPECT_NE(inventory->consumables[0].get(), party->initialInventorySlots[0].get()) << "the bag holds a copy";
  EXPECT_EQ(inventory->equipments.size(), 1u);

  party->AddParty("Dorn");
  inventory->gold = 3.0f;
  // Adding Dorn raised a change of its own; clearing it leaves the one from InitData to be
  // counted.
  partyChanged = 0;
  party->InitData();
  EXPECT_EQ(NamesOf(party->activeParty), (Names{"Ayla", "Bram"}));
  EXPECT_EQ(NamesOf(party->inactiveParty), (Names{"Cass"})) << "the reserve is the scene's";
  EXPECT_EQ(inventory->gold, 120.0f);
  // Still 5, not 10: the bag is emptied before the starting items go in again.
  EXPECT_EQ(inventory->consumables[0]->quantity, 5);
  EXPECT_EQ(partyChanged, 1);
}

TEST_F(PartyTest, AddAndRemoveMoveHeroesBetweenTheListsAndShowThemAtTheLeader) {
  struct Case {
    const char* op;
    const char* hero;
    Names active, reserve;
    int events;
  };
  // The rows run in sequence on one party, so each starts from the lists the row before it left;
  // reordering or inserting a row changes what the later ones should expect.
  const Case cases[] = {
      {"add", "Ayla", {"Ayla", "Bram"}, {"Cass"}, 0},                 // already active
      {"add", "Cass", {"Ayla", "Bram", "Cass"}, {}, 1},                // from the reserve, once
      {"add", "Cass", {"Ayla", "Bram", "Cass"}, {}, 0},
      {"add", "Dorn", {"Ayla", "Bram", "Cass", "Dorn"}, {}, 1},        // from the roster
      {"add", "Nobody", {"Ayla", "Bram", "Cass", "Dorn"}, {}, 0},
      {"remove", "Bram", {"Ayla", "Cass", "Dorn"}, {"Bram"}, 1},       // to the end of the reserve
      {"remove", "Bram", {"Ayla", "Cass", "Dorn"}, {"Bram"}, 0},       // not active
      {"remove", "Dorn", {"Ayla", "Cass"}, {"Bram", "Dorn"}, 1},
      {"add", "Bram", {"Ayla", "Cass", "Bram"}, {"Dorn"}, 1},
  };
  // A place away from the origin, so heroes shown at the leader can be told from ones that were
  // not moved.
  hero("Ayla")->transform().SetPosition({4.0f, 0.0f, 2.0f});
  for (const Case& c : cases) {
    partyChanged = 0;
    if (std::string(c.op) == "add") party->AddParty(c.hero);
    else party->RemoveParty(c.hero);
    EXPECT_EQ(NamesOf(party->activeParty), c.active) << c.op << " " << c.hero;
    EXPECT_EQ(NamesOf(party->inactiveParty), c.reserve) << c.op << " " << c.hero;
    EXPECT_EQ(partyChanged, c.events) << c.op << " " << c.hero;
  }
  // The last change showed the active heroes at the leader and hid everyone else.
  for (const char* name : {"Ayla", "Cass", "Bram"}) {
    EXPECT_TRUE(hero(name)->activeSelf()) << name;
    EXPECT_EQ(hero(name)->transform().position(), Vector3(4.0f, 0.0f, 2.0f)) << name;
    EXPECT_EQ(hero(name)->GetComponent<UnitPlayerParty>()->playerParty.Get(), party) << name;
  }
  EXPECT_FALSE(hero("Dorn")->activeSelf());
}

TEST_F(PartyTest, TheLeaderIsAlwaysTheFirstActiveHero) {
  EXPECT_EQ(party->GetLeader(), hero("Ayla"));
  // Bram stands at index 1 and follows Ayla, hence 1 in x and her mark in z.
  EXPECT_EQ(party->GetPartyPosition(hero("Bram")), Vector3(1.0f, 0.0f, 'A'));
  // Taking the leader out hands the lead, its trail and the "Player" tag to the next hero.
  party->RemoveParty("Ayla");
  EXPECT_EQ(party->GetLeader(), hero("Bram"));
  party->AddParty("Cass");
  EXPECT_EQ(party->GetPartyPosition(hero("Cass")), Vector3(1.0f, 0.0f, 'B'));
  party->AssignTags();
  EXPECT_EQ(hero("Bram")->tag(), "Player");
  EXPECT_EQ(hero("Cass")->tag(), "Ally");
  party->RemoveParty("Bram");
  party->RemoveParty("Cass");
  EXPECT_EQ(party->GetLeader(), nullptr);
  EXPECT_EQ(party->GetPartyPosition(hero("Cass")), Vector3(0.0f));
}

TEST_F(PartyTest, LookupsFindActiveHeroesBeforeReserveOnes) {
  hero("Cass")->GetComponent<HeroUnitInfo>()->heroID = "id-Ayla";  // a reserve twin
  EXPECT_EQ(party->GetHero("id-Ayla"), hero("Ayla"));
  EXPECT_EQ(party->GetHero("id-Cass"), nullptr);
  EXPECT_EQ(party->GetHero("ID-AYLA"), nullptr) << "ids match exactly";
  // Leaving and rejoining puts Ayla behind Bram, which the index checks below rely on. The twin
  // stays in reserve meanwhile, so the next lookup must still prefer her.
  party->RemoveParty("Ayla");
  party->AddParty("Ayla");
  EXPECT_EQ(party->GetHeroUnitInfoById("id-Ayla"), hero("Ayla")->GetComponent<HeroUnitInfo>());
  EXPECT_EQ(party->GetHero("id-Dorn"), nullptr) << "not joined";

  EXPECT_EQ(party->GetHeroByIndex(0), hero("Bram"));
  EXPECT_EQ(party->GetHeroByIndex(1), hero("Ayla"));
  EXPECT_EQ(party->GetHeroByIndex(2), nullptr);
  EXPECT_EQ(party->GetHeroByIndex(-1), nullptr);
  EXPECT_EQ(party->GetPartyIndex(hero("Ayla")), 1);
  EXPECT_EQ(party->GetPartyIndex(hero("Cass")), -1);
  EXPECT_EQ(party->GetPartyPosition(hero("Cass")), Vector3(0.0f)) << "a reserve hero follows nobody";
  EXPECT_EQ(hero("Ayla")->GetComponent<UnitPlayerParty>()->GetPartyPosition(), Vector3(1.0f, 0.0f, 'B'));
  EXPECT_EQ(hero("Ayla")->GetComponent<UnitPlayerParty>()->inventory(), inventory);
}

TEST_F(PartyTest, SpawnPlacesTheHeroesInALineAtTheNamedPointOrTheLastDefault) {
  auto& root = GameObject::Create("Root");
  root.SetTag("RootLevel");
  auto& level = root.AddComponent<FakeSceneRoot>();
  auto& wait = GameObject::Create("WaitArea");
  wait.transform().SetPosition({50.0f, 0.0f, 50.0f});
  level.waitAreaAt = &wait.transform();
  auto point = [](const char* name, Vector3 at, Quaternion turn) {
    auto& go = GameObject::Create(std::string("Spawn") + name);
    go.AddComponent<SpawnPoint>().spawnName = name;
    go.transform().SetPositionAndRotation(at, turn);
  };
  // Two points share the name Default. The later one, at x -5, is the one the fallback is expected
  // to take.
  point("Default", {1.0f, 0.0f, 1.0f}, Math::Identity());
  // Pitched as well as turned, so the check can tell that just the yaw of 90 degrees reaches the
  // heroes.
  point("Gate", {10.0f, 2.0f, 10.0f}, Math::Euler(30.0f, 90.0f, 0.0f));
  point("Default", {-5.0f, 0.0f, 0.0f}, Math::Euler(0.0f, 180.0f, 0.0f));
  party->AddParty("Cass");
  party->AddParty("Dorn");
  Field("Cass").waits = true;
  Field("Ayla").waits = true;  // the leader never waits
  const Quaternion cassTurn = Math::Euler(0.0f, 45.0f, 0.0f);
  hero("Cass")->transform().SetRotation(cassTurn);

  party->spawnName = "Gate";
  party->Spawn();
  auto near = [](Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; };
  EXPECT_TRUE(near(hero("Ayla")->transform().position(), {10.0f, 2.0f, 10.0f}));
  EXPECT_TRUE(near(hero("Bram")->transform().position(), {10.0f, 2.0f, 9.0f})) << "1 along world -z, whatever the turn";
  // A waiting hero keeps the place in line: Cass is at index 2, so z is 50 - 2 = 48, and Dorn
  // behind at index 3 still gets 10 - 3 = 7.
  EXPECT_TRUE(near(hero("Cass")->transform().position(), {50.0f, 0.0f, 48.0f})) << "a waiting follower";
  EXPECT_TRUE(near(hero("Dorn")->transform().position(), {10.0f, 2.0f, 7.0f}));
  const Quaternion yaw = Math::AngleAxis(90.0f, Math::Up());
  // A quaternion and its negative are the same turn, so the absolute dot product is compared; near
  // 1 means equal.
  EXPECT_GT(std::fabs(glm::dot(hero("Ayla")->transform().rotation(), yaw)), 0.9999f) << "the point's yaw only";
  // A waiting hero keeps the rotation it had, unlike those placed at the point.
  EXPECT_GT(std::fabs(glm::dot(hero("Cass")->transform().rotation(), cassTurn)), 0.9999f);
  for (const char* name : {"Ayla", "Bram", "Cass", "Dorn"}) {
    EXPECT_TRUE(hero(name)->activeSelf()) << name;
    EXPECT_EQ(Field(name).trailsCleared, 1) << name;
    EXPECT_EQ(hero(name)->GetComponent<UnitPlayerParty>()->playerParty.Get(), party) << name;
  }
  EXPECT_EQ(hero("Ayla")->tag(), "Player");
  EXPECT_EQ(hero("Dorn")->tag(), "Ally");
  EXPECT_EQ(party->spawnName, "Gate");

  party->spawnName = "Nowhere";
  party->Spawn();
  EXPECT_TRUE(near(hero("Ayla")->transform().position(), {-5.0f, 0.0f, 0.0f})) << "the last Default";
  // The name actually used is written back, so a later spawn starts from Default, not from the
  // unknown name.
  EXPECT_EQ(party->spawnName, "Default");

  for (GameObject* go : GameObject::FindGameObjectsWithTag("SpawnPoint")) Destroy(go);
  // Destroy is deferred, so the points must be flushed out here or the next spawn could still find
  // Gate. With no point left, the heroes are hidden and the name stays, as there is no Default to
  // fall back to.
  world.FlushDestroyed();
  party->spawnName = "Gate";
  party->Spawn();
  for (const char* name : {"Ayla", "Bram", "Cass", "Dorn"}) EXPECT_FALSE(hero(name)->activeSelf()) << name;
  EXPECT_EQ(party->spawnName, "Gate");
}

TEST_F(PartyTest, PartyWideEffectsReachActiveAndReserveHeroes) {
  int stateChanges = 0;
  std::vector<Connection> watching;
  // Dorn is watched too, so an event reaching someone outside the party would make the count 4.
  for (const char* name : {"Ayla", "Bram", "Cass", "Dorn"})
    watching.push_back(hero(name)->GetComponent<UnitState>()->OnStateChanged.Add([&] { ++stateChanges; }));
  party->SetPartyEvent(true);
  EXPECT_EQ(stateChanges, 3);
  for (const char* name : {"Ayla", "Bram", "Cass"}) EXPECT_TRUE(hero(name)->GetComponent<UnitState>()->inEvent()) << name;
  EXPECT_FALSE(hero("Dorn")->GetComponent<UnitState>()->inEvent()) << "not in the party";

  values->dB_EnemyRanks.expValues.assign(30, 1000.0f);  // no level-up in the way
  Stats("Bram").data.expMult = 10.0f;                   // the hero's own bonus comes after the share
  // Active heroes get the full 100 and the reserve gets half. Bram's own 10 percent is added on
  // top: 100 + 10 = 110.
  party->AddPartyExp(100.0f);
  EXPECT_EQ(Stats("Ayla").data.exp, 100.0f);
  EXPECT_EQ(Stats("Bram").data.exp, 110.0f);
  EXPECT_EQ(Stats("Cass").data.exp, 50.0f);
  EXPECT_EQ(Stats("Dorn").data.exp, 0.0f);

  party->HealFull();
  for (const char* name : {"Ayla", "Bram", "Cass"}) EXPECT_EQ(Stats(name).data.hp, 100.0f) << name;
  EXPECT_EQ(Stats("Dorn").data.hp, 40.0f);

  Stats("Ayla").data.luck = 10.0f;
  Stats("Bram").data.luck = 20.0f;
  Stats("Cass").data.luck = 90.0f;  // in reserve: not counted
  // (10 + 20) / 2 = 15; counting Cass would give 120 / 3 = 40.
  EXPECT_EQ(party->GetPartyLuck(), 15.0f);
  party->RemoveParty("Ayla");
  party->RemoveParty("Bram");
  EXPECT_EQ(party->GetPartyLuck(), 0.0f) << "an empty party, not 0/0";
}

TEST_F(PartyTest, ABattleGoesToTheLevelRootAndItsVictorySetsTheFlagOnce) {
  auto& tools = GameObject::Create("Toolbox");
  tools.AddComponent<Orv::Common::GameVariables>();
  tools.AddComponent<Orv::Common::GameToolbox>();
  auto& slime = GameObject::Create("Slime");
  auto& bat = GameObject::Create("Bat");
  // The gang names just the bat, so the slime's place at the end of the battle list has to come
  // from the touched enemy itself being added.
  slime.AddComponent<FakeFieldEnemy>().gang = {&bat};
  int victories = 0;
  Connection won = party->OnBattleVictory.Add([&] { ++victories; });

  {
    Log::Capture log;
    party->Battle(slime);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RootLevel")) << "no level root: no battle";
  }
  auto& root = GameObject::Create("Root");
  root.SetTag("RootLevel");
  auto& level = root.AddComponent<FakeSceneRoot>();
  party->Battle(slime);
  ASSERT_EQ(level.battles.size(), 1u);
  EXPECT_EQ(level.battles[0].party.Get(), party);
  ASSERT_EQ(level.battles[0].enemies.size(), 2u);
  EXPECT_EQ(level.battles[0].enemies[0].Get(), &bat);
  EXPECT_EQ(level.battles[0].enemies[1].Get(), &slime) << "the touched enemy is always in its gang";
  party->BattleVictory();
  EXPECT_EQ(victories, 1);
  EXPECT_TRUE(Orv::Common::GameToolbox::Variables().Flags.empty()) << "a field battle sets no flag";

  // This form takes the enemies and a flag name to set on victory; the earlier field battle gave
  // none.
  party->Battle({&bat}, "BEAT_THE_BAT");
  party->BattleVictory();
  party->BattleVictory();
  // One field victory plus two here: the event is raised on each call, while the second call adds
  // no further flag.
  EXPECT_EQ(victories, 3);
  EXPECT_EQ(Orv::Common::GameToolbox::Variables().Flags.size(), 1u);
  EXPECT_TRUE(Orv::Common::GameToolbox::Variables().HasFlag("BEAT_THE_BAT"));
}

TEST_F(PartyTest, ItemsComingAndGoingCountTowardCollectionQuests) {
  FakeQuestEvents hub;
  world.Step(Runner::kFrame);  // the party listens from its first frame
  EXPECT_TRUE(hub.collected.empty()) << "the starting items were added before anyone listened";
  const Item* potion = &ItemAsset("Potion");
  InventorySlot three(potion, 3);
  // The second argument decides whether the gain is announced; both calls add three potions to the
  // stock.
  inventory->AddInventory(&three, true);
  inventory->AddInventory(&three, false);
  // Removals are announced as positive amounts, so giving potions away counts like gaining them.
  inventory->RemoveInventory(potion, 4);
  inventory->RemoveInventory(&ItemAsset("OldCrown"), 1);  // not held: still announced
  using Collected = std::vector<std::pair<const Item*, int32_t>>;
  EXPECT_EQ(hub.collected, (Collected{{potion, 3}, {potion, 4}, {&ItemAsset("OldCrown"), 1}}));
  // 5 + 3 + 3 - 4 = 7: the silent add is in the stock though not in the announcements.
  EXPECT_EQ(inventory->consumables[0]->quantity, 7);
}

TEST(PartyStats, SavesEveryCounterByItsNameAndShowsTimeAsAStamp) {
  PartyStats stats;
  stats.timePlayed = 3661;
  EXPECT_EQ(stats.GetTimePlayed(), "01:01:01");
  stats.timePlayed = 3000000000;  // past 32 bits
  stats.battlesWon = 4;
  stats.stepsTaken = 12.5;
  stats.dinner = 2;
  const Json json = ToJson(stats);
  // The save file's keys, in their order.
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // The order is not alphabetical, so the check also needs a Json type that keeps keys as
  // inserted. A renamed or moved key breaks it.
  EXPECT_EQ(keys, (std::vector<std::string>{"timePlayed", "battlesWon", "monstersDefeated", "bossesDefeated",
                                            "numFlee", "boughtItems", "soldItems", "chestsOpened", "alchemyUsed",
                                            "reforgeUsed", "attacksUsed", "skillsUsed", "bombsUsed", "itemsUsed",
                                            "stepsTaken", "coffee", "dinner"}));
  EXPECT_EQ(json.at("stepsTaken"), 12.5);
  EXPECT_EQ(json.at("attacksUsed"), 0);
  PartyStats back;
  EXPECT_TRUE(FromJson(json, back).empty());
  EXPECT_EQ(back.timePlayed, 3000000000);
  EXPECT_EQ(back.battlesWon, 4);
  EXPECT_EQ(back.stepsTaken, 12.5);
  EXPECT_EQ(back.dinner, 2);
}

// A save edited by hand: counters below 0 read as 0, a stack of none as one, levels within the
// item levels; each is named.
TEST(PartyStats, SavedValuesBeyondTheirRangesAreReadWithinThem) {
  PartyStats stats;
  // Each corrected field gives one message, in the order shown; the value itself is replaced
  // rather than the load refused.
  EXPECT_EQ(FromJson(Json::parse(R"({"timePlayed": -1, "battlesWon": -2147483648, "stepsTaken": -0.5})"), stats),
            (std::vector<std::string>{"field 'timePlayed': -1 is below 0; read as 0",
                                      "field 'battlesWon': -2147483648 is below 0; read as 0",
                                      "field 'stepsTaken': -0.5 is below 0; read as 0"}));
  EXPECT_EQ(stats.battlesWon, 0);
  EXPECT_EQ(stats.timePlayed, 0);

  InventorySlot slot;
  // Nested fields are named by their path with the index, as in enchantments[0].level.
  EXPECT_EQ(FromJson(Json::parse(R"({"quantity": 0, "level": 2147483647, "enchantments": [{"level": -3}]})"), slot),
            (std::vector<std::string>{"field 'quantity': 0 is below 1; read as 1",
                                      "field 'level': 2147483647 is above 9999; read as 9999",
                                      "field 'enchantments[0].level': -3 is below 0; read as 0"}));
  EXPECT_EQ(slot.quantity, 1);
  // Ties the constant to the 9999 in the message above, so changing the limit means changing both.
  EXPECT_EQ(slot.level, kMaxItemLevel);
}

}  // namespace
