#include "framework/menus/MultiMenuController.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "framework/input/OrvInput.h"

namespace Orv::Common {

using Engine::EventSystem;
using Engine::GameObject;

IMultiMenu* MultiMenuController::TopMenu() const {
  return m_breadcrumbs.empty() ? nullptr : m_breadcrumbs.back().Menu();
}

bool MultiMenuController::Contains(const IMultiMenu& menu) const {
  return std::any_of(m_breadcrumbs.begin(), m_breadcrumbs.end(),
                     [&](const BreadCrumb& c) { return c.Menu() == &menu; });
}

const MultiMenuController::BreadCrumb* MultiMenuController::FindCrumb(uint64_t id) const {
  for (const auto& c : m_breadcrumbs)
    if (c.m_id == id) return &c;
  return nullptr;
}

void MultiMenuController::RaiseClosed() {
  if (OnDialogClosed) OnDialogClosed.Invoke();
}

void MultiMenuController::NextMenu(IMultiMenu& nextMenu, bool disableBack) {
  if (!m_breadcrumbs.empty()) {
    const BreadCrumb covered = m_breadcrumbs.back();
    if (IMultiMenu* menu = covered.Menu()) {
      int index = menu->GetSelectedIndex();
      menu->DisableMenu();
      // The covered screen may have changed the stack meanwhile; update its entry where it is now.
      for (auto& c : m_breadcrumbs)
        if (c.m_id == covered.m_id) c.selectedIndex = index;
    }
  }
  if (m_breadcrumbs.empty()) PreUI();
  BreadCrumb crumb;
  crumb.menu = &nextMenu;
  crumb.disableBack = disableBack;
  crumb.selectedIndex = 0;
  crumb.m_id = m_nextId++;
  if (auto* component = dynamic_cast<Engine::Component*>(&nextMenu)) {
    crumb.m_owned = true;
    crumb.m_life = component;
  }
  m_breadcrumbs.push_back(crumb);
  nextMenu.ShowMenu();
}

void MultiMenuController::PreviousMenu() {
  if (m_breadcrumbs.empty() || m_breadcrumbs.back().disableBack) return;
  // Uncover the screen that is below now, and only when closing left it on top.
  uint64_t below = m_breadcrumbs.size() >= 2 ? m_breadcrumbs[m_breadcrumbs.size() - 2].m_id : 0;
  CloseTopMenu();
  if (below != 0 && IsTop(below)) ShowTopMenu();
}

void MultiMenuController::CloseTopMenu() {
  if (m_breadcrumbs.empty()) return;
  const BreadCrumb top = m_breadcrumbs.back();
  m_breadcrumbs.pop_back();
  if (IMultiMenu* menu = top.Menu()) menu->HideMenu();
  if (m_breadcrumbs.empty()) {
    PostUI();
    RaiseClosed();
  }
}

void MultiMenuController::ShowTopMenu() {
  if (m_breadcrumbs.empty()) return;
  const BreadCrumb top = m_breadcrumbs.back();
  IMultiMenu* menu = top.Menu();
  if (!menu) return;
  menu->ShowMenu();
  // A screen may close itself or open another while showing; its saved row then no longer applies.
  if (IsTop(top.m_id)) menu->SelectIndex(top.selectedIndex);
}

void MultiMenuController::CloseMenu() {
  if (m_breadcrumbs.empty()) return;
  std::vector<uint64_t> run;
  for (const auto& c : m_breadcrumbs) run.push_back(c.m_id);
  const BreadCrumb top = m_breadcrumbs.back();
  m_breadcrumbs.pop_back();
  if (IMultiMenu* menu = top.Menu()) menu->HideMenu();
  // Drop the covered screens of this run; anything opened by the hidden screen stays open.
  std::erase_if(m_breadcrumbs, [&](const BreadCrumb& c) { return std::find(run.begin(), run.end(), c.m_id) != run.end(); });
  if (!m_breadcrumbs.empty()) return;
  PostUI();
  RaiseClosed();
}

void MultiMenuController::CloseAllMenus() {
  // One close ends the open run; a run that a listener opens while hearing of it stays open.
  if (!m_breadcrumbs.empty()) CloseMenu();
  RaiseClosed();
}

void MultiMenuController::SelectButton(GameObject* button) {
  if (!button) return;
  if (auto* b = button->GetComponent<Engine::Button>()) {
    b->Select();
    b->ShowSelectedState();
  }
}

void MultiMenuController::PreUI() {
  m_breadcrumbs.clear();
  m_InMenu = true;
}

void MultiMenuController::PostUI() {
  m_breadcrumbs.clear();
  m_InMenu = false;
}

void MultiMenuController::Update() {
  if (!m_InMenu) return;
  if (OrvInput::GetAxisRaw(OrvInputAction::UIHORIZONTAL) == 0.0f &&
      OrvInput::GetAxisRaw(OrvInputAction::UIVERTICAL) == 0.0f)
    return;
  EventSystem* events = EventSystem::current();
  if (!events) return;
  GameObject* selected = events->currentSelectedGameObject();
  if (selected && selected->activeInHierarchy()) return;
  // The mouse or a closed popup took the highlight away: give it back to the top screen.
  if (IMultiMenu* top = TopMenu()) top->SelectIndex(0);
}

}  // namespace Orv::Common
