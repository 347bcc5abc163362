#include <gtest/gtest.h>

#include <string>

#include "menus/battle/BattleUI.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/InfoUI.h"
#include "menus/common/NotificationUI.h"
#include "menus/common/TargetHUD.h"
#include "rpg/data/RpgValues.h"

using namespace Orv;

namespace {

class ShippedInterface : public testing::Test {
 protected:
  Engine::World world;
  void SetUp() override { Content::RegisterContent(world); }
};

// Every row template the shipped tuning values name is a registered row: a command button, and
// for targets also the HP and MP widget.
TEST_F(ShippedInterface, TheTuningValuesNameRowsThatExist) {
  Engine::AssetDatabase data;
  data.LoadFolder(Engine::Application::ContentPath() / "data");
  const auto* values = data.Get<Rpg::RpgValuesAsset>("RpgValues");
  ASSERT_NE(values, nullptr);
  const Rpg::RpgDefaultAssets& rows = values->values.defaultAssets;
  for (const std::string& name : {rows.buttonItemTemplate, rows.buttonAbilityTemplate, rows.buttonTargetTemplate,
                                  rows.buttonGenericTemplate}) {
    Engine::GameObject* row = Engine::GameObject::Instantiate(name);
    ASSERT_NE(row, nullptr) << "no row template '" << name << "'";
    EXPECT_NE(row->GetComponent<Common::OrvButton>(), nullptr) << name;
    EXPECT_EQ(row->GetComponent<Rpg::TargetHUD>() != nullptr, name == rows.buttonTargetTemplate) << name;
  }
}

// The main scene carries the menu stack, the strip, the popup and the battle's screens, each
// where the battle looks for it.
TEST_F(ShippedInterface, TheMainSceneHoldsTheBattleScreens) {
  ASSERT_NE(world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single), nullptr);
  EXPECT_NE(Common::MultiMenuController::Instance(), nullptr);
  EXPECT_NE(Rpg::InfoUI::Instance(), nullptr);
  EXPECT_NE(Rpg::NotificationUI::Instance(), nullptr);
  Rpg::BattleUI* holder = Rpg::BattleUI::Instance();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->commandUI);
  EXPECT_TRUE(holder->atbUI);
  EXPECT_TRUE(holder->victoryUI);
  EXPECT_TRUE(holder->defeatUI);
}

}  // namespace
