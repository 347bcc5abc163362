#pragma once
#include <array>
#include <deque>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "minigames/shooter/QorRules.h"
#include "minigames/shooter/QorTypes.h"

namespace Orv::Engine {
class Rigidbody2D;
}

namespace Orv::Qor {

class QorUnit;
class QorTwinGuns;
class QorSplitGuns;
class QorHomingGuns;

// The player's ship: steering with a dead zone, a trail of recent positions for the options,
// bombs, and the ring of four power-up slots that gun and option pick-ups fill.
class QorPlayerController : public Engine::Component {
 public:
  std::array<QorPowerupType, 4> powerups{};
  int powerupIndex = 0;
  std::deque<Engine::Vector2> playerPos;  // newest last
  int maxPlayerPos = 30;
  bool isMoving = false;
  Engine::Handle<QorUnit> unit;
  float deadzone = 0.1f;
  const Engine::AudioClip* powerupCollect = nullptr;
  float moveHorizontal = 0.0f;
  float moveVertical = 0.0f;
  Engine::Handle<QorTwinGuns> twinGuns;
  Engine::Handle<QorSplitGuns> splitGuns;
  Engine::Handle<QorHomingGuns> homingGuns;
  int optionLevel = 0;
  Engine::Handle<Engine::GameObject> option0;
  Engine::Handle<Engine::GameObject> option1;
  int bombs = 0;
  float bombDamage = 10.0f;
  float bombCooldown = 3.0f;
  float tempBombCooldown = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // A new game's ship: 3 hit points, an empty ring, every gun and the options at level 0, no bombs.
  void Init();
  // Applies a pick-up; false when refused.
  bool Upgrade(QorPowerupType type);
  bool UpgradeOption();
  void DowngradeOption();
  void RefreshOption();
  // Damages every enemy in the game area, when a bomb is in stock and the cooldown is over.
  void Bomb();
  void Move(float h, float v);
  float CleanMove(float value) const { return QorRules::CleanMove(value, deadzone); }

  // The ship as the pick-up rules see it.
  QorRules::ShipLoadout Loadout() const;

 private:
  void Apply(const QorRules::ShipLoadout& ship);
  void PlayCollect();
  Engine::Handle<Engine::Rigidbody2D> m_body;
  Engine::Handle<Engine::AudioSource> m_audio;
};

}  // namespace Orv::Qor
