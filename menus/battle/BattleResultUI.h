#pragma once
#include <memory>
#include <vector>

#include "battle/BattleServices.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/EnergyBar.h"
#include "rpg/items/Inventory.h"

namespace Orv::Rpg {

class BattleArena;
class BattleVictoryUI;
class GenericButtonInfoCommand;
class SelectionMenuItem;
class UnitStats;

// One hero's EXP bar on the victory screen: it fills as the EXP is added and shows a level-up
// marker at each level gained. It listens to its hero only while the screen is up: closing the
// screen, or switching the bar off, lets the hero go, so later gains elsewhere stay silent here.
class BattleVictoryHeroXP : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> portrait;
  Engine::Handle<Engine::GameObject> lvlup;
  Engine::Handle<Common::EnergyBar> expBar;
  Engine::Handle<UnitStats> hero;
  Engine::Handle<BattleVictoryUI> battleVictoryUI;

  BattleVictoryHeroXP() { DoesNotStep(); }
  void OnDisable() override { RemoveAllListeners(); }


  void SetUnit(Engine::GameObject& hero, BattleVictoryUI& screen);
  void RefreshValues();
  void RemoveAllListeners();

 private:
  Engine::Connection m_expChanged;
  Engine::Connection m_levelUp;
};

// What a won battle gave: a bar per active hero, then rows for the EXP, the gold and every item
// won; a piece the party's bags refused reads "Equipment Inventory is full!".
class BattleVictoryUI : public Engine::Component, public Common::IMultiMenu, public IBattleVictoryUI {
 public:
  Engine::Handle<Common::UIController> uiController;
  std::vector<Engine::Handle<BattleVictoryHeroXP>> expHuds;
  Engine::Handle<SelectionMenuItem> selectionMenu;
  Engine::AssetRef<Engine::AudioClip> expClip;       // boss battles
  Engine::AssetRef<Engine::AudioClip> expClipShort;  // other battles
  Engine::AssetRef<Engine::AudioClip> levelupClip;
  Engine::Handle<Inventory> inventory;
  InventoryBag leftBehind;
  float exp = 0.0f;
  Engine::Handle<BattleArena> battleArena;
  bool isExpSoundPlayed = false;
  bool isLevelUpSoundPlayed = false;

  BattleVictoryUI() { DoesNotStep(); }

  void ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp, const InventoryBag& leftBehind) override;
  bool Close() override;
  // Each once per showing.
  void PlayExpSound();
  void PlayLevelUpSound();

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
};

// The panel shown from a lost battle until the game restarts. Its rows (built only by
// BuildMenu) offer "Quit", which restarts the game at once.
class BattleDefeatUI : public Engine::Component, public Common::IMultiMenu, public IBattleDefeatUI {
 public:
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<BattleArena> battleArena;
  std::shared_ptr<GenericButtonInfoCommand> loadlast, load, quit;

  BattleDefeatUI() { DoesNotStep(); }

  void ShowDefeat(BattleArena& battleArena) override;
  void BuildMenu();

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
};

}  // namespace Orv::Rpg
