#pragma once
#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/input/Command.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/PartyCommands.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/TechTree.h"

namespace Orv::Rpg {

class HeroStatsUI;
class Item;
class TechTreeUI;
class UnitTechs;

// The tech points left and the highlighted branch's level reached and next level; "???" for a
// branch whose row the tree has not opened yet.
class TechInfoUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> techPointsText;
  Engine::Handle<Engine::Label> currtechNameText, currtechDescriptionText;  // the level reached
  Engine::Handle<Engine::Label> techNameText, techDescriptionText;          // the next level
  Engine::Handle<Engine::Label> techReqText;                                // always empty

  TechInfoUI() { DoesNotStep(); }
  void SetupInfo(const UnitTechs& unitTechs, const TechTreeSlot& techTreeSlot, int32_t branchIndex);
  void ClearTechSlot();

  // The tech's description, then each stat it gives at `level` and each ability it teaches.
  static std::string BuildTechDescription(const Item& item, int32_t level);
  static std::string PointsText(float techPoints);
};

// One branch of the tree: its tech's icon, "level/maximum", and one of three looks (learnable,
// maxed, closed). Confirming learns the next level when the hero has a tech point for it.
class TechButton : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> iconImage;
  Engine::Handle<Engine::Label> levelText;
  Engine::Handle<Engine::GameObject> techButtonBody;
  std::string efxLearn;  // a registered effect, spawned on the button when a level is learned
  const Engine::AnimatorController* buttonAnimatorReady = nullptr;
  const Engine::AnimatorController* buttonAnimatorDone = nullptr;
  const Engine::AnimatorController* buttonAnimatorDis = nullptr;
  Engine::Handle<TechTreeUI> techTreeUI;
  Engine::Handle<TechInfoUI> techInfoUI;
  Engine::Handle<UnitTechs> unitTechs;
  TechTreeSlot techTreeSlot;
  AbilitySlot techItem;
  int32_t branchIndex = 0;
  Engine::Handle<Common::OrvButton> escButton;

  TechButton() { DoesNotStep(); }
  void SetupTech(TechTreeUI& techTreeUI, TechInfoUI& techInfoUI, UnitTechs& unitTechs, const TechTreeSlot& techTreeSlot,
                 int32_t branchIndex);
  void RefreshButton();
  // A hero without a tree: bound to nothing and not confirmable.
  void Unbind();
  Engine::SpriteId GetIcon() const;
  void DoLearnTechSlot();
  void DoSelectTechSlot();
};

// A branch button's command: no name, the tech's icon, no click sound.
class TechLearnCommand : public Common::Command {
 public:
  Engine::Handle<TechButton> techButton;

  explicit TechLearnCommand(TechButton& techButton);
  void Execute() override;
  void Select() override;
};

// The 30 branch buttons of one hero's tree, its info panel and stat sheet.
class TechTreeUI : public Engine::Component {
 public:
  Engine::Handle<HeroStatsUI> heroStatsUI;
  Engine::Handle<TechInfoUI> techInfoUI;
  std::array<Engine::Handle<TechButton>, TechTree::kBranches> techButtons;  // by branch index
  Engine::Handle<Engine::GameObject> hero;

  TechTreeUI() { DoesNotStep(); }
  // A slot naming no tree leaves every button unbound and disabled, so that no earlier hero's
  // points can be spent through them.
  void SetupTree(Engine::GameObject& hero, UnitTechs& unitTechs, const TechTreeSlot& techTreeSlot);
  void RefreshTree();
  // Every button unbound and disabled, the info panel empty.
  void Clear();
};

// One hero's tech tree screen, opened for the hero the picker chose.
class PartyMenuTechMenu : public Engine::Component, public Common::IMultiMenu, public IMenuChangeHero {
 public:
  Engine::Handle<TechTreeUI> techTree;
  Engine::Handle<Engine::Image> portrait;
  Engine::Handle<Engine::Label> unitNameText;
  Engine::Handle<Common::UIController> uIController;
  Engine::Handle<Engine::GameObject> hero;
  Engine::Handle<UnitTechs> unitTechs;

  PartyMenuTechMenu() { DoesNotStep(); }
  void CallMenu(Engine::GameObject& hero);
  // For the party's leader.
  void CallMenu();
  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }
  void DoHero(Engine::GameObject& hero) override;
  void SetupHero();
  void Hide();
};

}  // namespace Orv::Rpg
