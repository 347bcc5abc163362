#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/SelectionMenu.h"

namespace Orv::Common {

// The parts of a menu panel that screens fill: its list, its shortcut row and its title.
class UIMenuHolder : public Engine::Component {
 public:
  UIMenuHolder() { DoesNotStep(); }
  Engine::Handle<SelectionMenu> selectionMenu;
  Engine::Handle<SelectionMenu> shortcutMenu;
  Engine::Handle<Engine::Label> menuTitle;
};

}  // namespace Orv::Common
