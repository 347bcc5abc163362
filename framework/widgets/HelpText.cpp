/*
 * Polls the event system every frame but rewrites the label only when the selected object changes,
 * so the description is read once per selection.
 */
#include "framework/widgets/HelpText.h"

#include "engine/ui/EventSystem.h"
#include "framework/widgets/OrvButton.h"

namespace Orv::Common {

void HelpText::Update() {
  Engine::EventSystem* events = Engine::EventSystem::current();
  Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (m_CurrentSelected == selected) return;
  m_CurrentSelected = selected;
  if (!m_Text) return;
  auto* button = selected ? selected->GetComponent<OrvButton>() : nullptr;
  OptionalText description = button && button->command ? button->command->description() : std::nullopt;
  // Selecting nothing, or an object without a command, clears the label.
  m_Text->text = description.value_or("");
}

}  // namespace Orv::Common
