// A recording file of any bytes: refused with a reason, or read into one that writes back to
// the same text and replays into a small world (the frames of short ones) without trouble, its
// window input onto a small interface (a button and a field under a canvas: places 0/0/0 and
// 0/0/1) or onto places that hold nothing.
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/ui/Selectable.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Orv::Fuzz::Check;

ORV_FUZZ_TARGET(input_recording) {
  Engine::InputRecording recording;
  std::string error;
  if (!Engine::InputRecording::Read(input, recording, &error)) {
    Check(!error.empty(), "a refused recording says nothing");
    return;
  }
  for (const auto& [path, bytes] : recording.files) Check(Engine::InputRecording::IsPlainPath(path), "a file path leaves the folder");
  const std::string text = recording.Write();
  Engine::InputRecording again;
  Check(Engine::InputRecording::Read(text, again, &error), "a recording written does not read back");
  Check(again.Write() == text, "a recording does not write back to the same text");
  if (recording.FrameCount() > 2000) return;

  Engine::World world;
  auto& system = world.System<Engine::InputSystem>();
  system.DefineAction({0, "Move", 2.0f});
  system.DefineAction({2, "Submit", 0.0f});
  system.AddPlayer(0);
  Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  for (const char* name : {"OK", "Name"}) {
    Engine::GameObject& element = Engine::GameObject::Create(name, &canvas.transform());
    element.AddComponent<Engine::RectTransform>();
    if (name[0] == 'O') element.AddComponent<Engine::Button>();
    else element.AddComponent<Engine::InputField>();
  }
  Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
  uint64_t steps = 0;
  Engine::InputReplayer replayer(world, recording, [&] { return steps; });
  // As the game replays: the asks due are taken before each frame and once more after the last,
  // where an ask made after the final frame stands.
  for (;;) {
    replayer.DueAsks();
    const auto seconds = replayer.NextFrameSeconds();
    if (!seconds) break;
    world.Step(*seconds);
    ++steps;
  }
  replayer.Finish();
  Check(static_cast<int64_t>(steps) == recording.FrameCount(), "a replay ran another number of frames");
  Check(replayer.DueAsks().empty(), "an ask was left over");
}
