/*
 * Resolves a slot's item to its ability and reads that ability's values at the slot's level,
 * keeping the looked-up pointer between reads.
 */
#include "rpg/items/AbilitySlot.h"

#include "engine/core/Math.h"
#include "framework/text/NumberText.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

AbilitySlot::AbilitySlot(const InventorySlot& slot) : item(slot.item), level(slot.level) {}

const AbilityItemAttribute* AbilitySlot::ability() const {
  const Item* current = item.Get();
  // Kept per item, so a slot whose item is replaced never answers with the old ability.
  if (!m_ability || m_abilityOf != current) {
    m_abilityOf = current;
    m_ability = current ? current->GetAbility() : nullptr;
  }
  return m_ability;
}

// The level is passed on each read and is not part of the cache, so changing it takes effect at
// once.
float AbilitySlot::GetVal(AbilityAttributeSlotId id) const {
  const AbilityItemAttribute* a = ability();
  return a ? a->GetVal(id, level) : AbilityItemAttribute::DefaultVal(id);
}

// A table value of 2.9 gives 2 repeats; values beyond the integer range are held at its limits.
int32_t AbilitySlot::GetNumRepeat() const {
  return Engine::Math::SaturateCast<int32_t>(GetVal(AbilityAttributeSlotId::numRepeat));
}

std::string AbilitySlot::GetInfo() const { return "<size=80%>MP<size=100%> " + Common::NumberText(GetUseCostMp()); }

}  // namespace Orv::Rpg
