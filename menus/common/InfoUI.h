#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Singleton.h"
#include "framework/input/Command.h"
#include "framework/input/OrvPrompt.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"

namespace Orv::Rpg {

class AbilitySlot;
class InventorySlot;
class UnitBattleController;

// The information strip that every menu screen shares: the top screen's title, a help line for
// the highlighted row, a sub line, a back button (shortcut "UICancel": it goes back one screen),
// the navigation and confirm prompts, two extra buttons, a background and the gold panel. A
// screen calls Show with its title when it is shown and Clear when it closes; the gold panel,
// once shown, stays up until the next Clear.
class InfoUI : public Common::Singleton<InfoUI> {
 public:
  Engine::Handle<Common::OrvButton> backButton;
  Engine::Handle<Common::OrvButton> b1;
  Engine::Handle<Common::OrvButton> b2;
  Engine::Handle<Common::OrvPrompt> navPrompt;
  Engine::Handle<Common::OrvPrompt> okPrompt;
  Engine::Handle<Engine::Label> infoTitle;
  Engine::Handle<Engine::Label> infoText;
  Engine::Handle<Engine::Label> infoSub;
  Engine::Handle<Engine::GameObject> goldPanel;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Engine::GameObject> background;

  void Start() override { Clear(); }

  // The navigation prompt shows only while a pad or the mouse is in use (keys need no such help).
  void Show(const std::string& text, bool showBack, bool showNav, bool showOK, bool showBackground);
  void Clear();
  void DoBack();
  void ShowB1(const std::string& prompt, std::function<void()> action, const std::string& shortcut);
  void ShowB2(const std::string& prompt, std::function<void()> action, const std::string& shortcut);
  void ShowButton(Common::OrvButton& button, const std::string& prompt, std::function<void()> action,
                  const std::string& shortcut);
  // b1 confirms whichever row is highlighted (shortcut "UISubmit").
  void ShowExecuteSelectedB1(const std::string& prompt);
  void ExecuteSelectedButton();

  // The help line.
  void SetText(const std::string& text);
  // "<color=#2ecc71>[name]</color> description"
  void SetText(const std::string& name, const std::string& description);
  void SetText(const Common::ICommand& command);
  // The item's name in yellow brackets, then its description.
  void SetText(const InventorySlot& inventorySlot);
  // The ability's name in blue brackets, then its description.
  void SetText(const AbilitySlot& abilitySlot);
  // "Cast Fire on Slime."
  void SetText(const AbilitySlot& abilitySlot, const UnitBattleController& target);
  void SetSub(const std::string& text);
  void ShowGoldPanel();
};

// A plain menu row whose highlight writes its name and description into the information strip
// (unless `disableHelp`, for screens without a strip).
class GenericButtonInfoCommand : public Common::Command {
 public:
  std::function<void()> execAction;
  bool disableHelp = false;

  GenericButtonInfoCommand(const std::string& name, const std::string& description, std::function<void()> execAction);
  void Execute() override;
  void Select() override;
};

// The strip's counters, redrawn every frame from the running party: gold, the equipment bag
// against its limit (red once full), and the two support products.
class GoldPanel : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> goldText;
  Engine::Handle<Engine::Label> bagText;
  Engine::Handle<Engine::Label> coffeeText;
  Engine::Handle<Engine::Label> dinnerText;
  Engine::Handle<Engine::Image> coffeeImage;
  Engine::Handle<Engine::Image> dinnerImage;

  void Update() override { RefreshGold(); }
  void RefreshGold();

  // "<color=#ffffff>39<size=80%>/40</size></color>": white while there is room, red from the
  // limit on (a limit of 0 or below is always full).
  static std::string BagText(int32_t count, int32_t limit);
};

}  // namespace Orv::Rpg
