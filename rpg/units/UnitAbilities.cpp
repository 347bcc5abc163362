/*
 * Gathers the ability slots a unit can use from its own record, its equipment and its techs. Awake
 * builds the record from the editor data; after that each query builds its list anew through
 * GetAbilitySlots, so a change in any source shows at the next call. The filtered queries share
 * Filtered and differ just in the test they hand it. Attacks are looked up apart from the list,
 * and the equipment's attack wins over the record's.
 */
#include "rpg/units/UnitAbilities.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"

namespace Orv::Rpg {

void UnitAbilities::Awake() {
  unitStats = GetComponent<UnitStats>();
  InitData();
}

// Looked up on use rather than cached, so the order in which a unit's components are added
// does not matter.
UnitEquipment* UnitAbilities::unitEquipment() const { return gameObject().GetComponent<UnitEquipment>(); }

UnitTechs* UnitAbilities::unitTechs() const { return gameObject().GetComponent<UnitTechs>(); }

// Starts from an empty record, so calling it again does not add the initial abilities twice.
void UnitAbilities::InitData() {
  data = UnitAbilitiesData{};
  data.defaultAttack = initialData.defaultAttack;
  data.offAttack = initialData.offAttack;
  data.defend = initialData.defend;
  for (const AbilitySlot& slot : initialData.abilitySlots) EquipAbility(slot);
}

void UnitAbilities::EquipAbility(const AbilitySlot& abilitySlot) { data.abilitySlots.push_back(abilitySlot); }

void UnitAbilities::AddAbility(const AbilitySlot& abilitySlot) { data.abilitySlots.push_back(abilitySlot); }

// The reference points into the equipment component or into `data`, so don't hold it across an
// equipment change or a reload of the record.
const AbilitySlot& UnitAbilities::GetDefaultAttack() const {
  if (const UnitEquipment* equipment = unitEquipment())
    if (const AbilitySlot* attack = equipment->GetDefaultAttack()) return *attack;
  return data.defaultAttack;
}

const AbilitySlot& UnitAbilities::GetOffAttack() const {
  if (const UnitEquipment* equipment = unitEquipment())
    if (const AbilitySlot* attack = equipment->GetOffAttack()) return *attack;
  return data.offAttack;
}

AbilitySlot UnitAbilities::GetSwappedAbilitySlot(const AbilitySlot& a) const {
  const UnitTechs* techs = unitTechs();
  // Without a tech component nothing can order a swap, so `a` comes back unchanged.
  if (!techs) return a;
  // A fresh copy of the `after` slot (its item and level).
  return AbilitySlot(techs->GetAbilitySwap(a));
}

// Duplicates stay: an ability the unit owns and a worn piece also teaches is listed twice.
std::vector<AbilitySlot> UnitAbilities::GetAbilitySlots() const {
  std::vector<AbilitySlot> slots;
  for (const AbilitySlot& slot : data.abilitySlots) slots.push_back(GetSwappedAbilitySlot(slot));
  if (const UnitEquipment* equipment = unitEquipment())
    for (const AbilitySlot& slot : equipment->GetAppendAbilitySlots()) slots.push_back(GetSwappedAbilitySlot(slot));
  if (const UnitTechs* techs = unitTechs()) {
    for (const AbilitySlot& slot : techs->GetActiveTechs()) slots.push_back(GetSwappedAbilitySlot(slot));
    for (const AbilitySlot& slot : techs->GetPassiveAbilityLearns()) slots.push_back(slot);
  }
  return slots;
}

// The template can be defined here because it is private and the methods below are what
// instantiate it.
template <class Keep>
std::vector<AbilitySlot> UnitAbilities::Filtered(Keep keep) const {
  std::vector<AbilitySlot> kept;
  for (const AbilitySlot& slot : GetAbilitySlots()) {
    const AbilityItemAttribute* ability = slot.ability();
    // Slots without an ability are dropped, so a test may take a reference. The test sees the slot
    // as listed; the kept one passes through the swap again, which also reaches the passive techs'
    // taught slots.
    if (ability && keep(*ability)) kept.push_back(GetSwappedAbilitySlot(slot));
  }
  return kept;
}

std::vector<AbilitySlot> UnitAbilities::GetAbilitySlotsWithType(AbilityType type) const {
  return Filtered([type](const AbilityItemAttribute& a) { return a.abilityType == type; });
}

// Tags must match as whole strings, and an empty `abilityTags` keeps nothing.
std::vector<AbilitySlot> UnitAbilities::GetAbilitySlotsWithTags(const std::vector<std::string>& abilityTags) const {
  return Filtered([&abilityTags](const AbilityItemAttribute& a) {
    return std::any_of(a.tags.begin(), a.tags.end(), [&abilityTags](const std::string& tag) {
      return std::find(abilityTags.begin(), abilityTags.end(), tag) != abilityTags.end();
    });
  });
}

std::vector<AbilitySlot> UnitAbilities::GetFieldAbilitySlots() const {
  return Filtered([](const AbilityItemAttribute& a) { return a.fieldUsable; });
}

std::vector<AbilitySlot> UnitAbilities::GetAbilitySlotsFieldRestore() const {
  return Filtered([](const AbilityItemAttribute& a) { return a.abilityType == AbilityType::heal && a.fieldUsable; });
}

}  // namespace Orv::Rpg
