#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Singleton.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"

namespace Orv::Rpg {
class PartyMenuEquipmentMenu;
class PartyMenuHeroSelectMenu;
class PartyMenuInventoryMenu;
class PartyMenuRecoverMenu;
class PartyMenuTargetMenu;
class PartyMenuTechMenu;
class PlayerParty;
class QuestMenuUI;
class StatusMenuUI;
}  // namespace Orv::Rpg

namespace Orv::Vellora {

// The party menu's hub: six rows opening the party screens (recovery, the tech tree and the
// equipment through the hero picker, the bag, status and quests), a panel per active hero with
// its gauges and stat sheet, and the party's gold in the strip. The Techniques and Equip rows
// carry badges for spare tech points and for empty places the bag could fill; both are made
// again whenever the hub shows. The game stays paused from its opening until it is closed, also
// while a party screen covers it.
class PartyMenuMainMenu : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Rpg::PlayerParty> playerParty;
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<Common::UIController> uiController;
  std::vector<Engine::Handle<Engine::GameObject>> playerValues;  // a PlayerHUD and a HeroStatsUI each
  std::string techPointsTemplate, equipPointsTemplate;           // registered badge objects
  Engine::Handle<Engine::GameObject> techPoints, equipPoints;    // the badges placed
  Engine::Handle<Rpg::PartyMenuHeroSelectMenu> partyMenuHeroSelectMenu;
  Engine::Handle<Rpg::PartyMenuRecoverMenu> partyMenuRecoverMenu;
  Engine::Handle<Rpg::PartyMenuTechMenu> partyMenuTechMenu;
  Engine::Handle<Rpg::PartyMenuEquipmentMenu> partyMenuEquipmentMenu;
  Engine::Handle<Rpg::PartyMenuTargetMenu> partyMenuTargetMenu;  // the item screens reach it themselves
  Engine::Handle<Rpg::PartyMenuInventoryMenu> partyMenuInventoryMenu;
  Engine::Handle<Rpg::QuestMenuUI> questMenu;
  Engine::Handle<Rpg::StatusMenuUI> statusMenu;

  PartyMenuMainMenu() { DoesNotStep(); }

  // Does nothing while any menu of the game is open.
  void CallMenu(Rpg::PlayerParty& party);
  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

  void DoRecover();
  void DoTech();
  void DoTechHero(Engine::GameObject& hero);
  void DoEquip();
  void DoEquipHero(Engine::GameObject& hero);
  void DoInventory();
  void DoStatus();
  void DoQuests();
  // Opens the save screen; no row leads here.
  void DoSave();

  void SetupHeroes();
  void Show();
  void Hide();
  void BuildMenu();
};

// The scene's holder of the party menu: opens the hub for the running party.
class PartyMenuUI : public Common::Singleton<PartyMenuUI> {
 public:
  Engine::Handle<PartyMenuMainMenu> mainMenu;
  Engine::Handle<Rpg::PlayerParty> playerParty;

  void Start() override;
  void CallMenu();
};

}  // namespace Orv::Vellora
