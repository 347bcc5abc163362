/*
 * Prices recipes, matches them with pieces from the bag and turns ingredients and gold into a
 * result. A typical path is RequirementsMet, then AddStackables for the stacked entries, then
 * ChooseCandidates and ChooseIngredient until NeedChooseWindow is false, and finally DoFuze. The
 * ingredient list ties these together: entry i belongs to requirement i, and null marks an open
 * choice. DoFuze checks the list against the bag again, because the earlier steps reserve nothing.
 */
#include "rpg/items/Alchemy.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "framework/core/Tools.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/LootSlot.h"
#include "rpg/items/ShopItemAttribute.h"

namespace Orv::Rpg {

namespace {

const Item* ItemOf(const AlchemyItem& line) { return line.item.Get(); }

bool IsEquipment(const InventorySlotPtr& slot) { return slot && slot->item && slot->item->itemType == ItemType::Equipment; }

// Every stack of the item summed.
int32_t Held(const Inventory& inventory, const Item* item) {
  // Summed in 64 bits so that many large stacks can't overflow, then held between 0 and the 32-bit
  // maximum.
  int64_t sum = 0;
  for (const auto& slot : inventory.GetItems(item)) sum += slot->quantity;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// Takes `quantity` of a stackable item from its stacks in bag order, the chosen one first.
void TakeStacks(Inventory& inventory, const InventorySlotPtr& first, int32_t quantity) {
  // This local list keeps its order and its slots alive while RemoveInventorySlot changes the bag.
  InventoryBag stacks = inventory.GetItems(first->item.Get());
  // To take 7 from stacks of 5, 3 and 2 with the 3 chosen, the order becomes 3, 5, 2: the first
  // gives 3, the next gives 4 and the last is untouched. If the stacks hold too little, all of
  // them are used up without an error, so the caller checks the total beforehand.
  std::stable_partition(stacks.begin(), stacks.end(), [&](const InventorySlotPtr& s) { return s == first; });
  for (const auto& stack : stacks) {
    if (quantity <= 0) break;
    const int32_t taken = std::min(quantity, stack->quantity);
    inventory.RemoveInventorySlot(stack.get(), taken);
    quantity -= taken;
  }
}

}  // namespace

// With a price of 100, a multiplier of 0.5 and a buy price of 75, the share is 37.5, cut to 37,
// and the cost is 137. A result without a shop attribute adds nothing.
int32_t Alchemy::GetGoldVal(int32_t level, InventorySlotQuality quality) const {
  if (!addResultPrice) return price;
  const Item* item = ItemOf(result);
  const ShopItemAttribute* shop = item ? item->GetShop() : nullptr;
  const float buy = shop ? static_cast<float>(shop->GetBuyPrice(level, quality)) : 0.0f;
  // Kept in 64 bits so that adding the price can't overflow before the clamp.
  const int64_t share = Engine::Math::SaturateCast<int32_t>(resultPriceMultiplier * buy);
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{price} + share, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t Alchemy::GetGoldVal(const IngredientList& chosen) const {
  return GetGoldVal(AlchMaxLevel(chosen), AlchMaxQuality(chosen));
}

int32_t Alchemy::Cost(const IngredientList& chosen) const {
  if (!ResultIsEquipment()) return GetGoldVal(1, InventorySlotQuality::common);
  // The floor of 1 matches the one in GetAlchemyResult, so the price is for the level the piece
  // will really have. It also covers a list with no filled entries, whose highest level is 0.
  return GetGoldVal(std::max(1, AlchMaxLevel(chosen)), AlchMaxQuality(chosen));
}

bool Alchemy::ResultIsEquipment() const {
  const Item* item = ItemOf(result);
  return item && item->itemType == ItemType::Equipment;
}

int32_t Alchemy::AlchMaxLevel(const IngredientList& list) {
  // Empty until the first filled entry is seen, so 0 stands for an empty list and does not act as
  // a floor for the real levels.
  std::optional<int32_t> level;
  for (const auto& slot : list)
    if (slot) level = level ? std::max(*level, slot->level) : slot->level;
  return level.value_or(0);
}

InventorySlotQuality Alchemy::AlchMaxQuality(const IngredientList& list) {
  // The comparison uses the enum's own order, so the qualities must stay declared from lowest to
  // highest.
  auto quality = InventorySlotQuality::common;
  for (const auto& slot : list)
    if (slot) quality = std::max(quality, slot->quality);
  return quality;
}

int32_t Alchemy::AlchMinLevel(const IngredientList& list) {
  int32_t level = std::numeric_limits<int32_t>::max();
  for (const auto& slot : list)
    if (slot) level = std::min(level, slot->level);
  return level;
}

InventorySlotQuality Alchemy::AlchMinQuality(const IngredientList& list) {
  auto quality = InventorySlotQuality::unique;
  for (const auto& slot : list)
    if (slot) quality = std::min(quality, slot->quality);
  return quality;
}

// Pieces with 3 and 2 enchantments give 2 results. Position 0 and position 1 are each rolled
// separately, so both may come from the same piece. One piece without enchantments makes the list
// empty.
std::vector<EnchantmentSlot> Alchemy::AlchCombinedEnchantments(const IngredientList& list) {
  IngredientList pieces;
  for (const auto& slot : list)
    if (IsEquipment(slot)) pieces.push_back(slot);
  std::vector<EnchantmentSlot> out;
  if (pieces.empty()) return out;
  std::size_t n = std::numeric_limits<std::size_t>::max();
  // Taking the smallest count keeps index i valid for whichever piece the roll picks.
  for (const auto& piece : pieces) n = std::min(n, piece->enchantments.size());
  for (std::size_t i = 0; i < n; ++i) out.push_back(Common::Tools::Roll(pieces)->enchantments[i]);
  return out;
}

// Each call builds a new slot, so changing the returned one leaves the recipe alone.
InventorySlotPtr Alchemy::GetAlchemyResultDummy() const {
  return std::make_shared<InventorySlot>(ItemOf(result), result.quantity);
}

InventorySlotPtr Alchemy::GetAlchemyResult(const IngredientList& ingredients) const {
  auto slot = GetAlchemyResultDummy();
  if (!ResultIsEquipment()) return slot;
  // Quality and level have to be set before the enchantment calls, which receive nothing but the
  // slot.
  slot->quality = AlchMaxQuality(ingredients);
  slot->level = std::max(1, AlchMaxLevel(ingredients));
  LootSlot::AddEnchantments(*slot);
  LootSlot::AddMainEnchantments(*slot);
  slot->seed = Common::Tools::Random(0, std::numeric_limits<int32_t>::max());
  return slot;
}

// A recipe without requirements passes, since there is no line to fail.
bool Alchemy::IsValid() const {
  if (!ItemOf(result) || result.quantity < 1) return false;
  return std::all_of(requirements.begin(), requirements.end(),
                     [](const AlchemyItem& line) { return ItemOf(line) && line.quantity >= 1; });
}

// Reports one problem at most for the result and for each requirement, and a missing item hides a
// bad quantity. A third line with quantity 0 reads "requirements[2]: quantity 0 below 1".
void Alchemy::CheckBound(std::vector<std::string>& problems) const {
  if (!ItemOf(result)) problems.push_back("result: no item");
  else if (result.quantity < 1) problems.push_back("result: quantity " + std::to_string(result.quantity) + " below 1");
  for (std::size_t i = 0; i < requirements.size(); ++i) {
    const std::string where = "requirements[" + std::to_string(i) + "]: ";
    if (!ItemOf(requirements[i])) problems.push_back(where + "no item");
    else if (requirements[i].quantity < 1)
      problems.push_back(where + "quantity " + std::to_string(requirements[i].quantity) + " below 1");
  }
}

// Rank 3 is allowed by CH3, CH4, CH5 or CH6 but not by CH2 alone; rank 6 needs CH6. An empty
// hasFlag allows rank 1 and below only.
bool AllowedRank(int32_t rank, const std::function<bool(std::string_view flag)>& hasFlag) {
  if (rank <= 1) return true;
  if (hasFlag && hasFlag("CH6")) return true;
  static constexpr const char* kChapters[] = {"CH2", "CH3", "CH4", "CH5"};
  for (int32_t chapter = 2; chapter <= 5; ++chapter)
    if (rank <= chapter && hasFlag && hasFlag(kChapters[chapter - 2])) return true;
  return false;
}

bool RequirementsMet(const Alchemy& recipe, const Inventory& inventory) {
  // Must come first, because the loop below dereferences each line's item.
  if (!recipe.IsValid()) return false;
  // Grouped by item so that lines can't count the same stock twice: lines of 3 and 2 of one
  // stackable item need 5 in all, and two lines for the same unstackable item need two pieces.
  std::map<const Item*, int64_t> wanted;
  for (const AlchemyItem& line : recipe.requirements)
    wanted[ItemOf(line)] += line.item->IsStackable() ? line.quantity : 1;
  return std::all_of(wanted.begin(), wanted.end(),
                     [&](const auto& entry) { return Held(inventory, entry.first) >= entry.second; });
}

// Only the first stack is entered, even if it is smaller than the line asks for; TakeStacks draws
// the rest from the other stacks. Entries for unstackable items stay null for the player to
// choose.
IngredientList AddStackables(const Alchemy& recipe, const Inventory& inventory) {
  IngredientList ingredients(recipe.requirements.size());
  for (std::size_t i = 0; i < recipe.requirements.size(); ++i) {
    const Item* item = ItemOf(recipe.requirements[i]);
    if (!item || !item->IsStackable()) continue;
    InventoryBag stacks = inventory.GetItems(item);
    if (!stacks.empty()) ingredients[i] = stacks.front();
  }
  return ingredients;
}

// A list shorter than the requirements counts its missing entries as unfilled.
bool NeedChooseWindow(const Alchemy& recipe, const IngredientList& ingredients) {
  for (std::size_t i = 0; i < recipe.requirements.size(); ++i) {
    const Item* item = ItemOf(recipe.requirements[i]);
    if (item && !item->IsStackable() && (i >= ingredients.size() || !ingredients[i])) return true;
  }
  return false;
}

InventoryBag ChooseCandidates(const Alchemy& recipe, const IngredientList& ingredients, const Inventory& inventory) {
  InventoryBag out;
  // Needed because two open requirements may want the same item, which would otherwise list each
  // of its pieces twice.
  auto listed = [&](const InventorySlotPtr& slot) {
    return std::find(out.begin(), out.end(), slot) != out.end() ||
           std::find(ingredients.begin(), ingredients.end(), slot) != ingredients.end();
  };
  for (std::size_t i = 0; i < recipe.requirements.size(); ++i) {
    const Item* item = ItemOf(recipe.requirements[i]);
    if (!item || item->IsStackable() || (i < ingredients.size() && ingredients[i])) continue;
    for (const auto& slot : inventory.GetItems(item))
      if (!listed(slot)) out.push_back(slot);
  }
  return out;
}

// One call fills at most one entry, so a recipe asking twice for an item needs two different
// pieces. Whether the piece is in the bag is not checked here but in DoFuze.
bool ChooseIngredient(const Alchemy& recipe, IngredientList& ingredients, const InventorySlotPtr& piece) {
  if (!piece || std::find(ingredients.begin(), ingredients.end(), piece) != ingredients.end()) return false;
  // Brings a short or empty list to full length so that each requirement has an entry to test.
  ingredients.resize(recipe.requirements.size());
  for (std::size_t i = 0; i < recipe.requirements.size(); ++i)
    if (!ingredients[i] && ItemOf(recipe.requirements[i]) == piece->item.Get()) {
      ingredients[i] = piece;
      return true;
    }
  return false;
}

AlchemyFuse DoFuze(const Alchemy& recipe, const IngredientList& ingredients, Inventory& party, PartyStats& stats) {
  AlchemyFuse fuse;
  if (!recipe.IsValid() || ingredients.size() != recipe.requirements.size()) return fuse;
  // Set before the checks below, so their failures still report the cost.
  fuse.cost = recipe.Cost(ingredients);
  if (party.gold < static_cast<float>(fuse.cost)) {
    fuse.result = AlchemyResult::NotEnoughGold;
    return fuse;
  }
  // Every entry still in the bag, each piece once, each stacked item in its summed quantity.
  std::map<const Item*, int64_t> stacked;
  // Counts the ingredients that will free a place among the equipment, for the room check further
  // down.
  int32_t piecesLeaving = 0;
  for (std::size_t i = 0; i < ingredients.size(); ++i) {
    const InventorySlotPtr& slot = ingredients[i];
    const AlchemyItem& line = recipe.requirements[i];
    // Looks only at the entries before i. Two lines may share a stack because their quantities are
    // summed, but an unstackable piece can't be used up twice.
    const bool duplicate = std::find(ingredients.begin(), ingredients.begin() + static_cast<std::ptrdiff_t>(i), slot) !=
                           ingredients.begin() + static_cast<std::ptrdiff_t>(i);
    if (!slot || slot->item.Get() != ItemOf(line) || !party.Holds(slot.get()) ||
        (duplicate && !line.item->IsStackable())) {
      fuse.result = AlchemyResult::MissingIngredients;
      return fuse;
    }
    if (line.item->IsStackable()) stacked[ItemOf(line)] += line.quantity;
    else if (&party.GetBagFromType(line.item->itemType) == &party.equipments) ++piecesLeaving;
  }
  // Tested after the loop, when the totals are complete: two lines of 3 pass one by one with 5
  // held, but their sum of 6 does not.
  for (const auto& [item, quantity] : stacked)
    if (Held(party, item) < quantity) {
      fuse.result = AlchemyResult::MissingIngredients;
      return fuse;
    }
  const Item& made = *recipe.result.item;
  // With a limit of 20 and 20 places taken, a recipe that uses up two pieces leaves 18 and passes,
  // while one that uses only stacked items stays at 20 and is refused. A negative limit counts as
  // 0.
  if (&party.GetBagFromType(made.itemType) == &party.equipments && !made.IsStackable() &&
      party.GetEquipmentSlotCount() - piecesLeaving >= std::max(party.equipmentSlotLimit, 0)) {
    fuse.result = AlchemyResult::InventoryFull;
    return fuse;
  }

  // Made while the ingredients are still untouched, since its level and quality come from them.
  // From here on nothing returns early, so a failure check added later belongs above this point.
  fuse.item = recipe.GetAlchemyResult(ingredients);
  for (std::size_t i = 0; i < ingredients.size(); ++i) {
    const AlchemyItem& line = recipe.requirements[i];
    if (line.item->IsStackable()) TakeStacks(party, ingredients[i], line.quantity);
    else party.RemoveInventorySlot(ingredients[i].get(), 1);
  }
  party.AddGold(-fuse.cost);
  // Follows the removals because the room check counted on the places they free.
  party.AddInventory(fuse.item, true);
  ++stats.alchemyUsed;
  fuse.result = AlchemyResult::Ok;
  return fuse;
}

}  // namespace Orv::Rpg
