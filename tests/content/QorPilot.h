#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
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
  using Vector3 = Engine::Vector3;
  using GameObject = Engine::GameObject;
  QorPilot(Engine::World& world, Engine::ScriptedInput& input, Qor::QorPlayerController& ship)
      : m_world(world), m_input(input), m_ship(ship) {}

  // One frame of a pilot that keeps to the left, lines up with the nearest enemy in the field,
  // picks the height that the enemy shots of the next second pass farthest from, fires all the
  // time and bombs when hurt.
  void Frame() {
    m_input.Hold(A::INTERACT);
    Vector3 me = m_ship.transform().position();
    float wantY = me.y;
    float nearest = 1e9f;
    if (auto* area = Qor::QorGameArea::Instance())
      for (auto& h : area->enemyList)
        if (Qor::QorEnemyAI* enemy = h.Get(); enemy && enemy->gameObject().activeInHierarchy()) {
          Vector3 p = enemy->transform().position();
          if (p.x > me.x && p.x < nearest) {
            nearest = p.x;
            wantY = p.y;
          }
        }
    // Where each enemy shot crosses the ship's column within the next second.
    std::vector<float> crossings;
    for (auto* shot : m_world.FindObjectsOfType<Qor::QorStraightBullet>()) {
      GameObject* owner = shot->owner.Get();
      if (!owner || !owner->CompareTag("Enemy")) continue;
      Vector3 p = shot->transform().position();
      float vx = std::cos(shot->angle * Engine::Math::Deg2Rad) * shot->speed;
      float vy = std::sin(shot->angle * Engine::Math::Deg2Rad) * shot->speed;
      if (vx >= -0.01f) continue;
      float t = (me.x - p.x) / vx;
      if (t < -0.1f || t > 1.0f) continue;
      crossings.push_back(p.y + vy * std::max(t, 0.0f));
    }
    float bestY = wantY, bestScore = -1e9f;
    for (float y = -1.5f; y <= 1.5f; y += 0.05f) {
      float clearance = 1.0f;
      for (float c : crossings) clearance = std::min(clearance, std::fabs(c - y));
      // Clear of shots first, then near the target and near where the ship is.
      float score = std::min(clearance, 0.35f) * 10.0f - std::fabs(y - wantY) - 0.5f * std::fabs(y - me.y);
      if (score > bestScore) {
        bestScore = score;
        bestY = y;
      }
    }
    // A pick-up within reach is worth a detour while no shot is near.
    float wantX = -1.8f;
    if (crossings.empty())
      for (auto* pickup : m_world.FindObjectsOfType<Qor::QorPowerup>()) {
        Vector3 p = pickup->transform().position();
        if (p.x < 0.5f) {
          wantX = std::clamp(p.x, -2.8f, 0.0f);
          bestY = p.y;
          break;
        }
      }
    auto steer = [](float d) { return std::clamp(d * 4.0f, -1.0f, 1.0f); };
    m_input.SetAxis(A::HORIZONTAL, steer(wantX - me.x));
    m_input.SetAxis(A::VERTICAL, steer(bestY - me.y));
    if (m_ship.unit->hp <= 2.0f && m_ship.bombs > 0) m_input.Press(A::ABILITY_MENU);
  }

 private:
  Engine::World& m_world;
  Engine::ScriptedInput& m_input;
  Qor::QorPlayerController& m_ship;
};

}  // namespace Orv::Testing
