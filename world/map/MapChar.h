#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/core/FiniteStateMachine.h"
#include "world/map/MapNode.h"

namespace Orv::Engine {
class Transform;
}

namespace Orv::Rpg {

// The party's figure on the world map. It stands on the node of the party's current
// destination, first pans the map camera's target over every newly unlocked node (farthest
// first) to reveal them, then steps to an unlocked neighbour by directional input and enters the
// node's scene on confirm.
class MapChar : public Engine::Component {
 public:
  static constexpr const char* MapUnlockState = "MapUnlockState";
  static constexpr const char* MapUnlockMoveState = "MapUnlockMoveState";
  static constexpr const char* MapUnlockWaitState = "MapUnlockWaitState";
  static constexpr const char* IdleState = "IdleState";
  static constexpr const char* WalkingState = "WalkingState";
  static constexpr const char* PortalState = "PortalState";
  // Closer than this, a moved object has arrived.
  static constexpr float kArrival = 0.1f;

  Engine::Handle<Engine::GameObject> camTarget;  // what the map camera follows
  float speed = 20.0f;                           // walking, units per second
  float transitionWait = 1.0f;                   // counted down while entering a scene
  float camTargetSpeed = 40.0f;                  // the camera target while revealing
  float unlockWait = 1.0f;                       // pause after each reveal
  Engine::Vector3 posOffset{0.0f, 0.2f, 0.0f};   // where the walker stands relative to a node

  std::vector<Engine::Handle<MapNode>> mapNodes;     // every active node, found at start
  Engine::Handle<MapNode> currentNode;               // the node stood on (or walked to)
  std::vector<Engine::Handle<MapNode>> newMapNodes;  // still to reveal, in reveal order
  float ctrTransitionWait = 0.0f;
  float ctrUnlockWait = 0.0f;
  Common::FiniteStateMachine stateMachine;

  void Start() override;
  void Update() override { stateMachine.Step(); }
  void OnDestroy() override { stateMachine.Cleanup(); }

  // Moves `moved` toward `target` by at most speed x frame time, never past it, and answers
  // false; answers true, without moving, once it is within 0.1 of the target.
  static bool MoveTarget(Engine::Transform& moved, Engine::Vector3 target, float speed, float deltaTime);
  static bool MoveTarget(Engine::Transform& moved, Engine::Vector3 target, float speed);

  // The destination the walker starts on: the party's current dungeon; when there is none, "Town"
  // once the world flag "MAP_Town" is set, else "River_1".
  static std::string StartDestination();

 private:
  void FindNodes(const std::string& destination);
  void BuildStates();
  void UnlockStep();
  void UnlockMoveStep();
  void IdleStep();
  void WalkStep();
  void EnterPortal();
  // The neighbour in the direction the raw axes point, tested east, west, north, south; none
  // when the axes rest.
  const Engine::Handle<MapNode>* PushedNeighbour() const;
};

}  // namespace Orv::Rpg
