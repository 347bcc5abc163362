/*
 * Checks doors, wall switches and keypad terminals, which work together only through flags in the
 * world store. A switch or an accepted passcode writes a flag through its BoolCondition, and a
 * door compares its own condition with its animator pose and moves when they disagree. DoorsTest
 * builds the doors and the camera rig, and TerminalTest adds a keypad whose buttons are pressed
 * through OnSubmit. Timings are checked just before and just after the expected moment, because a
 * run holds the field until it is over.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/core/Tags.h"
#include "framework/services/CameraController.h"
#include "tests/world/events/FieldFixture.h"
#include "world/events/Conditions.h"
#include "world/events/DoorEventInteraction.h"

namespace Orv::Testing {
namespace {

using Rpg::BoolCondition;
using Rpg::DoorEventInteraction;
using Rpg::TerminalEventInteraction;
using Rpg::TerminalUI;

class DoorsTest : public FieldFixture {
 public:
  DoorsTest() {
    doorGraph.name = "Door";
    // Two separate parameters that differ only in case: field doors are read through "IsOpen" and
    // the terminal's door through "isOpen". Mixing them up would read a value nobody sets.
    doorGraph.parameters = {{"IsOpen", Engine::AnimatorParameterType::Bool}, {"isOpen", Engine::AnimatorParameterType::Bool}};
    doorGraph.states = {{"Still", 0.0f, false, 1.0f, {}, {}}};
    auto& rig = Engine::GameObject::Create("Rig");
    rig.SetTag(Common::Tags::mainVirtualCam);
    cams = &rig.AddComponent<Common::CameraController>();
  }
  // A door at `at` whose flag condition (value false: open while the flag is set) is on it.
  DoorEventInteraction& Door(const std::string& flag, Engine::Vector3 at, bool openPose = false) {
    auto& object = Engine::GameObject::Create("Door");
    object.transform().SetPosition(at);
    auto& animator = object.AddComponent<Engine::Animator>();
    // The controller comes first because it brings the parameters that SetBool writes to.
    // Condition and pose are in place before the interaction is added.
    animator.SetController(&doorGraph);
    animator.SetBool("IsOpen", openPose);
    auto& condition = object.AddComponent<BoolCondition>();
    condition.key = flag;
    return object.AddComponent<DoorEventInteraction>();
  }
  static bool Open(const DoorEventInteraction& door) { return door.animator->GetBool("IsOpen"); }

  Engine::AnimatorController doorGraph;
  Common::CameraController* cams = nullptr;
};

TEST_F(DoorsTest, ASwitchSetsItsFlagAndTheDoorOpensWithTheCameraOnItForThreeSeconds) {
  auto& door = Door("GATE", {0.0f, 0.0f, 10.0f});
  auto& button = Place<Rpg::SwitchEventInteraction>("Switch", {5.0f, 0.0f, 0.0f});
  auto& flag = button.gameObject().AddComponent<BoolCondition>();
  flag.key = "GATE";
  flag.value = true;
  button.boolCondition = &flag;  // taken at creation when left empty
  // Stops 1.2 units from the switch, inside the 1.5 radius of the leader's interaction volume.
  WalkTo({3.8f, 0.0f, 0.0f});
  EXPECT_FALSE(Open(door));
  EXPECT_EQ(finder->closest->EventInteractionPrompt(), "Press");

  ASSERT_TRUE(PressInteract());
  EXPECT_TRUE(Store().HasFlag("GATE"));
  EXPECT_EQ(popup->shown, (std::vector<std::string>{"Open"}));
  Frames();
  EXPECT_TRUE(Open(door));
  EXPECT_TRUE(GlobalEvent());  // the door holds the field while it moves
  // Together with the frame before, about 2.95 s have passed. The next 0.125 s lead to about 3.08
  // s, past the three seconds for which the door holds the field.
  Seconds(2.9375f);
  EXPECT_TRUE(GlobalEvent());
  Seconds(0.125f);
  EXPECT_FALSE(GlobalEvent());
  EXPECT_TRUE(door.stateMachine.IsCurrentAction(DoorEventInteraction::StateIdle));

  // Pressing again sets the same flag again; the door stays.
  Seconds(0.25f);
  // The quarter second before this lets the switch's run release, as a start inside that delay
  // would be ignored.
  ASSERT_TRUE(PressInteract());
  Frames();
  EXPECT_TRUE(Open(door));
  EXPECT_FALSE(GlobalEvent());
}

TEST_F(DoorsTest, ADoorWhosePoseDisagreesAtTheStartMovesOnceQuietlyAndNeverShowsTheCamera) {
  Store().AddFlag("GATE");
  auto& door = Door("GATE", {0.0f, 0.0f, 10.0f}, false);  // closed, but its flag says open
  Frames();
  EXPECT_FALSE(door.showCam);
  EXPECT_TRUE(Open(door));
  EXPECT_FALSE(GlobalEvent());
  // Waits out the three seconds of a door's move before the flag changes, so the closing is judged
  // as a new move. It must not take the field either.
  Seconds(3.125f);
  Store().ClearFlag("GATE");
  Frames(2);
  EXPECT_FALSE(Open(door));
  EXPECT_FALSE(GlobalEvent());
}

class TerminalTest : public DoorsTest {
 public:
  TerminalTest() {
    auto& screen = Engine::GameObject::Create("Keypad");
    keypad = &screen.AddComponent<TerminalUI>();
    keypad->statusMessage = screen.AddComponent<Engine::Label>();
    // Each button is stored at the index of its own digit, which is what lets Type turn a
    // character into a button by subtracting '0'.
    for (int k = 0; k < 10; ++k) keypad->digits[static_cast<size_t>(k)] = &Button("b" + std::to_string(k));
    keypad->bOK = &Button("bOK");
    keypad->bExit = &Button("bExit");
    terminal = &Place<TerminalEventInteraction>("Terminal", {5.0f, 0.0f, 0.0f});
    terminal->terminalUI = keypad;
    terminal->password = "2345";
    auto& flag = terminal->gameObject().AddComponent<BoolCondition>();
    flag.key = "VAULT";
    flag.value = true;
    terminal->boolCondition = &flag;
    auto& door = Engine::GameObject::Create("VaultDoor").AddComponent<Engine::Animator>();
    door.SetController(&doorGraph);
    // A plain animator without a door interaction, so its pose can come only from the terminal.
    terminal->door = &door;
  }
  Engine::Button& Button(const std::string& name) { return Engine::GameObject::Create(name).AddComponent<Engine::Button>(); }
  static void Click(Engine::Button* button) {
    Engine::BaseEventData data;
    button->OnSubmit(data);
  }
  // Accepts the characters '0' to '9' only, since anything else would index outside the ten
  // buttons.
  void Type(const std::string& digits) {
    for (char d : digits) Click(keypad->digits[static_cast<size_t>(d - '0')].Get());
  }
  bool VaultDoorOpen() const { return terminal->door->GetBool("isOpen"); }
  std::string Status() const { return keypad->statusMessage->text; }

  TerminalUI* keypad = nullptr;
  TerminalEventInteraction* terminal = nullptr;
};

TEST_F(TerminalTest, TheKeypadKeepsTheLastFourDigitsAndAWrongCodeClosesTheDoorAgain) {
  WalkTo({3.8f, 0.0f, 0.0f});
  // This door stands open while the terminal's condition fails and closes once it holds, the
  // reverse of what the flag might suggest.
  EXPECT_TRUE(VaultDoorOpen());  // flag absent: the condition does not hold
  ASSERT_TRUE(PressInteract());
  EXPECT_EQ(Status(), "Enter Passcode");
  // Five digits go in and the oldest drops out: 1234, then 5 pushes out the 1 and leaves 2345, the
  // password.
  Type("12345");
  EXPECT_EQ(keypad->code(), "2345");
  Click(keypad->bOK.Get());
  Click(keypad->bOK.Get());  // one verdict per confirmation
  EXPECT_EQ(Status(), "<color=#2ecc71>Passcode Accepted");
  // The verdict stays up for two seconds and is applied only after that. At 1.94 s the field is
  // still held, and by 2.06 s the flag is written and the menu closed.
  Seconds(1.9375f);
  EXPECT_TRUE(GlobalEvent());
  Seconds(0.125f);
  EXPECT_TRUE(Store().HasFlag("VAULT"));
  EXPECT_FALSE(VaultDoorOpen());
  EXPECT_TRUE(menus->IsEmpty());
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());

  // Opened again, the keypad starts empty and its buttons answer once; an empty code is wrong.
  Seconds(0.25f);
  ASSERT_TRUE(PressInteract());
  EXPECT_EQ(keypad->code(), "");
  Type("7");
  EXPECT_EQ(keypad->code(), "7");
  keypad->InputEnter("");
  Click(keypad->bOK.Get());
  EXPECT_EQ(Status(), "<color=#e74c3c>Incorrect Passcode");
  Type("2345");  // the right code after the verdict gives no second one
  Click(keypad->bOK.Get());
  EXPECT_EQ(Status(), "<color=#e74c3c>Incorrect Passcode");
  Seconds(2.0625f);
  // A wrong code does more than refuse: it takes away the flag that the right one set, and the
  // door goes back to its first pose.
  EXPECT_FALSE(Store().HasFlag("VAULT"));
  EXPECT_TRUE(VaultDoorOpen());
}

TEST_F(TerminalTest, LeavingTheKeypadEndsTheRunAndWritesNothing) {
  // Set beforehand so that leaving can be told from a wrong code, which would have cleared it.
  Store().AddFlag("VAULT");
  WalkTo({3.8f, 0.0f, 0.0f});
  ASSERT_TRUE(PressInteract());
  Type("99");
  Click(keypad->bExit.Get());
  EXPECT_TRUE(menus->IsEmpty());
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());
  EXPECT_TRUE(Store().HasFlag("VAULT"));
  Type("2345");  // the buttons no longer answer
  EXPECT_EQ(keypad->code(), "99");
  Seconds(0.5f);
  EXPECT_TRUE(finder->isInteractable);

  // Backed out while the verdict shows: the verdict still applies, once.
  ASSERT_TRUE(PressInteract());
  // The keypad was emptied on opening, so the 99 from before does not count and this confirms a
  // wrong code.
  Click(keypad->bOK.Get());
  menus->PreviousMenu();
  Seconds(2.0625f);
  EXPECT_FALSE(Store().HasFlag("VAULT"));
  EXPECT_FALSE(GlobalEvent());
}

}  // namespace
}  // namespace Orv::Testing
