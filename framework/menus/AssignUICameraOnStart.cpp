/*
 * Looks the camera up by tag in Start and leaves worldCamera untouched when camera or canvas is
 * missing.
 */
#include "framework/menus/AssignUICameraOnStart.h"

#include "framework/core/Tags.h"

namespace Orv::Common {

void AssignUICameraOnStart::Start() {
  Engine::GameObject* camera = Engine::GameObject::FindWithTag(Tags::UICamera);
  if (camera && canvas) canvas->worldCamera = camera;
}

}  // namespace Orv::Common
