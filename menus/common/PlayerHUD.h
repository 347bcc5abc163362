#pragma once
#include <cstdint>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldAnchor.h"
#include "framework/core/Singleton.h"
#include "framework/widgets/EnergyBar.h"

namespace Orv::Rpg {

class HeroUnitInfo;
class UnitBattleController;
class UnitStats;

enum class PlayerHUDType : int32_t { battle = 0, menu = 1 };

// Draws the status icons of a battler into a row of images: image i shows status i while there
// is one, and is switched off beyond the unit's statuses.
void ShowStatusIcons(const std::vector<Engine::Handle<Engine::Image>>& images, const UnitBattleController* unit);

// The status widget of one hero: name, level, portrait, HP, MP, stamina and EXP gauges with their
// numbers, the cast gauge of a charging action, the status icons, a "Hit" or "Heal" cue on HP
// changes and the "CurrentTurn" highlight. It follows the hero's change events until it is bound
// to another hero or destroyed (also while it is switched off); only the cast panel and the turn
// highlight are read every frame. Every part may be left out of the layout.
class PlayerHUD : public Engine::Component {
 public:
  PlayerHUDType playerHUDType = PlayerHUDType::battle;
  Engine::Handle<Engine::Label> nameText, levelText;
  Engine::Handle<Engine::Image> portrait;
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Common::EnergyBar> hpBar, mpBar, staBar, expBar;
  Engine::Handle<Engine::Label> hpText, mpText, staText, expText;
  Engine::Handle<Engine::Label> abilityText;  // not written by the widget
  Engine::Handle<Engine::GameObject> castPanel;
  Engine::Handle<Common::EnergyBar> castBar;
  Engine::Handle<Engine::Label> castAbilityText;
  std::vector<Engine::Handle<Engine::Image>> statusImages;
  bool fullValue = false;  // HP and MP with their maxima behind them
  Engine::Handle<Engine::Button> button;
  Engine::Handle<Engine::GameObject> unit;
  Engine::Handle<UnitBattleController> battler;
  Engine::Handle<HeroUnitInfo> unitInfo;
  Engine::Handle<UnitStats> unitStats;
  int32_t pHp = 0;  // the HP shown last

  void Awake() override { animator = GetComponent<Engine::Animator>(); }
  void Update() override;

  void SetUnit(Engine::GameObject& hero);
  void UpdateInfo();
  void UpdateHP();
  void UpdateMP();
  void UpdateSTA();
  void UpdateEXP();
  void UpdateLevel();
  void UpdateCastTime();
  void UpdateStatusEffects();
  void RemoveAllListeners();

 private:
  std::vector<Engine::Connection> m_listeners;
};

// A small HP bar floating over a unit's head (through the world anchor beside it). It hides while
// the unit is in an event or its battler is off, and destroys itself once the unit is gone or
// dead for good.
class UnitHUD : public Engine::Component {
 public:
  Engine::Handle<Common::EnergyBar> hpBar;
  Engine::Handle<UnitBattleController> m_Unit;
  Engine::Handle<Engine::WorldAnchor> worldAnchor;

  void Awake() override { worldAnchor = GetComponent<Engine::WorldAnchor>(); }
  void LateUpdate() override;

  void SetUnit(UnitBattleController& unit);
  void UpdateHP();
  void RemoveAllListeners() { m_hpChanged.Disconnect(); }
  void DestroyMe();

 private:
  Engine::Connection m_hpChanged;
};

// Makes the bars over units, under one parent.
class UnitHUDFactory : public Common::Singleton<UnitHUDFactory> {
 public:
  std::string unitHudTemplate;  // carries a UnitHUD
  Engine::Handle<Engine::Transform> parent;

  UnitHUDFactory() { DoesNotStep(); }
  // nullptr (logged) when the template is unknown or has no UnitHUD.
  UnitHUD* CreateUnitHUD(UnitBattleController& unit);
};

}  // namespace Orv::Rpg
