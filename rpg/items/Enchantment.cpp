/*
 * Draws one entry by weight; the empty test comes first because the pick is used as an index.
 */
#include "rpg/items/Enchantment.h"

#include "framework/core/Tools.h"

namespace Orv::Rpg {

const Enchantment* EnchantmentTable::RollEnchantment() const {
  if (enchantmentChances.empty()) return nullptr;
  const int32_t pick = Common::Tools::WeightedRandom(enchantmentChances);
  return enchantmentChances[static_cast<std::size_t>(pick)].enchantment.Get();
}

}  // namespace Orv::Rpg
