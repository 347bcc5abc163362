/*
 * Sends made-up SDL events and a virtual game pad through the real app and checks what the input
 * player and the interface make of them. The fixture adds the shipped input configuration to the
 * desktop world and keeps its first player. Keys and mouse events go into SDL's queue and take
 * effect in a following Frame. Pad changes may need several frames, so those tests wait with
 * FramesUntil.
 */
#include <SDL.h>

#include "engine/EngineAssets.h"
#include "engine/core/Assets.h"
#include "engine/desktop/SdlInput.h"
#include "engine/input/InputConfiguration.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/desktop/DesktopFixture.h"

using namespace Orv::Engine;
using Orv::Testing::DesktopWorld;

namespace {
// The shipped input configuration, read from the content folder.
class DesktopInput : public DesktopWorld {
 protected:
  AssetDatabase data;
  InputPlayer* player = nullptr;

  void SetUp() override {
    DesktopWorld::SetUp();
    // A fatal failure in the base SetUp returns only from that call, so without this check the
    // set-up would continue on a half-built fixture.
    if (HasFatalFailure()) return;
    RegisterEngineAssetTypes();
    data.LoadFile(std::string(ORV_TEST_CONTENT_DIR) + "/data/input/InputConfiguration.json");
    const auto* config = data.Get<InputConfiguration>("InputConfiguration");
    ASSERT_NE(config, nullptr);
    // The input system must have its configuration before the player's actions are used; an empty
    // result counts as success.
    ASSERT_TRUE(config->ApplyTo(world.System<InputSystem>()).empty());
    player = world.System<InputSystem>().GetPlayer(0);
  }

  // SDL copies the event into its queue, so the local one may go away. A result of 1 means it was
  // queued, 0 that it was filtered out.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
  }
  // A mouse event at a window point counted from the bottom left, as the engine counts.
  static SDL_Event Mouse(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    // SDL counts rows from the top, so the height is flipped: in a window 360 high, 0 becomes 359
    // and 158 becomes 201.
    int x = int(at.x), y = kHeight - 1 - int(at.y);
    // Motion and button data share storage in the SDL_Event union, so only the member that fits
    // the type is filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // The condition is tested before each frame and once more after the last, so a state reached in
  // the final frame still counts. If it already holds, no frame is run; a frame that fails ends
  // the wait with false.
  bool FramesUntil(const std::function<bool()>& done, int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (!app->Frame(kFrame)) return false;
    }
    return done();
  }
};
}  // namespace

TEST_F(DesktopInput, AKeyReachesItsActionInTheFrameAfterTheEvent) {
  Push(Key(SDL_KEYDOWN, SDLK_e));
  Frame();
  EXPECT_TRUE(player->GetButtonDown("UISubmit"));
  Frame();
  EXPECT_TRUE(player->GetButton("UISubmit"));
  // The down state lasts one frame, while the held state stays until the release.
  EXPECT_FALSE(player->GetButtonDown("UISubmit"));
  Push(Key(SDL_KEYUP, SDLK_e));
  Frame();
  EXPECT_TRUE(player->GetButtonUp("UISubmit"));
  EXPECT_EQ(player->GetLastActiveController()->type(), ControllerType::Keyboard);

  // Pressed and let go between two frames: still one press, released in the next frame.
  Push(Key(SDL_KEYDOWN, SDLK_q));
  Push(Key(SDL_KEYUP, SDLK_q));
  Frame();
  EXPECT_TRUE(player->GetButtonDown("UICancel"));
  Frame();
  EXPECT_TRUE(player->GetButtonUp("UICancel"));

  // A held key on the negative side drives the axis.
  Push(Key(SDL_KEYDOWN, SDLK_a));
  Frame();
  EXPECT_EQ(player->GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(DesktopInput, APadComesPressesAButtonAndGoes) {
  // Other test windows may hold the focus; pad events count all the same here.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Using SDL's full counts makes every controller button and axis constant a valid index on this
  // pad.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The test needs its own handle to set the pad's buttons and axes.
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  ASSERT_TRUE(FramesUntil([&] { return player->JoystickCount() == 1; })) << "the pad connects";

  // SDL applies a virtual button at its next joystick update, hence the wait.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  ASSERT_TRUE(FramesUntil([&] { return player->GetButton("UISubmit"); })) << "south submits by default";
  EXPECT_EQ(player->GetLastActiveController()->type(), ControllerType::Joystick);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  EXPECT_TRUE(FramesUntil([&] { return !player->GetButton("UISubmit"); }));

  // SDL's vertical stick axis is negative upwards, and the action is expected to turn that into
  // +1.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  EXPECT_TRUE(FramesUntil([&] { return player->GetAxisRaw("Vertical") == 1.0f; })) << "stick up reads +1";

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  EXPECT_TRUE(FramesUntil([&] { return player->JoystickCount() == 0; })) << "the pad goes";
  // The app must let go of its own controller handle too, not just drop the pad from the player.
  EXPECT_EQ(app->Input().ControllersOpen(), 0);
}

TEST_F(DesktopInput, APointerClickReachesAButton) {
  auto& go = Element("Button", {600.0f, 400.0f}, {400.0f, 150.0f});
  AddImage(go, {0.3f, 0.3f, 0.6f, 1.0f});
  auto& button = go.AddComponent<Button>();
  int clicks = 0;
  auto connection = button.onClick.Add([&] { ++clicks; });
  Frame();  // drawn once, so the pointer can find it
  Rect r = ScreenRect(go);
  // The button spans about 200 to 333 across and 133 to 183 up in pixels, so the centre is near
  // (267, 158).
  Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  Push(Mouse(SDL_MOUSEMOTION, centre));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, centre));
  Frame();
  EXPECT_EQ(events->pointerOver(), &go);
  // The press alone must not click; the count rises with the release over the same button.
  EXPECT_EQ(clicks, 0);
  Push(Mouse(SDL_MOUSEBUTTONUP, centre));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events->currentSelectedGameObject(), &go);

  // Beside it, nothing is hit.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, {r.x - 20.0f, centre.y}));
  Push(Mouse(SDL_MOUSEBUTTONUP, {r.x - 20.0f, centre.y}));
  Frame(2);
  EXPECT_EQ(clicks, 1);
}
