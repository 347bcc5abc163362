#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldAnchor.h"
#include "framework/widgets/EnergyBar.h"

namespace Orv::Rpg {

class BattleArena;
class PlayerHUD;
class PlayerParty;
class UnitBattleController;
class UnitStats;

// The panel of one enemy: name, HP, stamina, the action it prepares (with the hero it is aimed
// at) and its status icons. A regular panel floats over its unit's head through the world anchor
// beside it; the boss panel stays in place. It plays "Hit" when the unit loses HP and hides
// (animator bool "isShow") once the unit is dead, letting the unit go.
class EnemyHUD : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> nameText, hpText, staText, castAbilityText;
  Engine::Handle<Common::EnergyBar> hpBar, staBar, castBar;
  bool isBoss = false;
  Engine::Handle<Engine::GameObject> nextHeart;  // the unit has a next form
  Engine::Handle<Engine::GameObject> castPanel;
  std::vector<Engine::Handle<Engine::Image>> statusImages;
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::WorldAnchor> worldAnchor;
  Engine::Handle<UnitBattleController> unit;
  int32_t pHp = 0;
  bool isShow = false;

  void Awake() override {
    animator = GetComponent<Engine::Animator>();
    worldAnchor = GetComponent<Engine::WorldAnchor>();
  }
  void LateUpdate() override;

  void SetUnit(UnitBattleController& unit);
  void RemoveUnit();
  void HideHUD() { isShow = false; }
  void UpdateInfo();
  void UpdateHP();
  void UpdateSTA();
  void UpdateCastTime();
  void UpdateStatusEffects();

  // The prepared action's name, with " - " and the hero it is aimed at for a single-target
  // attack on the other side; "" without an action.
  static std::string CastText(const UnitBattleController& unit);

 private:
  std::vector<Engine::Connection> m_listeners;
};

// A slider bound to one unit's stamina.
class UnitATB : public Engine::Component {
 public:
  Engine::Handle<UnitStats> unitStats;
  Engine::Handle<Engine::Slider> m_ATBBar;

  UnitATB() { DoesNotStep(); }
  void Awake() override { m_ATBBar = GetComponent<Engine::Slider>(); }
  void SetUnit(UnitStats& unit);
  void RemoveAllListeners() { m_staChanged.Disconnect(); }

 private:
  Engine::Connection m_staChanged;
};

// The main stamina gauge, which previews the cost of the highlighted command, and the per-unit
// stamina sliders.
class BattleATBUI : public Engine::Component, public IBattleATBUI {
 public:
  Engine::Handle<Common::EnergyBar> mainATB;
  std::string m_ATBUnitTemplate;  // carries a UnitATB
  std::vector<Engine::Handle<Engine::GameObject>> atbUnits;

  BattleATBUI() { DoesNotStep(); }
  void SetupBattle(BattleArena& battleArena);
  void SetupUnit(UnitBattleController& unit);
  void SetupATB(UnitStats& unit);
  void RemoveATB() override;
  void PreviewMainATB(float value);
};

// Binds the hero, enemy and boss panels whenever a battle starts or its line-up changes: one hero
// panel per active hero, regular panels to the living regular enemies in arena order while there
// are panels left (a boss met after they ran out gets none), and the boss panel to a living boss.
class BattleHUDManager : public Engine::Component {
 public:
  std::vector<Engine::Handle<PlayerHUD>> playerHUDs;
  std::vector<Engine::Handle<EnemyHUD>> enemyHUDs;
  Engine::Handle<EnemyHUD> bossHUD;
  Engine::Handle<BattleArena> currentBattleArena;
  Engine::Handle<PlayerParty> playerParty;

  void Start() override;
  void RefreshHUD();

 private:
  Engine::Connection m_battleEnter;
  Engine::Connection m_battleRefresh;
};

}  // namespace Orv::Rpg
