/*
 * Keeps the field display in step with the game by checking its state on each update instead of
 * waiting for notices. Start binds the buttons and fills the hero panels once; Update then finds
 * the leader's trigger if needed, works out whether the display may show, and refreshes the
 * interact button. The resulting isEnabled flag also guards the party, map and interact actions.
 */
#include "app/screens/FieldHUDManager.h"

#include "app/screens/MainMenuUI.h"
#include "app/screens/MapMenuUI.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "engine/core/GameObject.h"
#include "framework/input/Command.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "world/events/EventInteraction.h"
#include "world/events/InteractionTrigger.h"

namespace Orv::Vellora {

using Common::LocStrings;

void FieldHUDManager::Start() {
  SetupButtons();
  SetupHUD();
  SetupInteraction();
  // Starting from the panel's real state makes the first refresh show or hide it only if that
  // state is wrong.
  if (auto* panel = uiController.Get()) m_shown = panel->gameObject().activeSelf();
}

void FieldHUDManager::SetupButtons() {
  auto bind = [](const Engine::Handle<Common::OrvButton>& button, const Common::LocalizedText& name,
                 std::function<void()> action, const char* shortcut) {
    // A button that is not assigned is skipped. The label's text is taken once, at binding, and
    // the actions hold this object by plain pointer.
    if (Common::OrvButton* b = button.Get())
      b->SetupButton(std::make_shared<Common::GenericButtonCommand>(name.Value(), "", std::move(action), nullptr, shortcut));
  };
  bind(mainMenuButton, LocStrings::Menu(), [this] { DoMainMenu(); }, "Main Menu");
  bind(partyMenuButton, LocStrings::Party(), [this] { DoParty(); }, "Party Menu");
  bind(mapButton, LocStrings::Map(), [this] { DoMap(); }, "Map");
  bind(interactButton, LocStrings::Interact(), [this] { DoInteract(); }, "Interact");
}

void FieldHUDManager::SetupHUD() {
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  for (std::size_t i = 0; i < playerHUDs.size(); ++i) {
    Rpg::PlayerHUD* hud = playerHUDs[i].Get();
    if (!hud) continue;
    // Panel and hero are paired by index: with three panels and two heroes the third panel is
    // hidden. Without a party they all are. Update does not repeat this, so a later change of
    // party needs another call.
    Engine::GameObject* hero = party && i < party->activeParty.size() ? party->activeParty[i].Get() : nullptr;
    if (hero) hud->SetUnit(*hero);
    hud->gameObject().SetActive(hero != nullptr);
  }
}

void FieldHUDManager::SetupInteraction() {
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  Engine::GameObject* leader = party ? party->GetLeader() : nullptr;
  // Stays empty while there is no party, leader or trigger, which makes Update try again.
  interactionTrigger = leader ? leader->GetComponentInChildren<Rpg::InteractionTrigger>() : nullptr;
}

void FieldHUDManager::Update() {
  // The leader may change or come later than the HUD: its finder is looked for again.
  if (!interactionTrigger) SetupInteraction();
  RefreshHUD();
  RefreshInteraction();
}

void FieldHUDManager::RefreshHUD() {
  const Rpg::RpgController* game = Rpg::RpgController::Instance();
  const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  // The title is no field: its heroes stand nowhere, and its own menu takes the screen.
  const bool atTitle = party && party->sceneName == Rpg::RpgValues::Current().titleScene;
  // Without a game controller the display counts as disabled. A missing party alone does not
  // disable it.
  isEnabled = game && !atTitle && !(game->inEvent || game->inPartyMenu || game->inMainMenu || game->inBattle);
  if (isEnabled != m_shown) ToggleShow();
}

void FieldHUDManager::ToggleShow() {
  // Recorded even when there is no panel, so RefreshHUD does not call again on each frame for the
  // same change.
  m_shown = isEnabled;
  Common::UIController* panel = uiController.Get();
  if (!panel) return;
  if (m_shown) panel->Show();
  else panel->Hide();
}

void FieldHUDManager::RefreshInteraction() {
  Common::OrvButton* button = interactButton.Get();
  if (!button) return;
  const Rpg::InteractionTrigger* trigger = interactionTrigger.Get();
  const bool canInteract = trigger && trigger->isInteractable && trigger->closest;
  // The label is set before the button is activated, so it does not appear with an old prompt, and
  // it is renewed each frame because the closest object can change while the button is up.
  if (canInteract && button->mainText) button->mainText->text = trigger->closest->EventInteractionPrompt();
  if (button->gameObject().activeSelf() != canInteract) button->gameObject().SetActive(canInteract);
}

void FieldHUDManager::DoMainMenu() {
  // Unlike the other three actions, this one does not look at isEnabled.
  if (MainMenuUI* menu = MainMenuUI::Instance()) menu->CallMenu();
}

void FieldHUDManager::DoMap() {
  if (MinimapUI* map = minimapUI.Get(); map && isEnabled) map->Toggle();
}

void FieldHUDManager::DoParty() {
  if (PartyMenuUI* menu = partyMenu.Get(); menu && isEnabled) menu->CallMenu();
}

void FieldHUDManager::DoInteract() {
  Rpg::InteractionTrigger* trigger = interactionTrigger.Get();
  // The state is tested again at the moment of use, as it may have changed since the button was
  // last refreshed.
  if (isEnabled && trigger && trigger->isInteractable) trigger->Interact();
}

}  // namespace Orv::Vellora
