#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/script/StateAction.h"
#include "framework/core/FiniteStateAction.h"
#include "framework/core/FiniteStateMachine.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/input/Command.h"
#include "world/events/EventInteraction.h"

namespace Orv::Common {
class SelectionMenu;
class UIController;
}  // namespace Orv::Common

namespace Orv::Rpg {

class Condition;
class PortalEventInteraction;

// The hero vanishes into the portal's effect for `delay` seconds.
class PortalEventInteractionAnimateState : public Common::FiniteStateAction {
 public:
  float delay = 1.0f;
  Engine::Handle<PortalEventInteraction> portal;
  float tDelay = 0.0f;

  explicit PortalEventInteractionAnimateState(PortalEventInteraction* owner)
      : FiniteStateAction("PortalEventInteractionAnimateState"), portal(owner) {}
  void Enter() override;
  void Step() override;
  void Exit() override;
};

// Sends the party to the world map and stops the machine.
class PortalEventInteractionTeleportState : public Common::FiniteStateAction {
 public:
  PortalEventInteractionTeleportState() : FiniteStateAction("PortalEventInteractionTeleportState") {}
  void Enter() override;
};

// A dungeon portal: after a yes, the hero vanishes into an effect and the party goes to the
// world map, which starts from the portal's scene.
class PortalEventInteraction : public EventInteraction {
 public:
  Engine::Handle<Engine::GameObject> teleportEffect;
  std::vector<Engine::Handle<Condition>> conditions;  // all must hold
  Common::FiniteStateMachine stateMachine;
  std::shared_ptr<PortalEventInteractionAnimateState> animate;
  std::shared_ptr<PortalEventInteractionTeleportState> teleport;

  PortalEventInteraction() { eventType = EventInteractionType::ButtonPress; }

  void RunPortalYes();
  void RunPortalNo();

  void InitOnCreate() override;
  bool VerifyConditions() override;
  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool m_teleporting = false;  // the machine was begun this run and its stop not yet seen
};

class PortalMenuUI;

// A row of the portal menu: a destination scene, entered at "Default".
class PortalLocationCommand : public Common::Command {
 public:
  Engine::Handle<PortalMenuUI> portalMenu;
  std::string sceneName;

  PortalLocationCommand(PortalMenuUI* menu, std::string scene, const std::string& displayName);
  void Execute() override;
};

// The portal-location screen, opened only when called (PortalMenuAction).
class PortalMenuUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> m_UIController;
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Event<PortalMenuUI> OnMenuClosed;

  PortalMenuUI() { DoesNotStep(); }

  void CallMenu();
  // Closes the screen and moves the party to the scene at its "Default" spawn.
  void ChangeScene(const std::string& sceneName);

  void ShowMenu() override;
  void HideMenu() override;
  void DisableMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
};

// Scripted action: opens the portal menu and finishes when it closes.
class PortalMenuAction : public Engine::StateAction {
 public:
  Engine::ComponentRef<PortalMenuUI> portalMenuUI;

  template <class V>
  void Fields(V& v) {
    v("portalMenuUI", portalMenuUI);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
  void OnExit() override { m_closed.Disconnect(); }

 private:
  Engine::ActionConnection m_closed;
};

}  // namespace Orv::Rpg
