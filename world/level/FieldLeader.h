#pragma once

namespace Orv::Engine {
class Collider;
class GameObject;
}  // namespace Orv::Engine

namespace Orv::Common {
class CameraController;
}

namespace Orv::Rpg {

// Who the level's volumes answer to: the running party's leader, never a follower that carries
// the same "Player" tag, and the field camera rig they switch.
struct FieldLeader {
  // The object is the running party's leader (false without a running party).
  static bool Is(const Engine::GameObject& object);
  // The collider is the leader's own, and tagged "Player".
  static bool IsCollider(const Engine::Collider& collider);
  // The camera rig on the object tagged "MainVirtualCam"; nullptr (nothing thrown) when the
  // scene has none.
  static Common::CameraController* CameraController();
};

}  // namespace Orv::Rpg
