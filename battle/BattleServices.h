#pragma once
#include "rpg/items/Inventory.h"

namespace Orv::Rpg {

class BattleArena;
class UnitBattleController;

// What the battle asks of the libraries above it: the battle screens, which the menus library
// implements and provides in the registry (Common::Services) while they can be shown. Every call
// through BattleServices below is skipped while nobody provides that screen.

// The stamina gauges over the units.
class IBattleATBUI {
 public:
  virtual ~IBattleATBUI() = default;
  // Destroys every per-unit gauge widget and forgets them.
  virtual void RemoveATB() = 0;
};

// The battle command menu.
class IBattleCommandUI {
 public:
  virtual ~IBattleCommandUI() = default;
  // Opens the menu for the unit; the choice ends in owner.BattleMenuCommand(slot, targets).
  virtual void CallMenu(UnitBattleController& owner) = 0;
};

// The victory screen.
class IBattleVictoryUI {
 public:
  virtual ~IBattleVictoryUI() = default;
  // Keeps the arena, the gang's loot (its gold already scaled by the party's bonus) and the EXP
  // for display, and pushes the screen; called before the EXP is added to the heroes.
  // `leftBehind` lists the pieces the party's bags refused: they are not in the party's
  // inventory, and the screen shows them as left behind.
  virtual void ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp,
                           const InventoryBag& leftBehind) = 0;
  // Closes every menu of the menu stack; true when done.
  virtual bool Close() = 0;
};

// The defeat screen.
class IBattleDefeatUI {
 public:
  virtual ~IBattleDefeatUI() = default;
  // Keeps the arena and pushes the screen.
  virtual void ShowDefeat(BattleArena& battleArena) = 0;
};

// The battle's calls to the screens.
class BattleServices {
 public:
  static void RemoveATB();
  static void CallMenu(UnitBattleController& owner);
  static void ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp, const InventoryBag& leftBehind);
  // False when there is no victory screen to close.
  static bool CloseVictory();
  static void ShowDefeat(BattleArena& battleArena);
};

}  // namespace Orv::Rpg
