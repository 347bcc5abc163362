/*
 * Wires a world to scripted input, a canvas and an event system, then lets tests add elements and
 * step frames.
 */
#include "tests/support/engine/ui/UIFixture.h"

#include "engine/core/Runner.h"

namespace Orv::Testing {

using namespace Engine;

UIWorld::UIWorld()
    : input(world.System<InputSystem>()),
      script(input.AddBackend<ScriptedInput>(input)),
      canvasObject(GameObject::Create("Canvas")),
      canvas(canvasObject.AddComponent<Canvas>()),
      eventSystemObject(GameObject::Create("EventSystem")),
      events(eventSystemObject.AddComponent<EventSystem>()) {
  // GameInputWorld dereferences GetPlayer(0) in its initialisers, right after this constructor, so
  // player 0 must already exist by then.
  input.AddPlayer(0);
}

GameObject& UIWorld::Element(std::string name, GameObject* parent) {
  GameObject& go = GameObject::Create(std::move(name), &(parent ? *parent : canvasObject).transform());
  go.AddComponent<RectTransform>();
  return go;
}

void UIWorld::Frame(int frames) { Runner::RunFrames(world, frames); }

}  // namespace Orv::Testing
