/*
 * Drives the status, bestiary, guide and quest screens, the quest marker and the quest track list
 * on a test canvas and checks what they show. One fixture builds the panels and the enemy data,
 * and a second one derived from it adds a quest tracker, a map node and the quest screen. A screen
 * test builds its objects and data, runs a frame, opens the screen through CallMenu, runs another
 * frame and only then presses keys or reads labels. Enemy and map data reach the screens through
 * the shared database, which is pointed at a registry the fixture owns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "menus/party/HelpUI.h"
#include "menus/party/QuestMenuUI.h"
#include "menus/party/QuestQueueUI.h"
#include "menus/party/StatusMenuUI.h"
#include "rpg/Bestiary.h"
#include "rpg/data/MapNodeScenesDb.h"
#include "rpg/data/RefTo.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/units/UnitInfo.h"
#include "tests/menus/party/PartyScreensFixture.h"
#include "world/quests/QuestMarker.h"
#include "world/quests/QuestTracker.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class PartyInfoScreens : public Testing::PartyScreensFixture {
 protected:
  // Created while the fixture is being constructed, so the party already has a hero before a test
  // body or the derived constructor runs.
  Engine::GameObject& ayla = PartyHero("Ayla");

  Rpg::SelectionMenuItem& PlainList(Engine::GameObject& parent) {
    auto& list = ui.Element("Rows", &parent).AddComponent<Rpg::SelectionMenuItem>();
    list.buttonTemplate = ScreenPieces::kPlainRow;
    return list;
  }
  // Builds the guide with four pages for far more topics, so both cases can be tested: a topic
  // with its own page and a topic with none.
  Rpg::HelpUI& Guide() {
    Common::UIController& list = ui.Panel("GuideList");
    Common::UIController& pages = ui.Panel("GuidePages");
    auto& guide = list.gameObject().AddComponent<Rpg::HelpUI>();
    guide.menuUIController = list;
    guide.infoUIController = pages;
    guide.menu = PlainList(list.gameObject());
    // The order matters to the test, which reads the pages by index: position 2 has to be
    // Help_Stats2.
    for (const char* page : {"Help_Intro", "Help_Stats", "Help_Stats2", "Help_Stats3"})
      guide.helps.emplace_back(&ui.Element(page, &pages.gameObject()));
    return guide;
  }
  // Only wires the screen. The enemies and the kill record come from Enemies() and Record(), which
  // the test calls before it opens the menu.
  Rpg::BestiaryUI& BestiaryScreen() {
    Common::UIController& list = ui.Panel("BestiaryList");
    Common::UIController& info = ui.Panel("BestiaryInfo");
    auto& screen = list.gameObject().AddComponent<Rpg::BestiaryUI>();
    screen.menuUIController = list;
    screen.infoUIController = info;
    screen.menu = PlainList(list.gameObject());
    screen.enemyNameText = ScreenPieces::Label("Name", info.gameObject());
    screen.enemyDescText = ScreenPieces::Label("Desc", info.gameObject());
    screen.enemySkillsText = ScreenPieces::Label("Skills", info.gameObject());
    screen.enemyImage = ui.Element("Picture", &info.gameObject()).AddComponent<Engine::Image>();
    // The placeholder the test expects as the picture of an enemy that was never killed.
    screen.tempSprite = "Unknown";
    return screen;
  }
  // Without a bestiary screen the statistics can still be shown, and the list still has its
  // "Bestiary" row; pass one when the test is going to open that row.
  Rpg::StatusMenuUI& StatusScreen(Rpg::BestiaryUI* bestiaryScreen = nullptr) {
    Common::UIController& list = ui.Panel("StatusList");
    Common::UIController& info = ui.Panel("StatusInfo");
    auto& screen = list.gameObject().AddComponent<Rpg::StatusMenuUI>();
    screen.menuUIController = list;
    screen.infoUIController = info;
    screen.menu = PlainList(list.gameObject());
    screen.statusText = ScreenPieces::Label("Status", info.gameObject());
    screen.bestiaryUI = bestiaryScreen;
    return screen;
  }
  // Enemy kinds in the registry's list, by template name: (id, excluded, boss, second form).
  struct Kind {
    // The fields are filled by position in the tests, so their order matters: {"King2", false,
    // true, true} is a boss in its second form that is not excluded.
    std::string id;
    bool excluded = false;
    bool boss = false;
    bool secondForm = false;
  };
  // Replaces the enemy list and registers one prefab per kind, under the same "Enemy_" name that
  // goes into the list. Both names have to match, because the list holds only the name and the
  // details live on the prefab.
  void Enemies(const std::vector<Kind>& kinds) {
    // Starting from an empty list makes the numbers on the rows equal the positions in `kinds`,
    // counted from 0.
    registry.enemies.clear();
    for (const Kind& kind : kinds) {
      registry.enemies.push_back("Enemy_" + kind.id);
      // The kind is captured by value because the prefab builder is kept and may run after this
      // loop, when the caller's temporary vector is gone.
      Engine::World::Current().RegisterPrefab("Enemy_" + kind.id, [kind](Engine::GameObject& go) {
        auto& info = go.AddComponent<Rpg::EnemyUnitInfo>();
        info.enemyId = kind.id;
        info.unitName = {"Enemies/" + kind.id, kind.id};
        info.excludeFromBestiary = kind.excluded;
        info.isBoss = kind.boss;
        info.isSecondForm = kind.secondForm;
        go.AddComponent<Rpg::UnitStats>();
      });
    }
    database->db = &registry;
  }
  // Adds the kill record to the party on the first call and returns the same one afterwards, so
  // kills from several calls add up in one place.
  Rpg::Bestiary& Record() {
    if (!party->bestiary()) party->gameObject().AddComponent<Rpg::Bestiary>();
    return *party->bestiary();
  }

  // The database gets the address of this object, so it has to be a member that lasts for the
  // whole test and not a local of the helper that fills it.
  Rpg::RpgDatabaseHolder registry;
};

// The statistics: whole steps, hours, minutes and seconds played, redrawn once a real second
// also while the game is paused.
TEST_F(PartyInfoScreens, StatusReadsTheCountersAndTicksWhilePaused) {
  Rpg::StatusMenuUI& screen = StatusScreen();
  Step();
  // The fraction shows that steps are cut and not rounded: 3723.9 has to read 3723, while rounding
  // would give 3724.
  party->partyStats.stepsTaken = 3723.9;
  // 3661 seconds are 3600 + 60 + 1, one of each unit, so a mistake in any of the three fields of
  // 01:01:01 would show.
  party->partyStats.timePlayed = 3661;
  party->partyStats.battlesWon = 7;
  screen.CallMenu(*party);
  Step();
  EXPECT_EQ(ui.Title(), "Quest");
  EXPECT_EQ(ScreenPieces::Rows(*screen.menu), (std::vector<std::string>{"Bestiary", "User Guide"}));
  const std::string shown = ScreenPieces::Visible(screen.statusText->text);
  // The first 21 characters are the 12 of the heading with its line break and the 9 of the time
  // with its own.
  EXPECT_EQ(shown.substr(0, 21), "Time played\n01:01:01\n");
  EXPECT_NE(shown.find("Battles won\n7\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Steps taken\n3723\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Coffee\n0\nDinner\n0\n"), std::string::npos) << shown;

  // With the time scale at 0, scaled time stands still, so a redraw after this point has to be
  // driven by real time.
  Engine::Time::SetTimeScale(0.0f);
  // 90061 seconds are 25 hours, 1 minute and 1 second, more than a day on purpose.
  party->partyStats.timePlayed = 90061;
  Step(25);  // half a second
  EXPECT_EQ(ScreenPieces::Visible(screen.statusText->text).substr(0, 21), "Time played\n01:01:01\n");
  // Together with the 25 frames before, this makes 55 frames of a fiftieth of a second, about 1.1
  // seconds, which is past the next redraw.
  Step(30);
  // Nineteen characters stop before the last digit of the seconds, so the check does not depend on
  // the exact second shown.
  EXPECT_EQ(ScreenPieces::Visible(screen.statusText->text).substr(0, 19), "Time played\n25:01:0")
      << "whole days stay in the hours";
  // The scale is set through a static call and not on an object of this test, so it is put back by
  // hand.
  Engine::Time::SetTimeScale(1.0f);
}

// Rows number the enemies by their place in the whole list (an excluded one leaves a gap); one
// never killed reads "???", is dimmed and shows the placeholder; a first-form boss shows its
// rewards, its second form does not; the strip keeps the bestiary's title back on the status.
TEST_F(PartyInfoScreens, TheBestiaryNumbersAndHidesWhatWasNotMet) {
  // Positions in the list are Slime 0, Bat 1, Ghost 2, Wolf 3, King 4 and King2 5. Ghost is
  // excluded and gets no row, so from there on the row index is one less than the number shown.
  Enemies({{"Slime"}, {"Bat"}, {"Ghost", true}, {"Wolf"}, {"King", false, true}, {"King2", false, true, true}});
  Record().KillMonster("Slime", 2);
  Record().KillMonster("King", 1);
  Record().KillMonster("King2", 1);
  Rpg::BestiaryUI& bestiary = BestiaryScreen();
  Rpg::StatusMenuUI& status = StatusScreen(&bestiary);
  Step();
  status.CallMenu(*party);
  Step();
  // Confirms the first row of the status list, "Bestiary".
  Submit();
  ASSERT_TRUE(bestiary.gameObject().activeInHierarchy());
  EXPECT_EQ(ui.Title(), "Bestiary");
  EXPECT_EQ(ScreenPieces::Rows(*bestiary.menu),
            (std::vector<std::string>{"[0] Slime", "[1] ???", "[3] ???", "[4] King", "[5] King2"}));
  // Button 2 is Wolf, the row numbered [3], because button indices count rows and not list
  // positions.
  EXPECT_TRUE(ScreenPieces::Disabled(bestiary.menu->GetButton(2)));
  const std::string slime = ScreenPieces::Visible(bestiary.enemySkillsText->text);
  EXPECT_EQ(slime.substr(0, 14), "[Encounters]\n2") << slime;
  // Slime was killed but is no boss, so its description has no rewards part.
  EXPECT_EQ(ScreenPieces::Visible(bestiary.enemyDescText->text).find("[Rewards]"), std::string::npos);
  // Two presses go from Slime over Bat to Wolf; the two single presses further down reach King and
  // then King2.
  Down();
  Down();
  EXPECT_EQ(bestiary.enemyNameText->text, "[3] ???");
  EXPECT_EQ(bestiary.enemyDescText->text, "");
  EXPECT_EQ(bestiary.enemyImage->sprite, "Unknown");
  Down();
  EXPECT_NE(ScreenPieces::Visible(bestiary.enemyDescText->text).find("[Rewards]"), std::string::npos);
  Down();
  EXPECT_EQ(ScreenPieces::Visible(bestiary.enemyDescText->text).find("[Rewards]"), std::string::npos);
  Cancel();
  Step();
  ASSERT_TRUE(status.gameObject().activeInHierarchy());
  EXPECT_EQ(ui.Title(), "Bestiary");
}

// Topics that share a title are told apart by their pages; a topic without a page shows none.
TEST_F(PartyInfoScreens, TheGuideShowsThePageOfTheHighlightedTopic) {
  Rpg::HelpUI& guide = Guide();
  Step();
  guide.CallMenu();
  Step();
  EXPECT_EQ(ui.Title(), "User Guide");
  ASSERT_EQ(guide.menu->ButtonCount(), 23);
  EXPECT_TRUE(guide.helps[0]->activeSelf());
  // The highlight starts on topic 0, so 18 presses land on index 18, the nineteenth topic. Its
  // title "Stats" alone would not tell which page belongs to it, hence the check on the pages.
  for (int i = 0; i < 18; ++i) Down();
  EXPECT_EQ(ui.SelectedText(), "Stats");
  std::vector<bool> shown;
  for (const auto& page : guide.helps) shown.push_back(page->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false})) << "topic 19 is Help_Stats2's";
  // Two more presses reach index 20, a topic without a page; the page shown before has to be
  // hidden again.
  Down();
  Down();
  EXPECT_EQ(ui.SelectedText(), "Town");
  for (const auto& page : guide.helps) EXPECT_FALSE(page->activeSelf());
}

class QuestScreen : public PartyInfoScreens {
 protected:
  // Runs after the base fixture is built, so the party and its hero exist when the tracker is
  // added. The tracker starts empty, and each test adds its quests before opening the screen.
  QuestScreen() {
    tracker = &party->gameObject().AddComponent<Rpg::QuestTracker>();
    nodes.mapNodeScenes.push_back({});
    // This name is the key that MakeQuest writes into each quest; the screen turns it into the
    // display name "Misty River".
    nodes.mapNodeScenes.back().sceneName = "River_1";
    nodes.mapNodeScenes.back().displayName = {"Map/River", "Misty River"};
    registry.mapNodeScenesDb = Rpg::RefTo(&nodes);
    database->db = &registry;
    Common::UIController& list = ui.Panel("QuestList");
    Common::UIController& info = ui.Panel("QuestInfo");
    screen = &list.gameObject().AddComponent<Rpg::QuestMenuUI>();
    screen->menuUIController = list;
    screen->infoUIController = info;
    screen->selectionMenuItem = ui.Element("Rows", &list.gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    screen->questTitle = ScreenPieces::Label("Title", info.gameObject());
    screen->questDescription = ScreenPieces::Label("Desc", info.gameObject());
    screen->questLocation = ScreenPieces::Label("Location", info.gameObject());
    // Two task rows, one fewer than the three tasks of the longest quest in the tests, so that the
    // overflow case occurs.
    for (int i = 0; i < 2; ++i) {
      auto& row = ui.Element("Task" + std::to_string(i), &info.gameObject()).AddComponent<Rpg::QuestTaskUI>();
      row.taskText = ScreenPieces::Label("Text", row.gameObject());
      screen->questTaskUIs.emplace_back(row);
    }
  }
  // Adds a quest to the end of the tracker, so the order of the calls is the order in which the
  // quests were taken. Task texts are numbered from 0, as in "Errands task 0".
  Rpg::Quest& MakeQuest(const std::string& name, int tasks, Rpg::QuestStatus status) {
    auto quest = std::make_shared<Rpg::Quest>();
    quest->name = name;
    quest->questName = {"Quests/" + name, name};
    quest->questDescription = {"Quests/" + name + "Desc", "About " + name};
    quest->mapNodeSceneName = "River_1";
    for (int i = 0; i < tasks; ++i) {
      quest->tasks.push_back({});
      quest->tasks.back().taskText = {"Tasks/" + std::to_string(i), name + " task " + std::to_string(i)};
    }
    // The slot is handed a plain pointer, so m_quests has to keep the quest alive as long as the
    // tracker may use it.
    auto slot = std::make_shared<Rpg::QuestSlot>(quest.get());
    slot->status = status;
    tracker->quests.push_back(slot);
    m_quests.push_back(quest);
    return *quest;
  }
  // Reads the visible task rows only; text left in a hidden row does not count.
  std::vector<std::string> Tasks() const {
    std::vector<std::string> out;
    for (const auto& row : screen->questTaskUIs)
      if (row->gameObject().activeSelf()) out.push_back(row->taskText->text);
    return out;
  }

  Rpg::QuestTracker* tracker = nullptr;
  Rpg::MapNodeScenesDb nodes;
  Rpg::QuestMenuUI* screen = nullptr;
  std::vector<std::shared_ptr<Rpg::Quest>> m_quests;
};

// Open quests first; the details start on the quest taken first and follow the highlight; a
// quest with more tasks than the screen has rows shows the rows there are and says so.
TEST_F(QuestScreen, ListsTheTrackersQuestsWithTheirDetails) {
  // The completed quest is taken first on purpose: the list moves it to the end while the details
  // still begin with it, so the two orders can be told apart.
  MakeQuest("Herbs", 1, Rpg::QuestStatus::completed);
  MakeQuest("Slimes", 2, Rpg::QuestStatus::notCompleted);
  MakeQuest("Errands", 3, Rpg::QuestStatus::notCompleted);
  Step();
  // Has to exist before the menu opens, or a warning written while quests are shown would be
  // missed.
  Engine::Log::Capture log;
  screen->CallMenu(*party);
  Step();
  EXPECT_EQ(ui.Title(), "Quest");
  EXPECT_EQ(ScreenPieces::Rows(*screen->selectionMenuItem),
            (std::vector<std::string>{"Slimes", "Errands", "Herbs [Completed]"}));
  EXPECT_EQ(ui.SelectedText(), "Slimes");
  EXPECT_EQ(screen->questTitle->text, "Herbs") << "the quest taken first";
  Down();
  EXPECT_EQ(screen->questTitle->text, "Errands");
  EXPECT_EQ(screen->questDescription->text, "About Errands");
  EXPECT_EQ(screen->questLocation->text, "Location: Misty River");
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"Errands task 0", "Errands task 1"}));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "'Errands' has 3 tasks"));
  Up();
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"Slimes task 0", "Slimes task 1"}));
  Submit();
  EXPECT_EQ(screen->questTitle->text, "Slimes") << "confirming does nothing";
}

// With an empty tracker, opening the screen has to work without a quest to select: the list has no
// rows, the title is blank and both task rows are hidden.
TEST_F(QuestScreen, NoQuestsShowEmptyDetails) {
  Step();
  screen->CallMenu(*party);
  Step();
  EXPECT_EQ(screen->selectionMenuItem->ButtonCount(), 0);
  EXPECT_EQ(screen->questTitle->text, "");
  EXPECT_TRUE(Tasks().empty());
}

// The arrow floats 30 units from the leader towards the marker, facing it; with the leader on
// the marker (or no leader) it stays where it was.
TEST_F(QuestScreen, TheMarkerPointsFromTheLeaderToTheDestination) {
  auto& marker = ui.Element("Marker").AddComponent<Rpg::QuestMarker>();
  Engine::GameObject& arrow = ui.Element("Arrow");
  marker.tracker = &arrow;
  // The height of 4 must not tilt or lift the arrow. From (100, 0, 0) towards the marker the flat
  // direction is (-1, 0, 0), so 30 units lead to (70, 0, 0).
  marker.transform().SetPosition({0.0f, 4.0f, 0.0f});
  ayla.transform().SetPosition({100.0f, 0.0f, 0.0f});
  Step();
  EXPECT_EQ(arrow.transform().position(), Engine::Vector3(70.0f, 0.0f, 0.0f));
  const Engine::Vector3 facing = arrow.transform().forward();
  EXPECT_NEAR(facing.x, -1.0f, 1e-5f);
  EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
  // Directly below the marker, the heights differ but the flat distance is zero.
  ayla.transform().SetPosition({0.0f, 2.0f, 0.0f});
  Step();
  EXPECT_EQ(arrow.transform().position(), Engine::Vector3(70.0f, 0.0f, 0.0f)) << "no direction to point";
}

// The track list reuses a row once it is hidden, and places new rows under itself as laid out
// in the template.
TEST_F(QuestScreen, TheTrackListReusesAFreeRowAndKeepsItsLocalPlace) {
  Engine::World::Current().RegisterPrefab("Track", [](Engine::GameObject& go) {
    go.transform().SetLocalPosition({0.0f, -40.0f, 0.0f});
    ScreenPieces::Label("Text", go);
  });
  auto& queue = ui.Element("Queue").AddComponent<Rpg::QuestQueueUI>();
  // A place away from the origin separates local from world placement: a row left at world (0,
  // -40, 0) would have the local position (-500, -340, 0) and fail the check.
  queue.transform().SetPosition({500.0f, 300.0f, 0.0f});
  queue.questTrackTemplate = "Track";
  queue.AddQuestTrack("Find the cat");
  queue.AddQuestTrack("Brew a potion");
  // The first row was still visible when the second text came, so a second row had to be made.
  ASSERT_EQ(queue.questTrackPool->pooledObjects.size(), 2u);
  Engine::GameObject& first = *queue.questTrackPool->pooledObjects[0];
  EXPECT_EQ(first.transform().parent(), &queue.transform());
  EXPECT_EQ(first.transform().localPosition(), Engine::Vector3(0.0f, -40.0f, 0.0f));
  // Hiding the row is all it takes to free it; the next text goes into this row and the pool stays
  // at two.
  first.SetActive(false);
  queue.AddQuestTrack("Turn in the cat");
  EXPECT_EQ(queue.questTrackPool->pooledObjects.size(), 2u);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.GetComponentInChildren<Engine::Label>()->text, "Turn in the cat");
}

}  // namespace
