#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/widgets/EnergyBar.h"

namespace Orv::Rpg {

class UnitBattleController;
class UnitStats;

// The HP and MP widget inside a target row: a hero layout and an enemy layout, each with the
// parts it has. It follows the bound unit's HP and MP changes until it is bound again or
// destroyed.
class TargetHUD : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> playerSet;
  Engine::Handle<Engine::GameObject> enemySet;
  Engine::Handle<Common::EnergyBar> hpBar1, hpBar2, mpBar;
  Engine::Handle<Engine::Label> hpText1, hpText2, mpText;
  bool fullValue = true;  // "25<size=80%> / 60<size=100%>" instead of "25"
  Engine::Handle<UnitBattleController> unit;
  Engine::Handle<UnitStats> unitStats;
  bool isEnemy = false;

  TargetHUD() { DoesNotStep(); }

  void SetUnit(UnitBattleController& unit, bool isEnemy);
  void UpdateHP();
  void UpdateMP();
  void RemoveAllListeners();

 private:
  Engine::Connection m_hpChanged;
  Engine::Connection m_mpChanged;
};

}  // namespace Orv::Rpg
