#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "minigames/shooter/QorRules.h"
#include "minigames/shooter/QorTypes.h"

namespace Orv::Engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Orv::Engine

namespace Orv::Qor {

class QorPlayerController;

// A pick-up that bounces diagonally about the screen off the walls named "Left", "Right", "Top"
// and "Bottom". The ship takes it on touch (a refused one turns right and bounces on); a shot of
// the player's changes its type and sends it right, and further shots pass through it for a
// moment.
class QorPowerup : public Engine::Component {
 public:
  QorPowerupType powerupType = QorPowerupType::none;
  std::string twin, split, homing, option, life, bomb;  // the types' pictures
  float speed = 2.0f;
  float invulTimer = 0.2f;
  float invulTimerTemp = 0.0f;
  bool isInvul = false;
  Engine::Vector2 dir{1.0f, 1.0f};
  std::array<float, 2> vals{-1.0f, 1.0f};
  Engine::Handle<QorPlayerController> player;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;

  // A new type, other than the current one and one the ship can still use; when there is none,
  // the type stays.
  void Roll();
  bool PowerupInvalid(QorPowerupType p) const;

 private:
  QorRules::ShipView View() const;
  std::string SpriteOf(QorPowerupType type) const;
  Engine::Handle<Engine::Rigidbody2D> m_body;
  Engine::Handle<Engine::SpriteRenderer> m_sprite;
};

}  // namespace Orv::Qor
