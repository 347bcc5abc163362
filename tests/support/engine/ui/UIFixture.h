#pragma once
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"

namespace Orv::Testing {

// A world with one canvas and an event system, and the scripted input backend: the base of
// interface tests. Elements made with Element() sit under the canvas.
class UIWorld {
 public:
  UIWorld();
  Engine::World world;
  Engine::InputSystem& input;
  Engine::ScriptedInput& script;
  Engine::GameObject& canvasObject;
  Engine::Canvas& canvas;
  Engine::GameObject& eventSystemObject;
  Engine::EventSystem& events;

  // A new interface object (with a RectTransform) under `parent`, or under the canvas.
  Engine::GameObject& Element(std::string name, Engine::GameObject* parent = nullptr);
  template <class T>
  T& Add(std::string name, Engine::GameObject* parent = nullptr) {
    return Element(std::move(name), parent).AddComponent<T>();
  }
  void Frame(int frames = 1);
};

}  // namespace Orv::Testing
