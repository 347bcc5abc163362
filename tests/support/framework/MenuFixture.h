#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/input/Command.h"
#include "framework/FrameworkTypes.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/widgets/OrvButton.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "tests/support/framework/GameInputFixture.h"

namespace Orv::Testing {

// The panel graph of the game with short clips: "Init" (instant), then "Show" while the bool
// "isShow" is on and "Hide" while it is off, each lasting `clipSeconds`.
inline Engine::AnimatorController PanelGraph(float clipSeconds = 4.0f / 64.0f) {
  using namespace Engine;
  Common::RegisterFrameworkTypes();
  const std::string hook = Common::UIControllerStateMachine::kName;
  AnimatorController c;
  c.name = "Panel";
  c.parameters = {{"isShow", AnimatorParameterType::Bool}};
  c.states = {{"Init", 0.0f, false, 1.0f, {}, {hook}},
              {"Show", clipSeconds, false, 1.0f, {}, {hook}},
              {"Hide", clipSeconds, false, 1.0f, {}, {hook}}};
  c.transitions = {{"Init", "Show", {{"isShow", ConditionMode::If, 0.0f}}, false, 1.0f},
                   {"Show", "Hide", {{"isShow", ConditionMode::IfNot, 0.0f}}, false, 1.0f},
                   {"Hide", "Show", {{"isShow", ConditionMode::If, 0.0f}}, false, 1.0f}};
  return c;
}

// A menu screen that writes every call the stack makes into a shared journal ("S1 Show",
// "S1 Disable", "S1 Hide", "S1 Select 3", "S1 Get"). With a list it forwards the highlight to it,
// as the game's screens do; hooks let a test act from inside a call.
class FakeScreen : public Engine::Component, public Common::IMultiMenu {
 public:
  FakeScreen() { DoesNotStep(); }
  std::string label;
  std::vector<std::string>* journal = nullptr;
  Engine::Handle<Common::SelectionMenu> list;
  int selected = -1;  // the highlight without a list
  std::function<void()> onShow, onHide, onDisable;

  void ShowMenu() override {
    Note("Show");
    if (onShow) onShow();
  }
  void DisableMenu() override {
    Note("Disable");
    if (onDisable) onDisable();
  }
  void HideMenu() override {
    Note("Hide");
    if (onHide) onHide();
  }
  void SelectIndex(int index) override {
    Note("Select " + std::to_string(index));
    if (list) list->SelectIndex(index);
    else selected = index;
  }
  int GetSelectedIndex() override {
    Note("Get");
    return list ? list->GetSelectedButtonIndex() : selected;
  }

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + " " + what);
  }
};

// An interface world with the game's input configuration, the menu stack, a row template
// ("MenuRow": toolkit button, canvas group, OrvButton with a main label) and a journal of the
// calls the stack makes to fake screens.
class MenuWorld : public GameInputWorld {
 public:
  static constexpr const char* kRow = "MenuRow";

  MenuWorld() : menus(Element("Menus").AddComponent<Common::MultiMenuController>()) {
    world.RegisterPrefab(kRow, [](Engine::GameObject& go) {
      go.AddComponent<Engine::RectTransform>();
      go.AddComponent<Engine::Button>();
      go.AddComponent<Engine::CanvasGroup>();
      auto& orv = go.AddComponent<Common::OrvButton>();
      auto& main = Engine::GameObject::Create("Main", &go.transform());
      main.AddComponent<Engine::RectTransform>();
      orv.mainText = main.AddComponent<Engine::Label>();
    });
  }
  Common::MultiMenuController& menus;
  std::vector<std::string> journal;

  FakeScreen& Screen(const std::string& label) {
    auto& s = Add<FakeScreen>(label);
    s.label = label;
    s.journal = &journal;
    return s;
  }
  // A fake screen whose highlight lives in a list of `rows` plain rows named "<label> 0"...
  FakeScreen& ListScreen(const std::string& label, int rows) {
    FakeScreen& s = Screen(label);
    auto& list = s.gameObject().AddComponent<Common::SelectionMenu>();
    list.buttonTemplate = kRow;
    for (int i = 0; i < rows; ++i) list.AddButton(label + " " + std::to_string(i), "", [] {}, {});
    s.list = list;
    return s;
  }
  // A list under its own element, filled from commands.
  Common::SelectionMenu& List(const std::string& name, const std::vector<std::shared_ptr<Common::ICommand>>& rows = {}) {
    auto& list = Add<Common::SelectionMenu>(name);
    list.buttonTemplate = kRow;
    for (const auto& c : rows) list.AddButton(c, false, true, false);
    return list;
  }
  // The modal dialog (found as the single instance, so its object stays active) over a panel
  // with the message and the answer list; the panel has no animator controller, so it shows and
  // hides at once.
  Common::ModalPanelUI& Dialog() {
    auto& root = Element("Modal");
    auto& dialog = root.AddComponent<Common::ModalPanelUI>();
    auto& panel = Element("Panel", &root);
    panel.AddComponent<Engine::Animator>();
    dialog.uiController = panel.AddComponent<Common::UIController>();
    dialog.messageText = Add<Engine::Label>("Message", &panel);
    auto& answers = Add<Common::SelectionMenu>("Answers", &panel);
    answers.buttonTemplate = kRow;
    dialog.menu = answers;
    dialog.navPrompt = Element("NavPrompt", &panel).AddComponent<Common::OrvPrompt>();
    panel.SetActive(false);
    return dialog;
  }

  // Makes the keyboard (or a connected pad, or the mouse) the device in use.
  void UseKeyboard() { script.UseDevice(Engine::ControllerType::Keyboard); }
  void UseMouse() { script.UseDevice(Engine::ControllerType::Mouse); }
  void UsePad() {
    if (player.JoystickCount() == 0) input.ConnectJoystick("Pad");
    script.UseDevice(Engine::ControllerType::Joystick);
  }

  Engine::GameObject* Selected() const { return events.currentSelectedGameObject(); }
  // The main label of the highlighted row, or "" when nothing is highlighted.
  std::string SelectedText() const {
    auto* row = Selected();
    auto* orv = row ? row->GetComponent<Common::OrvButton>() : nullptr;
    return orv && orv->mainText ? orv->mainText->text : "";
  }
  // The journal so far, emptied.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

}  // namespace Orv::Testing
