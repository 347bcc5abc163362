#pragma once
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "framework/input/OrvPrompt.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/InfoUI.h"
#include "menus/common/TargetHUD.h"
#include "rpg/data/RpgValues.h"
#include "tests/support/framework/GameInputFixture.h"

namespace Orv::Testing {

// The interface a screen test needs, put into the current world beside whatever it already
// holds: the game's input with a connected pad, a canvas with the event system, the menu stack,
// the row templates named in the tuning values, and the information strip. Panels show and hide
// at once (no animator graph). Tests drive it by pad as a player would.
class ScreenPieces {
 public:
  static constexpr const char* kItemRow = "ItemRow";
  static constexpr const char* kAbilityRow = "AbilityRow";
  static constexpr const char* kTargetRow = "TargetRow";
  static constexpr const char* kPlainRow = "PlainRow";

  // `scripted`: the world's scripted input when it has one already.
  explicit ScreenPieces(Rpg::RpgValues& values, Engine::ScriptedInput* scripted = nullptr)
      : input(Engine::World::Current().System<Engine::InputSystem>()),
        canvasObject(Engine::GameObject::Create("Canvas")),
        events(Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>()),
        menus(Element("Menus").AddComponent<Common::MultiMenuController>()),
        info(Element("InfoUI").AddComponent<Rpg::InfoUI>()) {
    script = scripted ? scripted : &input.AddBackend<Engine::ScriptedInput>(input);
    AddGameInput(input);
    UseGameMenuActions(events);
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>();
    pad = &input.ConnectJoystick("Pad");
    script->UseController(*pad);
    Common::ButtonSounds::Current() = {[] {}, [] {}};

    Engine::World& world = Engine::World::Current();
    world.RegisterPrefab(kItemRow, [](Engine::GameObject& go) { MakeRow(go); });
    world.RegisterPrefab(kAbilityRow, [](Engine::GameObject& go) { MakeRow(go); });
    world.RegisterPrefab(kPlainRow, [](Engine::GameObject& go) { MakeRow(go); });
    world.RegisterPrefab(kTargetRow, [](Engine::GameObject& go) {
      MakeRow(go);
      auto& hud = go.AddComponent<Rpg::TargetHUD>();
      hud.playerSet = &Engine::GameObject::Create("Hero", &go.transform());
      hud.enemySet = &Engine::GameObject::Create("Enemy", &go.transform());
      hud.hpText1 = Label("Hp", *hud.playerSet);
      hud.mpText = Label("Mp", *hud.playerSet);
      hud.hpText2 = Label("EnemyHp", *hud.enemySet);
    });
    values.defaultAssets.buttonItemTemplate = kItemRow;
    values.defaultAssets.buttonAbilityTemplate = kAbilityRow;
    values.defaultAssets.buttonTargetTemplate = kTargetRow;
    values.defaultAssets.buttonGenericTemplate = kPlainRow;

    Engine::GameObject& strip = info.gameObject();
    info.uiController = PanelOn(Element("Strip", &strip));
    Engine::GameObject& stripPanel = info.uiController->gameObject();
    info.infoTitle = Label("Title", stripPanel);
    info.infoText = Label("Help", stripPanel);
    info.infoSub = Label("Sub", stripPanel);
    info.backButton = Row("Back", stripPanel);
    info.b1 = Row("B1", stripPanel);
    info.b2 = Row("B2", stripPanel);
    info.navPrompt = Element("Nav", &stripPanel).AddComponent<Common::OrvPrompt>();
    info.okPrompt = Element("Ok", &stripPanel).AddComponent<Common::OrvPrompt>();
    info.goldPanel = &Element("Gold", &stripPanel);
    info.background = &Element("Background", &stripPanel);
  }

  Engine::InputSystem& input;
  Engine::ScriptedInput* script = nullptr;
  Engine::InputController* pad = nullptr;
  Engine::GameObject& canvasObject;
  Engine::EventSystem& events;
  Common::MultiMenuController& menus;
  Rpg::InfoUI& info;

  // A new interface object under `parent`, or under the canvas.
  Engine::GameObject& Element(std::string name, Engine::GameObject* parent = nullptr) {
    auto& go = Engine::GameObject::Create(std::move(name), &(parent ? *parent : canvasObject).transform());
    go.AddComponent<Engine::RectTransform>();
    return go;
  }
  // A panel (an inactive child of `parent` that shows and hides at once).
  Common::UIController& Panel(const std::string& name, Engine::GameObject* parent = nullptr) {
    return PanelOn(Element(name, parent));
  }
  static Common::UIController& PanelOn(Engine::GameObject& go) {
    go.AddComponent<Engine::Animator>();
    auto& panel = go.AddComponent<Common::UIController>();
    go.SetActive(false);
    return panel;
  }
  static Engine::Label& Label(const std::string& name, Engine::GameObject& parent) {
    auto& go = Engine::GameObject::Create(name, &parent.transform());
    go.AddComponent<Engine::RectTransform>();
    return go.AddComponent<Engine::Label>();
  }
  // A gauge whose fill reads back through its value.
  static Common::EnergyBar& Bar(const std::string& name, Engine::GameObject& parent) {
    auto& go = Engine::GameObject::Create(name, &parent.transform());
    go.AddComponent<Engine::RectTransform>().sizeDelta = {100.0f, 10.0f};
    auto& fill = Engine::GameObject::Create("Fill", &go.transform());
    auto& bar = go.AddComponent<Common::EnergyBar>();
    bar.bar = fill.AddComponent<Engine::RectTransform>();
    return bar;
  }

  // ---- The pad, as a player uses it: a press lasts one frame and is let go in the next ----
  void Press(int element, const std::function<void()>& frame) {
    script->PressElement(*pad, element);
    frame();
    frame();
  }
  void Stick(float y, const std::function<void()>& frame) {
    script->HoldElement(*pad, Pad::kStickY, y);
    frame();
    script->ReleaseElement(*pad, Pad::kStickY);
    frame();
  }

  // ---- What the player sees ----
  static Common::OrvButton* Button(Engine::GameObject* row) {
    return row ? row->GetComponent<Common::OrvButton>() : nullptr;
  }
  // A row's label as the player reads it: markup left out, trailing blanks trimmed.
  static std::string MainText(Engine::GameObject* row) {
    Common::OrvButton* b = Button(row);
    return b && b->mainText ? Visible(b->mainText->text) : "";
  }
  static std::string Visible(const std::string& text) {
    std::string shown = Engine::RichText::Strip(text);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
  }
  // A row's label, or "" for an info label that is hidden.
  static std::string Info1(Engine::GameObject* row) { return Shown(Button(row) ? Button(row)->info1Text.Get() : nullptr); }
  static std::string Info2(Engine::GameObject* row) { return Shown(Button(row) ? Button(row)->info2Text.Get() : nullptr); }
  static bool Disabled(Engine::GameObject* row) { return Button(row) && Button(row)->IsDisabled(); }
  std::string SelectedText() const { return MainText(events.currentSelectedGameObject()); }
  // The main labels of the list's rows, in order.
  static std::vector<std::string> Rows(const Common::SelectionMenu& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ButtonCount(); ++i) out.push_back(MainText(list.GetButton(i)));
    return out;
  }
  std::string HelpLine() const { return info.infoText ? info.infoText->text : ""; }
  std::string Title() const { return info.infoTitle ? info.infoTitle->text : ""; }

 private:
  static std::string Shown(const Engine::Label* label) {
    return label && label->gameObject().activeSelf() ? label->text : "";
  }
  // A menu row: toolkit button, canvas group, command button with its main and info labels and
  // an icon.
  static void MakeRow(Engine::GameObject& go) {
    go.AddComponent<Engine::RectTransform>();
    go.AddComponent<Engine::Button>();
    go.AddComponent<Engine::CanvasGroup>();
    auto& orv = go.AddComponent<Common::OrvButton>();
    orv.mainText = Label("Main", go);
    orv.info1Text = Label("Info1", go);
    orv.info2Text = Label("Info2", go);
    auto& icon = Engine::GameObject::Create("Icon", &go.transform());
    icon.AddComponent<Engine::RectTransform>();
    orv.iconImage = icon.AddComponent<Engine::Image>();
  }
  Common::OrvButton& Row(const std::string& name, Engine::GameObject& parent) {
    auto& go = Element(name, &parent);
    MakeRow(go);
    return *go.GetComponent<Common::OrvButton>();
  }
};

}  // namespace Orv::Testing
