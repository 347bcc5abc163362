/*
 * Shows one hero's tech tree and spends tech points in it. PartyMenuTechMenu finds the hero's
 * UnitTechs and gives them to TechTreeUI, which binds each button to the branch matching its place
 * in the array. A button's TechLearnCommand sends highlighting to the info panel and confirming to
 * DoLearnTechSlot. After a level is learned the whole tree is redrawn, since a new level can
 * change what other branches allow. Buttons hold handles to the hero's techs, so changing hero has
 * to rebind or unbind them.
 */
#include "menus/party/PartyMenuTechMenu.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/common/InfoUI.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Item.h"
#include "rpg/items/PassiveItemAttribute.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStatsStrings.h"
#include "rpg/units/UnitTechs.h"

namespace Orv::Rpg {

using Common::LocStrings;
using Engine::GameObject;

namespace {

// A branch outside the stored levels counts as not learned: with three levels stored, branches -1
// and 5 both give 0.
int32_t LevelOf(const UnitTechs& techs, int32_t branch) {
  const auto& levels = techs.data.techTreeLevels;
  return branch >= 0 && static_cast<size_t>(branch) < levels.size() ? levels[static_cast<size_t>(branch)] : 0;
}

}  // namespace

// ---- The info panel ----

std::string TechInfoUI::PointsText(float techPoints) {
  return "<size=150%><color=#fdc925>" + Common::NumberText(techPoints) + "</color></size> " +
         LocStrings::TechPoints().Value();
}

// Stat lines are computed for the given level, but taught abilities are listed whatever the level
// is. An item without a PassiveItemAttribute returns its plain description.
std::string TechInfoUI::BuildTechDescription(const Item& item, int32_t level) {
  std::string out = item.GetDescription();
  const PassiveItemAttribute* passive = item.GetAttribute<PassiveItemAttribute>();
  if (!passive) return out;
  for (const StatSlot& stat : passive->statSlots)
    out += "\n" + UnitStatsStrings::GetLocStatValue(stat.id) + " +" +
           UnitStatsStrings::GetStatValueFormat(stat.id, stat.GetVal(level));
  for (const auto& taught : passive->abilityLearn)
    if (const Item* ability = taught.Get()) out += "\n[" + ability->displayName.Value() + "]";
  return out;
}

void TechInfoUI::ClearTechSlot() {
  for (const auto* label : {&currtechNameText, &currtechDescriptionText, &techNameText, &techDescriptionText, &techReqText})
    Widgets::SetText(*label, std::string());
}

void TechInfoUI::SetupInfo(const UnitTechs& techs, const TechTreeSlot& slot, int32_t branchIndex) {
  // Clearing first lets the early returns below leave blank fields instead of the text of the
  // branch highlighted before. The points label is not among those cleared, and it is set before
  // any return.
  ClearTechSlot();
  Widgets::SetText(techPointsText, PointsText(techs.GetTechPoints()));
  const TechTree* tree = slot.techTree.Get();
  const Item* tech = tree ? tree->GetTech(branchIndex) : nullptr;
  if (!slot.HasPreq(techs.data.techTreeLevels, branchIndex)) {
    Widgets::SetText(currtechNameText, "???");
    return;
  }
  if (!tech) return;
  const int32_t level = LevelOf(techs, branchIndex);
  if (level > 0) {
    Widgets::SetText(currtechNameText, tech->displayName.Value());
    Widgets::SetText(currtechDescriptionText, BuildTechDescription(*tech, level));
  }
  // With a maximum of 3, level 0 fills only the next-level half, level 2 shows levels 2 and 3, and
  // level 3 shows only the level reached because 4 is past the maximum.
  if (TechTree::GetMaxLevel(branchIndex) >= level + 1) {
    Widgets::SetText(techNameText, tech->displayName.Value());
    Widgets::SetText(techDescriptionText, BuildTechDescription(*tech, level + 1));
  }
}

// ---- A branch ----

TechLearnCommand::TechLearnCommand(TechButton& button) : techButton(button) {
  // GetIcon reads techItem, so that must be set before the command is built; RefreshButton keeps
  // this order.
  SetIcon(button.GetIcon());
  SetDisableSound(true);
}

void TechLearnCommand::Execute() {
  if (TechButton* button = techButton.Get()) button->DoLearnTechSlot();
}

void TechLearnCommand::Select() {
  if (TechButton* button = techButton.Get()) button->DoSelectTechSlot();
}

void TechButton::SetupTech(TechTreeUI& tree, TechInfoUI& info, UnitTechs& techs, const TechTreeSlot& slot,
                           int32_t branch) {
  techTreeUI = tree;
  techInfoUI = info;
  unitTechs = techs;
  techTreeSlot = slot;
  branchIndex = branch;
  // Must come last, as it draws from the bindings stored above.
  RefreshButton();
}

Engine::SpriteId TechButton::GetIcon() const {
  const Item* item = techItem.item.Get();
  return item ? item->icon : Engine::SpriteId();
}

void TechButton::RefreshButton() {
  escButton = GetComponent<Common::OrvButton>();
  Common::OrvButton* button = escButton.Get();
  if (button) button->isHold = true;
  const UnitTechs* techs = unitTechs.Get();
  const TechTree* tree = techTreeSlot.techTree.Get();
  if (!techs || !tree) return Unbind();
  const TechBranch branch = tree->GetTechBranch(branchIndex);
  const int32_t level = LevelOf(*techs, branchIndex);
  // The level reached doubles as the index of the next one. With a maximum of 3, levels 0, 1 and 2
  // ask for items 0, 1 and 2, and level 3 stays at 2 rather than going past the end.
  techItem = branch.GetTechItem(std::min(level, branch.maxLevel - 1));
  Engine::Button* toolkit = button ? button->button() : nullptr;
  if (!branch.tech) {
    if (toolkit) toolkit->interactable = false;
    Widgets::SetActive(techButtonBody, false);
    return;
  }
  if (toolkit) toolkit->interactable = true;
  Widgets::SetActive(techButtonBody, true);
  if (Engine::Image* icon = iconImage.Get()) icon->sprite = branch.tech->icon;
  Widgets::SetText(levelText, Common::NumberText(level) + "/" + Common::NumberText(branch.maxLevel));
  // This looks at branch levels and not at points, so a branch can have the ready look while the
  // hero has nothing to spend. DoLearnTechSlot makes the points check.
  const bool learnable = techTreeSlot.IsLearnable(techs->data.techTreeLevels, branchIndex);
  const Engine::AnimatorController* look = learnable                    ? buttonAnimatorReady
                                           : level == branch.maxLevel ? buttonAnimatorDone
                                                                        : buttonAnimatorDis;
  if (auto* animator = GetComponent<Engine::Animator>(); animator && look) animator->SetController(look);
  // Built anew on each refresh, because the command takes its icon at construction and techItem
  // may have changed with the level.
  if (button) button->SetupButton(std::make_shared<TechLearnCommand>(*this));
}

// With unitTechs empty, DoLearnTechSlot and DoSelectTechSlot both return without effect, so a
// leftover command cannot spend an earlier hero's points.
void TechButton::Unbind() {
  unitTechs = nullptr;
  techTreeSlot = {};
  techItem = {};
  if (Common::OrvButton* button = escButton.Get()) {
    button->Clear();
    if (Engine::Button* toolkit = button->button()) toolkit->interactable = false;
  }
  Widgets::SetActive(techButtonBody, false);
}

void TechButton::DoLearnTechSlot() {
  UnitTechs* techs = unitTechs.Get();
  // Learning takes a whole point: a fraction left over buys nothing.
  if (!techs || techs->GetTechPoints() < 1.0f || !techTreeSlot.IsLearnable(techs->data.techTreeLevels, branchIndex))
    return;
  // LearnTech can still refuse, and then nothing is redrawn and no effect is spawned.
  if (!techs->LearnTech(techTreeSlot, branchIndex)) return;
  if (TechTreeUI* tree = techTreeUI.Get()) tree->RefreshTree();
  // Fills the info panel again, since the level and the points left have just changed.
  DoSelectTechSlot();
  if (!efxLearn.empty()) GameObject::Instantiate(efxLearn, &transform());
}

void TechButton::DoSelectTechSlot() {
  const UnitTechs* techs = unitTechs.Get();
  if (TechInfoUI* info = techInfoUI.Get(); info && techs) info->SetupInfo(*techs, techTreeSlot, branchIndex);
}

// ---- The tree ----

void TechTreeUI::SetupTree(GameObject& h, UnitTechs& techs, const TechTreeSlot& slot) {
  if (!slot.techTree.Get()) return Clear();
  hero = h;
  TechInfoUI* info = techInfoUI.Get();
  // The info panel is passed by reference, so without one no button is bound.
  for (int32_t i = 0; i < TechTree::kBranches; ++i)
    if (TechButton* b = techButtons[static_cast<size_t>(i)].Get(); b && info) b->SetupTech(*this, *info, techs, slot, i);
  if (HeroStatsUI* stats = heroStatsUI.Get()) stats->SetUnit(h);
}

void TechTreeUI::Clear() {
  for (const auto& button : techButtons)
    if (TechButton* b = button.Get()) b->Unbind();
  if (TechInfoUI* info = techInfoUI.Get()) info->ClearTechSlot();
}

void TechTreeUI::RefreshTree() {
  for (const auto& button : techButtons)
    if (TechButton* b = button.Get()) b->RefreshButton();
  // A learned passive can add stats, so the stat sheet is redrawn along with the buttons.
  if (HeroStatsUI* stats = heroStatsUI.Get(); stats && hero) stats->SetUnit(*hero);
}

// ---- The screen ----

void PartyMenuTechMenu::CallMenu(GameObject& h) {
  // Stored before the menu is pushed, because ShowMenu reads the hero through SetupHero.
  hero = h;
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
  else Engine::Log::Error(name() + ": no menu stack in the loaded scenes");
}

void PartyMenuTechMenu::CallMenu() {
  PlayerParty* party = RpgController::PlayerParty();
  if (GameObject* leader = party ? party->GetLeader() : nullptr) CallMenu(*leader);
  else Engine::Log::Error(name() + ": the party has no leader");
}

void PartyMenuTechMenu::ShowMenu() {
  if (auto* panel = uIController.Get()) panel->Show();
  SetupHero();
  if (InfoUI* strip = InfoUI::Instance()) strip->Show(LocStrings::MenuPartyTech().Value(), true, true, true, true);
  const TechTreeUI* tree = techTree.Get();
  // Selected after SetupHero, so that the highlighted button is already bound to this hero's tree.
  if (TechButton* first = tree ? tree->techButtons[0].Get() : nullptr)
    Common::MultiMenuController::SelectButton(&first->gameObject());
}

void PartyMenuTechMenu::SetupHero() {
  GameObject* h = hero.Get();
  unitTechs = h ? h->GetComponent<UnitTechs>() : nullptr;
  UnitTechs* techs = unitTechs.Get();
  TechTreeUI* tree = techTree.Get();
  // A hero without techs of its own must not leave the buttons on the hero shown before.
  if (!h || !techs) {
    if (tree) tree->Clear();
    return;
  }
  if (tree) tree->SetupTree(*h, *techs, techs->techTreeSlot);
  if (const auto* info = h->GetComponent<HeroUnitInfo>()) {
    Widgets::SetText(unitNameText, info->GetName());
    if (Engine::Image* image = portrait.Get()) image->sprite = info->battlePortrait;
  }
}

// Switches hero in place: the menu stack, the title strip and the current selection are left
// alone.
void PartyMenuTechMenu::DoHero(GameObject& h) {
  hero = h;
  SetupHero();
}

void PartyMenuTechMenu::Hide() {
  if (auto* panel = uIController.Get()) panel->Hide();
}

}  // namespace Orv::Rpg
