#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "app/screens/ScreenRows.h"
#include "app/screens/ScreenRows.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"

namespace Orv::Rpg {
class ShopTable;
class TreasureEventInteraction;
}  // namespace Orv::Rpg

namespace Orv::Vellora {

// What the town asks by chapter, as plain rules: the chapter is the highest of the flags "CH6"
// down to "CH2" (1 without any of them).
namespace TownRules {
// 200 from chapter 5 on, 150 in 4, 100 in 3, 50 in 2, else 25 gold.
int32_t InnPrice(int32_t chapter);
// The shop stock of the chapter, 1 to 6.
int32_t ShopNumber(int32_t chapter);
enum class InnResult { Ok, NotEnoughGold };
// A rest is paid when the party has at least the price.
InnResult CanRest(float gold, int32_t price);
}  // namespace TownRules

class InnUI;
class TavernUI;
class MercUI;

// The town's menu: leave for the world map, open the chapter's shop, or rest at the inn. It is
// the root of the town's menu run (back does nothing there).
class TownMenuUI : public PanelListMenu {
 public:
  Engine::Handle<Rpg::ShopTable> shop1, shop2, shop3, shop4, shop5, shop6;
  Engine::Handle<InnUI> innUI;
  Engine::Handle<TavernUI> tavernUI;
  Engine::Handle<MercUI> mercUI;
  Engine::Handle<Common::SelectionMenu> townMenu;
  bool exiting = false;

  TownMenuUI() { DoesNotStep(); }

  void CallMenu();
  // The inn's price of the chapter reached.
  int32_t GetInnPrice() const;
  // The stock of the chapter reached; nullptr when that shop is missing.
  Rpg::ShopTable* ChapterShop() const;
  void DoMainMenu();
  // Opens the party hub over this menu.
  void DoParty();
  void DoClickMap();
  void DoClickShop();
  void DoClickInn();
  void RestInnYes();
  void DoClickTavern();
  void DoClickMerc();
  void DoClickParty() {}

  void ShowMenu() override;

 protected:
  const Engine::Handle<Common::SelectionMenu>& List() const override { return townMenu; }
};

// The inn's night: dark with the inn's song for 5.5 s, the town theme back as the screen clears,
// then a second later the town menu again with "Party HP and MP restored.".
class InnUI : public Engine::Component, public Common::IMultiMenu {
 public:
  static constexpr float kSleep = 5.5f;
  static constexpr float kWake = 1.0f;

  const Engine::AudioClip* townTheme = nullptr;
  const Engine::AudioClip* innSong = nullptr;
  Engine::Handle<Engine::AudioSource> audioSource;
  Engine::Handle<Common::UIController> uiController;

  InnUI() { DoesNotStep(); }

  void CallMenu();
  void FinishSleep();
  void Message();

  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }

 private:
  void Hide();
  void PlayClip(const Engine::AudioClip* clip);
};

// A screen with an empty list under a title; the tavern and the mercenaries are such stubs, and
// nothing in the town opens them.
class TownStubUI : public PanelListMenu {
 public:
  Engine::Handle<Common::SelectionMenu> tavernMenu;

  TownStubUI() { DoesNotStep(); }

  void CallMenu();
  void BuildTavernMenu() {}

  void ShowMenu() override;

 protected:
  virtual std::string Title() const = 0;
  const Engine::Handle<Common::SelectionMenu>& List() const override { return tavernMenu; }
};

class TavernUI : public TownStubUI {
 protected:
  std::string Title() const override { return "Tavern"; }
};

class MercUI : public TownStubUI {
 protected:
  std::string Title() const override;
};

// Keeps the town menu up whenever no scripted event runs: it closes every menu once as an event
// begins and opens the town menu again on the first frame after it.
class TownController : public Engine::Component {
 public:
  Engine::Handle<TownMenuUI> townMenuUI;
  bool hidden = true;

  void Update() override;
  // Logs the dungeon and floor; nothing in the game asks for it.
  void RunDungeon(const std::string& dungeonName, int32_t floor);
};

// Three treasures and their goblin, held together for the town's scenes; it does nothing itself.
class GoblinTreasure : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> goblin;
  Engine::Handle<Rpg::TreasureEventInteraction> treasure1, treasure2, treasure3;

  GoblinTreasure() { DoesNotStep(); }
};

}  // namespace Orv::Vellora
