/*
 * Runs a dungeon portal from its question to the scene change, and a menu for travelling to named
 * scenes. RunInteraction asks; a yes begins the state machine, which Update steps through the
 * vanishing delay and the request for the map scene before it ends the interaction, while a no
 * ends it after a short wait. In the menu, a row's command closes the screen and changes scene,
 * and HideMenu raises the event that PortalMenuAction waits for.
 */
#include "world/events/PortalEventInteraction.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/script/StateGraph.h"
#include "framework/core/HashIDs.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/events/Conditions.h"

namespace Orv::Rpg {

namespace {
constexpr const char* kMapScene = "Map";
constexpr const char* kDefaultSpawn = "Default";
}  // namespace

void PortalEventInteractionAnimateState::Enter() {
  // Reloaded on each entry because the same state object serves every run of the portal.
  tDelay = delay;
  PortalEventInteraction* owner = portal.Get();
  if (!owner) return;
  if (Engine::GameObject* starter = owner->eventStarter.Get()) starter->SetActive(false);
  if (Engine::GameObject* effect = owner->teleportEffect.Get()) effect->SetActive(true);
}

void PortalEventInteractionAnimateState::Step() {
  tDelay -= Engine::Time::deltaTime();
  // With a delay of 1.0 and frames of 0.25 seconds, tDelay goes 0.75, 0.5, 0.25, 0.0 and the
  // fourth step finishes with event 0, the one that leads to the teleport state.
  if (tDelay <= 0.0f) Finish(0);
}

void PortalEventInteractionAnimateState::Exit() {
  PortalEventInteraction* owner = portal.Get();
  Engine::GameObject* starter = owner ? owner->eventStarter.Get() : nullptr;
  if (auto* animator = starter ? starter->GetComponent<Engine::Animator>() : nullptr) animator->Play(Common::HashIDs::Idle);
}

void PortalEventInteractionTeleportState::Enter() {
  if (RpgController* controller = RpgController::Instance()) controller->ChangeGenericScene(kMapScene, true);
  else Engine::Log::Error("Portal: no running game to send to the world map");
  // Finishes even without a controller, so that Update sees the machine stop and can end the
  // interaction.
  Finish(0);
}

void PortalEventInteraction::InitOnCreate() {
  animate = std::make_shared<PortalEventInteractionAnimateState>(this);
  teleport = std::make_shared<PortalEventInteractionTeleportState>();
  stateMachine.AddState(animate);
  stateMachine.AddState(teleport);
  // This is the sole transition. The teleport state has none, so its own finish with 0 leads
  // nowhere and the machine stops.
  stateMachine.AddTransition(*animate, *teleport, 0);
}

bool PortalEventInteraction::VerifyConditions() { return AllValid(conditions); }

void PortalEventInteraction::RunInteraction() {
  // Recorded before the question is asked, so it stays set after a no as well.
  if (PlayerParty* party = RpgController::PlayerParty()) party->currentDungeon = gameObject().scene().name();
  // Holds the hero in the event while the question is open; FinishInteraction lifts it again.
  SetActorInEvent(eventStarter.Get(), true);
  FaceActor();
  if (!Common::ModalPanelUI::Instance()) {
    // Nobody could answer: the party stays, as after a no.
    Engine::Log::Error("Portal '" + name() + "': no dialog to ask with; the party stays");
    RunPortalNo();
    return;
  }
  // The question outlives the portal when its scene is unloaded meanwhile: the answers hold a
  // handle and only close the question then.
  const Engine::Handle<PortalEventInteraction> self(this);
  // Takes a member function so that both answers share the same check of the handle.
  auto answer = [self](void (PortalEventInteraction::*then)()) {
    return [self, then] {
      if (PortalEventInteraction* portal = self.Get()) (portal->*then)();
      else Common::ModalPanelUI::Close();
    };
  };
  Common::ModalPanelUI::YesNo(Common::LocStrings::TeleportPrompt().Value(), answer(&PortalEventInteraction::RunPortalYes),
                              answer(&PortalEventInteraction::RunPortalNo));
}

void PortalEventInteraction::RunPortalYes() {
  // Update leaves the machine alone until this is set, so a machine that has not begun, or that
  // stopped in an earlier run, is not taken for the end of this one.
  m_teleporting = true;
  stateMachine.Begin(*animate);
  Common::ModalPanelUI::Close();
}

void PortalEventInteraction::RunPortalNo() {
  Common::ModalPanelUI::Close();
  // The interaction ends half a second after the dialog closes, not together with it.
  Invoke("PortalNo", 0.5f, [this] { Finish(); });
}

void PortalEventInteraction::FinishInteraction() { SetActorInEvent(eventStarter.Get(), false); }

std::string PortalEventInteraction::EventInteractionPrompt() const { return Common::LocStrings::Teleport().Value(); }

void PortalEventInteraction::Update() {
  if (!running || !m_teleporting) return;
  // Tested before stepping, so the end is noticed in the update after the one in which the
  // teleport state finished. The flag is cleared first, which keeps Finish to one call per run.
  if (stateMachine.IsFinished()) {
    m_teleporting = false;
    Finish();
    return;
  }
  stateMachine.Step();
}

void PortalEventInteraction::OnDestroy() {
  stateMachine.Cleanup();
  EventInteraction::OnDestroy();
}

// ---------------------------------------------------------------- the portal menu

PortalLocationCommand::PortalLocationCommand(PortalMenuUI* menu, std::string scene, const std::string& displayName)
    : portalMenu(menu), sceneName(std::move(scene)) {
  SetName(displayName);
}

void PortalLocationCommand::Execute() {
  if (PortalMenuUI* menu = portalMenu.Get()) menu->ChangeScene(sceneName);
}

void PortalMenuUI::CallMenu() {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
  else Engine::Log::Error("PortalMenuUI: no menu stack in the loaded scenes");
}

void PortalMenuUI::ChangeScene(const std::string& sceneName) {
  // The menu is closed while its scene is still the current one, before the change is requested.
  // Closing also works without a controller; then the party stays.
  if (auto* menus = Common::MultiMenuController::Instance()) menus->CloseMenu();
  if (RpgController* controller = RpgController::Instance()) controller->ChangeScene(sceneName, kDefaultSpawn);
}

void PortalMenuUI::ShowMenu() {
  if (auto* panel = m_UIController.Get()) panel->Show();
  if (auto* list = menu.Get()) {
    list->DestroyButtons();
    list->SelectFirstButton();
  }
}

void PortalMenuUI::HideMenu() {
  if (auto* panel = m_UIController.Get()) panel->Hide();
  // Raised here and not in DisableMenu, so a screen that is merely disabled does not finish a
  // waiting PortalMenuAction.
  OnMenuClosed.Invoke();
}

void PortalMenuUI::DisableMenu() {
  if (auto* panel = m_UIController.Get()) panel->Hide();
}

void PortalMenuUI::SelectIndex(int index) {
  if (auto* list = menu.Get()) list->SelectIndex(index);
}

// Gives -1 when there is no list to ask.
int PortalMenuUI::GetSelectedIndex() { return menu ? menu->GetSelectedButtonIndex() : -1; }

void PortalMenuAction::OnEnter() {
  PortalMenuUI* screen = Resolve(portalMenuUI);
  if (!screen) {
    Finish();
    return;
  }
  if (!Common::MultiMenuController::Instance()) {
    // Nothing could show the screen, so nothing would ever close it.
    Engine::Log::Error("PortalMenuAction: no menu stack in the loaded scenes");
    Finish();
    return;
  }
  screen->gameObject().SetActive(true);
  screen->CallMenu();
  // The action stays unfinished until the screen reports its closing. One report is enough, so the
  // listener disconnects before finishing; OnExit does the same if the state is left earlier.
  m_closed = screen->OnMenuClosed.Add([this] {
    m_closed.Disconnect();
    Finish();
  });
}

}  // namespace Orv::Rpg
