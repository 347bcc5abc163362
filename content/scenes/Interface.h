#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace Orv::Content {

// The interface's event system, reading the menu actions of the shipped input configuration.
Engine::EventSystem& CreateEventSystem();
// A screen canvas of the reference size; elements placed under it before it wakes keep their
// anchored places.
Engine::GameObject& CreateCanvas(const char* name = "Canvas");

}  // namespace Orv::Content
