#pragma once
#include "battle/BattleServices.h"
#include "engine/core/Object.h"
#include "framework/core/Services.h"
#include "framework/core/SingletonUI.h"
#include "menus/battle/BattleCommandUI.h"
#include "menus/battle/BattleHUD.h"
#include "menus/battle/BattleResultUI.h"

namespace Orv::Rpg {

// The screen-space holder of the four battle screens; the scene builder of the battle interface
// sets its links. While enabled it answers the battle's calls for all four (BattleServices) and
// passes each on to the screen it links, so a screen whose panel is hidden, or that is missing,
// still answers (a missing one does nothing; closing a missing victory screen is false).
class BattleUI : public Common::SingletonUI<BattleUI>,
                 public IBattleATBUI,
                 public IBattleCommandUI,
                 public IBattleVictoryUI,
                 public IBattleDefeatUI {
 public:
  Engine::Handle<BattleATBUI> atbUI;
  Engine::Handle<BattleCommandUI> commandUI;
  Engine::Handle<BattleVictoryUI> victoryUI;
  Engine::Handle<BattleDefeatUI> defeatUI;

  BattleUI() { DoesNotStep(); }
  void OnEnable() override;
  void OnDisable() override;

  void RemoveATB() override;
  void CallMenu(UnitBattleController& owner) override;
  void ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp, const InventoryBag& leftBehind) override;
  bool Close() override;
  void ShowDefeat(BattleArena& battleArena) override;

 private:
  Common::Services::Registration m_atb, m_command, m_victory, m_defeat;
};

}  // namespace Orv::Rpg
