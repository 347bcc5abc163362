/*
 * Eases a transform's world position towards a goal over several frames. Move puts an entry in the
 * list and a hook after Update runs Step. Step writes the new positions, drops entries that have
 * arrived or lost their target, and then calls the completion callbacks. Evaluate supplies the
 * share of the way for the chosen curve.
 */
#include "engine/script/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Orv::Engine {

float Evaluate(Ease ease, float t) {
  t = Math::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
  }
  return t;
}

Tweens::Tweens(World& world) : m_world(world) {
  world.AddPhaseHook(FramePhase::AfterUpdate, [this] { Step(m_world.deltaTime(), m_world.FrameCount()); });
}

Tweens& Tweens::Current() { return World::Current().System<Tweens>(); }

void Tweens::Move(Transform& target, Vector3 to, float duration, Ease ease, std::function<void()> done) {
  Cancel(target);
  // Written as a negation so that NaN, which fails every ordered comparison, also moves at once.
  if (!(duration > 0.0f) || std::isinf(duration)) {
    if (std::isinf(duration)) Log::Error("Tween of '" + target.name() + "': the duration must be finite; moved at once");
    target.SetPosition(to);
    if (done) done();
    return;
  }
  m_moves.push_back({Handle<Transform>(target), target.position(), to, duration, 0.0f, ease, m_world.FrameCount(),
                     std::move(done)});
}

void Tweens::Cancel(const Transform& target) {
  std::erase_if(m_moves, [&](const Moving& m) { return m.target.Get() == &target; });
}

bool Tweens::IsMoving(const Transform& target) const {
  return std::any_of(m_moves.begin(), m_moves.end(), [&](const Moving& m) { return m.target.Get() == &target; });
}

void Tweens::Step(float deltaTime, int64_t frame) {
  std::vector<std::function<void()>> finished;
  for (auto& m : m_moves) {
    Transform* t = m.target.Get();
    // A move started in this same frame waits, so the current delta is not counted towards it.
    if (!t || m.startFrame == frame) continue;
    m.elapsed = std::min(m.duration, m.elapsed + deltaTime);
    float share = m.elapsed >= m.duration ? 1.0f : Evaluate(m.ease, m.elapsed / m.duration);
    // The last step writes `to` itself, so rounding in the interpolation cannot leave the target
    // slightly off.
    t->SetPosition(m.elapsed >= m.duration ? m.to : m.from + (m.to - m.from) * share);
    if (m.elapsed >= m.duration && m.done) finished.push_back(std::move(m.done));
  }
  // Arrived entries leave the list before their callbacks run, so Count no longer includes them
  // there.
  std::erase_if(m_moves, [](const Moving& m) { return !m.target || m.elapsed >= m.duration; });
  // Callbacks run last: they may start new moves.
  for (auto& f : finished) f();
}

}  // namespace Orv::Engine
