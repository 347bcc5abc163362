#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "rpg/PartyStats.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/Item.h"
#include "rpg/items/ShopItem.h"

namespace Orv::Rpg {

// One line of a recipe: an item and how many of it.
using AlchemyItem = ShopItem;

// The pieces chosen for a recipe: one entry per requirement, in the recipe's order; an entry is
// null until it is filled.
using IngredientList = std::vector<InventorySlotPtr>;

// An alchemy recipe (data asset "Alchemy", listed in the registry's recipies): what it makes from
// which ingredients, for how much gold, and from which story chapter on the shop offers it.
class Alchemy : public Engine::Asset {
 public:
  int32_t rank = 1;  // the chapter rank the recipe belongs to
  AlchemyItem result;
  int32_t price = 0;  // fixed gold cost
  bool addResultPrice = false;  // add a share of the result's buy price to the cost
  float resultPriceMultiplier = 1.0f;
  std::vector<AlchemyItem> requirements;

  // `price`, plus with `addResultPrice` the share of the result's buy price at that level and
  // quality, rounded down; saturates.
  int32_t GetGoldVal(int32_t level, InventorySlotQuality quality) const;
  // The same at the highest level and quality among the filled entries.
  int32_t GetGoldVal(const IngredientList& chosen) const;
  // What fusing costs: an equipment result is priced at the level and quality it will have
  // (those of its ingredients), anything else at level 1, common. The one cost both shown and
  // charged.
  int32_t Cost(const IngredientList& chosen) const;
  // Whether the cost is known before any piece is chosen.
  bool CostKnownUpFront() const { return !addResultPrice || !ResultIsEquipment(); }
  // Whether there is a cost to show at all.
  bool HasCost() const { return addResultPrice || price > 0; }
  bool ResultIsEquipment() const;

  // Over the filled entries: the highest level (0 for none), the highest quality (common for
  // none), the lowest level (the largest integer for none), the lowest quality (unique for none).
  static int32_t AlchMaxLevel(const IngredientList& list);
  static InventorySlotQuality AlchMaxQuality(const IngredientList& list);
  static int32_t AlchMinLevel(const IngredientList& list);
  static InventorySlotQuality AlchMinQuality(const IngredientList& list);
  // Over the equipment entries: as many enchantments as the poorest of them has, the i-th taken
  // from one of them picked at random.
  static std::vector<EnchantmentSlot> AlchCombinedEnchantments(const IngredientList& list);

  // The result as the lists show it: level 1, common, no enchantments.
  InventorySlotPtr GetAlchemyResultDummy() const;
  // The result made from these ingredients: equipment takes their highest level (at least 1)
  // and quality and rolls its enchantments for that quality, then gets its fixed ones; anything
  // else is level 1, common.
  InventorySlotPtr GetAlchemyResult(const IngredientList& ingredients) const;

  // A result and every requirement name an item, in a quantity of at least 1.
  bool IsValid() const;
  void CheckBound(std::vector<std::string>& problems) const override;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("rank", rank);
    v("result", result);
    v("price", price);
    v("addResultPrice", addResultPrice);
    v("resultPriceMultiplier", resultPriceMultiplier);
    v("requirements", requirements);
  }
  ORV_ASSET_FIELDS()
};

// What a fuse came to.
enum class AlchemyResult {
  Ok,
  NotEnoughGold,
  MissingIngredients,  // a chosen piece or part of a stack is no longer in the bag
  InventoryFull,       // the bag would refuse the result
  InvalidRecipe,
};

struct AlchemyFuse {
  AlchemyResult result = AlchemyResult::InvalidRecipe;
  InventorySlotPtr item;  // what was made (Ok only)
  int32_t cost = 0;
};

// Whether the story chapter reached offers recipes of this rank: rank 1 and below always,
// "CH2" to "CH5" up to that rank, "CH6" every rank.
bool AllowedRank(int32_t rank, const std::function<bool(std::string_view flag)>& hasFlag);

// Whether the bag holds every ingredient: each item's stacks summed, against the quantities of
// every line that asks for it; a piece of equipment fills one line only.
bool RequirementsMet(const Alchemy& recipe, const Inventory& inventory);

// The entries of stackable requirements filled with the first stack of their item.
IngredientList AddStackables(const Alchemy& recipe, const Inventory& inventory);
// Some requirement that is not stackable has no piece yet.
bool NeedChooseWindow(const Alchemy& recipe, const IngredientList& ingredients);
// The pieces the player may pick next, each once, in the order of the requirements that still
// want them, leaving out those already chosen.
InventoryBag ChooseCandidates(const Alchemy& recipe, const IngredientList& ingredients, const Inventory& inventory);
// The piece fills the first empty entry that wants its item; false when none does or the piece
// is already chosen.
bool ChooseIngredient(const Alchemy& recipe, IngredientList& ingredients, const InventorySlotPtr& piece);

// Fuses: checks gold, ingredients and room for the result first, then takes the ingredients and
// the cost, adds the result with notification and counts the use. Nothing changes unless Ok.
AlchemyFuse DoFuze(const Alchemy& recipe, const IngredientList& ingredients, Inventory& party, PartyStats& stats);

}  // namespace Orv::Rpg
