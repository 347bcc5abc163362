#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"

namespace Orv::Rpg {

class HeroStatsUI;
class PartyMenuEquipmentMenu;
class PartyMenuTechMenu;

// A per-hero screen with the hero's stat sheet and two ways on, its tech tree and its equipment.
// The hub goes through the hero picker instead; nothing opens this one.
class PartyMenuHeroMenu : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<PartyMenuTechMenu> m_PartyMenuTechMenu;
  Engine::Handle<PartyMenuEquipmentMenu> m_PartyMenuEquipmentMenu;
  Engine::Handle<Engine::GameObject> m_MenuHolder;
  Engine::Handle<Common::UIController> m_UIController;
  Engine::Handle<HeroStatsUI> heroStatsUI;
  bool m_IsFocused = false;
  Engine::Handle<Engine::GameObject> m_Hero;
  Engine::Handle<Engine::GameObject> lastSelected;  // the button highlighted when covered

  PartyMenuHeroMenu() { DoesNotStep(); }
  void CallMenu(Engine::GameObject& hero);
  void ShowMenu() override;
  void DisableMenu() override;
  void HideMenu() override { Hide(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

  void DoTech();
  void DoEquipment();
  void Hide();
};

// A party screen for talents that the game has none of yet.
class PartyMenuTalentMenu : public Engine::Component {
 public:
  PartyMenuTalentMenu() { DoesNotStep(); }
};

}  // namespace Orv::Rpg
