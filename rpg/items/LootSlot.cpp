/*
 * Turns an item and the terms of a roll into an owned piece with quality, level and enchantments.
 * GetTreasure drives the rest: quality and level are rolled first, because the number of random
 * enchantments follows from the quality and their strength from the level, and the fixed
 * enchantments are appended last. The quality and level rolls each build a list of weighted
 * outcomes and let Pick draw from it. Party luck enters through the quality weights.
 */
#include "rpg/items/LootSlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "framework/core/Tools.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/UnidentifiedItemAttribute.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Rpg {

namespace {

// One weighted outcome of a roll.
template <class T>
struct Weighted {
  T value;
  float weight;
  float GetChance() const { return weight; }
};

// The entries must not be empty, since the drawn index is used unchecked; each roll below puts in
// at least one.
template <class T>
T Pick(const std::vector<Weighted<T>>& entries) {
  return entries[static_cast<std::size_t>(Common::Tools::WeightedRandom(entries))].value;
}

// Common and unique pieces fall to the default and get no random enchantments.
int32_t RandomEnchantmentCount(InventorySlotQuality quality) {
  switch (quality) {
    case InventorySlotQuality::rare: return 1;
    case InventorySlotQuality::epic: return 2;
    case InventorySlotQuality::legendary: return 3;
    case InventorySlotQuality::divine: return 4;
    default: return 0;
  }
}

}  // namespace

LootSlot::LootSlot(const Item* item, float chance) : treasure(RefTo(item)), chance(chance) {}

float LootSlot::PartyLuck() {
  const PlayerParty* party = RpgController::PlayerParty();
  const float luck = party ? party->GetPartyLuck() : 0.0f;
  // A NaN would pass through std::max in QualityWeights and spoil the weights, so a luck that is
  // not finite counts as none.
  return std::isfinite(luck) ? luck : 0.0f;
}

int32_t LootSlot::BaseLevel(const LootInfo& lootInfo) {
  if (lootInfo.useFloorLevel)
    if (const ILevelRoot* root = RpgServices::LevelRoot()) return root->GetFloorLevel();
  return lootInfo.level;
}

InventorySlotPtr LootSlot::GetTreasure(const LootInfo& lootInfo, const Item* treasure) {
  auto slot = std::make_shared<InventorySlot>(treasure);
  if (!treasure) return slot;
  if (const EquipmentItemAttribute* equipment = treasure->GetEquipment()) {
    slot->enchantments.clear();
    if (lootInfo.reroll) {
      slot->quality = equipment->isUnique ? InventorySlotQuality::unique
                                          : RollQuality(lootInfo.minimumQuality, lootInfo.maximumQuality);
      slot->level = RollLevel(BaseLevel(lootInfo));
      // Needs the quality and level set just above, and replaces the whole list, so the main
      // enchantments have to be added after it.
      AddEnchantments(*slot);
    }
    AddMainEnchantments(*slot);
  }
  // Not an alternative to the equipment branch: an item with both attributes ends with the quality
  // and level set here. The level is the base itself, without the spread of RollLevel.
  if (const UnidentifiedItemAttribute* unidentified = treasure->GetUnidentified()) {
    slot->seed = Common::Tools::Random(0, std::numeric_limits<int32_t>::max());
    slot->quality = RollQuality(unidentified->minQuality, unidentified->maxQuality);
    slot->level = BaseLevel(lootInfo);
  }
  return slot;
}

// The weight of a quality cut off by a bound moves to the nearest one still allowed, which keeps
// the total at 100 before luck, except for a divine minimum. Rare to legendary, for example, gives
// 0, 75, 20, 5, 0.
std::array<float, 5> LootSlot::QualityWeights(InventorySlotQuality minimumQuality, InventorySlotQuality maximumQuality,
                                              float luck) {
  using Q = InventorySlotQuality;
  const float T1 = LootValues::equipT1Chance, T2 = LootValues::equipT2Chance, T3 = LootValues::equipT3Chance,
              T4 = LootValues::equipT4Chance, T5 = LootValues::equipT5Chance;
  float t1 = T1, t2 = T2, t3 = T3, t4 = T4, t5 = T5;
  switch (minimumQuality) {
    case Q::rare: t1 = 0; t2 = T1 + T2; break;
    case Q::epic: t1 = t2 = 0; t3 = T1 + T2 + T3; break;
    case Q::legendary: t1 = t2 = t3 = 0; t4 = T1 + T2 + T3 + T4; break;
    case Q::divine: t1 = t2 = t3 = t4 = 0; break;  // divine keeps its own weight alone
    default: break;
  }
  // Applied after the minimum, so the maximum wins when the bounds cross: at least epic but at
  // most rare puts all 100 on rare.
  switch (maximumQuality) {
    case Q::common: t1 += t2 + t3 + t4 + t5; t2 = t3 = t4 = t5 = 0; break;
    case Q::rare: t2 += t3 + t4 + t5; t3 = t4 = t5 = 0; break;
    case Q::epic: t3 += t4 + t5; t4 = t5 = 0; break;
    case Q::legendary: t4 += t5; t5 = 0; break;
    default: break;
  }
  // Common has no luck term, so it cannot turn negative and is returned without a floor. A luck of
  // -240 would bring a rare weight of 35 to -1, which the floor makes 0.
  t2 += LootValues::T2luck * luck;
  t3 += LootValues::T3luck * luck;
  t4 += LootValues::T4luck * luck;
  t5 += LootValues::T5luck * luck;
  // Bad luck lowers the better qualities down to nothing, never below.
  return {t1, std::max(t2, 0.0f), std::max(t3, 0.0f), std::max(t4, 0.0f), std::max(t5, 0.0f)};
}

InventorySlotQuality LootSlot::RollQuality(InventorySlotQuality minimumQuality, InventorySlotQuality maximumQuality) {
  const auto weights = QualityWeights(minimumQuality, maximumQuality, PartyLuck());
  std::vector<Weighted<InventorySlotQuality>> entries;
  // The index doubles as the enum value, common 0 to divine 4; unique is 5 and stays outside the
  // loop.
  for (int32_t q = 0; q < 5; ++q) entries.push_back({static_cast<InventorySlotQuality>(q), weights[static_cast<std::size_t>(q)]});
  return Pick(entries);
}

// Levels under 1 are left out, while levels over the maximum are folded onto it. At level 1 the
// entries are 1, 2 and 3 with weights 74, 5 and 0; at the maximum both upper entries name the
// maximum itself, which then holds 74 + 5 + 0 = 79.
int32_t LootSlot::RollLevel(int32_t level) {
  // Within the item levels, so that the neighbours cannot leave the range.
  level = std::clamp(level, 1, kMaxItemLevel);
  std::vector<Weighted<int32_t>> entries{{level, LootValues::lvl0Chance}};
  if (level - 1 >= 1) entries.push_back({level - 1, LootValues::lvlm2Chance});
  if (level - 2 >= 1) entries.push_back({level - 2, LootValues::lvlm1Chance});
  entries.push_back({std::min(level + 1, kMaxItemLevel), LootValues::lvla1Chance});
  entries.push_back({std::min(level + 2, kMaxItemLevel), LootValues::lvla2Chance});
  return Pick(entries);
}

// Scales the piece's level into the enchantment's range, then spreads it. Level 10 on equipment
// that goes to 20, with an enchantment maximum of 26, gives 10 * 26 / 20 = 13 and a result from 11
// to 15.
int32_t LootSlot::RollEnchantmentLevel(int32_t level, int32_t enchMaxLevel, int32_t equipMaxLevel) {
  level = std::clamp(level, 1, kMaxItemLevel);
  enchMaxLevel = std::clamp(enchMaxLevel, 0, kMaxItemLevel);
  // A negative maximum becomes 0, which gives a base of 0 below instead of a division by zero.
  equipMaxLevel = std::clamp(equipMaxLevel, 0, kMaxItemLevel);
  // Both factors within the item levels: the product fits, and the base is kept to them too.
  const int32_t base = equipMaxLevel == 0 ? 0 : std::min(level * enchMaxLevel / equipMaxLevel, kMaxItemLevel);
  std::vector<Weighted<int32_t>> entries{{base, LootValues::e0Chance}};
  // Under a maximum of 13 the base is the only entry and so the sure result; from 13 on it can
  // shift by one, from 26 on by two. Neighbours below 1 or above the enchantment's maximum are
  // left out.
  if (enchMaxLevel >= 13) {
    if (base - 1 >= 1) entries.push_back({base - 1, LootValues::em2Chance});
    if (base + 1 <= enchMaxLevel) entries.push_back({base + 1, LootValues::ea1Chance});
    if (enchMaxLevel >= 26) {
      if (base - 2 >= 1) entries.push_back({base - 2, LootValues::em1Chance});
      if (base + 2 <= enchMaxLevel) entries.push_back({base + 2, LootValues::ea2Chance});
    }
  }
  return Pick(entries);
}

void LootSlot::AddEnchantments(InventorySlot& slot) {
  slot.enchantments = std::vector<EnchantmentSlot>();
  const EquipmentItemAttribute* equipment = slot.item ? slot.item->GetEquipment() : nullptr;
  if (!equipment) return;
  const EnchantmentTable* table = equipment->enchantmentTable.Get();
  // A failed draw still uses up its turn, so a piece can end with fewer enchantments than its
  // quality calls for.
  for (int32_t i = RandomEnchantmentCount(slot.quality); i > 0; --i) {
    const Enchantment* enchantment = table ? table->RollEnchantment() : nullptr;
    if (!enchantment) continue;
    const int32_t level = RollEnchantmentLevel(slot.level, enchantment->maxLevel, equipment->maxLevel);
    slot.enchantments.push_back({RefTo(enchantment), level});
  }
}

void LootSlot::AddMainEnchantments(InventorySlot& slot) {
  const EquipmentItemAttribute* equipment = slot.item ? slot.item->GetEquipment() : nullptr;
  if (!equipment) return;
  for (const auto& main : equipment->enchantments) {
    const Enchantment* enchantment = main.Get();
    if (!enchantment) continue;
    // Widened before multiplying, so that large values cannot overflow.
    const int64_t scaled = static_cast<int64_t>(slot.level) * enchantment->maxLevel;
    // Whole-number division: level 4 with a maximum of 10 gives 40 / 6 = 6. A product under 6,
    // zero and negative ones included, gives level 1.
    const int32_t level = scaled < 6 ? 1 : Engine::Math::SaturateCast<int32_t>(static_cast<double>(scaled / 6));
    slot.enchantments.push_back({RefTo(enchantment), level});
  }
}

}  // namespace Orv::Rpg
