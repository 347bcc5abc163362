#include <gtest/gtest.h>

#include <vector>

#include "tests/screens/ShellWindow.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/common/PlayerHUD.h"
#include "menus/party/PartyTechPointsInfo.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitStats.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

class ShellScreens : public Testing::ShellWindow {};

// The title: the game's name over the rows, Credits and Quit in the corners.
TEST_F(ShellScreens, TheTitle) {
  const Engine::Desktop::Pixels p = Picture("title");
  Vellora::TitleMenuUI& title = *Title();
  ExpectRows(p, *title.menu, 0);
  EXPECT_GT(Lit(p, OnScreen(title.creditsButton->gameObject())), 40);
  EXPECT_GT(Lit(p, OnScreen(title.quitButton->gameObject())), 40);
  EXPECT_GT(Lit(p, {0.0f, kHeight - 220.0f, static_cast<float>(kWidth), 160.0f}), 500) << "the name";
}

// The intro: the story's picture over its first line, told in the dialogue box.
TEST_F(ShellScreens, TheIntro) {
  Cutscene::DialogUI* box = ToIntro();
  ASSERT_NE(box, nullptr);
  const Engine::Desktop::Pixels p = Picture("intro");
  ASSERT_TRUE(box->messageText->gameObject().activeInHierarchy());
  // The line starts left of the picture, where nothing else is bright.
  Engine::Rect line = OnScreen(box->messageText->gameObject());
  line.width = kWidth / 3.0f - line.x;
  ASSERT_GT(line.width, 40.0f);
  EXPECT_GT(Lit(p, line), 200) << "the story's first line over the pictures";
}

// The endings as the castle's exit leads to them: each story's picture over its line in the
// dialogue box, the secret one on its second page, its own picture.
TEST_F(ShellScreens, TheEndings) {
  struct Case {
    const char* scene;
    int pages;
    const char* picture;
  };
  std::vector<Engine::Desktop::Pixels> pictures;
  for (const Case& c : {Case{"End", 1, "ending"}, Case{"SecretEnd", 2, "ending-secret"}}) {
    SCOPED_TRACE(c.scene);
    // From the town by way of the castle, as the console's teleports go.
    ToTown();
    Find<Rpg::RpgController>()->ChangeScene("Castle", "Default");
    ASSERT_TRUE(RunUntil([this] { return Loaded("Castle") && Calm(); }));
    Run(8);
    Find<Rpg::RpgController>()->ChangeScene(c.scene, "Default");
    ASSERT_TRUE(RunUntil([this, &c] {
      const auto* box = Find<Cutscene::DialogUI>();
      return Loaded(c.scene) && box && box->isEnabled;
    }));
    Run(64 * 4);
    for (int page = 1; page < c.pages; ++page) {
      Press(OrvInputAction::UISUBMIT);
      Run(64 * 4);
    }
    Cutscene::DialogUI* box = Find<Cutscene::DialogUI>();
    const Engine::Desktop::Pixels p = Picture(c.picture);
    ASSERT_TRUE(box->messageText->gameObject().activeInHierarchy());
    Engine::Rect line = OnScreen(box->messageText->gameObject());
    line.width = kWidth / 3.0f - line.x;
    EXPECT_GT(Lit(p, line), 200) << "the story's line under its picture";
    // The picture above the box, painted well over the story's dark background.
    int painted = 0;
    for (int y = kHeight / 2; y < kHeight / 2 + 200; y += 4)
      for (int x = kWidth / 2 - 150; x < kWidth / 2 + 150; x += 4) painted += Brightness(p.At(x, y)) > 120;
    EXPECT_GT(painted, 200) << "the story's picture";
    pictures.push_back(p);
    // The game goes back to its title from the end of either story.
    ASSERT_TRUE(RunUntil([this] {
      if (const auto* open = Find<Cutscene::DialogUI>(); open && open->isEnabled) Press(OrvInputAction::UISUBMIT);
      return Title() && Top() == Title();
    }));
  }
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_NE(pictures[0].At(kWidth / 2, kHeight / 2 + 100), pictures[1].At(kWidth / 2, kHeight / 2 + 100)) << "a picture of its own";
}

// In the town: the field HUD with its buttons and hero panels, then the main menu over it.
TEST_F(ShellScreens, TheFieldHudAndTheMainMenu) {
  ToTown();
  auto* hud = world.FindObjectOfType<Vellora::FieldHUDManager>();
  ASSERT_NE(hud, nullptr);
  Engine::Desktop::Pixels p = Picture("field-hud");
  EXPECT_GT(Lit(p, OnScreen(hud->mainMenuButton->gameObject())), 40);
  ASSERT_TRUE(hud->playerHUDs[0]->gameObject().activeInHierarchy());
  EXPECT_GT(Lit(p, OnScreen(hud->playerHUDs[0]->nameText->gameObject())), 20) << "the leader's name";

  Press("Main Menu");
  auto* menu = Find<Vellora::MainMenuUI>();
  ASSERT_EQ(Top(), menu);
  p = Picture("main-menu");
  ExpectRows(p, *menu->menu, 0);
  EXPECT_FALSE(hud->mainMenuButton->gameObject().activeInHierarchy()) << "the HUD hides under a menu";
}

// The save screen after a save into the first manual slot, and the load screen from the title.
TEST_F(ShellScreens, TheSaveAndLoadScreens) {
  ToTown();
  Press("Main Menu");
  Press(OrvInputAction::UISUBMIT);
  auto* save = Find<Vellora::SaveUI>();
  ASSERT_EQ(Top(), save);
  Press(OrvInputAction::UISUBMIT);
  Engine::Desktop::Pixels p = Picture("save-screen");
  const auto& slots = save->m_SaveSlots->saveSlots;
  EXPECT_GT(Lit(p, OnScreen(slots[2]->infoText1->gameObject())), 40) << "the new save's date";
  EXPECT_GT(Lit(p, OnScreen(slots[5]->fileNameText->gameObject())), 20) << "an empty slot's label";
  EXPECT_TRUE(slots[2]->portraits[0]->gameObject().activeInHierarchy());

  Press("UICancel");
  Down();
  Press(OrvInputAction::UISUBMIT);
  auto* load = Find<Vellora::LoadUI>();
  ASSERT_EQ(Top(), load);
  p = Picture("load-screen");
  EXPECT_GT(Lit(p, OnScreen(load->m_SaveSlots->saveSlots[0]->infoText1->gameObject())), 40) << "the autosave";
}

// The settings hub and its audio screen with the four steppers.
TEST_F(ShellScreens, TheSettings) {
  Down(2);
  Press(OrvInputAction::UISUBMIT);
  auto* hub = Find<Vellora::OptionsMenuUI>();
  ASSERT_EQ(Top(), hub);
  Engine::Desktop::Pixels p = Picture("options");
  ExpectRows(p, *hub->menu, 0);
  Press(OrvInputAction::UISUBMIT);
  ASSERT_EQ(Top(), hub->optionsAudioMenuUI.Get());
  p = Picture("options-audio");
  auto& audio = *hub->optionsAudioMenuUI;
  for (auto* stepper : {audio.musicStepper.Get(), audio.voiceStepper.Get()}) {
    EXPECT_GT(Lit(p, OnScreen(stepper->labelText->gameObject())), 40);
    EXPECT_GT(Lit(p, OnScreen(stepper->valueText->gameObject())), 20);
  }
}

// The party hub from the field: its six rows, a panel per active hero with its gauges and stat
// sheet, and the tech points badge on the Techniques row.
TEST_F(ShellScreens, ThePartyHub) {
  ToTown();
  const Rpg::PlayerParty* party = Find<Rpg::RpgController>()->playerParty.Get();
  ASSERT_NE(party, nullptr);
  party->activeParty[0]->GetComponent<Rpg::UnitStats>()->data.tp = 2.0f;
  Press("Party Menu");
  auto* hub = Find<Vellora::PartyMenuMainMenu>();
  ASSERT_EQ(Top(), hub);
  Down(3);  // the badge lights the right end of the Techniques row
  Engine::Desktop::Pixels p = Picture("party-hub");
  ExpectRows(p, *hub->menu, 3);
  for (std::size_t i = 0; i < party->activeParty.size(); ++i) {
    Engine::GameObject& panel = *hub->playerValues[i];
    ASSERT_TRUE(panel.activeInHierarchy());
    EXPECT_GT(Lit(p, OnScreen(panel.GetComponentInChildren<Rpg::PlayerHUD>()->nameText->gameObject())), 20) << i;
    EXPECT_GT(Lit(p, OnScreen(panel.GetComponentInChildren<Rpg::HeroStatsUI>()->statsTextFull->gameObject())), 200) << i;
  }
  const auto* badge = hub->techPoints->GetComponent<Rpg::PartyTechPointsInfo>();
  ASSERT_TRUE(badge->holder->activeInHierarchy());
  const Engine::Rect spot = OnScreen(*badge->holder);
  const auto c = p.At(static_cast<int>(spot.x + 3.0f), static_cast<int>(spot.y + 3.0f));
  EXPECT_GT(c[0], 200) << "the badge's yellow";
  EXPECT_LT(c[2], 120);
}

}  // namespace
