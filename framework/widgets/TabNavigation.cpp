/*
 * Passes a tab's click on as its value: ClickTab calls Select on its navigation, which raises
 * OnTabChanged. Start links the tabs to the navigation before it announces the first one.
 */
#include "framework/widgets/TabNavigation.h"

#include "engine/core/Log.h"

namespace Orv::Common {

void TabButton::Awake() {
  button = GetComponent<Engine::Button>();
  buttonImage = GetComponent<Engine::Image>();
  if (button) button->onClick.Add(this, &TabButton::ClickTab);
}

void TabButton::OnDestroy() {
  if (button) button->onClick.Remove(this, &TabButton::ClickTab);
}

void TabButton::ClickTab() {
  // Clicks do nothing until a navigation is set.
  if (navigation) navigation->Select(value);
}

void TabNavigation::Start() {
  for (auto& tab : buttons)
    if (tab) tab->SetNavigation(*this);
  if (buttons.empty() || !buttons.front()) {
    Engine::Log::Error("TabNavigation '" + gameObject().name() + "' has no first tab to announce");
    return;
  }
  Select(buttons.front()->value);
}

void TabNavigation::Select(const std::string& value) {
  // No current tab is stored, so choosing the same tab again announces it again.
  if (OnTabChanged) OnTabChanged.Invoke(value);
}

}  // namespace Orv::Common
