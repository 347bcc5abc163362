#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/menus/UIController.h"

namespace Orv::Rpg {

// Shows or hides a heads-up display by the running game's mode: each frame the HUD is wanted
// when one of its switches matches a mode flag of the game controller. Only a change of the
// wanted state shows or hides the panel, so an animation under way is not restarted.
class HidableHUD : public Engine::Component {
 public:
  Engine::Handle<Common::UIController> uiController;
  bool showInEvent = true;
  bool showInField = true;
  bool showInBattle = true;
  bool showInMainMenu = true;
  bool showInPartyMenu = true;
  bool showInBattleMenu = true;
  bool isEnabled = false;  // the state wanted in the last frame

  void Update() override { RefreshHUD(); }
  void RefreshHUD();
  void ToggleShow();
};

}  // namespace Orv::Rpg
