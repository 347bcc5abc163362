#include "content/scenes/Interface.h"

#include "engine/ui/RectTransform.h"

namespace Orv::Content {

Engine::EventSystem& CreateEventSystem() {
  auto& events = Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
  events.horizontalAction = "UIHorizontal";
  events.verticalAction = "UIVertical";
  events.submitAction = "UISubmit";
  events.cancelAction = "UICancel";
  return events;
}

Engine::GameObject& CreateCanvas(const char* name) {
  auto& canvas = Engine::GameObject::Create(name);
  canvas.AddComponent<Engine::RectTransform>();
  canvas.AddComponent<Engine::Canvas>();
  return canvas;
}

}  // namespace Orv::Content
