#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/SingletonUI.h"
#include "rpg/items/Inventory.h"

namespace Orv::Rpg {

class BattleArena;
class UnitBattleController;

// What the battle asks of the battle screens. The menus library implements each on the
// component of that screen and links them in BattleUI; every call below is safe while a scene
// has none of them.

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

// The party's kill record (Bestiary), a sibling component of PlayerParty.
class IBestiary {
 public:
  virtual ~IBestiary() = default;
  // Adds `num` kills to the entry of `id`, or appends one.
  virtual void KillMonster(const std::string& id, int32_t num) = 0;
};

// A link to a component through one of its interfaces; null once the component is gone.
template <class I>
class ComponentLink {
 public:
  ComponentLink() = default;
  ComponentLink(std::nullptr_t) {}
  template <class C>
    requires(std::is_base_of_v<Engine::Component, C> && std::is_convertible_v<C*, I*>)
  ComponentLink(C* component) : m_component(component), m_interface(component) {}

  I* Get() const { return m_component ? m_interface : nullptr; }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Engine::Handle<Engine::Component> m_component;
  I* m_interface = nullptr;
};

// The screen-space holder of the four battle screens, found on first use. The scene builder of
// the battle interface sets the links.
class BattleUI : public Common::SingletonUI<BattleUI> {
 public:
  ComponentLink<IBattleATBUI> atbUI;
  ComponentLink<IBattleCommandUI> commandUI;
  ComponentLink<IBattleVictoryUI> victoryUI;
  ComponentLink<IBattleDefeatUI> defeatUI;

  BattleUI() { DoesNotStep(); }

  // The battle's calls, each skipped when the scene has no such screen.
  static void RemoveATB();
  static void CallMenu(UnitBattleController& owner);
  static void ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp, const InventoryBag& leftBehind);
  // False when there is no victory screen to close.
  static bool CloseVictory();
  static void ShowDefeat(BattleArena& battleArena);
};

}  // namespace Orv::Rpg
