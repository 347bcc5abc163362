#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "framework/input/OrvInput.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorEnemyAI.h"
#include "minigames/shooter/QorGameArea.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorPowerup.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Testing {

// Flies the shooter's ship as a player with a pad would.
class QorPilot {
 public:
  using A = Common::OrvInputAction;
  using Vector2 = Engine::Vector2;
  using Vector3 = Engine::Vector3;
  using GameObject = Engine::GameObject;
  QorPilot(Engine::World& world, Engine::ScriptedInput& input, Qor::QorPlayerController& ship)
      : m_world(world), m_input(input), m_ship(ship) {}

  // One frame of a pilot that keeps to the left, lines up with the nearest enemy in the field,
  // picks the place that the enemy shots and bodies of the next moments pass farthest from, fires
  // all the time and bombs when hurt.
  void Frame() {
    m_input.Hold(A::INTERACT);
    const Vector3 at = m_ship.transform().position();
    const Vector2 me(at.x, at.y);
    float wantY = me.y;
    float nearest = 1e9f;
    std::vector<Threat> threats;
    if (auto* area = Qor::QorGameArea::Instance())
      for (auto& h : area->enemyList)
        if (Qor::QorEnemyAI* enemy = h.Get(); enemy && enemy->gameObject().activeInHierarchy()) {
          const Vector3 p = enemy->transform().position();
          if (p.x > me.x && p.x < nearest) {
            nearest = p.x;
            wantY = p.y;
          }
          const auto* body = enemy->GetComponent<Engine::Rigidbody2D>();
          const Qor::QorUnit* unit = enemy->unit.Get();
          threats.push_back({{p.x, p.y}, body ? body->velocity : Vector2(0.0f), kBodyRadius + (unit && unit->speed > 0.0f ? 0.1f : 0.0f)});
        }
    for (auto* shot : m_world.FindObjectsOfType<Qor::QorStraightBullet>()) {
      GameObject* owner = shot->owner.Get();
      if (!owner || !owner->CompareTag("Enemy")) continue;
      const Vector3 p = shot->transform().position();
      const float a = shot->angle * Engine::Math::Deg2Rad;
      threats.push_back({{p.x, p.y}, {std::cos(a) * shot->speed, std::sin(a) * shot->speed}, kShotRadius});
    }
    // A pick-up within reach is worth a detour while nothing comes near.
    float homeX = kHomeX;
    bool calm = true;
    for (const Threat& t : threats)
      if (Distance(t.at, me) < 1.2f) calm = false;
    if (calm)
      for (auto* pickup : m_world.FindObjectsOfType<Qor::QorPowerup>()) {
        const Vector3 p = pickup->transform().position();
        if (p.x < 0.5f) {
          homeX = std::clamp(p.x, -2.8f, 0.0f);
          wantY = p.y;
          break;
        }
      }
    const float speed = m_ship.unit ? m_ship.unit->speed : 1.0f;
    Vector2 best(homeX, wantY);
    float bestScore = -1e9f;
    for (float x : {homeX, homeX - 0.6f, homeX + 0.6f})
      for (float y = -1.5f; y <= 1.5f; y += 0.05f) {
        const Vector2 goal(std::clamp(x, -2.8f, 0.5f), y);
        // Clear of threats first, then near the target, near where the ship is and near home.
        const float score = std::min(Clearance(me, goal, speed, threats), 0.4f) * 20.0f - std::fabs(y - wantY) -
                            0.5f * Distance(goal, me) - 0.3f * std::fabs(goal.x - homeX);
        if (score > bestScore) {
          bestScore = score;
          best = goal;
        }
      }
    auto steer = [](float d) { return std::clamp(d * 4.0f, -1.0f, 1.0f); };
    m_input.SetAxis(A::HORIZONTAL, steer(best.x - me.x));
    m_input.SetAxis(A::VERTICAL, steer(best.y - me.y));
    if (m_ship.unit->hp <= 2.0f && m_ship.bombs > 0) m_input.Press(A::ABILITY_MENU);
  }

 private:
  struct Threat {
    Vector2 at;
    Vector2 velocity;
    float radius;
  };
  static constexpr float kHomeX = -1.8f;
  static constexpr float kShotRadius = 0.08f;
  static constexpr float kBodyRadius = 0.3f;
  static constexpr float kLookAhead = 0.75f;  // seconds
  static constexpr float kStep = 1.0f / 32.0f;

  static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // The least gap between the ship, flying from `from` straight to `goal`, and any threat over the
  // next moments, each flying on as it does now.
  static float Clearance(Vector2 from, Vector2 goal, float speed, const std::vector<Threat>& threats) {
    const float length = Distance(goal, from);
    float clearance = 1.0f;
    for (float t = 0.0f; t <= kLookAhead; t += kStep) {
      const float travelled = std::min(length, speed * t);
      const Vector2 ship = length > 0.0f ? from + (goal - from) * (travelled / length) : from;
      for (const Threat& threat : threats)
        clearance = std::min(clearance, Distance(ship, threat.at + threat.velocity * t) - threat.radius);
    }
    return clearance;
  }

  Engine::World& m_world;
  Engine::ScriptedInput& m_input;
  Qor::QorPlayerController& m_ship;
};

}  // namespace Orv::Testing
