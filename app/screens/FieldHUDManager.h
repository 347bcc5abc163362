#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/PlayerHUD.h"

namespace Orv::Rpg {
class InteractionTrigger;
}

namespace Orv::Vellora {

class MinimapUI;
class PartyMenuUI;

// The field's heads-up display: the main-menu, party, map and interact buttons (with their
// shortcuts), the minimap switch and a panel per active hero. It is shown exactly on the frames when the party is
// free in the field (no event, menu or battle), and its interact button only while the leader
// stands at something to interact with, labelled with its prompt. The buttons are bound once;
// the hero panels and the leader's trigger are taken before its first frame.
class FieldHUDManager : public Engine::Component {
 public:
  Engine::Handle<Common::OrvButton> mainMenuButton, partyMenuButton, mapButton, interactButton;
  Engine::Handle<PartyMenuUI> partyMenu;
  std::vector<Engine::Handle<Rpg::PlayerHUD>> playerHUDs;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<MinimapUI> minimapUI;
  bool isEnabled = false;
  Engine::Handle<Rpg::InteractionTrigger> interactionTrigger;

  void Start() override;
  void Update() override;

  void DoMainMenu();
  void DoParty();
  // Switches the minimap between its small and large view while the HUD is up.
  void DoMap();
  void DoInteract();
  void RefreshHUD();
  void RefreshInteraction();
  void ToggleShow();
  void SetupButtons();
  void SetupHUD();
  void SetupInteraction();

 private:
  bool m_shown = false;
};

}  // namespace Orv::Vellora
