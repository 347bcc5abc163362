/*
 * Tests the queue of tutorial pages, from a request to the closed page. A request by key enters
 * the queue unless it is unknown, already waiting or already seen, and a page opens only after a
 * second in which the field was free. Opening marks the key as seen in the store and holds the
 * global event until the close command runs. The fixture builds five stand-alone pages and the
 * close button, so a page on show can be read from its active flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "framework/widgets/OrvButton.h"
#include "tests/world/events/FieldFixture.h"
#include "world/events/TutorialUI.h"

namespace Orv::Testing {
namespace {

using Rpg::TutorialUI;

class TutorialTest : public FieldFixture {
 public:
  TutorialTest() {
    auto& object = Engine::GameObject::Create("Tutorials");
    ui = &object.AddComponent<TutorialUI>();
    for (auto* page : {&ui->movement, &ui->lv, &ui->equip, &ui->battle, &ui->healing}) {
      auto& p = Engine::GameObject::Create("Page", &object.transform());
      p.SetActive(false);
      *page = &p;
    }
    auto& close = Engine::GameObject::Create("Close", &object.transform());
    close.AddComponent<Engine::Button>();
    ui->closeButton = &close.AddComponent<Common::OrvButton>();
    // The screen runs its first frame only now, when its pages and button are all in place.
    Frames();
  }
  // The key of the page on show, or "".
  std::string Shown() const {
    // Returns the first active page it meets, which is enough because pages are shown one at a
    // time.
    for (const auto& [key, page] : ui->tutorials)
      if (page && page->activeSelf()) return key;
    return "";
  }
  TutorialUI* ui = nullptr;
};

TEST_F(TutorialTest, RequestsQueueEachKnownKeyOnceAndNotAfterItWasSeen) {
  Store().AddFlag(TutorialUI::TUTORIAL_LV);
  Engine::Log::Capture capture;
  // The service and the direct call below reach the same queue, so the second request for this key
  // is a duplicate.
  Rpg::RpgServices::RunTutorial(TutorialUI::TUTORIAL_BATTLE);  // as the arena asks
  ui->RunTutorial(TutorialUI::TUTORIAL_BATTLE);
  ui->RunTutorial(TutorialUI::TUTORIAL_LV);
  ui->RunTutorial("");
  ui->RunTutorial("TUTORIAL_FISHING");
  EXPECT_EQ(ui->tutorialQueue, (std::deque<std::string>{TutorialUI::TUTORIAL_BATTLE}));
  EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 2);
  EXPECT_FALSE(Store().HasFlag(""));
}

TEST_F(TutorialTest, PagesOpenOneAtATimeAfterASecondOfFreeField) {
  for (const char* key : {TutorialUI::TUTORIAL_MOVE, TutorialUI::TUTORIAL_EQUIP, TutorialUI::TUTORIAL_HEALING})
    ui->RunTutorial(key);
  for (const char* key : {TutorialUI::TUTORIAL_MOVE, TutorialUI::TUTORIAL_EQUIP, TutorialUI::TUTORIAL_HEALING}) {
    Seconds(0.9375f);
    EXPECT_EQ(Shown(), "") << key;
    // 0.9375 + 0.125 = 1.0625 s, so the page opens between the two checks. Later rounds start
    // right after a close, which shows that each page waits its own second.
    Seconds(0.125f);
    EXPECT_EQ(Shown(), key);
    EXPECT_TRUE(GlobalEvent());
    // The key is marked when the page opens, before the player has closed it.
    EXPECT_TRUE(Store().HasFlag(key));
    EXPECT_EQ(ui->closeButton->command->name(), "Close");
    EXPECT_EQ(ui->closeButton->command->shortcut(), "UICancel");
    Seconds(3.0f);  // stays open until closed
    EXPECT_EQ(Shown(), key);
    ui->closeButton->command->Execute();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(GlobalEvent());
  }
  EXPECT_TRUE(ui->tutorialQueue.empty());
}

TEST_F(TutorialTest, AKeyAskedForWhileAMenuIsOpenWaitsForTheMenuAndOneMoreSecond) {
  controller->inPartyMenu = true;
  ui->RunTutorial(TutorialUI::TUTORIAL_EQUIP);
  // Twice the usual wait passes under the menu and none of it counts: after closing, 0.875 s is
  // still too early and 1.125 s is enough.
  Seconds(2.0f);
  EXPECT_EQ(Shown(), "");
  controller->inPartyMenu = false;
  Seconds(0.875f);
  EXPECT_EQ(Shown(), "");
  Seconds(0.25f);
  EXPECT_EQ(Shown(), TutorialUI::TUTORIAL_EQUIP);
}

TEST_F(TutorialTest, ATriggerVolumeAsksForItsPageWhenTheLeaderWalksIn) {
  auto& volume = Engine::GameObject::Create("Volume");
  volume.transform().SetPosition({4.0f, 0.0f, 0.0f});
  volume.AddComponent<Engine::BoxCollider>().isTrigger = true;
  volume.AddComponent<Rpg::TutorialTrigger>().tutorialKey = TutorialUI::TUTORIAL_MOVE;
  WalkTo({4.0f, 0.0f, 0.0f});
  // The volume only queues its key; the page then waits its second like any other request.
  EXPECT_EQ(ui->tutorialQueue, (std::deque<std::string>{TutorialUI::TUTORIAL_MOVE}));
  Seconds(1.0f);
  EXPECT_EQ(Shown(), TutorialUI::TUTORIAL_MOVE);
}

}  // namespace
}  // namespace Orv::Testing
