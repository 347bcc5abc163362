/*
 * Checks that settings reached through static calls, such as the input switch, button sounds,
 * console commands and singletons, belong to the current World rather than to the process.
 * ChangeEverything moves them off their defaults and ExpectDefaults looks for those defaults. The
 * two tests run this pair over worlds that follow each other and worlds that nest.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/Singleton.h"
#include "framework/game/GameConsole.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/services/AudioManager.h"
#include "framework/widgets/OrvButton.h"

using namespace Orv::Common;
using namespace Orv::Engine;

namespace {
class Shop : public Singleton<Shop> {};

// Registered under a name of its own, so finding "zz_echo" tells whether a console belongs to the
// changed world.
class Echo : public DebugCommand {
 public:
  std::string CommandName() const override { return "zz_echo"; }
  std::string Execute(const std::vector<std::string>&) override { return "echo"; }
};

// Changes every setting that lives in a world away from its default.
void ChangeEverything() {
  OrvInput::enabled() = false;
  OrvInput::inputDisplay() = InputDisplay::Nintendo;
  OrvButton::GLOBAL_HOLD() = false;
  ButtonSounds::Current().click = [] {};
  GameToolbox::inputStartup() = nullptr;
  // The hook answers 1 for whatever axis is asked, so reading "Look" gives 1 in the changed world
  // and 0 in a fresh one.
  CameraInput::AxisHook() = [](std::string_view) { return 1.0f; };
  GameConsole::AddCommand(std::make_unique<Echo>());
  // Leaves an entry in the history, without which the later check for an empty history would prove
  // nothing.
  GameConsole::instance().Run("help");
  GameObject::Create("Shop").AddComponent<Shop>();
  GameObject::Create("Events").AddComponent<EventSystem>();
  GameObject::Create("Audio").AddComponent<AudioManager>();
  ASSERT_NE(Shop::Instance(), nullptr);
}

void ExpectDefaults() {
  EXPECT_TRUE(OrvInput::enabled());
  EXPECT_EQ(OrvInput::inputDisplay(), InputDisplay::Auto);
  EXPECT_TRUE(OrvButton::GLOBAL_HOLD());
  EXPECT_TRUE(static_cast<bool>(ButtonSounds::Current().move));
  EXPECT_TRUE(static_cast<bool>(GameToolbox::inputStartup()));
  EXPECT_EQ(CameraInput::GetAxis("Look"), 0.0f);
  EXPECT_EQ(GameConsole::instance().Find("zz_echo"), nullptr);
  EXPECT_TRUE(GameConsole::instance().History().empty());
  EXPECT_EQ(Shop::Instance(), nullptr);
  EXPECT_EQ(EventSystem::current(), nullptr);
}
}  // namespace

TEST(WorldState, AFreshWorldIsAFreshGame) {
  {
    World first;
    ChangeEverything();
  }
  // The first world ended at the brace above, so this one is not nested in it.
  World second;
  ExpectDefaults();
}

TEST(WorldState, AWorldInsideAnotherKeepsItsOwnSettings) {
  World outer;
  ChangeEverything();
  Shop* shop = Shop::Instance();
  EventSystem* events = EventSystem::current();
  {
    World inner;
    ExpectDefaults();
    // Written while the inner world is current. If the switch were shared, the outer check below
    // would read true.
    OrvInput::enabled() = true;
  }
  EXPECT_FALSE(OrvInput::enabled()) << "the inner world left the outer one's switch alone";
  EXPECT_FALSE(OrvButton::GLOBAL_HOLD());
  EXPECT_EQ(CameraInput::GetAxis("Look"), 1.0f);
  EXPECT_NE(GameConsole::instance().Find("zz_echo"), nullptr);
  EXPECT_EQ(Shop::Instance(), shop);
  EXPECT_EQ(EventSystem::current(), events);
  Log::Capture quiet;
  // The outer world must still be able to run a frame after the inner one has ended.
  outer.Step(Runner::kFrame);
}
