#pragma once

namespace Orv::Common {

// A screen the menu stack can show, cover, pop and re-highlight. The stack calls only these.
class IMultiMenu {
 public:
  virtual ~IMultiMenu() = default;
  // Pushed or uncovered: show and take input.
  virtual void ShowMenu() = 0;
  // Covered by another screen: stop taking input.
  virtual void DisableMenu() = 0;
  // Popped: hide.
  virtual void HideMenu() = 0;
  virtual void SelectIndex(int index) = 0;
  // The highlighted row, or -1.
  virtual int GetSelectedIndex() = 0;
};

}  // namespace Orv::Common
