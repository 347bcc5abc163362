// The game played on from a save on the cave's last floor, headless and by input actions: the
// floor's boss and its exit up into the tower, the tower's top floor, the castle and its last boss
// in each of her forms, the ending and the title; then, from a save by the castle's open exit, the
// bestiary completed and the secret ending, with every achievement that names an enemy logged once
// for each of its defeats. Where the road is long (the tower's lower floors, the floors of every
// creature) the test takes the shortcut the game's console offers. Apart from it the pastimes: the
// river's fishing, the arcade's throw and its shooter; the achievements of the party's tallies,
// each reached from a game one short of it; and those of the townsfolk's errands and the free guide
// in the town. Each play is recorded from the title or from the slot it goes on from, which
// `make recordings` stores for the replay test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/achievements/AchievementManager.h"
#include "app/screens/TownMenuUI.h"
#include "battle/unit/UnitBattleController.h"
#include "content/ContentTypes.h"
#include "content/scenes/CaveFloors.h"
#include "content/scenes/ShooterScenes.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "framework/core/GameVariables.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/InfoUI.h"
#include "menus/common/NotificationUI.h"
#include "menus/shop/ShopAlchemyUI.h"
#include "menus/shop/ShopReforgeUI.h"
#include "menus/shop/ShopUI.h"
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
#include "tests/content/ConsoleKeys.h"
#include "tests/content/PadPlayer.h"
#include "tests/content/QorPilot.h"
#include "tests/content/ShellPlayer.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/events/StateGraphEventInteraction.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestEventManager.h"
#include "world/quests/QuestSlot.h"
#include "world/quests/QuestTracker.h"

using namespace Orv;
using A = Common::OrvInputAction;

namespace {

constexpr float kGearFactor = 3.0f;
// The enemies whose defeat is an achievement.
constexpr std::string_view kAchievementEnemies[] = {"Rock_1", "Bop_1",   "Rock_3",    "Bop_3",  "Dargon_1",
                                                    "Fury_1", "Bunch_1", "Bahumot_1", "Rita_1", "Bandit_1"};

class EndgamePlay : public Testing::ShellPlayer {
 protected:
  Common::RandomGenerator random{2027};
  std::map<std::string, int> m_kills;  // kill milestones by enemy
  int m_won = 0;                       // battles won below the hundredth
  int m_wonWithTheRecord = 0;          // battles won with the bestiary complete
  Engine::Connection m_killed, m_battleWon;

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
  // The floor's road from its start to its end room, from the room on it nearest the leader.
  static std::vector<Engine::Vector3> RouteFromHere(const Rpg::DungeonGeneratorRuntime& floor) {
    std::vector<Engine::Vector3> route = Testing::PadPlayer::Route(floor);
    const Engine::Vector3 here = Party().GetLeader()->transform().position();
    auto nearest = std::min_element(route.begin(), route.end(), [&](const Engine::Vector3& a, const Engine::Vector3& b) {
      return Engine::Math::Distance(a, here) < Engine::Math::Distance(b, here);
    });
    route.erase(route.begin(), nearest);
    return route;
  }
  // Walks the road of the floor that is up on to its end room (or the room before it, clear of
  // the exit), fighting what it meets. False when a walk does not arrive.
  bool WalkFloor(Testing::PadPlayer& pad, bool shortOfTheEnd = false) {
    auto* floor = Floor();
    if (!floor) return false;
    std::vector<Engine::Vector3> route = RouteFromHere(*floor);
    if (shortOfTheEnd && !route.empty()) route.pop_back();
    for (const auto& at : route)
      if (!pad.WalkTo(at, 64 * 180)) return false;
    return true;
  }
  // Walks the floor that is up to its end room and fights the bosses there until the exit opens.
  bool ClearFloor(Testing::PadPlayer& pad) {
    auto* floor = Floor();
    Content::FloorEnd* end = EndOfFloor();
    if (!floor || !end || !WalkFloor(pad)) return false;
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
  // Counts the milestones the achievements answer, from the hub of the game as loaded.
  void CountMilestones() {
    auto* hub = Rpg::QuestEventManager::Instance();
    ASSERT_NE(hub, nullptr);
    m_killed = hub->OnKillQuestEvent.Add([this](const std::string& id, int32_t) { ++m_kills[id]; });
    m_battleWon = hub->OnBattleWon.Add([this](int32_t won) {
      if (won < 100) ++m_won;
      const Rpg::Bestiary* record = Party().bestiary();
      if (record && record->IsCompleted()) ++m_wonWithTheRecord;
    });
  }
  // The bestiary's creatures not yet recorded, of `floor` or of all.
  static std::vector<std::string> Unrecorded(const Rpg::Bestiary& record, const Content::FloorContent* floor = nullptr) {
    std::vector<std::string> missing;
    for (Engine::GameObject* enemy : Rpg::RpgDatabase::Instance()->bestiaryEnemies()) {
      const std::string& id = enemy->GetComponent<Rpg::EnemyUnitInfo>()->enemyId;
      bool lives = !floor;
      if (floor) {
        for (const auto& rank : floor->enemyRanks) lives = lives || rank.enemy == id;
        for (const auto& boss : floor->bosses) lives = lives || boss.enemy == id;
      }
      if (lives && !record.IsEnemyKilled(id)) missing.push_back(id);
    }
    return missing;
  }
  // The console's teleport to a floor's start.
  bool Teleport(Testing::ConsoleKeys& console, const std::string& floor) {
    const std::string answer = console.Type("te " + floor);
    console.Close();
    return answer == "Teleport dungeon " + floor && RunUntilShown(floor, 64 * 20);
  }
  bool Travel(const std::string& scene, const std::string& spawn = "Default") {
    return Ask("scene " + scene + " " + spawn) && RunUntilShown(scene, 64 * 20);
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
    ASSERT_TRUE(Ask("save saveslot1"));
  }
};

TEST_F(EndgamePlay, FromTheCavesLastFloorToBothEndings) {
  const Engine::Log::Capture log;
  StartUp();
  SaveOnTheCavesLastFloor();
  RecordFromSlot("saveslot1", 2027);
  ASSERT_TRUE(RunUntilShown(Content::CaveFloorScene(Content::kCaveFloors), 64 * 20));
  CountMilestones();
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

  // The last boss through her three forms, each come in and fallen; a save by the open exit; the
  // ending and the title.
  const bool castle = ClearFloor(pad);
  ASSERT_TRUE(castle) << pad.victories << " battles won" << (pad.defeated ? ", defeated" : "");
  EXPECT_TRUE(flags.HasFlag("Rita_1"));
  ASSERT_FALSE(EndOfFloor()->bosses.empty());
  int forms = 0;
  for (Engine::GameObject* form = EndOfFloor()->bosses.front().Get(); form && forms < 8; ++forms) {
    EXPECT_TRUE(form->GetComponent<Rpg::UnitStats>()->IsDead()) << form->name() << " still stands";
    form = form->GetComponent<Rpg::UnitBattleController>()->GetNextPhase();
  }
  EXPECT_EQ(forms, 3);
  // Asked here, where the battles have built the registry's list of the record's creatures: asked
  // first after the load, it would build that list between frames, which a replay does not do.
  EXPECT_FALSE(Party().bestiary()->IsCompleted());
  Later();
  ASSERT_TRUE(Ask("save saveslot2"));
  ASSERT_TRUE(ToTheEndingAndTitle(pad, "End"));

  // From that save the record of every creature is completed: a bandit of the grassland fought,
  // the other floors' creatures and bosses beaten by the console's clear of each floor that still
  // holds one unrecorded or an achievement's boss not yet met; then a battle won with the record
  // complete.
  ASSERT_TRUE(Ask("load saveslot2"));
  ASSERT_TRUE(RunUntilShown("Castle", 64 * 20));
  CountMilestones();
  Rpg::Bestiary* bestiary = Party().bestiary();
  ASSERT_NE(bestiary, nullptr);
  Testing::ConsoleKeys console(world, *script);
  for (const char* floor : {"Grass", "Grass_1", "Grass_2", "Tunnel", "Tunnel_1"}) {
    if (m_kills["Bandit_1"] > 0) break;
    ASSERT_TRUE(Teleport(console, floor));
    WalkFloor(pad);
  }
  EXPECT_GT(m_kills["Bandit_1"], 0) << "a bandit beaten in battle";
  for (const auto* content : Engine::AssetDatabase::Main().All<Content::FloorContent>()) {
    const bool awaited = std::ranges::any_of(content->bosses, [&](const Content::FloorBoss& boss) {
      return std::ranges::find(kAchievementEnemies, boss.enemy) != std::end(kAchievementEnemies) && m_kills[boss.enemy] == 0;
    });
    if (!awaited && Unrecorded(*bestiary, content).empty()) continue;
    ASSERT_TRUE(Teleport(console, content->floor));
    EXPECT_EQ(console.Type("kl"), "Clear Dungeon");
    console.Close();
  }
  ASSERT_TRUE(bestiary->IsCompleted()) << "still unrecorded: " << ::testing::PrintToString(Unrecorded(*bestiary));
  ASSERT_TRUE(Teleport(console, "Castle"));
  // The castle drawn afresh, its troops with it, and walked short of its end room.
  EXPECT_EQ(console.Type("dunre"), "Reseed Dungeon");
  console.Close();
  ASSERT_TRUE(RunUntilShown("Castle", 64 * 20));
  for (int tries = 0; tries < 4 && m_wonWithTheRecord == 0; ++tries) WalkFloor(pad, true);
  EXPECT_GT(m_wonWithTheRecord, 0) << "no battle met on the castle's road";

  // The castle entered again reads the record: its exit leads to the secret ending.
  ASSERT_TRUE(ClearFloor(pad)) << (pad.defeated ? "defeated" : "the road or the exit");
  ASSERT_TRUE(ToTheEndingAndTitle(pad, "SecretEnd"));

  // Each achievement reached, logged once for each time its milestone was met and never twice.
  std::map<std::string, int> logged;
  const std::string prefix = "Unlocking achievement: ";
  for (const auto& line : log.Lines())
    if (line.text.starts_with(prefix)) ++logged[line.text.substr(prefix.size())];
  for (std::string_view enemy : kAchievementEnemies) {
    const std::string key(Vellora::AchievementManager::KillKey(enemy));
    EXPECT_GT(logged[key], 0) << key;
    EXPECT_EQ(logged[key], m_kills[std::string(enemy)]) << key;
  }
  EXPECT_EQ(logged["VL_ACH_FIRST_BATTLE"], m_won) << "fewer than a hundred battles won";
  EXPECT_EQ(logged["VL_ACH_BESTIARY"], m_wonWithTheRecord);
  SaveRecording("Endings");
}

// The tallied milestones, from a game whose tallies stand one short of each, as a long game leaves
// them: the thirtieth chest at the river, the tenth brew and the twenty-fifth reforge at the
// town's shop, the thirtieth level by the console and the hundredth battle won on the cave's first floor.
TEST_F(EndgamePlay, EachTalliedMilestoneIsLoggedWhenItsCountIsReached) {
  const Engine::Log::Capture log;
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  Party().partyStats.alchemyUsed = 9;
  Party().partyStats.reforgeUsed = 24;
  Party().partyStats.chestsOpened = 29;
  Party().partyStats.battlesWon = 99;
  Later();
  ASSERT_TRUE(Ask("save saveslot1"));
  RecordFromSlot("saveslot1", 2027);
  ASSERT_TRUE(RunUntilShown("Town", 64 * 20));
  Rpg::PartyStats& tally = Party().partyStats;
  ASSERT_EQ(tally.battlesWon, 99) << "the slot keeps the tallies";
  Testing::PadPlayer pad(world, *script);
  Testing::ConsoleKeys console(world, *script);
  EXPECT_EQ(console.Type("gold 100000"), "Gold Add 100000");
  EXPECT_EQ(console.Type("item Herb"), "Add Item Herb");
  EXPECT_EQ(console.Type("item UnidentifiedSword"), "Add Item UnidentifiedSword");
  console.Close();
  auto up = [&](auto* screen) { return screen && Top() == static_cast<Common::IMultiMenu*>(screen); };
  auto town = [&] { return world.FindObjectOfType<Vellora::TownMenuUI>(); };
  auto logged = [&](const std::string& key) {
    return std::ranges::count_if(log.Lines(),
                                 [&](const auto& line) { return line.text == "Unlocking achievement: " + key; });
  };

  // The river's chest.
  ASSERT_TRUE(WalkThrough(pad, "RiverPath", "River_1"));
  Engine::GameObject* chest = Engine::GameObject::FindWithTag(Common::Tags::treasure);
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(pad.WalkTo(chest->transform().position(), 64 * 20, 1.2f));
  ASSERT_TRUE(InteractAndRead(pad, [&] { return tally.chestsOpened == 30 && Shows(); }));
  EXPECT_EQ(logged("VL_ACH_TREASURE_30"), 1);

  // The shop from the town's menu: a potion brewed from herbs, then a sword reforged.
  ASSERT_TRUE(Travel("Town"));
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return up(town()); }, 64 * 20));
  Down();
  Press("UISubmit");  // Shop
  auto* shop = dynamic_cast<Rpg::ShopUI*>(Top());
  ASSERT_NE(shop, nullptr);
  Down(2);
  ASSERT_EQ(Label(Selected()), "Alchemy");
  Press("UISubmit");
  ASSERT_TRUE(up(shop->shopAlchemyUI.Get()));
  Press("UISubmit");  // the first recipe
  ASSERT_TRUE(up(shop->shopAlchemyUI->shopAlchemyReqUI.Get()));
  Press("UISubmit");  // Fuse
  EXPECT_EQ(tally.alchemyUsed, 10);
  EXPECT_EQ(logged("VL_ACH_ALCHEMY_10"), 1);
  for (int i = 0; i < 4 && !up(shop); ++i) Press("UICancel");
  Down();
  ASSERT_EQ(Label(Selected()), "Reforge") << "the row chosen last is highlighted again";
  Press("UISubmit");
  ASSERT_TRUE(up(shop->shopReforgeUI.Get()));
  Press("UISubmit");  // the sword
  Frames(64 * 3);
  Press("UISubmit");  // Collect
  EXPECT_EQ(tally.reforgeUsed, 25);
  EXPECT_EQ(logged("VL_ACH_REFORGE_25"), 1);
  for (int i = 0; i < 6 && !up(town()); ++i) Press("UICancel");
  ASSERT_TRUE(up(town()));

  // Levels by the console; then a battle on the cave's first floor.
  console.Type("lvlup 29");
  console.Close();
  EXPECT_GT(logged("VL_ACH_LEVEL_30"), 0);
  ASSERT_TRUE(Teleport(console, "EvilCave_1"));
  for (int tries = 0; tries < 4 && tally.battlesWon < 100; ++tries) WalkFloor(pad);
  ASSERT_GE(tally.battlesWon, 100) << "no battle met on the floor's road";
  EXPECT_EQ(logged("VL_ACH_WIN_100_BATTLES"), 1);
  EXPECT_EQ(logged("VL_ACH_FIRST_BATTLE"), 0) << "the hundredth battle's key comes instead";
  SaveRecording("TalliedMilestones");
}

// The errands' last quests and the free guide: the cat's and the koohii's quests taken by the
// console, the koohii's last wares given by it and the cat's last foe beaten by its floor's clear;
// both paid at the town's job board, read by input; then the leader walks onto the rug before the
// guide-book stand.
TEST_F(EndgamePlay, TheErrandsArePaidAtTheJobBoardAndTheGuideIsTakenAtItsStand) {
  const Engine::Log::Capture log;
  Record(2027);
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  Testing::PadPlayer pad(world, *script);
  Testing::ConsoleKeys console(world, *script);
  auto logged = [&](const std::string& key) {
    return std::ranges::count_if(log.Lines(),
                                 [&](const auto& line) { return line.text == "Unlocking achievement: " + key; });
  };
  Rpg::QuestTracker* tracker = Rpg::QuestTracker::OfParty();
  ASSERT_NE(tracker, nullptr);
  auto status = [&](const char* id) {
    const auto slot = tracker->GetQuest(Rpg::RpgDatabase::GetQuest<Rpg::Quest>(id));
    return slot ? slot->status : Rpg::QuestStatus::notTaken;
  };
  using S = Rpg::QuestStatus;

  EXPECT_EQ(console.Type("quest add all"), "Quest Add");
  for (const char* item : {"KoohiiBeans", "Crystal", "StormGlass"})
    EXPECT_EQ(console.Type(std::string("item ") + item), std::string("Add Item ") + item);
  console.Close();
  EXPECT_EQ(status("qs_koohii_4"), S::tasksCompleted);
  ASSERT_TRUE(Teleport(console, "EvilCave_15"));
  EXPECT_EQ(console.Type("kl"), "Clear Dungeon");
  console.Close();
  EXPECT_EQ(status("qs_cat_4"), S::tasksCompleted) << "the floor's boss is the cat quest's last foe";
  EXPECT_EQ(status("qs_cat_3"), S::notCompleted);
  EXPECT_EQ(logged("VL_ACH_CAT_QUEST") + logged("VL_ACH_KOOHII_QUEST"), 0) << "nothing is paid before the turn-in";

  // Back in the town, what its folk have to say is read first.
  ASSERT_TRUE(Ask("scene Town Default"));
  ASSERT_TRUE(ReadUntilShown("Town", 64 * 20));
  Engine::GameObject* board = Engine::GameObject::Find("QuestBoard");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(pad.WalkTo(board->transform().position(), 64 * 20, 1.2f));
  ASSERT_TRUE(InteractAndRead(pad, [&] { return status("qs_koohii_4") == S::completed && Shows(); }));
  EXPECT_EQ(status("qs_cat_4"), S::completed);
  EXPECT_EQ(status("qs_cat_3"), S::notCompleted) << "only finished errands are paid";
  EXPECT_EQ(logged("VL_ACH_CAT_QUEST"), 1);
  EXPECT_EQ(logged("VL_ACH_KOOHII_QUEST"), 1);
  // Read again, the board pays nothing twice.
  const auto* reading = board->GetComponent<Rpg::StateGraphEventInteraction>();
  bool readAgain = false;
  ASSERT_TRUE(InteractAndRead(pad, [&] {
    readAgain = readAgain || reading->running;
    return readAgain && !reading->running && Shows();
  }));
  EXPECT_EQ(logged("VL_ACH_CAT_QUEST") + logged("VL_ACH_KOOHII_QUEST"), 2);

  Engine::GameObject* rug = Engine::GameObject::Find("GuideRug");
  ASSERT_NE(rug, nullptr);
  EXPECT_EQ(logged("VL_ACH_GUIDE_QUEST"), 0);
  ASSERT_TRUE(pad.WalkTo(rug->transform().position(), 64 * 20, 0.3f));
  Frames(8);
  EXPECT_EQ(logged("VL_ACH_GUIDE_QUEST"), 1);
  SaveRecording("Errands");
}

// The floors no other road of these plays walks through, each reached by the console's teleport and
// up with the party on it; then the fishing pond, built by hand.
TEST_F(EndgamePlay, TheOtherFloorsAreReachedByTheConsolesTeleport) {
  Record(2027);
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  Testing::ConsoleKeys console(world, *script);
  for (const char* floor : {"EvilTower_2", "EvilTower_3", "EvilTower_4", "EvilTower_5", "Cave", "Cave_2", "Lava_1",
                            "Lava_2", "Ruins_1", "Ruins_2", "Tunnel_2"}) {
    ASSERT_TRUE(Teleport(console, floor)) << floor;
    EXPECT_EQ(Party().sceneName, floor);
    EXPECT_NE(Floor(), nullptr) << floor << " is built as a floor";
  }
  ASSERT_TRUE(Teleport(console, "Fishing"));
  EXPECT_EQ(Party().sceneName, "Fishing");
  SaveRecording("OtherFloors");
}

// The pastimes as a player meets them: the rod from the river's chest and a fish from its spot,
// a basket at the arcade's throw line, and the shooter from the arcade's cabinet to its third
// level and back.
TEST_F(EndgamePlay, ThePastimesArePlayedByInput) {
  Record(2027);
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  Testing::PadPlayer pad(world, *script);
  Rpg::Inventory& bag = *Party().partyInventory;

  ASSERT_TRUE(WalkThrough(pad, "RiverPath", "River_1"));
  const Rpg::InfoUI* strip = Rpg::InfoUI::Instance();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->infoTitle->text, "") << "the town's strip went with the town";
  EXPECT_FALSE(strip->b1->gameObject().activeSelf()) << "and its buttons, which would call the town's menu";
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
  SaveRecording("Pastimes");
}

}  // namespace
