/*
 * Drives the overhead map camera and the sprites drawn for it. The camera's state machine looks
 * for a target in StateInit, then follows it in the large or small view; losing the target leads
 * back to StateInit. Sprites of rooms and enemies depend separately on whether their RoomSection
 * has been visited.
 */
#include "world/map/Minimap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/core/Tags.h"

namespace Orv::Rpg {

namespace {
void ShowSprite(const Engine::Handle<Engine::SpriteRenderer>& sprite, bool shown) {
  if (Engine::SpriteRenderer* s = sprite.Get()) s->SetEnabled(shown);
}
}  // namespace

void Minimap::Awake() {
  stateMachine.AddState(StateInit, nullptr, [this] { StepInit(); }, nullptr);
  stateMachine.AddState(
      StateMenu, [this] { EnterView(largeSize, largeRenderTexture.Get()); }, [this] { Follow(); }, nullptr);
  stateMachine.AddState(
      StateDungeon, [this] { EnterView(smallSize, smallRenderTexture.Get()); },
      [this] {
        // Follow has already changed the state when it answers false, so the rotation is skipped.
        // Only the main camera's turn about the vertical axis is copied, which keeps the rig
        // level.
        if (!Follow() || !allowMinimapRotate) return;
        if (const Engine::Camera* main = Engine::Camera::main())
          transform().SetRotation(Engine::Math::Euler(0.0f, main->transform().eulerAngles().y, 0.0f));
      },
      nullptr);
  stateMachine.Begin(StateInit);
}

void Minimap::SetLarge() {
  // Remembered apart from the state, so that StepInit returns to the large view after the target
  // was lost and found again.
  isLarge = true;
  stateMachine.ChangeState(StateMenu);
}

void Minimap::SetSmall() {
  isLarge = false;
  stateMachine.ChangeState(StateDungeon);
}

void Minimap::AssignTarget() {
  if (Engine::GameObject* player = Engine::GameObject::FindWithTag(Common::Tags::player))
    target = &player->transform();
}

void Minimap::StepInit() {
  // A target already set waits here for the first SetLarge or SetSmall.
  if (target) return;
  AssignTarget();
  if (target) stateMachine.ChangeState(isLarge ? StateMenu : StateDungeon);
}

// Runs on entering a view, not on each step: a size or texture changed during a view takes effect
// at the next entry.
void Minimap::EnterView(float size, const Engine::RenderTexture* texture) {
  Engine::Camera* camera = minimapCamera.Get();
  if (!camera) return;
  camera->orthographicSize = size;
  camera->targetTexture = texture;
}

bool Minimap::Follow() {
  const Engine::Transform* followed = target.Get();
  if (!followed) {
    stateMachine.ChangeState(StateInit);
    return false;
  }
  const Engine::Vector3 at = followed->position();
  // Only x and z come from the target. With height 80, a target at (12, 3, -7) puts the rig at
  // (12, 80, -7), so slopes and jumps do not move it up or down.
  transform().SetPosition({at.x, height, at.z});
  return true;
}

void MinimapItem::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<Engine::SpriteRenderer>();
}

void MinimapItem::Update() {
  const RoomSection* room = roomSection.Get();
  // Tested on every update, because the enemy's room can be replaced through SetRoomSection and a
  // room can become visited later.
  ShowSprite(spriteRenderer, alwaysShow || !room || room->visited);
}

void MinimapRoom::Awake() {
  if (!roomSection)
    for (Engine::Transform* t = transform().parent(); t && !roomSection; t = t->parent())
      roomSection = t->gameObject().GetComponent<RoomSection>();
  spriteRenderer = GetComponent<Engine::SpriteRenderer>();
  ShowSprite(spriteRenderer, false);
}

void MinimapRoom::OnEnable() {
  if (RoomSection* room = roomSection.Get())
    m_visitedChanged = room->OnVisitedChanged.Add([this](bool v) { RefreshVisible(v); });
}

void MinimapRoom::RefreshVisible(bool v) {
  if (roomSection && spriteRenderer) ShowSprite(spriteRenderer, v);
}

}  // namespace Orv::Rpg
