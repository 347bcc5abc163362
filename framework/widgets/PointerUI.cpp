/*
 * Each frame moves this object onto the selected element, and hides the pointer graphic when
 * nothing is selected or the selected element is inactive.
 */
#include "framework/widgets/PointerUI.h"

#include "engine/ui/EventSystem.h"

namespace Orv::Common {

void PointerUI::Update() {
  Engine::EventSystem* events = Engine::EventSystem::current();
  Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (!selected || !selected->activeInHierarchy()) {
    Hide();
    return;
  }
  if (pointer) pointer->SetActive(true);
  Engine::Vector3 target = selected->transform().position();
  Engine::Vector3 own = transform().position();
  // Keeps its own z, so its depth stays as placed.
  transform().SetPosition({target.x, target.y, own.z});
}

}  // namespace Orv::Common
