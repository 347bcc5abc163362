/*
 * Builds a list of toggles put into one toggle group, with rows pooled through
 * SelectionMenu::TakeRow. AddToggle binds a command to a row and records it in m_Toggles;
 * DestroyToggles unhooks those rows and switches them off, so that TakeRow can hand them out
 * again.
 */
#include "framework/menus/SelectionMenuToggle.h"

#include "engine/ui/EventSystem.h"
#include "engine/core/Log.h"
#include "framework/widgets/OrvToggle.h"
#include "framework/menus/SelectionMenu.h"

namespace Orv::Common {

using Engine::GameObject;

void SelectionMenuToggle::Awake() {
  if (!toggleGroup) toggleGroup = GetComponent<Engine::ToggleGroup>();
  if (!m_MenuParent) m_MenuParent = transform();
}

GameObject* SelectionMenuToggle::AddToggle(std::shared_ptr<ICommand> command, bool) {
  GameObject* row = SelectionMenu::TakeRow(togglePooler, buttonTemplate);
  if (!row) return nullptr;
  auto* orvToggle = row->GetComponent<OrvToggle>();
  if (!orvToggle || !orvToggle->toggle()) {
    Engine::Log::Error("SelectionMenuToggle '" + gameObject().name() + "': row '" + row->name() +
                       "' has no OrvToggle with a toggle");
    row->SetActive(false);
    return nullptr;
  }
  row->transform().SetParent(m_MenuParent ? m_MenuParent.Get() : &transform(), false);
  orvToggle->toggle()->SetGroup(toggleGroup.Get());
  orvToggle->SetupButton(std::move(command));
  m_Toggles.emplace_back(*row);
  return row;
}

GameObject* SelectionMenuToggle::AddToggle(const std::string& name, const std::string& description,
                                           std::function<void()> exec, std::function<void()> select) {
  return AddToggle(std::make_shared<GenericButtonCommand>(name, description, std::move(exec), std::move(select)),
                   false);
}

void SelectionMenuToggle::DestroyToggles() {
  for (auto& h : m_Toggles) {
    if (!h) continue;
    if (auto* o = h->GetComponent<OrvToggle>())
      if (auto* t = o->toggle()) t->onValueChanged.Remove(o, &OrvToggle::Execute);
    // Unlike in SelectionMenu, a released row stays under its parent until AddToggle places it
    // again.
    h->SetActive(false);
  }
  m_Toggles.clear();
}

void SelectionMenuToggle::SelectFirstToggle() {
  if (m_Toggles.empty() || !m_Toggles.front()) return;
  GameObject& first = *m_Toggles.front();
  // There is no mouse check here, unlike in SelectionMenu::SelectButton, so the first row takes
  // the highlight whatever the device.
  if (auto* events = Engine::EventSystem::current()) events->SetSelectedGameObject(&first);
  if (auto* t = first.GetComponent<Engine::Toggle>()) t->SetIsOn(true);
}

}  // namespace Orv::Common
