#include <gtest/gtest.h>

#include <string>

#include "battle/arena/BattleArena.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/MultiMenuController.h"
#include "menus/battle/BattleCommandUI.h"
#include "menus/battle/BattleResultUI.h"
#include "menus/common/InfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitStats.h"
#include "tests/content/ShippedContent.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The developer's arena with the shipped data and input, played by the menu actions alone.
class BattleTestArena : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  Engine::World world;
  Common::RandomGenerator random{7};
  Engine::ScriptedInput* input = nullptr;

  void SetUp() override {
    Common::Tools::SetRandomSource(&random);
    Testing::UseShippedContent(world);
    ASSERT_TRUE(Content::ConfigureInput(world));
    auto& system = world.System<Engine::InputSystem>();
    input = &system.AddBackend<Engine::ScriptedInput>(system);
    ASSERT_NE(world.LoadSceneNow("BattleTest", Engine::LoadSceneMode::Single), nullptr);
    input->UseDevice(Engine::ControllerType::Keyboard);
  }
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }

  void Frame(int n = 1) { Engine::Runner::RunFrames(world, n, kFrame); }
  // An action pressed in one frame and let go in the next.
  void Press(int action) {
    input->Press(action);
    Frame(2);
  }
  template <class T>
  bool Shown() {
    const T* screen = world.FindObjectOfType<T>(true);
    return screen && screen->gameObject().activeInHierarchy();
  }
};

// The party carries its starting bag. Every hero's turn: attack, the first enemy listed; the battle ends in victory, the victory
// screen lists the EXP and the gold, a press closes it, and the next gang comes.
TEST_F(BattleTestArena, ABattleIsWonThroughTheCommandScreens) {
  Frame();
  EXPECT_EQ(Rpg::RpgController::PlayerParty()->partyInventory->GetQuantity("Potion"), 3) << "the bag it starts with";
  int turns = 0;
  for (int frame = 0; frame < 64 * 120 && !Shown<Rpg::BattleVictoryUI>(); ++frame) {
    if (Shown<Rpg::BattleCommandMenu>()) {
      ASSERT_EQ(Rpg::InfoUI::Instance()->infoTitle->text, "Battle Command");
      Press(OrvInputAction::UISUBMIT);
      ASSERT_TRUE(Shown<Rpg::BattleCommandTarget>());
      Press(OrvInputAction::UISUBMIT);
      ++turns;
    }
    Frame();
  }
  ASSERT_TRUE(Shown<Rpg::BattleVictoryUI>());
  EXPECT_GE(turns, 2);
  auto* victory = world.FindObjectOfType<Rpg::BattleVictoryUI>(true);
  EXPECT_GE(victory->selectionMenu->ButtonCount(), 2);
  const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  EXPECT_GT(party->activeParty[0]->GetComponent<Rpg::UnitStats>()->data.exp, 0.0f);

  Press(OrvInputAction::UISUBMIT);
  EXPECT_FALSE(Shown<Rpg::BattleVictoryUI>());
  const auto* arena = world.FindObjectOfType<Rpg::BattleArena>();
  for (int frame = 0; frame < 64 * 5 && !arena->inUse; ++frame) Frame();
  EXPECT_TRUE(arena->inUse) << "the next gang";
}

}  // namespace
