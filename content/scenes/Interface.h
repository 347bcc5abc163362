#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace Orv::Cutscene {
class DialogUI;
}

namespace Orv::Content {

// The interface's event system, reading the menu actions of the shipped input configuration.
Engine::EventSystem& CreateEventSystem();
// A screen canvas of the reference size; elements placed under it before it wakes keep their
// anchored places.
Engine::GameObject& CreateCanvas(const char* name = "Canvas");
// A level's own canvas, drawn under the main scene's, whose strip, dialogue box, questions and
// popups go over it.
Engine::GameObject& CreateLevelCanvas(const char* name);
// The dialogue box along the bottom of `canvas`: the speaker's name over the message. It sits on
// a holder that stays on, so that it is found while its panel is hidden.
Cutscene::DialogUI& BuildDialogBox(Engine::GameObject& canvas);

}  // namespace Orv::Content
