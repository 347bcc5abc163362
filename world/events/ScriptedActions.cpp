/*
 * Implements the actions that scripted graphs use to steer the party, camera, inventory, quests,
 * scenes and units. Most do their work in OnEnter and finish at once, even when something they
 * need is missing, so that the graph can go on. Moving and turning continue in OnUpdate, and the
 * town question waits for an answer. Checks send their result as an event before finishing. The
 * local helpers look up shared services and log what is absent, and RegisterScriptedActions ties
 * the types to their names.
 */
#include "world/events/ScriptedActions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/script/StateGraph.h"
#include "framework/core/HashIDs.h"
#include "framework/game/GameToolbox.h"
#include "world/events/ShopEventInteraction.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/services/AudioManager.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitPlayerParty.h"
#include "world/quests/QuestSlot.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

namespace {

// Returns nullptr after a warning; callers test the result and still finish their action.
PlayerParty* Party(const Engine::StateAction& action) {
  PlayerParty* party = RpgController::PlayerParty();
  if (!party) action.LogWarning("there is no party");
  return party;
}

Inventory* PartyInventory(const Engine::StateAction& action) {
  PlayerParty* party = Party(action);
  Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  // Warns only when there is a party, since Party has already reported a missing one. A single
  // cause thus gives a single message.
  if (party && !inventory) action.LogWarning("the party has no inventory");
  return inventory;
}

// Logs and returns nullptr when no item is set, so callers only have to skip their work.
const Item* RequireItem(const Engine::StateAction& action, const Engine::AssetRef<Item>& item) {
  if (!item.Get()) action.LogError("it has no item");
  return item.Get();
}

Common::CameraController* FieldCamera(const Engine::StateAction& action) {
  Common::GameToolbox* toolbox = Common::GameToolbox::Instance();
  if (!toolbox) {
    action.LogWarning("there is no toolbox");
    return nullptr;
  }
  try {
    // cameraController returns a reference and so cannot signal absence by null; a
    // std::runtime_error is turned into a warning and nullptr here. Exceptions of other types pass
    // through.
    return &toolbox->cameraController();
  } catch (const std::runtime_error& e) {
    action.LogWarning(e.what());
    return nullptr;
  }
}

}  // namespace

// Empty places in activeParty are skipped, and a missing party changes nothing beyond the warning.
void ActivateParty::OnEnter() {
  if (PlayerParty* party = Party(*this))
    for (const auto& hero : party->activeParty)
      if (hero) hero->SetActive(activate);
  Finish();
}

void ChangeCameraTargetAction::OnEnter() {
  Engine::GameObject* go = Object(target);
  if (!go) LogError("it has no target");
  else if (Common::CameraController* camera = FieldCamera(*this)) camera->SetTarget(&go->transform());
  Finish();
}

void ChangeCameraXAxisAction::OnEnter() {
  if (Common::CameraController* camera = FieldCamera(*this)) {
    // A camera controller may have no current camera, which is told apart from a missing
    // controller by its own warning.
    if (Engine::VirtualCamera* current = camera->CurrentActiveCamera()) current->xAxisValue = Get(axis);
    else LogWarning("the camera mode has no field camera to turn");
  }
  Finish();
}

void ChangeMusicAction::OnEnter() {
  if (Common::AudioManager* audio = Common::AudioManager::Instance()) audio->PlayTempMusic(music.Get());
  Finish();
}

void ChangePartyAction::OnEnter() {
  if (PlayerParty* party = Party(*this)) {
    if (changePartyType == ChangePartyType::add) party->AddParty(hero);
    else if (changePartyType == ChangePartyType::remove) party->RemoveParty(hero);
  }
  Finish();
}

void ChangeScene::OnEnter() {
  // The destination comes from a component on the graph's owner, not from a field of this action.
  // A missing component and an empty name are reported alike.
  auto* name = owner().GetComponent<ChangeSceneName>();
  RpgController* controller = RpgController::Instance();
  if (!name || name->sceneName.empty()) LogError("'" + owner().name() + "' names no scene to change to");
  else if (!controller) LogWarning("there is no game controller");
  else controller->ChangeGenericScene(name->sceneName, true);
  Finish();
}

void CheckConditionAction::OnEnter() {
  Condition* c = Resolve(condition);
  // A condition that cannot be resolved counts as false, so one of the two events is chosen in
  // either case.
  SendEvent(c && c->IsValid() ? trueEvent : falseEvent);
  Finish();
}

void CheckQuestConditionAction::OnEnter() {
  QuestTracker* tracker = QuestTracker::OfParty();
  if (!tracker) {
    LogWarning("the party has no quest tracker");
    Finish();
    return;
  }
  std::shared_ptr<QuestSlot> slot = tracker->GetQuest(quest.Get());
  // No slot means the quest was not taken. This must be tested first because the later branches
  // read the slot's status.
  if (!slot) SendEvent(isNotTakenEvent);
  else if (slot->status == QuestStatus::completed) SendEvent(isCompleteEvent);
  else if (slot->status == QuestStatus::tasksCompleted) SendEvent(isTasksCompleteEvent);
  else if (slot->status == QuestStatus::notCompleted) SendEvent(isInProgressEvent);
  Finish();
}

void InventoryAddAction::OnEnter() {
  Inventory* inventory = PartyInventory(*this);
  // The item is checked even when the inventory is missing, so both problems show up in the log of
  // one run.
  if (const Item* what = RequireItem(*this, item); inventory && what) {
    InventorySlot slot(what, quantity);
    slot.level = level;
    slot.quality = quality;
    inventory->AddInventory(&slot, true);
  }
  Finish();
}

void InventoryContainsAction::OnEnter() {
  Inventory* inventory = PartyInventory(*this);
  const Item* what = RequireItem(*this, item);
  int32_t held = inventory && what ? inventory->GetQuantity(what) : 0;
  // A missing inventory or item counts as 0 held. Holding 3 when 3 are asked for sends trueEvent,
  // holding 2 sends falseEvent; a quantity of 0 is met even by nothing held.
  SendEvent(held < Get(quantity) ? falseEvent : trueEvent);
  Finish();
}

void InventoryRemoveAction::OnEnter() {
  Inventory* inventory = PartyInventory(*this);
  if (const Item* what = RequireItem(*this, item); inventory && what) inventory->RemoveInventory(what, quantity);
  Finish();
}

void MoveNavAgentToWaypointAction::OnEnter() {
  // Stays false until the set-up below is complete, so OnExit does not restore values that were
  // never saved after an early return.
  m_Moving = false;
  Engine::GameObject* who = Object(unit);
  Engine::GameObject* waypoint = Resolve(target);
  Engine::NavMeshAgent* agent = who ? who->GetComponent<Engine::NavMeshAgent>() : nullptr;
  if (!agent || !waypoint) {
    if (!who) LogError("it has no unit");
    else if (!agent) LogError("'" + who->name() + "' has no navigation agent");
    // Sends the same event as an arrival, so the graph carries on although nobody moved.
    SendEvent(finishEvent);
    Finish();
    return;
  }
  m_Agent = agent;
  m_Waypoint = waypoint;
  // Saved before the change below, as is the speed further down; OnExit puts both back on the
  // agent.
  originalUpdateRotation = agent->updateRotation;
  agent->updateRotation = true;
  m_UnitMoveStats = who->GetComponent<UnitMoveStats>();
  m_Animator = who->GetComponent<Engine::Animator>();
  m_TempTime = failSafeTime;
  originalSpeed = agent->speed;
  // Without move stats the agent keeps its own speed.
  if (const UnitMoveStats* stats = m_UnitMoveStats.Get()) {
    if (speed == AgentSpeed::walk) agent->speed = stats->walkSpeed;
    else if (speed == AgentSpeed::run) agent->speed = stats->runSpeed;
    else if (speed == AgentSpeed::sprint) agent->speed = stats->sprintSpeed;
  }
  m_Moving = true;
}

// Steers the agent for one update and tells whether it is within pad of the waypoint. A lost agent
// or waypoint counts as arrived, so a caller that cares must test for that beforehand, as OnUpdate
// does.
bool MoveNavAgentToWaypointAction::MoveToTarget(float pad) {
  Engine::NavMeshAgent* agent = m_Agent.Get();
  Engine::GameObject* waypoint = m_Waypoint.Get();
  if (!agent || !waypoint) return true;
  Engine::Vector3 to = waypoint->transform().position();
  // Measured in a straight line, height included, not along the path. With a pad of 0.5, a
  // distance of 0.5 has arrived and 0.6 has not.
  bool arrived = Engine::Math::Distance(to, agent->transform().position()) <= pad;
  if (!arrived) {
    agent->isStopped = false;
    // Set again on each call, so a waypoint that moves is followed.
    agent->SetDestination(to);
  } else {
    agent->isStopped = true;
  }
  // The animation follows the agent's actual speed, and gets 0 on arrival even if some velocity is
  // left.
  if (Engine::Animator* animator = m_Animator.Get())
    animator->SetFloat(Common::HashIDs::Speed, arrived ? 0.0f : glm::length(agent->velocity()));
  return arrived;
}

void MoveNavAgentToWaypointAction::OnUpdate() {
  m_TempTime -= owner().world().deltaTime();
  // Checked before steering, because MoveToTarget would report a destroyed unit or waypoint as a
  // normal arrival.
  if (!m_Agent || !m_Waypoint) {
    LogWarning("its unit or waypoint is gone");
    SendEvent(finishEvent);
    Finish();
    return;
  }
  // MoveToTarget stands on the left so that it runs in each update, also in the one where the time
  // limit is reached.
  if (MoveToTarget(padding) || m_TempTime <= 0.0f) SendEvent(finishEvent);
  if (finishEvent.empty()) Finish();
}

void MoveNavAgentToWaypointAction::OnExit() {
  // The agent may have been destroyed during the walk; then there is nothing to restore.
  if (Engine::NavMeshAgent* agent = m_Agent.Get(); agent && m_Moving) {
    agent->speed = originalSpeed;
    agent->updateRotation = originalUpdateRotation;
  }
  // Keeps a further exit from writing the old values over later changes to the agent.
  m_Moving = false;
}

void RegisterBoolAction::OnEnter() {
  if (BoolCondition* c = Resolve(boolCondition)) c->SetValue(Get(value));
  Finish();
}

void RegisterGuidAction::OnEnter() {
  if (GuidCondition* c = Resolve(guidCondition)) c->RegisterGuid();
  Finish();
}

void SetInEventAction::OnEnter() {
  if (PlayerParty* party = Party(*this)) party->SetPartyEvent(inEvent);
  Finish();
}

void SetPositionToTargetAction::OnEnter() {
  Engine::GameObject* who = Resolve(unit);
  Engine::GameObject* to = Object(target);
  if (!to) LogError("it has no target");
  if (who && to) who->transform().SetPosition(to->transform().position());
  Finish();
}

void ShowWeaponsAction::OnEnter() {
  if (Engine::GameObject* who = Resolve(unit)) {
    if (auto* equipment = who->GetComponent<UnitEquipment>()) equipment->showWeapons = show;
    else LogError("'" + who->name() + "' has no equipment");
  }
  Finish();
}

void StartBattleAction::OnEnter() {
  Engine::GameObject* who = Object(battler);
  auto* member = who ? who->GetComponent<UnitPlayerParty>() : nullptr;
  // The party is the one the battler belongs to, not the one RpgController gives, so a unit
  // without UnitPlayerParty cannot start a battle.
  PlayerParty* party = member ? member->playerParty.Get() : nullptr;
  if (!party) LogError(who ? "'" + who->name() + "' belongs to no party; no battle" : "it has no battler; no battle");
  else party->Battle(Objects(enemies), battleBoolKey);
  Finish();
}

void TownMenuAction::OnEnter() {
  Common::ModalPanelUI* dialog = Common::ModalPanelUI::Instance();
  // A dialog that is already running belongs to another question, so this action gives up and
  // leaves that one alone.
  if (!dialog || dialog->isRunning) {
    LogWarning("the question could not be asked");
    Finish();
    return;
  }
  // The dialog can outlast the graph that asked. The answers test this handle before they touch
  // the action through its captured pointer.
  Engine::Handle<Engine::StateGraph> asker(&graph());
  Common::ModalPanelUI::YesNo(
      kPrompt,
      [this, asker] {
        Common::ModalPanelUI::Close();
        // The scene change does not depend on the asking graph, so it comes before the test.
        // Testing afterwards also covers a graph that is lost during the change.
        if (RpgController* controller = RpgController::Instance()) controller->ChangeScene("Town", "Portal");
        if (asker) Finish();
      },
      [this, asker] {
        Common::ModalPanelUI::Close();
        if (asker) Finish();
      });
  // If the dialog did not start, no answer will come to finish the action, so it finishes here.
  if (!dialog->isRunning) {
    LogWarning("the question could not be asked");
    Finish();
  }
}

void TreasureOpenedAction::OnInit() {
  // Looked up once at initialisation and kept as handles, which OnEnter tests before use.
  animator = owner().GetComponent<Engine::Animator>();
  particleSystem = owner().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void TreasureOpenedAction::OnEnter() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(Common::HashIDs::Open);
  else LogWarning("'" + owner().name() + "' has no animator");
  // Particles are optional: unlike a missing animator, their absence is not logged.
  if (Engine::ParticleSystem* p = particleSystem.Get()) p->Stop();
  Finish();
}

void TurnToDirectionAction::OnEnter() {
  m_elapsed = 0.0f;
  m_warned = false;
  // The unit is fixed for the whole turn, whereas OnUpdate asks for the target anew each time.
  m_unit = Resolve(unit);
}

void TurnToDirectionAction::OnUpdate() {
  float dt = owner().world().deltaTime();
  float length = Get(duration);
  // Capped at the duration. With a duration of 1 and updates of 0.4 seconds it reads 0.4, 0.8,
  // 1.0, and the third update finishes. A duration of 0 still gives one turning step.
  m_elapsed = std::min(m_elapsed + dt, length);
  Engine::GameObject* who = m_unit.Get();
  Engine::GameObject* to = Object(target);
  if (who && to) {
    Engine::Vector3 direction = to->transform().position() - who->transform().position();
    // Dropping the height difference keeps the unit from tilting towards a higher or lower target.
    direction.y = 0.0f;
    // Directly above or below the target, or at the same spot, no direction is left to look along,
    // so the rotation stays.
    if (glm::length(direction) > 0.0f) {
      Engine::Transform& t = who->transform();
      // This is the share of the remaining turn made in one update. At speed 5, an update of 0.02
      // seconds covers 0.1 of it, so the turn slows as it nears its goal; 0.5 seconds would give
      // 2.5, which is cut to 1 and faces the target at once.
      float step = std::clamp(dt * Get(speed), 0.0f, 1.0f);
      t.SetRotation(glm::slerp(t.rotation(), Engine::Math::LookRotation(direction), step));
    }
  } else if (!m_warned) {
    // One warning per run is enough, as this branch can be reached in each update. The clock keeps
    // running, so the action still ends on time.
    m_warned = true;
    LogWarning(who ? "it has no target to turn to" : "its unit is gone");
  }
  // Time alone ends the action: it neither stops early when the unit faces the target nor waits
  // until it does.
  if (m_elapsed >= length) Finish();
}

// A new action type needs its own line here, with a name that no other type uses.
void RegisterScriptedActions() {
  using Engine::StateAction;
  StateAction::RegisterType<ActivateParty>("ActivateParty");
  StateAction::RegisterType<ChangeCameraTargetAction>("ChangeCameraTargetAction");
  StateAction::RegisterType<ChangeCameraXAxisAction>("ChangeCameraXAxisAction");
  StateAction::RegisterType<ChangeMusicAction>("ChangeMusicAction");
  StateAction::RegisterType<ChangePartyAction>("ChangePartyAction");
  StateAction::RegisterType<ChangeScene>("ChangeScene");
  StateAction::RegisterType<CheckConditionAction>("CheckConditionAction");
  StateAction::RegisterType<CheckQuestConditionAction>("CheckQuestConditionAction");
  StateAction::RegisterType<InventoryAddAction>("InventoryAddAction");
  StateAction::RegisterType<InventoryContainsAction>("InventoryContainsAction");
  StateAction::RegisterType<InventoryRemoveAction>("InventoryRemoveAction");
  StateAction::RegisterType<MoveNavAgentToWaypointAction>("MoveNavAgentToWaypointAction");
  StateAction::RegisterType<RegisterBoolAction>("RegisterBoolAction");
  StateAction::RegisterType<RegisterGuidAction>("RegisterGuidAction");
  StateAction::RegisterType<SetInEventAction>("SetInEventAction");
  StateAction::RegisterType<SetPositionToTargetAction>("SetPositionToTargetAction");
  StateAction::RegisterType<ShowWeaponsAction>("ShowWeaponsAction");
  StateAction::RegisterType<StartBattleAction>("StartBattleAction");
  StateAction::RegisterType<TownMenuAction>("TownMenuAction");
  StateAction::RegisterType<ShowShopAction>("ShowShopAction");
  StateAction::RegisterType<TreasureOpenedAction>("TreasureOpenedAction");
  StateAction::RegisterType<TurnToDirectionAction>("TurnToDirectionAction");
}

}  // namespace Orv::Rpg
