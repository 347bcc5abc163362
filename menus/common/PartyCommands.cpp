/*
 * Menu rows for choosing heroes and equipment places. Constructors copy the display texts once, so
 * a row keeps them until it is built again. Confirming or highlighting a row then forwards its
 * stored target to the screen's callback, provided the callback is set.
 */
#include "menus/common/PartyCommands.h"

#include "battle/unit/UnitBattleController.h"
#include "framework/text/LocStrings.h"
#include "menus/common/SelectionMenuItem.h"
#include "rpg/units/UnitInfo.h"

namespace Orv::Rpg {

MenuChangeHeroCommand::MenuChangeHeroCommand(IMenuChangeHero& screen, Engine::GameObject& h) : hero(h), menu(&screen) {
  if (const auto* info = h.GetComponent<HeroUnitInfo>()) SetName(info->GetName());
}

void MenuChangeHeroCommand::Execute() {
  // The hero is held by handle and looked up at the press, so a row whose hero is gone does
  // nothing.
  if (Engine::GameObject* h = hero.Get(); h && menu) menu->DoHero(*h);
}

EquipmentChangeCommand::EquipmentChangeCommand(InventorySlotPtr slot, EquipmentType type, EquipmentChange action,
                                               EquipmentSelect selectAction)
    : equipmentSlot(std::move(slot)), equipmentType(type), equipmentChange(std::move(action)),
      equipmentSelect(std::move(selectAction)) {
  const Item* item = equipmentSlot ? equipmentSlot->item.Get() : nullptr;
  if (!item) {
    SetName("    " + Common::LocStrings::Empty().Value());
    return;
  }
  SetName(equipmentSlot->GetDisplayString());
  SetDescription(item->GetDescription());
  SetInfo1(equipmentSlot->GetInfo1(MenuItemType::equip));
  SetInfo2(equipmentSlot->GetInfo2(MenuItemType::equip));
  SetIcon(item->icon);
}

void EquipmentChangeCommand::Execute() {
  // The slot is passed on even when it is null or holds no item, so the callback must cope with an
  // empty place.
  if (equipmentChange) equipmentChange(equipmentSlot, equipmentType);
}

void EquipmentChangeCommand::Select() {
  if (equipmentSelect) equipmentSelect(equipmentSlot, equipmentType);
}

HeroSelectCommand::HeroSelectCommand(Engine::GameObject& h, RunHero run, SelectHero select)
    : hero(h), heroUnitInfo(h.GetComponent<HeroUnitInfo>()), runTarget(std::move(run)), selectTarget(std::move(select)) {
  const auto* battler = h.GetComponent<UnitBattleController>();
  // The battler's own unit info wins, and the component on the hero object is the fallback.
  const UnitInfo* unit = battler && battler->unitInfo ? battler->unitInfo.Get() : h.GetComponent<UnitInfo>();
  SetName(unit ? unit->GetName() : std::string());
  if (const HeroUnitInfo* info = heroUnitInfo.Get()) {
    SetDescription(info->actorName);
    SetIcon(info->battlePortrait);
  }
  // Fixed text from the moment of creation, unlike PartyMenuTargetCommand, which builds the same
  // line at each read.
  SetInfo2(PartyMenuTargetCommand::HpMpLine(h));
}

void HeroSelectCommand::Execute() {
  if (Engine::GameObject* h = hero.Get(); h && runTarget) runTarget(*h);
}

void HeroSelectCommand::Select() {
  // Passes the actor name, which can differ from the name shown in the row.
  if (const HeroUnitInfo* info = heroUnitInfo.Get(); info && selectTarget) selectTarget(info->actorName);
}

}  // namespace Orv::Rpg
