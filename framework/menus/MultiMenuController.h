#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/core/SingletonUI.h"

namespace Orv::Common {

// The stack of open menu screens. Opening a screen covers the one below (which remembers its
// highlighted row); going back uncovers it; closing ends the menu run and raises OnDialogClosed.
// Screens may push, pop or close from inside any call the stack makes to them, and listeners may
// open a new run from OnDialogClosed: the stack never keeps a reference into itself across a call.
class MultiMenuController : public SingletonUI<MultiMenuController> {
 public:
  // One stack entry. A screen that is a component is held by handle, so a destroyed screen is
  // skipped instead of called.
  struct BreadCrumb {
    IMultiMenu* menu = nullptr;
    bool disableBack = false;
    int selectedIndex = 0;

    // The screen, or nullptr once its component was destroyed.
    IMultiMenu* Menu() const { return !m_owned || m_life ? menu : nullptr; }

   private:
    friend class MultiMenuController;
    uint64_t m_id = 0;
    bool m_owned = false;
    Engine::Handle<Engine::Component> m_life;
  };

  bool m_InMenu = false;
  Engine::Event<MultiMenuController> OnDialogClosed;

  // disableBack: back is refused while this screen is on top (the roots of a menu run).
  void NextMenu(IMultiMenu& nextMenu, bool disableBack);
  void PreviousMenu();
  // Pops the top screen without showing the one below.
  void CloseTopMenu();
  // Shows the top screen again and restores its saved row.
  void ShowTopMenu();
  // Ends the menu run from the top screen; the covered screens get no further call.
  void CloseMenu();
  // Ends the menu run and announces it once more, also when nothing was open.
  void CloseAllMenus();
  // Selects a toolkit button and shows it selected.
  static void SelectButton(Engine::GameObject* button);

  void PreUI();
  void PostUI();

  const std::vector<BreadCrumb>& breadcrumbs() const { return m_breadcrumbs; }
  bool IsEmpty() const { return m_breadcrumbs.empty(); }
  // The top screen, or nullptr.
  IMultiMenu* TopMenu() const;
  // True while the screen is anywhere on the stack (shown or covered).
  bool Contains(const IMultiMenu& menu) const;

  void Update() override;

 private:
  const BreadCrumb* FindCrumb(uint64_t id) const;
  bool IsTop(uint64_t id) const { return !m_breadcrumbs.empty() && m_breadcrumbs.back().m_id == id; }
  void RaiseClosed();

  std::vector<BreadCrumb> m_breadcrumbs;
  uint64_t m_nextId = 1;
};

}  // namespace Orv::Common
