/*
 * Builds a list of rows, links them for up and down navigation, and moves the event system's
 * highlight among them. The AddButton overloads end in the one that binds a command to a row and
 * appends it to m_Buttons; DestroyButtons unbinds the rows and switches them off, which is what
 * marks them free for TakeRow. Row indexes are positions in m_Buttons, in the order of adding.
 */
#include "framework/menus/SelectionMenu.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "framework/widgets/OrvButton.h"
#include "framework/input/OrvInput.h"

namespace Orv::Common {

using Engine::GameObject;

void SelectionMenu::Awake() {
  if (!m_MenuParent) m_MenuParent = transform();
}

void SelectionMenu::OnEnable() {
  m_sourcesUpdated = Engine::InputSystem::Current().inputSourcesUpdated.Add([this] {
    Engine::EventSystem* events = Engine::EventSystem::current();
    // An existing highlight is kept, and SelectFirstButton itself returns while the mouse is the
    // active device.
    if (events && !events->currentSelectedGameObject()) SelectFirstButton();
  });
}

GameObject* SelectionMenu::TakeRow(ObjectPooler& pool, const std::string& rowTemplate) {
  // Rows in use may be inactive in the hierarchy while their list is hidden; only a row switched
  // off by itself is free.
  std::erase_if(pool.pooledObjects, [](const auto& h) { return !h || h->IsDestroying(); });
  // Handles to destroyed rows were erased above, so each one left can be used without a null
  // check.
  for (auto& h : pool.pooledObjects) {
    if (!h->activeSelf()) {
      h->SetActive(true);
      return h.Get();
    }
  }
  GameObject* made = GameObject::Instantiate(rowTemplate);
  if (made) pool.Add(*made);
  return made;
}

void SelectionMenu::AddButton(std::shared_ptr<ICommand> command, bool, bool isInteractable, bool isHold) {
  if (GameObject* btn = TakeRow(buttonPooler, buttonTemplate)) AddButton(*btn, std::move(command), isInteractable, isHold);
}

void SelectionMenu::AddButton(GameObject& btn, std::shared_ptr<ICommand> cmd, bool isInteractable, bool isHold) {
  auto* orvButton = btn.GetComponent<OrvButton>();
  if (!orvButton) {
    Engine::Log::Error("SelectionMenu '" + gameObject().name() + "': row '" + btn.name() + "' has no OrvButton");
    // Switched off, a pooled row counts as free again; it does not enter m_Buttons.
    btn.SetActive(false);
    return;
  }
  orvButton->SetupButton(std::move(cmd));
  if (Engine::Button* b = orvButton->button()) b->interactable = isInteractable;
  orvButton->isHold = isHold;
  // The fallback covers a list filled before Awake and a parent that has since been destroyed.
  btn.transform().SetParent(m_MenuParent ? m_MenuParent.Get() : &transform(), false);
  btn.transform().SetLocalScale(Engine::Vector3(1.0f));
  // Rows link up and down in list order, so that pad and keys walk the list.
  if (Engine::Button* b = orvButton->button()) {
    b->selectOnDown = nullptr;
    b->selectOnUp = nullptr;
    // Walks back to the nearest row that still exists and has a button, so gaps are bridged: with
    // row 0 alive and row 1 destroyed, a new row 2 links up to row 0, and row 0 links down to it.
    for (auto it = m_Buttons.rbegin(); it != m_Buttons.rend(); ++it) {
      auto* prev = *it ? (*it)->GetComponent<OrvButton>() : nullptr;
      if (Engine::Button* above = prev ? prev->button() : nullptr) {
        above->selectOnDown = b;
        b->selectOnUp = above;
        break;
      }
    }
  }
  m_Buttons.emplace_back(btn);
}

void SelectionMenu::AddButton(const std::string& name, const std::string& description, std::function<void()> exec,
                              std::function<void()> select) {
  AddButton(std::make_shared<GenericButtonCommand>(name, description, std::move(exec), std::move(select)), false,
            true, false);
}

void SelectionMenu::DestroyButtons() {
  for (auto& h : m_Buttons) {
    GameObject* btn = h.Get();
    if (!btn) continue;
    if (auto* orvButton = btn->GetComponent<OrvButton>()) {
      orvButton->Clear();
      if (Engine::Button* b = orvButton->button()) b->selectOnUp = b->selectOnDown = nullptr;
    }
    btn->SetActive(false);
    btn->transform().SetParent(nullptr, false);
  }
  m_Buttons.clear();
}

void SelectionMenu::SelectButton(int start) {
  if (OrvInput::GetActiveControllerType() == Engine::ControllerType::Mouse) return;
  if (start < 0 || start >= ButtonCount()) return;
  // Rows before start are not searched. From start 1 with rows 1 and 2 of three disabled, the loop
  // ends and row 0 is asked to select itself, enabled or not.
  for (int i = start; i < ButtonCount(); ++i) {
    auto* orvButton = m_Buttons[i] ? m_Buttons[i]->GetComponent<OrvButton>() : nullptr;
    if (orvButton && !orvButton->IsDisabled()) {
      orvButton->SelectButton();
      return;
    }
  }
  if (auto* first = m_Buttons.front() ? m_Buttons.front()->GetComponent<OrvButton>() : nullptr) first->SelectButton();
}

void SelectionMenu::SelectIndex(int index) {
  if (index < 0 || m_Buttons.empty()) return;
  // A saved index can exceed a list rebuilt shorter: 5 with three rows becomes 2. Disabled rows
  // are not skipped here, unlike in SelectButton.
  if (index >= ButtonCount()) index = ButtonCount() - 1;
  if (auto* orvButton = m_Buttons[index] ? m_Buttons[index]->GetComponent<OrvButton>() : nullptr)
    orvButton->SelectButton();
}

int SelectionMenu::GetSelectedButtonIndex() const {
  Engine::EventSystem* events = Engine::EventSystem::current();
  GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (!selected) return -1;
  // Only the row object itself matches; a selected child of a row gives -1.
  for (int i = 0; i < ButtonCount(); ++i)
    if (m_Buttons[i] == selected) return i;
  return -1;
}

GameObject* SelectionMenu::GetButton(int index) const {
  return index >= 0 && index < ButtonCount() ? m_Buttons[index].Get() : nullptr;
}

}  // namespace Orv::Common
