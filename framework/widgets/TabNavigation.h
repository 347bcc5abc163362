#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Orv::Common {

class TabNavigation;

// One tab: its click announces its value through its navigation.
class TabButton : public Engine::Component {
 public:
  TabButton() { DoesNotStep(); }
  std::string value;
  Engine::Handle<TabNavigation> navigation;
  Engine::Handle<Engine::Button> button;
  Engine::Handle<Engine::Image> buttonImage;

  void SetNavigation(TabNavigation& nav) { navigation = nav; }
  void ClickTab();
  void Awake() override;
  void OnDestroy() override;
};

// A row of tabs announcing the chosen tab's value; the first tab is announced before the first
// frame.
class TabNavigation : public Engine::Component {
 public:
  std::vector<Engine::Handle<TabButton>> buttons;
  Engine::Event<TabNavigation, const std::string&> OnTabChanged;

  void Start() override;
  void Select(const std::string& value);
};

}  // namespace Orv::Common
