#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "rpg/Bestiary.h"
#include "rpg/items/Inventory.h"
#include "tests/support/rpg/PartyFixture.h"
#include "tests/support/world/FakeNotificationPopup.h"
#include "world/WorldTypes.h"
#include "world/cutscene/DialogUI.h"
#include "world/events/EventInteraction.h"
#include "world/events/InteractionTrigger.h"

namespace Orv::Testing {

// A field in the running game: the world store, the dialogue box (bare: lines are advanced by
// hand), the menu stack with a bare yes/no dialog, the popup, a bestiary beside the party, and the
// leader Ayla (tagged "Player") with a walking capsule, an interaction volume of radius 1.5 and
// the interaction finder, at the origin.
class FieldFixture : public PartyFixture {
 public:
  FieldFixture() {
    Rpg::RegisterWorldTypes();
    controllers->AddComponent<Common::GameVariables>();
    controllers->AddComponent<Common::GameToolbox>();
    popup = &controllers->AddComponent<FakeNotificationPopup>();
    box = &Engine::GameObject::Create("DialogBox").AddComponent<Cutscene::DialogUI>();
    menus = &Engine::GameObject::Create("Menus").AddComponent<Common::MultiMenuController>();
    modal = &Engine::GameObject::Create("Modal").AddComponent<Common::ModalPanelUI>();
    bestiary = &party->gameObject().AddComponent<Rpg::Bestiary>();
    leader = &AddHero("Ayla");
    leader->SetTag("Player");
    leader->AddComponent<Engine::CharacterController>();
    leader->AddComponent<Engine::Rigidbody>().isKinematic = true;  // the volume moves with the hero
    auto& volume = leader->AddComponent<Engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 1.5f;
    finder = &leader->AddComponent<Rpg::InteractionTrigger>();
  }

  Common::GameVariables& Store() const { return Common::GameToolbox::Variables(); }
  bool GlobalEvent() const { return controller->inGlobalEvent; }
  bool LeaderInEvent() const { return leader->GetComponent<Rpg::UnitState>()->inEvent(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(Engine::Runner::kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / Engine::Runner::kFrame + 0.5f)); }

  // An object of the given tag at `at` with a solid unit box, carrying the interaction T.
  template <class T>
  T& Place(const std::string& name, Engine::Vector3 at, const char* tag = "Interactable") {
    auto& object = Engine::GameObject::Create(name);
    object.SetTag(tag);
    object.transform().SetPosition(at);
    object.AddComponent<Engine::BoxCollider>();
    return object.AddComponent<T>();
  }

  // Walks the leader on the ground toward `target` at 6 units a second until it stands there.
  void WalkTo(Engine::Vector3 target) {
    auto* body = leader->GetComponent<Engine::CharacterController>();
    for (int frame = 0; frame < 64 * 20; ++frame) {
      Engine::Vector3 offset = target - leader->transform().position();
      offset.y = 0.0f;
      const float d = Engine::Math::Distance(Engine::Vector3(0.0f), offset);
      if (d < 0.01f) break;
      const float step = 6.0f * Engine::Runner::kFrame;
      body->Move(d <= step ? offset : offset * (step / d));
      Frames();
    }
    Frames(2);
  }
  // The field interact button: pressed while the HUD shows it.
  bool PressInteract() {
    if (!finder->isInteractable) return false;
    finder->Interact();
    return true;
  }
  // Dismisses every page of the box's line; its close is heard 0.1 s later.
  void DismissLine() {
    for (int i = 0; i < 64 && box->isEnabled; ++i) {
      box->NextDialog();
      Frames();
    }
    Seconds(0.125f);
  }
  // Answers the open yes/no question: 0 yes, 1 no.
  void Answer(int choice) {
    ASSERT_TRUE(modal->isRunning);
    auto command = modal->commands.at(static_cast<size_t>(choice));
    command->Execute();
    Frames();
  }

  FakeNotificationPopup* popup = nullptr;
  Cutscene::DialogUI* box = nullptr;
  Common::MultiMenuController* menus = nullptr;
  Common::ModalPanelUI* modal = nullptr;
  Rpg::Bestiary* bestiary = nullptr;
  Engine::GameObject* leader = nullptr;
  Rpg::InteractionTrigger* finder = nullptr;
};

}  // namespace Orv::Testing
