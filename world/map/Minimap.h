#pragma once
#include "engine/camera/Camera.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/display/SpriteRenderer.h"
#include "framework/core/FiniteStateMachine.h"
#include "world/dungeon/RoomSection.h"

namespace Orv::Rpg {

// The overhead map: an orthographic camera rig (tagged "Minimap") that follows the leader at a
// fixed height and renders into the small corner view or the large full map. It looks the leader
// up again whenever it is lost (a scene change), and shows the view `isLarge` asks for.
class Minimap : public Engine::Component {
 public:
  static constexpr const char* StateInit = "StateInit";
  static constexpr const char* StateMenu = "StateMenu";          // the large view
  static constexpr const char* StateDungeon = "StateDungeon";    // the small view

  Engine::Handle<Engine::Transform> target;  // what it follows: the object tagged "Player"
  Engine::Handle<Engine::Camera> minimapCamera;
  Engine::AssetRef<Engine::RenderTexture> smallRenderTexture;
  Engine::AssetRef<Engine::RenderTexture> largeRenderTexture;
  bool allowMinimapRotate = false;  // the small view turns with the main camera
  float height = 80.0f;
  float smallSize = 100.0f;
  float largeSize = 400.0f;
  bool isLarge = false;
  Common::FiniteStateMachine stateMachine;

  // Built and started at creation, so the views can be switched from then on.
  void Awake() override;
  // After every ordinary update, so it follows where the leader went this frame.
  void LateUpdate() override { stateMachine.Step(); }
  void OnDestroy() override { stateMachine.Cleanup(); }

  void SetLarge();
  void SetSmall();
  // The object tagged "Player", when there is one, becomes the target.
  void AssignTarget();

 private:
  void StepInit();
  void EnterView(float size, const Engine::RenderTexture* texture);
  // Follows the target; false (back to looking for it) once it is gone.
  bool Follow();
};

// The minimap marker of a field enemy (on a child sprite tagged "MinimapItem"): shown once the
// room its enemy walked into has been visited, or always when set so or outside any room.
class MinimapItem : public Engine::Component {
 public:
  Engine::Handle<RoomSection> roomSection;
  Engine::Handle<Engine::SpriteRenderer> spriteRenderer;  // its own sprite when not set
  bool alwaysShow = false;

  void Awake() override;
  void Update() override;
  void SetRoomSection(RoomSection& room) { roomSection = &room; }
};

// A room's sprite on the minimap (somewhere below the room's root): hidden until the party has
// visited the room.
class MinimapRoom : public Engine::Component {
 public:
  Engine::Handle<RoomSection> roomSection;  // the nearest one above it, unless set
  Engine::Handle<Engine::SpriteRenderer> spriteRenderer;

  MinimapRoom() { DoesNotStep(); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { m_visitedChanged.Disconnect(); }

  // With a room section and a sprite, shows the sprite exactly when `v`.
  void RefreshVisible(bool v);

 private:
  Engine::Connection m_visitedChanged;
};

}  // namespace Orv::Rpg
