#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "framework/input/Command.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"

namespace Orv::Rpg {

class Bestiary;
class EnemyUnitInfo;
class HelpUI;
class PlayerParty;
class SelectionMenuItem;
struct PartyStats;

// One enemy kind of the bestiary: "[index] name" once killed, else "[index] ???", dimmed but
// still highlightable. Highlighting or confirming shows its entry.
class BestiaryEnemyCommand : public Common::Command {
 public:
  using SelectBestiaryEnemy = std::function<void(int index, const EnemyUnitInfo& enemyInfo, bool discovered)>;

  int index = 0;  // the enemy's place in the registry's whole list
  Engine::Handle<EnemyUnitInfo> enemyInfo;
  bool discovered = false;
  Engine::Handle<Bestiary> bestiary;
  SelectBestiaryEnemy selectBestiaryEnemy;

  BestiaryEnemyCommand(int index, EnemyUnitInfo& enemyInfo, SelectBestiaryEnemy selectBestiaryEnemy,
                       Bestiary* bestiary);
  void Select() override { Show(); }
  void Execute() override { Show(); }

 private:
  void Show();
};

// The enemy kinds of the game data, one row each, and the highlighted one's picture, stats,
// resistances, rewards (first-form bosses only), kill count and skills. Rebuilt at every showing.
class BestiaryUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::SpriteId tempSprite;  // the picture of an enemy not met yet
  Engine::Handle<Engine::Label> enemyNameText, enemyDescText, enemySkillsText;
  Engine::Handle<Engine::Image> enemyImage;
  Engine::Handle<Common::UIController> menuUIController, infoUIController;
  Engine::Handle<SelectionMenuItem> menu;
  Engine::Handle<Engine::Label> statusText;
  Engine::Handle<PlayerParty> playerParty;

  BestiaryUI() { DoesNotStep(); }
  void CallMenu(PlayerParty& party);
  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

  void BuildMenu();
  void SelectBestiaryEnemy(int index, const EnemyUnitInfo& enemyInfo, bool discovered);
  static std::string BuildDesc(const EnemyUnitInfo& enemy);
  static std::string BuildSkills(const EnemyUnitInfo& enemy, const Bestiary* bestiary);
};

// The party's play statistics with the time played, redrawn every real second (also while the
// game is paused), and the way to the bestiary and the user guide.
class StatusMenuUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> menuUIController, infoUIController;
  Engine::Handle<SelectionMenuItem> menu;
  Engine::Handle<BestiaryUI> bestiaryUI;
  Engine::Handle<HelpUI> helpUI;
  Engine::Handle<Engine::Label> statusText;
  Engine::Handle<PlayerParty> playerParty;
  std::string status;  // the counters' lines, made when the screen is shown

  StatusMenuUI() { DoesNotStep(); }
  // The strip's title is set here only: a covering screen's title stays when it closes.
  void CallMenu(PlayerParty& party);
  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

  void BuildMenu();
  void DoBestiary();
  void DoHelp();
  void PreCalcStatus();
  static std::string StatusLines(const PartyStats& stats);
  std::string TimeLine() const;

 private:
  Engine::Routine RefreshStatus();
};

}  // namespace Orv::Rpg
