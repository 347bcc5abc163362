#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/RichText.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

// One frame of input for a game-sized configuration: 24 actions, three maps, a held key.
static void BM_InputFrame(benchmark::State& state) {
  World world;
  auto& input = world.System<InputSystem>();
  auto& script = input.AddBackend<ScriptedInput>(input);
  auto& p = input.AddPlayer(0);
  ControllerMap keys{1, ControllerType::Keyboard, 0, 0, true, {}};
  ControllerMap pad{2, ControllerType::Joystick, 0, 0, true, {}};
  for (int i = 0; i < 24; ++i) {
    input.DefineAction({i, "Action" + std::to_string(i), 0.0f});
    keys.elements.push_back({i, 97 + i});
    pad.elements.push_back({i, i});
  }
  p.AddMap(keys);
  p.AddMap(pad);
  input.ConnectJoystick("Pad");
  script.HoldElement(input.Keyboard(), 100);
  for (auto _ : state) input.Update(Runner::kFrame);
}
BENCHMARK(BM_InputFrame);

// Counting the shown characters of a dialogue page with colour tags (done on every advance).
static void BM_RichTextVisibleLength(benchmark::State& state) {
  std::string page;
  for (int i = 0; i < 8; ++i) page += "Take the <color=#fdc925>Old Key</color> to the <b>north</b> gate. ";
  for (auto _ : state) benchmark::DoNotOptimize(RichText::VisibleLength(page));
}
BENCHMARK(BM_RichTextVisibleLength);

// A frame of 200 animators playing a looping state with an event.
static void BM_AnimatorFrame(benchmark::State& state) {
  World world;
  AnimatorController c;
  c.name = "Loop";
  c.states = {{"Idle", 0.5f, true, 1.0f, {{0.5f, "Step", {}}}, {}}};
  for (int i = 0; i < 200; ++i) {
    auto& go = GameObject::Create("Unit");
    go.AddComponent<Animator>().SetController(&c);
    go.AddComponent<Component>().RegisterMessage("Step", [] {});
  }
  for (auto _ : state) world.Step(Runner::kFrame);
}
BENCHMARK(BM_AnimatorFrame);
