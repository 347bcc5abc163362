#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Engine {

class World;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// Share of the way covered at `t` (0..1, clamped) along the curve.
float Evaluate(Ease ease, float t);

// Per-world moves of transforms over time, advanced after Update on scaled game time, so a game
// pause holds them. One move per transform: a new one on the same target cancels the running one.
class Tweens {
 public:
  explicit Tweens(World& world);
  static Tweens& Current();

  // Moves `target`'s world position from where it is now to `to` in `duration` seconds, starting
  // with the next frame; `done` runs once it has arrived. A duration of zero or less moves at once.
  void Move(Transform& target, Vector3 to, float duration, Ease ease = Ease::Linear, std::function<void()> done = {});
  // Stops the move of `target` where it stands, without calling its `done`.
  void Cancel(const Transform& target);
  bool IsMoving(const Transform& target) const;
  int Count() const { return static_cast<int>(m_moves.size()); }

 private:
  struct Moving {
    Handle<Transform> target;
    Vector3 from;
    Vector3 to;
    float duration;
    float elapsed;
    Ease ease;
    int64_t startFrame;
    std::function<void()> done;
  };
  void Step(float deltaTime, int64_t frame);
  std::vector<Moving> m_moves;
  World& m_world;
};

}  // namespace Orv::Engine
