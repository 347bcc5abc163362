#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"

namespace Orv::Rpg {

class PlayerParty;

// The hero picker: one button per active hero, in party order, optionally carrying a badge of the
// hero's spare tech points and one for an empty equipment place the party could fill. Rebuilt,
// badges and all, every time it is shown; what a chosen hero leads to is the caller's.
class PartyMenuHeroSelectMenu : public Engine::Component, public Common::IMultiMenu {
 public:
  using HeroSelect = std::function<void(Engine::GameObject& hero)>;

  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<Common::UIController> uIController;
  std::string techPointsTemplate;   // a registered object carrying a tech points badge
  std::string equipPointsTemplate;  // one carrying an equipment badge
  bool showTechInfo = false;
  bool showEquipInfo = false;
  std::vector<Engine::Handle<Engine::GameObject>> techButtons;  // the badges made, both kinds
  Engine::Handle<PlayerParty> playerParty;
  HeroSelect heroSelect;

  PartyMenuHeroSelectMenu() { DoesNotStep(); }
  void CallMenu(PlayerParty& party, HeroSelect heroSelect, bool showTechInfo, bool showEquipInfo);
  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

  void BuildMenu();
  void DoCharacter(Engine::GameObject& hero);
  void DoSelect(const std::string& heroName);
  void Show();
  void Hide();
};

}  // namespace Orv::Rpg
