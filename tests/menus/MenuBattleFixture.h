/*
 * Builds a battle's command, gauge, victory and defeat screens as live objects and links them by
 * hand, so a test can play a battle through its menus. The constructor does the wiring; a test
 * then makes heroes, enemies and items, hands the battle off, waits in UntilMenu and steers with
 * the pad calls. Each pad call passes Step as the frame callback, so pressing a button also moves
 * the battle on. The screens share one stamina gauge and one target list, and the fixture owns the
 * random source, clips and items they use.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "menus/battle/BattleCommandUI.h"
#include "menus/battle/BattleHUD.h"
#include "menus/battle/BattleResultUI.h"
#include "menus/battle/BattleUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/AbilityKinds.h"
#include "tests/battle/WholeBattleFixture.h"
#include "tests/menus/ScreenPieces.h"

namespace Orv::Testing {

// Whole battles with the real battle screens: the whole-battle fixture's arena, units and AIs,
// the interface pieces, and the command screens, the stamina gauge and the victory and defeat
// screens wired into the battle's screen holder. The player drives it with the pad.
class MenuBattleFixture : public WholeBattleFixture {
 public:
  // The base fixture is complete by now, so its values and input can be handed on. Given an
  // existing scripted input, ScreenPieces uses that one and adds no second backend.
  MenuBattleFixture() : ui(*values, input) {
    Common::Tools::SetRandomSource(&random);
    // The real screens answer the battle in place of the recording ones.
    screens->SetEnabled(false);
    menu->SetEnabled(false);
    auto* holder = &Engine::GameObject::Create("BattleUI").AddComponent<Rpg::BattleUI>();

    atb = &ui.Element("ATB").AddComponent<Rpg::BattleATBUI>();
    atb->mainATB = ScreenPieces::Bar("Main", atb->gameObject());

    // Each command screen sits on a panel that starts inactive, which is what lets UntilMenu tell
    // when the root menu opens.
    root = &CommandScreen<Rpg::BattleCommandMenu>("CommandPanel");
    skills = &CommandScreen<Rpg::BattleCommandAbility>("SkillPanel");
    items = &CommandScreen<Rpg::BattleCommandItem>("ItemPanel");
    targets = &CommandScreen<Rpg::BattleCommandTarget>("TargetPanel");
    auto& rootRows = ui.Element("Rows", &root->gameObject()).AddComponent<Common::SelectionMenu>();
    // The template is a prefab name that ScreenPieces registered while `ui` was built.
    rootRows.buttonTemplate = ScreenPieces::kPlainRow;
    root->menu = rootRows;
    skills->itemMenu = ui.Element("Rows", &skills->gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    items->itemMenu = ui.Element("Rows", &items->gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    targets->itemMenu = ui.Element("Rows", &targets->gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    root->m_BattleCommandAbility = skills;
    root->m_BattleCommandItem = items;
    // One target screen serves attacks, skills and items, so a test reads `targets` whichever way
    // the player came.
    root->m_BattleCommandTarget = skills->m_BattleCommandTarget = items->m_BattleCommandTarget = targets;
    root->battleATBUI = skills->battleATBUI = items->battleATBUI = atb;
    commands = &ui.Element("Commands").AddComponent<Rpg::BattleCommandUI>();
    commands->m_BattleCommandMenu = root;

    Common::UIController& victoryPanel = ui.Panel("VictoryPanel");
    victory = &victoryPanel.gameObject().AddComponent<Rpg::BattleVictoryUI>();
    victory->uiController = victoryPanel;
    victory->selectionMenu = ui.Element("Rows", &victoryPanel.gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    // Three experience rows, Hero0 to Hero2, each with its own bar, level-up mark and portrait
    // under the victory panel.
    for (int i = 0; i < 3; ++i) {
      auto& bar = ui.Element("Hero" + std::to_string(i), &victoryPanel.gameObject()).AddComponent<Rpg::BattleVictoryHeroXP>();
      bar.expBar = ScreenPieces::Bar("Exp", bar.gameObject());
      bar.lvlup = &ui.Element("LevelUp", &bar.gameObject());
      bar.portrait = ui.Element("Portrait", &bar.gameObject()).AddComponent<Engine::Image>();
      victory->expHuds.emplace_back(bar);
    }
    // The clips are members of this fixture, already constructed when this body runs.
    victory->expClip = Rpg::RefTo(&expLong);
    victory->expClipShort = Rpg::RefTo(&expShort);
    victory->levelupClip = Rpg::RefTo(&levelUp);

    Common::UIController& defeatPanel = ui.Panel("DefeatPanel");
    defeat = &defeatPanel.gameObject().AddComponent<Rpg::BattleDefeatUI>();
    defeat->uiController = defeatPanel;
    auto& defeatRows = ui.Element("Rows", &defeatPanel.gameObject()).AddComponent<Common::SelectionMenu>();
    defeatRows.buttonTemplate = ScreenPieces::kPlainRow;
    defeat->menu = defeatRows;

    holder->commandUI = commands;
    holder->atbUI = atb;
    holder->victoryUI = victory;
    holder->defeatUI = defeat;
  }

  // Runs before the member `random` is destroyed, so the global source never points at a dead
  // generator.
  ~MenuBattleFixture() override { Common::Tools::SetRandomSource(nullptr); }

  // A hero whose turns the player chooses.
  Rpg::UnitBattleController& MenuHero(const std::string& name, const BattlerOptions& o = {}) {
    Rpg::UnitBattleController& hero = RealHero(name, o);
    // With isAuto off the hero waits for a choice from the command menu.
    StatsOf(hero).isAuto = false;
    return hero;
  }

  // A battle item of the party's consumables: it heals `heal` at one ally (or as `target`) and
  // is used up; `castTime` seconds of charge.
  const Rpg::Item& Potion(const std::string& name, float castTime = 0.0f, Rpg::TargetType target = Rpg::TargetType::ally) {
    auto ability = std::make_shared<Rpg::ConsumableAbilityItemAttribute>();
    ability->targetType = target;
    ability->rangeType = Rpg::RangeType::ranged;
    ability->abilityType = Rpg::AbilityType::heal;
    ability->isHeal = true;
    ability->isConsumeAbility = true;
    // The heal's base value is fixed at 30. A long charge such as 200 keeps one hero charging
    // while the next hero's menu opens, with the item still in the bag.
    ability->abilityAttributeSlots = {{Rpg::AbilityAttributeSlotId::baseValue, 30.0f, 0.0f},
                                      {Rpg::AbilityAttributeSlotId::castTime, castTime, 0.0f}};
    // The list shares ownership, so the returned reference stays valid when later potions make the
    // vector grow.
    m_ownItems.push_back(MakeAbilityItem(name, ability, Rpg::ItemType::Consumable));
    return *m_ownItems.back();
  }

  // ---- The pad; each press takes two frames (pressed, let go) ----
  void Submit() { ui.Press(Pad::kSouth, [this] { Step(); }); }
  void Cancel() { ui.Press(Pad::kEast, [this] { Step(); }); }
  // The stick is held for one frame and released for the next, so repeated calls count as separate
  // moves: four of them go from the first of five rows to the last.
  void Down() { ui.Stick(-1.0f, [this] { Step(); }); }
  void Up() { ui.Stick(1.0f, [this] { Step(); }); }

  // Frames until the command menu is up (false after the cap).
  bool UntilMenu(int cap = 50 * 60) {
    // The default cap is 50 * 60 = 3000 frames.
    return StepUntil([this] { return root->gameObject().activeSelf(); }, cap);
  }

  Common::RandomGenerator random{20};
  ScreenPieces ui;
  Rpg::BattleATBUI* atb = nullptr;
  Rpg::BattleCommandUI* commands = nullptr;
  Rpg::BattleCommandMenu* root = nullptr;
  Rpg::BattleCommandAbility* skills = nullptr;
  Rpg::BattleCommandItem* items = nullptr;
  Rpg::BattleCommandTarget* targets = nullptr;
  Rpg::BattleVictoryUI* victory = nullptr;
  Rpg::BattleDefeatUI* defeat = nullptr;
  Engine::AudioClip expLong{"ExpLong", 1.0f}, expShort{"ExpShort", 0.5f}, levelUp{"LevelUp", 0.5f};

 private:
  template <class T>
  T& CommandScreen(const std::string& name) {
    Common::UIController& panel = ui.Panel(name);
    auto& s = panel.gameObject().AddComponent<T>();
    s.m_UIController = panel;
    return s;
  }
  // Keeps the items made by Potion alive until the fixture goes.
  std::vector<std::shared_ptr<Rpg::Item>> m_ownItems;
};

}  // namespace Orv::Testing
