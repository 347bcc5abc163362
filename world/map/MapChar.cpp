/*
 * Runs the world-map figure as a state machine over the scene's MapNode objects. Start finds the
 * nodes, places the figure and begins in MapUnlockState. The reveal circles through the three
 * unlock states until newMapNodes is empty, then the camera target pans back and IdleState takes
 * input. currentNode links the rest: IdleStep sets it, WalkStep walks to it and EnterPortal reads
 * its scene name.
 */
#include "world/map/MapChar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/MapUnlocks.h"

namespace Orv::Rpg {

using Engine::Vector3;

bool MapChar::MoveTarget(Engine::Transform& moved, Vector3 target, float speed, float deltaTime) {
  const Vector3 at = moved.position();
  // Arrival is tested before moving, so the call that lands on the target still answers false and
  // the next one answers true. At speed 20 and 0.05 s a step is 1.0: from 0.6 away the object
  // lands exactly.
  if (Engine::Math::Distance(at, target) <= kArrival) return true;
  // The step stops at the target: a step longer than the remaining distance would overshoot and
  // swing about it for ever.
  moved.SetPosition(Engine::Math::MoveTowards(at, target, speed * deltaTime));
  return false;
}

bool MapChar::MoveTarget(Engine::Transform& moved, Vector3 target, float speed) {
  return MoveTarget(moved, target, speed, Engine::Time::deltaTime());
}

std::string MapChar::StartDestination() {
  if (const PlayerParty* party = RpgController::PlayerParty(); party && !party->currentDungeon.empty())
    return party->currentDungeon;
  const Common::GameToolbox* toolbox = Common::GameToolbox::Instance();
  const Common::GameVariables* variables = toolbox ? toolbox->variables.Get() : nullptr;
  return variables && variables->HasFlag("MAP_Town") ? "Town" : "River_1";
}

void MapChar::Start() {
  FindNodes(StartDestination());
  if (MapNode* node = currentNode.Get()) transform().SetPosition(node->transform().position());
  BuildStates();
  stateMachine.Begin(MapUnlockState);
}

void MapChar::FindNodes(const std::string& destination) {
  mapNodes.clear();
  currentNode = {};
  newMapNodes.clear();
  const MapUnlocks* unlocks = MapNodeScenes::PartyUnlocks();
  for (MapNode* node : Engine::World::Current().FindObjectsOfType<MapNode>()) {
    mapNodes.emplace_back(node);
    if (node->scene.sceneName == destination) currentNode = node;
    // A new node keeps its marker hidden for UnlockMoveStep to reveal; the others show theirs at
    // once if unlocked.
    if (unlocks && unlocks->IsNewMap(node->scene.sceneName)) newMapNodes.emplace_back(node);
    else node->OpenNode();
  }
  if (!currentNode) {
    // The party often comes from a scene no node is named after (a dungeon floor): stand on the
    // first open node rather than on nothing.
    for (const auto& node : mapNodes)
      if (node->IsNodeOpen()) {
        currentNode = node;
        break;
      }
    Engine::Log::Warning("MapChar: no map node for '" + destination + "'; " +
                         (currentNode ? "standing on '" + currentNode->scene.sceneName + "'"
                                      : std::string("no open node to stand on")));
  }
  const Vector3 from = transform().position();
  // Distances count from where the figure stands during this call, before Start moves it onto its
  // node. Nodes at 10, 40 and 25 are revealed as 40, 25, 10; equal distances keep the order they
  // were found in.
  std::stable_sort(newMapNodes.begin(), newMapNodes.end(), [from](const auto& a, const auto& b) {
    return Engine::Math::Distance(from, a->transform().position()) >
           Engine::Math::Distance(from, b->transform().position());
  });
}

void MapChar::BuildStates() {
  stateMachine.AddState(MapUnlockState, nullptr, [this] { UnlockStep(); }, nullptr);
  stateMachine.AddState(MapUnlockMoveState, nullptr, [this] { UnlockMoveStep(); }, nullptr);
  stateMachine.AddState(
      MapUnlockWaitState, [this] { ctrUnlockWait = unlockWait; },
      [this] {
        // With unlockWait 1.0 and frames of 0.25 s, the fourth step reaches 0 and goes back for
        // the next node.
        ctrUnlockWait -= Engine::Time::deltaTime();
        if (ctrUnlockWait <= 0.0f) stateMachine.ChangeState(MapUnlockState);
      },
      nullptr);
  stateMachine.AddState(IdleState, nullptr, [this] { IdleStep(); }, nullptr);
  stateMachine.AddState(WalkingState, nullptr, [this] { WalkStep(); }, nullptr);
  stateMachine.AddState(
      PortalState, [this] { EnterPortal(); }, [this] { ctrTransitionWait -= Engine::Time::deltaTime(); }, nullptr);
}

void MapChar::UnlockStep() {
  // Nodes destroyed meanwhile are dropped from the reveal.
  std::erase_if(newMapNodes, [](const auto& node) { return !node; });
  if (!newMapNodes.empty()) {
    stateMachine.ChangeState(MapUnlockMoveState);
    return;
  }
  // Nothing is left to reveal: input waits until the camera target is back at the figure. Without
  // a camera target there is no wait.
  Engine::GameObject* target = camTarget.Get();
  if (!target || MoveTarget(target->transform(), transform().position(), camTargetSpeed))
    stateMachine.ChangeState(IdleState);
}

void MapChar::UnlockMoveStep() {
  MapNode* node = newMapNodes.empty() ? nullptr : newMapNodes.front().Get();
  if (!node) {
    stateMachine.ChangeState(MapUnlockState);
    return;
  }
  Engine::GameObject* target = camTarget.Get();
  if (target && !MoveTarget(target->transform(), node->transform().position(), camTargetSpeed)) return;
  node->OpenNewNode();
  // Dropping the node is what ends the reveal loop; left in, the same node would be visited again
  // and again.
  newMapNodes.erase(newMapNodes.begin());
  stateMachine.ChangeState(MapUnlockWaitState);
}

// Answers a pointer to the handle to keep two cases apart: nullptr means no push, an empty handle
// a push where no road leads. A diagonal push goes by the horizontal axis. currentNode must be
// set, which IdleStep checks first.
const Engine::Handle<MapNode>* MapChar::PushedNeighbour() const {
  using A = Common::OrvInputAction;
  const MapNode& node = *currentNode;
  const float h = Common::OrvInput::GetAxisRaw(A::HORIZONTAL);
  if (h > 0.0f) return &node.east;
  if (h < 0.0f) return &node.west;
  const float v = Common::OrvInput::GetAxisRaw(A::VERTICAL);
  if (v > 0.0f) return &node.north;
  if (v < 0.0f) return &node.south;
  return nullptr;
}

void MapChar::IdleStep() {
  // Without a node to stand on there is nowhere to step from and nothing to enter.
  if (!currentNode) return;
  if (const Engine::Handle<MapNode>* next = PushedNeighbour()) {
    if (*next && (*next)->IsNodeOpen()) {
      // Set before the walk starts, because WalkStep heads for currentNode.
      currentNode = *next;
      stateMachine.ChangeState(WalkingState);
    }
    // A held direction blocks confirm, even when the neighbour is missing or closed.
    return;
  }
  if (Common::OrvInput::GetButtonDown(Common::OrvInputAction::UISUBMIT)) stateMachine.ChangeState(PortalState);
}

void MapChar::WalkStep() {
  const MapNode* node = currentNode.Get();
  // A node destroyed on the way also ends the walk; IdleStep then finds no current node and does
  // nothing.
  if (!node || MoveTarget(transform(), node->transform().position() + posOffset, speed))
    stateMachine.ChangeState(IdleState);
}

void MapChar::EnterPortal() {
  ctrTransitionWait = transitionWait;
  RpgController* controller = RpgController::Instance();
  if (!controller) {
    Engine::Log::Error("MapChar: no running game to enter '" + currentNode->scene.sceneName + "' with");
    return;
  }
  controller->ChangeScene(currentNode->scene.sceneName, "Default");
}

}  // namespace Orv::Rpg
