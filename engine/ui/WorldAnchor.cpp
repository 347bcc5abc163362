/*
 * Keeps interface elements over world points as the camera and targets move. Enabling an anchor
 * lists it with its world's WorldAnchorSystem and places it at once; the system's frame hook then
 * places each listed, active anchor again, and disabling removes it.
 */
#include "engine/ui/WorldAnchor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Orv::Engine {

std::optional<Vector2> WorldToLocalPoint(const Camera& camera, Vector3 world, const RectTransform& element) {
  const Vector3 screen = camera.WorldToScreenPoint(world);
  // Written as a negated test so that a NaN depth is refused along with zero and negative ones.
  if (!(screen.z > 0.0f)) return std::nullopt;
  return element.ScreenPointToLocalPoint({screen.x, screen.y});
}

void WorldAnchor::Refresh() {
  // Cleared first, so each early return below leaves the element hidden; only a completed
  // placement sets it again.
  m_visible = false;
  Camera* eye = camera.Get();
  if (!eye) eye = Camera::main();
  Transform* at = target.Get();
  Transform* parent = transform().parent();
  if (!eye || !at || !parent || !eye->isActiveAndEnabled()) return;
  auto* space = parent->GetComponent<RectTransform>();
  if (!space) return;
  std::optional<Vector2> p = WorldToLocalPoint(*eye, at->position() + worldOffset, *space);
  if (!p) return;
  transform().SetLocalPosition({p->x + screenOffset.x, p->y + screenOffset.y, transform().localPosition().z});
  m_visible = true;
}

void WorldAnchor::OnEnable() {
  auto& list = world().System<WorldAnchorSystem>().m_anchors;
  if (std::find(list.begin(), list.end(), Handle<WorldAnchor>(this)) == list.end()) list.emplace_back(this);
  Refresh();
}

void WorldAnchor::OnDisable() {
  std::erase_if(world().System<WorldAnchorSystem>().m_anchors,
                [this](const Handle<WorldAnchor>& h) { return !h || h == this; });
  m_visible = false;
}

WorldAnchorSystem::WorldAnchorSystem(World& world) {
  // The hook captures `this`, so the system must stay at its address while the world can run it.
  world.AddPhaseHook(FramePhase::AfterLate, [this] { Refresh(); }, 50);
}

void WorldAnchorSystem::Refresh() {
  std::erase_if(m_anchors, [](const Handle<WorldAnchor>& h) { return !h; });
  for (auto& h : m_anchors)
    if (WorldAnchor* a = h.Get(); a && a->isActiveAndEnabled()) a->Refresh();
}

}  // namespace Orv::Engine
