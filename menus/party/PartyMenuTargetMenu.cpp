/*
 * Applies an item or a caster's ability to the party heroes chosen in a list. Each CallMenu
 * overload stores the mode, the slot and the caster, if there is one, then Push looks up the party
 * and puts the menu on the menu stack. ShowMenu connects to the list's target event and fills the
 * panel and the rows. A confirmed hero goes through OnTargetRun to RunTarget or RunTargets, which
 * choose the valid targets, and then to RunAbility, which takes the cost, applies the effect and
 * redraws.
 */
#include "menus/party/PartyMenuTargetMenu.h"

#include "battle/unit/UnitBattleController.h"
#include "engine/core/Log.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "menus/common/InfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::LocStrings;
using Engine::GameObject;

namespace {

void SetSprite(const Engine::Handle<Engine::Image>& image, const Engine::SpriteId& sprite) {
  if (image) image->sprite = sprite;
}

}  // namespace

bool PartyMenuTargetMenu::IsOverHeal(const AbilityItemAttribute& ability, UnitStats& hero) {
  // Either bar alone is enough to refuse. With both flags set, a hero at 40 of 100 HP but with
  // full MP counts as over-healed; with only the HP flag set, the same hero is accepted.
  return (ability.disableOverhealHp && hero.GetHpPct() == 1.0f) || (ability.disableOverhealMp && hero.GetMpPct() == 1.0f);
}

// A slot without an ability, or a hero without stats, answers false here, so callers have to test
// for those cases themselves.
bool PartyMenuTargetMenu::IsOverHeal(GameObject& hero) const {
  const AbilityItemAttribute* ability = currentItemSlot.ability();
  UnitStats* stats = hero.GetComponent<UnitStats>();
  return ability && stats && IsOverHeal(*ability, *stats);
}

void PartyMenuTargetMenu::PlayWrong() {
  if (auto* audio = Common::AudioManager::Instance()) audio->PlayWrong();
}

void PartyMenuTargetMenu::CallMenu(const InventorySlotPtr& slot) {
  mtype = PartyMenuTargetMenuType::Item;
  // Drops the caster of an earlier ability call, since an item is used without one.
  owner = nullptr;
  inventorySlot = slot;
  // A null slot resets to a default AbilitySlot, so the previous choice cannot carry over into
  // this call.
  currentItemSlot = slot ? AbilitySlot(*slot) : AbilitySlot();
  Push();
}

void PartyMenuTargetMenu::CallMenu(UnitBattleController& caster, const AbilitySlot& abilitySlot) {
  mtype = PartyMenuTargetMenuType::Ability;
  currentItemSlot = abilitySlot;
  owner = caster;
  Push();
}

void PartyMenuTargetMenu::Push() {
  // Looked up on each call and before NextMenu, because ShowTargets, RunTargets and RunAbility all
  // read this handle once the menu is in use.
  playerParty = RpgController::PlayerParty();
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
  else Engine::Log::Error(name() + ": no menu stack in the loaded scenes");
}

void PartyMenuTargetMenu::ShowMenu() {
  if (auto* panel = uIController.Get()) panel->Show();
  // The title is the equipment screen's, as the menu has always read.
  if (InfoUI* strip = InfoUI::Instance()) strip->Show(LocStrings::MenuEquipment().Value(), true, true, true, true);
  // The lambda captures this menu, so the connection is kept in m_targetRun for HideMenu to cut;
  // after that, a confirm in the list no longer reaches this menu.
  if (SelectionMenuItem* list = itemMenu.Get())
    m_targetRun = list->OnPartyMenuTargetRun.Add([this](GameObject& hero) { OnTargetRun(hero); });
  ShowPanel();
  ShowTargets();
}

void PartyMenuTargetMenu::HideMenu() {
  m_targetRun.Disconnect();
  if (auto* panel = uIController.Get()) panel->Hide();
}

void PartyMenuTargetMenu::SelectIndex(int index) {
  if (SelectionMenuItem* list = itemMenu.Get()) list->SelectIndex(index);
}

int PartyMenuTargetMenu::GetSelectedIndex() {
  const SelectionMenuItem* list = itemMenu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

void PartyMenuTargetMenu::DoResume() {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->PreviousMenu();
}

void PartyMenuTargetMenu::ShowPanel() {
  Widgets::SetActive(itemPanel, true);
  const bool ability = mtype == PartyMenuTargetMenuType::Ability;
  Widgets::SetActive(ownerPanel, ability);
  if (ability) RefreshAbilityPanel();
  else RefreshItemPanel();
}

// Missing data is written as an empty sprite or empty text rather than skipped, so the panel
// cannot go on showing the item before it.
void PartyMenuTargetMenu::RefreshItemPanel() {
  const Item* item = currentItemSlot.item.Get();
  SetSprite(itemIcon, item ? item->icon : Engine::SpriteId());
  Widgets::SetText(itemNameText, item ? item->displayName.Value() : std::string());
  Widgets::SetText(itemInfoText, inventorySlot ? inventorySlot->GetInfo1(MenuItemType::field) : std::string());
}

// Runs on opening and again after each cast, because a cast changes the caster's MP. The portrait
// and name need a HeroUnitInfo; a caster with another kind of unit info gets them blank.
void PartyMenuTargetMenu::RefreshAbilityPanel() {
  UnitBattleController* caster = owner.Get();
  const auto* info = caster ? dynamic_cast<const HeroUnitInfo*>(caster->unitInfo.Get()) : nullptr;
  SetSprite(ownerIcon, info ? info->battlePortrait : Engine::SpriteId());
  Widgets::SetText(ownerNameText, info ? info->GetName() : std::string());
  // For 12 MP of 40 the label reads "MP 12/40", with the current value at full size and the rest
  // at 80%. The closing tag brings the size back to 100%.
  if (UnitStats* stats = caster ? caster->GetUnitStats() : nullptr)
    Widgets::SetText(ownerInfoText, "<size=80%>MP <size=100%>" + Common::NumberText(stats->GetMp()) + "/<size=80%>" +
                                        Common::NumberText(stats->GetMaxMp()) + "<size=100%>");
  const Item* item = currentItemSlot.item.Get();
  SetSprite(itemIcon, item ? item->icon : Engine::SpriteId());
  Widgets::SetText(itemNameText, item ? item->displayName.Value() : std::string());
  Widgets::SetText(itemInfoText, currentItemSlot.GetInfo());
}

void PartyMenuTargetMenu::ShowTargets() {
  SelectionMenuItem* list = itemMenu.Get();
  const PlayerParty* party = playerParty.Get();
  if (!list) return;
  // The old rows go first, or each opening would add the heroes again below them. Without a party
  // the list stays empty.
  list->DestroyButtons();
  if (party) list->AddPartyMenuTargetUnits(currentItemSlot.ability(), party->activeParty, party->inactiveParty);
  list->SelectFirstButton();
}

void PartyMenuTargetMenu::OnTargetRun(GameObject& hero) {
  const AbilityItemAttribute* ability = currentItemSlot.ability();
  // RunTargets and RunAbility dereference the ability without a check of their own, so a slot that
  // has none must stop here.
  if (!ability) {
    PlayWrong();
    return;
  }
  if (ability->targetType == TargetType::allAllies || ability->targetType == TargetType::allAlliesDead) RunTargets(hero);
  else RunTarget(hero);
}

// The confirmed hero does not limit who is affected; it is only handed on as the unit for
// RunAbility. Targets come from the active party, although the list also offers inactive heroes.
void PartyMenuTargetMenu::RunTargets(GameObject& hero) {
  const PlayerParty* party = playerParty.Get();
  auto* unit = hero.GetComponent<UnitBattleController>();
  if (!party || !unit) return;
  const bool dead = currentItemSlot.ability()->targetType == TargetType::allAlliesDead;
  std::vector<UnitBattleController*> targets;
  for (const auto& handle : party->activeParty) {
    GameObject* member = handle.Get();
    auto* battler = member ? member->GetComponent<UnitBattleController>() : nullptr;
    UnitStats* stats = battler ? battler->GetUnitStats() : nullptr;
    // Take A hurt, B fallen and C at full HP, with an ability barred from over-healing HP. The
    // allAllies type keeps only A, and allAlliesDead keeps only B.
    if (stats && stats->IsDead() == dead && !IsOverHeal(*member)) targets.push_back(battler);
  }
  if (targets.empty()) PlayWrong();
  else RunAbility(*unit, targets);
}

void PartyMenuTargetMenu::RunTarget(GameObject& hero) {
  auto* unit = hero.GetComponent<UnitBattleController>();
  if (!unit || IsOverHeal(hero)) PlayWrong();
  else RunAbility(*unit, {unit});
}

void PartyMenuTargetMenu::RunAbility(UnitBattleController& unit, const std::vector<UnitBattleController*>& targets) {
  const AbilityItemAttribute* ability = currentItemSlot.ability();
  std::vector<bool> wasDead;
  BattleUnitList aimed;
  for (UnitBattleController* target : targets) {
    aimed.push_back(target);
    // Noted before Calculate, which may revive the target. A target without stats is stored as
    // false, and that lets showRevived read the stats of the others without a null check.
    wasDead.push_back(target->GetUnitStats() && target->GetUnitStats()->IsDead());
  }
  const Engine::AudioClip* heal = RpgValues::Current().defaultAssets.healSoundEffect.Get();
  auto playHeal = [&heal] {
    if (auto* audio = Common::AudioManager::Instance()) audio->PlayOneShot(heal);
  };
  auto showRevived = [&] {
    PlayerParty* party = playerParty.Get();
    for (size_t i = 0; i < targets.size() && party; ++i)
      if (wasDead[i] && !targets[i]->GetUnitStats()->IsDead()) party->ShowHiddenHero(targets[i]->gameObject());
  };

  if (mtype == PartyMenuTargetMenuType::Ability) {
    UnitBattleController* caster = owner.Get();
    // Tested before anything is paid, so a refused cast costs nothing. The menu stays open even
    // when the caster can no longer afford another use.
    if (!caster || !caster->CanCast(currentItemSlot)) {
      PlayWrong();
      return;
    }
    caster->GetUnitStats()->UseAbilitySlot(currentItemSlot, false);
    ability->Calculate(currentItemSlot, *caster, aimed, false);
    showRevived();
    if (SelectionMenuItem* list = itemMenu.Get()) list->RefreshPlayerMenuTargetUnits();
    RefreshAbilityPanel();
    playHeal();
    return;
  }
  Inventory* bag = nullptr;
  if (PlayerParty* party = playerParty.Get()) bag = party->partyInventory.Get();
  const Item* item = currentItemSlot.item.Get();
  if (!bag || !item) return;
  // From the first stack of the item, whichever row was confirmed.
  bag->RemoveInventory(item, 1);
  // An item has no caster, so the confirmed hero is passed in that place.
  ability->Calculate(currentItemSlot, unit, aimed, false);
  showRevived();
  playHeal();
  // With two of the item held, the first use leaves one and redraws the menu; the second leaves
  // none and returns to the previous menu. The count is the bag's for the item, not that of the
  // chosen row.
  if (bag->GetQuantity(item) <= 0) {
    DoResume();
    return;
  }
  if (SelectionMenuItem* list = itemMenu.Get()) list->RefreshPlayerMenuTargetUnits();
  RefreshItemPanel();
}

}  // namespace Orv::Rpg
