/*
 * Turns input into ship velocity, bombs and upgrades, and records the path that the options
 * follow. Gun levels live in the guns themselves, while option level, ring and bombs live here.
 * Loadout gathers them into one value for the pick-up rules, and Apply writes the result back.
 * Whatever changes optionLevel must call RefreshOption afterwards, since that is what shows or
 * hides the option objects.
 */
#include "minigames/shooter/QorPlayerController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "framework/input/OrvInput.h"
#include "minigames/shooter/QorEnemyAI.h"
#include "minigames/shooter/QorGameArea.h"
#include "minigames/shooter/QorGunBase.h"
#include "minigames/shooter/QorObjectPooler.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

using Common::OrvInput;
using Common::OrvInputAction;

void QorPlayerController::Awake() {
  if (!unit) unit = GetComponent<QorUnit>();
  if (!twinGuns) twinGuns = GetComponent<QorTwinGuns>();
  if (!splitGuns) splitGuns = GetComponent<QorSplitGuns>();
  if (!homingGuns) homingGuns = GetComponent<QorHomingGuns>();
  m_body = GetComponent<Engine::Rigidbody2D>();
  m_audio = GetComponent<Engine::AudioSource>();
}

// Brings the option objects in line with the initial level before play.
void QorPlayerController::Start() { RefreshOption(); }

void QorPlayerController::Update() {
  moveHorizontal = CleanMove(OrvInput::GetAxisRaw(OrvInputAction::HORIZONTAL));
  moveVertical = CleanMove(OrvInput::GetAxisRaw(OrvInputAction::VERTICAL));
  if (tempBombCooldown > 0.0f) tempBombCooldown -= Engine::Time::deltaTime();
  if (OrvInput::GetButton(OrvInputAction::ABILITY_MENU)) Bomb();
  // Cancel is the shortcut for trying the weapons: every gun and the options one level up, the
  // ring untouched.
  if (OrvInput::GetButtonDown(OrvInputAction::UICANCEL)) {
    // Each gun stops at its own top level, so repeated presses do no harm.
    if (auto* gun = twinGuns.Get()) gun->Upgrade();
    if (auto* gun = homingGuns.Get()) gun->Upgrade();
    if (auto* gun = splitGuns.Get()) gun->Upgrade();
    UpgradeOption();
  }
  // Called with zeros too; that is what stops the ship when the stick is released.
  Move(moveHorizontal, moveVertical);
  if (moveHorizontal != 0.0f || moveVertical != 0.0f) {
    isMoving = true;
    Engine::Vector3 p = transform().position();
    // Points are added only while moving, so the trail keeps its shape when the ship rests. With
    // the default limit of 30, the 31st point makes the loop below drop the oldest.
    playerPos.emplace_back(p.x, p.y);
  } else {
    isMoving = false;
  }
  while (static_cast<int>(playerPos.size()) > maxPlayerPos) playerPos.pop_front();
}

void QorPlayerController::Init() {
  if (QorUnit* u = unit.Get()) {
    u->Init();
    // Set after the unit's own Init, so that 3 stands whatever Init put there.
    u->hp = 3.0f;
  }
  powerups = {};
  powerupIndex = 0;
  if (auto* gun = twinGuns.Get()) gun->level = 0;
  if (auto* gun = splitGuns.Get()) gun->level = 0;
  if (auto* gun = homingGuns.Get()) gun->level = 0;
  optionLevel = 0;
  bombs = 0;
  RefreshOption();
}

// A missing gun or unit leaves the loadout's default for its fields.
QorRules::ShipLoadout QorPlayerController::Loadout() const {
  QorRules::ShipLoadout ship;
  if (auto* gun = twinGuns.Get()) ship.twin = gun->level;
  if (auto* gun = splitGuns.Get()) ship.split = gun->level;
  if (auto* gun = homingGuns.Get()) ship.homing = gun->level;
  ship.option = optionLevel;
  ship.ring = powerups;
  ship.powerupIndex = powerupIndex;
  if (QorUnit* u = unit.Get()) {
    ship.hp = u->hp;
    ship.maxhp = u->maxhp;
  }
  ship.bombs = bombs;
  return ship;
}

void QorPlayerController::Apply(const QorRules::ShipLoadout& ship) {
  if (auto* gun = twinGuns.Get()) gun->level = ship.twin;
  if (auto* gun = splitGuns.Get()) gun->level = ship.split;
  if (auto* gun = homingGuns.Get()) gun->level = ship.homing;
  // Compared before the level is overwritten, and refreshed after it, because RefreshOption reads
  // optionLevel. maxhp is only read by Loadout and is not written back.
  bool optionsChanged = optionLevel != ship.option;
  optionLevel = ship.option;
  if (optionsChanged) RefreshOption();
  powerups = ship.ring;
  powerupIndex = ship.powerupIndex;
  if (QorUnit* u = unit.Get()) u->hp = ship.hp;
  bombs = ship.bombs;
}

bool QorPlayerController::Upgrade(QorPowerupType type) {
  QorRules::ShipLoadout ship = Loadout();
  // The rules work on a copy, so a refused pick-up leaves the ship untouched and plays no sound.
  if (QorRules::Upgrade(ship, type) == QorRules::UpgradeResult::Refused) return false;
  Apply(ship);
  PlayCollect();
  return true;
}

bool QorPlayerController::UpgradeOption() {
  if (optionLevel > 1) return false;
  optionLevel += 1;
  RefreshOption();
  return true;
}

void QorPlayerController::DowngradeOption() {
  optionLevel = optionLevel > 0 ? optionLevel - 1 : 0;
  RefreshOption();
}

void QorPlayerController::RefreshOption() {
  // An option object may be unassigned or gone; it is then skipped.
  auto show = [](const Engine::Handle<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
  };
  switch (optionLevel) {
    case 0:
      show(option0, false);
      show(option1, false);
      break;
    case 1:
      show(option0, true);
      show(option1, false);
      break;
    case 2:
      show(option0, true);
      show(option1, true);
      break;
    default: break;
  }
}

void QorPlayerController::Bomb() {
  // Bomb is called on every frame the button is held, so this cooldown is what spaces the bombs:
  // with three in stock and the default 3 s, they go off at about 0, 3 and 6 s.
  if (bombs <= 0 || tempBombCooldown > 0.0f) return;
  if (QorGameArea* area = QorGameArea::Instance()) {
    // Damage may kill an enemy and so change the area's list, which would break a loop over the
    // list itself. The copy holds handles, so an enemy gone meanwhile reads as null.
    std::vector<Engine::Handle<QorEnemyAI>> enemies = area->enemyList;
    for (const auto& h : enemies)
      if (QorEnemyAI* enemy = h.Get())
        if (QorUnit* target = enemy->unit.Get()) target->Damage(bombDamage);
  }
  if (auto* pooler = QorObjectPooler::Instance()) pooler->BombExplosion();
  // The bomb is spent even when no enemy was there to hit.
  bombs -= 1;
  tempBombCooldown = bombCooldown;
}

void QorPlayerController::Move(float h, float v) {
  QorUnit* u = unit.Get();
  // Without a unit the ship still steers, at speed 1.
  float s = u ? u->speed : 1.0f;
  if (auto* body = m_body.Get()) body->velocity = {s * h, s * v};
}

void QorPlayerController::PlayCollect() {
  if (!powerupCollect) return;
  if (auto* audio = m_audio.Get()) audio->PlayOneShot(powerupCollect);
}

}  // namespace Orv::Qor
