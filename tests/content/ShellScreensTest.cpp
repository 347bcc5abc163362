#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/screens/FieldHUDManager.h"
#include "app/screens/LoadUI.h"
#include "app/screens/MainMenuUI.h"
#include "app/screens/OptionsMenuUI.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "app/screens/SaveSlotButton.h"
#include "app/screens/SaveUI.h"
#include "app/screens/TitleMenuUI.h"
#include "app/screens/TownMenuUI.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "framework/game/GameOptions.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/common/PlayerHUD.h"
#include "menus/party/PartyEquipPointsInfo.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuHeroSelectMenu.h"
#include "menus/party/PartyMenuInventoryMenu.h"
#include "menus/party/PartyMenuTechMenu.h"
#include "menus/party/PartyTechPointsInfo.h"
#include "menus/party/QuestMenuUI.h"
#include "menus/party/StatusMenuUI.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitStats.h"
#include "tests/content/ShellPlayer.h"
#include "world/cutscene/DialogUI.h"

using namespace Orv;
using Engine::GameObject;

namespace {
using Names = Testing::ShellPlayer::Names;

// The game's shell screens driven as a player drives them.
class ShellScreens : public Testing::ShellPlayer {
 public:
  // A new game from the title through the intro to the town, where the field is free.
  void ToTown() {
    ToTitleMenu();
    Press("UISubmit");  // New Game (the first row without a save): the intro is read on to the town
    ASSERT_TRUE(ReadUntilShown("Town", 1200));
  }

  // In the town no screen is open but its own menu.
  bool OnlyTheTownMenu() const {
    return Menus().breadcrumbs().size() == 1 && Top() == world.FindObjectOfType<Vellora::TownMenuUI>();
  }
  static bool Shown(const Engine::Handle<Common::OrvButton>& b) { return b && b->gameObject().activeInHierarchy(); }
  Vellora::SaveSlotButton& SlotButton(Common::IMultiMenu* screen, int index) {
    auto* slots = dynamic_cast<Vellora::SlotScreen*>(screen);
    return *slots->m_SaveSlots->saveSlots.at(static_cast<std::size_t>(index));
  }
};

}  // namespace

TEST_F(ShellScreens, TheTitleOffersContinueOnlyOnceASaveExists) {
  ToTitleMenu();
  EXPECT_EQ(Rows(*Title()->menu), (Names{"New Game", "Load Game", "Settings"}));
  EXPECT_TRUE(Shown(Title()->creditsButton) && Shown(Title()->quitButton));
  EXPECT_EQ(Label(Selected()), "New Game");

  Saves().Save("autosave1");
  Press("UIAlt");  // the credits, and back: the title is built again
  ASSERT_NE(Top(), Title());
  Press("UICancel");
  ASSERT_EQ(Top(), Title());
  EXPECT_EQ(Rows(*Title()->menu), (Names{"Continue", "New Game", "Load Game", "Settings"}));
}

TEST_F(ShellScreens, NewGameTakesOneChoiceAndContinueLoadsTheNewestSave) {
  ToTitleMenu();
  int intros = 0;
  auto counted = Loader()->OnFinishedLoading.Add([&](const std::string& scene) { intros += scene == "Intro"; });
  Press("UISubmit");
  Press("UISubmit");  // within the second: nothing more
  ASSERT_TRUE(ReadUntilShown("Town", 1200));
  Frames(120);
  EXPECT_EQ(intros, 1);
  EXPECT_TRUE(OnlyTheTownMenu());
  Party().partyInventory->gold = 31.0f;
  Later();
  Saves().Save("saveslot2");
  Running().RestartGame();
  ASSERT_TRUE(RunUntilShown("Title", 600));
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Top() == Title(); }, 200));
  ASSERT_EQ(Label(Selected()), "Continue");
  Press("UISubmit");
  ASSERT_TRUE(RunUntilShown("Town", 600));
  EXPECT_EQ(Party().partyInventory->gold, 31.0f);
}

// The phone start asks for the support store over the title (the offline store of the tests
// answers with its notice); once the player closes it, the title scene starts again, with its menu.
TEST_F(ShellScreens, ThePhoneStartShowsTheStoreThenTheTitle) {
  ToTitleMenu();
  int titles = 0;
  auto counted = Loader()->OnFinishedLoading.Add([&](const std::string& scene) { titles += scene == "Title"; });
  Menus().CloseAllMenus();  // the phone's start scene has no menu of its own
  GameObject::Create("PhoneStart").AddComponent<Vellora::MobileTitleStart>();
  Frames(2);
  ASSERT_EQ(Top(), &Dialog());
  EXPECT_EQ(Dialog().messageText->text, "Something went wrong with the store connection. Continuing...");
  Press("UISubmit");
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return titles == 1 && Title() && Top() == Title(); }, 64 * 10));
  Frames(64);
  EXPECT_EQ(titles, 1) << "one start of the title";
}

// The intro tells its story in the dialogue box and waits on each line for the player: nothing
// moves on by itself, and every line is shown, the last one by its speaker, before the town.
TEST_F(ShellScreens, TheIntroWaitsOnEachLineOfItsStory) {
  ToTitleMenu();
  Press("UISubmit");  // New Game
  auto open = [] {
    const Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
    return box && box->isEnabled;
  };
  ASSERT_TRUE(Engine::Runner::RunUntil(world, open, 600));
  EXPECT_TRUE(Loader()->IsLoaded("Intro"));
  Frames(64 * 10);
  EXPECT_TRUE(open()) << "ten seconds on, the first line still waits";
  EXPECT_EQ(Party().sceneName, "Intro");

  const Cutscene::DialogUI& box = *Cutscene::DialogUI::Instance();
  Names lines, speakers;
  for (int press = 0; press < 40 && !Loader()->IsLoaded("Town"); ++press) {
    if (open() && (lines.empty() || lines.back() != box.dialogLine.message.Value())) {
      lines.push_back(box.dialogLine.message.Value());
      speakers.push_back(box.actorName);
    }
    Press("UISubmit");
    Frames(14);
  }
  ASSERT_TRUE(ReadUntilShown("Town", 600));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.front().rfind("Far from the capital", 0), 0u) << lines.front();
  EXPECT_EQ(speakers.back(), "Dorvan");
}

// The newest save is looked up again after the wait: when it is gone by then, the title comes
// back instead of a closed title with nothing loading.
TEST_F(ShellScreens, ContinueWhoseSaveWentDuringTheWaitShowsTheTitleAgain) {
  ToTitleMenu();
  Saves().Save("saveslot1");
  Press("UIAlt");
  Press("UICancel");
  ASSERT_EQ(Label(Selected()), "Continue");
  Press("UISubmit");
  EXPECT_TRUE(Menus().IsEmpty());
  std::filesystem::remove(data.path() / "Save" / "saveslot1.sav");
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Top() == Title(); }, 200));
  EXPECT_EQ(Rows(*Title()->menu), (Names{"New Game", "Load Game", "Settings"}));
}

TEST_F(ShellScreens, QuitAsksFirstAndHidesItsButtonMeanwhile) {
  ToTitleMenu();
  Press("UICancel");  // the Quit button's shortcut
  EXPECT_EQ(Top(), &Dialog());
  EXPECT_EQ(Dialog().messageText->text, "Exit Game");
  EXPECT_FALSE(Shown(Title()->quitButton));
  Down();
  Press("UISubmit");  // No
  EXPECT_EQ(Top(), Title());
  EXPECT_TRUE(Shown(Title()->quitButton));
  EXPECT_FALSE(Engine::Application::QuitRequested());

  Press("UICancel");
  Press("UISubmit");  // Yes
  EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST_F(ShellScreens, TheCreditsGoBackToTheRowThatWasHighlighted) {
  ToTitleMenu();
  Down(2);
  ASSERT_EQ(Label(Selected()), "Settings");
  Press("UIAlt");
  EXPECT_FALSE(Shown(Title()->quitButton)) << "the title is covered";
  Press("UICancel");
  EXPECT_EQ(Top(), Title());
  EXPECT_EQ(Label(Selected()), "Settings");
}

// Saving: an empty manual slot at once, a used one after a question that names the slot; the
// save screen stays up either way. With only autosaves, the first manual slot is highlighted.
TEST_F(ShellScreens, TheSaveScreenWritesManualSlotsAndAsksBeforeOverwriting) {
  ToTown();
  ASSERT_TRUE(SlotExists("autosave1"));
  Press("Main Menu");
  auto* mainMenu = Vellora::MainMenuUI::Instance();
  ASSERT_EQ(Top(), mainMenu);
  EXPECT_TRUE(Running().inMainMenu);
  EXPECT_EQ(Rows(*mainMenu->menu), (Names{"Save Game", "Load Game", "Settings", "Quit"}));
  Press("UISubmit");
  Common::IMultiMenu* save = Vellora::SaveUI::Instance();
  ASSERT_EQ(Top(), save);
  EXPECT_EQ(Selected(), &SlotButton(save, 2).gameObject()) << "the first manual slot";
  EXPECT_TRUE(SlotButton(save, 0).escButton->IsDisabled()) << "an autosave cannot be chosen";

  Press("UISubmit");
  EXPECT_TRUE(SlotExists("saveslot1"));
  EXPECT_EQ(Top(), save) << "no question for an empty slot";
  EXPECT_NE(SlotButton(save, 2).infoText1->text, "");

  Later();
  Party().partyInventory->gold = 64.0f;
  Press("UISubmit");
  ASSERT_EQ(Top(), &Dialog());
  EXPECT_EQ(Dialog().messageText->text, "Overwrite saveslot1?");
  Press("UISubmit");  // Yes
  EXPECT_EQ(Top(), save) << "the answer closes the question, not the screen";
  EXPECT_EQ(Saves().ReadFile("saveslot1").gold, 64.0f);

  Press("UICancel");
  EXPECT_EQ(Top(), mainMenu);
  Press("UICancel");
  EXPECT_TRUE(OnlyTheTownMenu());
  EXPECT_FALSE(Running().inMainMenu);
}

TEST_F(ShellScreens, AFailedSaveTellsThePlayerAndKeepsTheScreen) {
  ToTown();
  std::filesystem::create_directories(data.path() / "Save" / "saveslot1.sav");  // cannot be replaced by a file
  Press("Main Menu");
  Press("UISubmit");
  Common::IMultiMenu* save = Vellora::SaveUI::Instance();
  ASSERT_EQ(Top(), save);
  Press("UISubmit");  // a folder is no save: written at once, which fails
  ASSERT_EQ(Top(), &Dialog());
  EXPECT_EQ(Dialog().messageText->text.rfind("Could not save: ", 0), 0u) << Dialog().messageText->text;
  Press("UISubmit");
  EXPECT_EQ(Top(), save);
}

// One unreadable slot shows as such; the buttons after it still work.
TEST_F(ShellScreens, TheLoadScreenLoadsAtOnceFromTheTitleAndAsksInTheGame) {
  ToTown();
  Saves().Save("saveslot1");
  { std::ofstream(data.path() / "Save" / "saveslot2.sav") << "not a save"; }
  Later();
  Party().partyInventory->gold = 9.0f;
  Saves().Save("saveslot3");

  Press("Main Menu");
  Down();
  Press("UISubmit");
  Common::IMultiMenu* load = Vellora::LoadUI::Instance();
  ASSERT_EQ(Top(), load);
  EXPECT_EQ(SlotButton(load, 3).infoText1->text, Vellora::SaveSlotButton::UnreadableText());
  EXPECT_NE(SlotButton(load, 4).infoText1->text, "");
  EXPECT_EQ(Selected(), &SlotButton(load, 4).gameObject()) << "the newest save";
  Press("UISubmit");
  ASSERT_EQ(Top(), &Dialog());
  EXPECT_EQ(Dialog().messageText->text, "Load saveslot3?\nAny unsaved progress will be discarded.");
  Press("UISubmit");
  ASSERT_TRUE(RunUntilShown("Town", 600));
  EXPECT_EQ(Party().partyInventory->gold, 9.0f);
  EXPECT_TRUE(OnlyTheTownMenu());
  EXPECT_FALSE(Running().inMainMenu);

  Running().RestartGame();
  ASSERT_TRUE(RunUntilShown("Title", 600));
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Top() == Title(); }, 200));
  Down(2);  // Continue, New Game, Load Game
  Press("UISubmit");
  load = Vellora::LoadUI::Instance();  // the reloaded main scene's
  ASSERT_EQ(Top(), load);
  Press("UISubmit");  // the newest: the autosave the load wrote
  EXPECT_NE(Top(), &Dialog()) << "no question from the title";
  ASSERT_TRUE(RunUntilShown("Town", 600));
}

TEST_F(ShellScreens, TheMainMenuPausesAndQuitsToTheTitle) {
  ToTown();
  Vellora::FieldHUDManager* hud = world.FindObjectOfType<Vellora::FieldHUDManager>();
  ASSERT_NE(hud, nullptr);
  Frames(1);
  EXPECT_TRUE(hud->uiController->gameObject().activeSelf()) << "the field is free";
  Press("Main Menu");
  EXPECT_FALSE(hud->uiController->gameObject().activeSelf());
  Down(2);
  Press("UISubmit");  // Settings
  EXPECT_TRUE(Running().inMainMenu) << "the pause holds under the settings";
  Press("UICancel");
  Down();
  ASSERT_EQ(Label(Selected()), "Quit");
  Press("UISubmit");
  ASSERT_EQ(Top(), &Dialog());
  EXPECT_EQ(Rows(*Dialog().menu), (Names{"Cancel", "Quit To Title Screen", "Exit Game"}));
  Press("UISubmit");  // Cancel
  EXPECT_EQ(Label(Selected()), "Quit");
  Press("UISubmit");
  Down();
  Press("UISubmit");  // Quit To Title Screen
  ASSERT_TRUE(RunUntilShown("Title", 600));
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Top() == Title(); }, 200));
  EXPECT_FALSE(Running().inMainMenu || Running().inPartyMenu);
  EXPECT_EQ(Menus().breadcrumbs().size(), 1u);
}

TEST_F(ShellScreens, TheSettingsChangeAtOnceOrOnLeavingAndAreSaved) {
  ToTitleMenu();
  Vellora::VelloraController& game = Game();
  game.gameOptions->data.targetFramerate = 90;
  Down(2);
  Press("UISubmit");
  auto* hub = Vellora::OptionsMenuUI::Instance();
  ASSERT_EQ(Top(), hub);
  EXPECT_EQ(Rows(*hub->menu), (Names{"Audio", "Controls", "Display"}));

  Press("UISubmit");  // Audio: the music stepper is highlighted
  auto& audio = *hub->optionsAudioMenuUI;
  for (int i = 0; i < 12; ++i) {
    script->SetAxis(Common::OrvInputAction::UIHORIZONTAL, -1.0f);
    Frames(1);
    script->SetAxis(Common::OrvInputAction::UIHORIZONTAL, 0.0f);
    Frames(1);
  }
  EXPECT_EQ(audio.musicStepper->valueText->text, "Off");
  EXPECT_EQ(game.gameOptions->GetVolume("Music"), 0.0f) << "heard at once";
  Press("UICancel");
  {
    std::ifstream file(data.path() / "settings.txt");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"musicVolume\": 0"), std::string::npos) << text;
  }

  Down();
  Press("UISubmit");  // Controls
  auto& controls = *hub->optionsControlsMenuUI;
  Down(2);
  Right();
  Right();  // STXO
  EXPECT_EQ(game.gameOptions->data.inputDisplayValue, 2);
  EXPECT_EQ(Common::OrvInput::inputDisplay(), Common::InputDisplay::Playstation);
  Down();
  Right();
  EXPECT_TRUE(Common::OrvButton::GLOBAL_HOLD()) << "before the screen is left";
  EXPECT_EQ(controls.mouseHoldStepper->valueText->text, "On");
  Common::OrvButton::GLOBAL_HOLD() = false;
  Press("UICancel");

  Down();
  Press("UISubmit");  // Display
  auto& display = *hub->optionsGraphicsMenuUI;
  EXPECT_EQ(display.targetFramerateStepper->valueText->text, "60");
  auto& screen = Engine::Display::Current();
  const Engine::Resolution before = screen.CurrentResolution();
  const auto& supported = screen.SupportedResolutions();
  ASSERT_GE(supported.size(), 2u);
  ASSERT_EQ(before, supported.back());
  script->SetAxis(Common::OrvInputAction::UIHORIZONTAL, -1.0f);  // the one before the current one
  Frames(1);
  script->SetAxis(Common::OrvInputAction::UIHORIZONTAL, 0.0f);
  Frames(1);
  const Engine::Resolution chosen = supported[supported.size() - 2];
  Common::ModalPanelUI::Ok("covering", [] { Common::ModalPanelUI::Close(); });
  Frames(2);
  EXPECT_EQ(screen.CurrentResolution(), before) << "covered: nothing applied";
  Press("UISubmit");
  ASSERT_EQ(Top(), &display);
  script->SetAxis(Common::OrvInputAction::UIHORIZONTAL, -1.0f);  // shown again, from the current one
  Frames(1);
  script->SetAxis(Common::OrvInputAction::UIHORIZONTAL, 0.0f);
  Frames(1);
  Press("UICancel");
  EXPECT_EQ(screen.CurrentResolution().width, chosen.width);
  EXPECT_EQ(screen.CurrentResolution().height, chosen.height);
}

// A second game on the same data folder cannot write the settings: the screen still closes
// and the player is told.
TEST_F(ShellScreens, ASettingsFileThatCannotBeWrittenStillLeavesTheScreen) {
  ToTitleMenu();
  std::filesystem::remove(data.path() / "settings.txt");
  std::filesystem::create_directories(data.path() / "settings.txt");
  Down(2);
  Press("UISubmit");
  Press("UISubmit");  // Audio
  auto* hub = Vellora::OptionsMenuUI::Instance();
  ASSERT_EQ(Top(), hub->optionsAudioMenuUI.Get());
  Press("UICancel");
  ASSERT_EQ(Top(), &Dialog());
  EXPECT_EQ(Dialog().messageText->text.rfind("Could not save the settings: ", 0), 0u);
  Press("UISubmit");
  EXPECT_EQ(Top(), hub);
}

namespace {
// The party hub's badge on a row: whether it shows, and its text.
template <class Badge>
std::pair<bool, std::string> BadgeOn(const Common::SelectionMenu& rows, int row) {
  GameObject* button = rows.GetButton(row);
  std::vector<Badge*> badges = button ? button->GetComponentsInChildren<Badge>(true) : std::vector<Badge*>{};
  EXPECT_EQ(badges.size(), 1u) << "row " << row << " carries one badge";
  if (badges.empty()) return {false, ""};
  const bool shown = badges[0]->holder && badges[0]->holder->activeInHierarchy();
  return {shown, shown && badges[0]->pointsText ? badges[0]->pointsText->text : ""};
}
}  // namespace

// The party shortcut opens the hub once over a paused game; each row opens its screen (the two
// hero rows through the picker) and going back returns to that row; leaving the hub frees the
// field again.
TEST_F(ShellScreens, ThePartyHubOpensEachPartyScreenAndComesBackToItsRow) {
  ToTown();
  auto* hud = world.FindObjectOfType<Vellora::FieldHUDManager>();
  auto* hub = world.FindObjectOfType<Vellora::PartyMenuMainMenu>();
  ASSERT_TRUE(hud && hub);
  Frames(1);
  const std::size_t below = Menus().breadcrumbs().size();  // the town's own menu
  script->Press("Party Menu");
  Frames(1);
  script->Press("Party Menu");  // the next frame: a menu is open by then
  Frames(2);
  ASSERT_EQ(Top(), hub);
  EXPECT_EQ(Menus().breadcrumbs().size(), below + 1);
  EXPECT_TRUE(Running().inPartyMenu);
  EXPECT_FALSE(hud->uiController->gameObject().activeSelf());
  EXPECT_EQ(Rows(*hub->menu), (Names{"Recover", "Techniques", "Equip", "Inventory", "Help and Status", "Quest"}));

  struct Case {
    int row;
    bool throughPicker;
    std::function<bool(Common::IMultiMenu*)> opened;
  };
  auto is = [](auto* sample) {
    return [](Common::IMultiMenu* top) { return dynamic_cast<decltype(sample)>(top) != nullptr; };
  };
  const Case cases[] = {{0, false, is(static_cast<Rpg::PartyMenuRecoverMenu*>(nullptr))},
                        {1, true, is(static_cast<Rpg::PartyMenuTechMenu*>(nullptr))},
                        {2, true, is(static_cast<Rpg::PartyMenuEquipmentMenu*>(nullptr))},
                        {3, false, is(static_cast<Rpg::PartyMenuInventoryMenu*>(nullptr))},
                        {4, false, is(static_cast<Rpg::StatusMenuUI*>(nullptr))},
                        {5, false, is(static_cast<Rpg::QuestMenuUI*>(nullptr))}};
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    ASSERT_EQ(Top(), hub);
    Down(c.row - hub->GetSelectedIndex());
    ASSERT_EQ(hub->GetSelectedIndex(), c.row);
    Press("UISubmit");
    if (c.throughPicker) {
      ASSERT_NE(dynamic_cast<Rpg::PartyMenuHeroSelectMenu*>(Top()), nullptr);
      Press("UISubmit");  // the leader
    }
    EXPECT_TRUE(c.opened(Top()));
    EXPECT_FALSE(hub->uiController->gameObject().activeSelf()) << "the hub hides under its screens";
    EXPECT_TRUE(Running().inPartyMenu) << "the pause holds";
    Press("UICancel");
    if (c.throughPicker) Press("UICancel");
    ASSERT_EQ(Top(), hub);
    EXPECT_EQ(hub->GetSelectedIndex(), c.row);
    EXPECT_EQ(Label(Selected()), Rows(*hub->menu)[static_cast<std::size_t>(c.row)]);
  }
  Press("UICancel");
  EXPECT_EQ(Menus().breadcrumbs().size(), below);
  EXPECT_FALSE(Running().inPartyMenu);
  Frames(2);
  EXPECT_TRUE(hud->uiController->gameObject().activeSelf());
}

// The Techniques row counts the party's whole spare points, the Equip row marks an empty place
// the bag can fill; both are made afresh when the hub shows again. A party of three shows three
// hero panels.
TEST_F(ShellScreens, ThePartyHubsBadgesAndHeroPanelsFollowTheParty) {
  ToTown();
  auto* hub = world.FindObjectOfType<Vellora::PartyMenuMainMenu>();
  ASSERT_NE(hub, nullptr);
  Rpg::PlayerParty& party = Party();
  ASSERT_GE(party.activeParty.size(), 4u);
  party.activeParty.pop_back();
  const float points[] = {1.5f, 1.0f, 0.0f};
  for (std::size_t i = 0; i < 3; ++i) party.activeParty[i]->GetComponent<Rpg::UnitStats>()->data.tp = points[i];
  party.partyInventory->equipments.clear();
  Frames(1);
  Press("Party Menu");
  ASSERT_EQ(Top(), hub);
  EXPECT_EQ(BadgeOn<Rpg::PartyTechPointsInfo>(*hub->menu, 1), (std::pair<bool, std::string>{true, "2"}));
  EXPECT_FALSE(BadgeOn<Rpg::PartyEquipPointsInfo>(*hub->menu, 2).first) << "nothing in the bag to put on";
  ASSERT_EQ(hub->playerValues.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    GameObject& panel = *hub->playerValues[i];
    ASSERT_EQ(panel.activeSelf(), i < 3) << "panel " << i;
    if (i == 3) break;
    EXPECT_EQ(panel.GetComponentInChildren<Rpg::PlayerHUD>()->unit, party.activeParty[i]) << "panel " << i;
    EXPECT_EQ(panel.GetComponentInChildren<Rpg::HeroStatsUI>()->hero, party.activeParty[i]) << "panel " << i;
  }

  const Rpg::Item* ring = Engine::AssetDatabase::Main().Get<Rpg::Item>("VigorRing");
  ASSERT_NE(ring, nullptr);
  party.partyInventory->AddInventory(std::make_shared<Rpg::InventorySlot>(ring, 1), false);
  for (std::size_t i = 0; i < 3; ++i) party.activeParty[i]->GetComponent<Rpg::UnitStats>()->data.tp = 0.0f;
  Down(3);
  Press("UISubmit");  // the bag, and back
  Press("UICancel");
  ASSERT_EQ(Top(), hub);
  EXPECT_EQ(BadgeOn<Rpg::PartyEquipPointsInfo>(*hub->menu, 2).first, true) << "a free accessory place and a ring";
  EXPECT_FALSE(BadgeOn<Rpg::PartyTechPointsInfo>(*hub->menu, 1).first);
}

