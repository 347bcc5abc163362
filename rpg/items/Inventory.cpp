/*
 * Keeps gold and five bags of owned slots, and can tell listeners what comes in and goes out. An
 * item's type alone picks its bag through GetBagFromType, so adding, removing and lookups by item
 * search just that one bag. The bulk additions pass each slot to the single-slot AddInventory,
 * which checks it, merges or copies it and raises the event. Slots are shared pointers, so the
 * lists handed out by the getters point at the very objects in the bags.
 */
#include "rpg/items/Inventory.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/LootTable.h"

namespace Orv::Rpg {

namespace {

constexpr const char* kMissingItem = "Help! An item has been found but is missing!";
constexpr const char* kFull = "Inventory is full!";

// Text order as the menus show it: letters compare ignoring case, a lower-case letter goes
// before its capital when that is all that differs, other characters by their code.
bool TextLess(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Plain char may be signed, and tolower is undefined for negative values other than EOF, so
    // each byte is made unsigned first.
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    const int la = std::tolower(ca), lb = std::tolower(cb);
    if (la != lb) return la < lb;
  }
  // Length is compared before case, so the shorter of two texts that match so far goes first:
  // "Ore" before "ores". Case decides only between texts of equal length: "ore" before "Ore".
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool lowerA = std::islower(static_cast<unsigned char>(a[i])) != 0;
    const bool lowerB = std::islower(static_cast<unsigned char>(b[i])) != 0;
    if (lowerA != lowerB) return lowerA;
  }
  // Equal texts must give false, since stable_sort needs a strict ordering.
  return false;
}

// These three accept a null pointer, so an empty bag entry reads as no item, level 0 and quantity
// 0.
const Item* ItemOf(const InventorySlotPtr& slot) { return slot ? slot->item.Get() : nullptr; }
int32_t LevelOf(const InventorySlotPtr& slot) { return slot ? slot->level : 0; }
int32_t QuantityOf(const InventorySlotPtr& slot) { return slot ? slot->quantity : 0; }

}  // namespace

// Only this inventory's references are dropped; a slot also held elsewhere lives on. No removal
// event is raised, and equipmentSlotLimit stays as it was.
void Inventory::Clear() {
  gold = 0.0f;
  consumables = InventoryBag();
  equipments = InventoryBag();
  bombs = InventoryBag();
  components = InventoryBag();
  keys = InventoryBag();
}

void Inventory::AddGold(float amount) {
  if (std::isnan(amount)) return;  // no amount at all: nothing changes
  // Paying more than is held ends at 0: 30 gold and an amount of -50 give -20, which is raised to
  // 0.
  gold = KeptGold(gold + amount);
}

float Inventory::KeptGold(float amount) {
  // Tested before the clamp, whose comparisons are all false for NaN and would let it through.
  if (std::isnan(amount)) return 0.0f;
  return std::clamp(amount, 0.0f, kMaxGold);
}

InventoryBag& Inventory::GetBagFromType(ItemType type) {
  // The switch lives in the const overload alone; casting const away again is valid because this
  // overload is called on a non-const inventory.
  return const_cast<InventoryBag&>(static_cast<const Inventory*>(this)->GetBagFromType(type));
}

const InventoryBag& Inventory::GetBagFromType(ItemType type) const {
  switch (type) {
    case ItemType::Consumable: return consumables;
    case ItemType::Bombs: return bombs;
    case ItemType::Component: return components;
    case ItemType::Equipment: return equipments;
    // Any type without a case of its own lands in keys, so there is a bag for every value.
    default: return keys;
  }
}

bool Inventory::HasRoomFor(const Item& item, const InventorySlot* leaving) const {
  const InventoryBag& bag = GetBagFromType(item.itemType);
  if (!IsEquipmentBag(bag)) return true;
  std::size_t count = bag.size();
  // The leaving slot counts only if it is in this bag. With a limit of 200 and 200 slots held, a
  // swap sees 199 and passes.
  if (leaving && std::any_of(bag.begin(), bag.end(), [leaving](const InventorySlotPtr& s) { return s.get() == leaving; }))
    --count;
  // A negative limit acts as 0; converted to an unsigned size as it is, it would become huge and
  // admit everything.
  return count < static_cast<std::size_t>(std::max(equipmentSlotLimit, 0));
}

bool Inventory::Holds(const InventorySlot* slot) const {
  if (!slot) return false;
  for (const InventoryBag* bag : {&consumables, &equipments, &bombs, &components, &keys})
    for (const auto& s : *bag)
      if (s.get() == slot) return true;
  return false;
}

// Whatever can refuse the slot is tested before the first change, which is why a false return
// leaves gold and bags untouched.
bool Inventory::AddInventory(const InventorySlot* slot, bool notify) {
  if (!slot) return false;
  const Item* item = slot->item.Get();
  if (!item) {
    Engine::Log::Error(kMissingItem);
    return false;
  }
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  // Gold is recognised before the quantity and room checks, so neither the stack limit nor a full
  // bag applies to it. Without a database no item counts as gold.
  if (db && item == db->gold.Get()) {
    AddGold(slot->quantity);
  } else {
    if (slot->quantity < 1 || slot->quantity > kMaxStack) {
      Engine::Log::Error("Inventory: " + std::to_string(slot->quantity) + " of '" + item->id() +
                         "' is refused; a quantity is 1 to " + std::to_string(kMaxStack));
      return false;
    }
    InventoryBag& bag = GetBagFromType(item->itemType);
    if (!HasRoomFor(*item)) {
      Engine::Log::Info(kFull);
      return false;
    }
    auto stack = bag.end();
    if (item->IsStackable())
      stack = std::find_if(bag.begin(), bag.end(), [&](const InventorySlotPtr& s) {
        // Quality, enchantments and seed are not compared; the stack already in the bag keeps its
        // own when another joins.
        return ItemOf(s) == item && s->level == slot->level;
      });
    // The test below subtracts instead of adding, so it cannot overflow, the quantity being
    // already known to lie within 1 to kMaxStack. If the limit were 99, a stack of 95 would take 4
    // more and refuse 5.
    if (stack != bag.end()) {
      // A stack that would grow past its limit takes none of it, as a full bag.
      if ((*stack)->quantity > kMaxStack - slot->quantity) {
        Engine::Log::Info(kFull);
        return false;
      }
      (*stack)->quantity += slot->quantity;
    } else {
      auto copy = std::make_shared<InventorySlot>();
      copy->Copy(*slot);
      bag.push_back(std::move(copy));
    }
  }
  // For gold the event carries the slot's quantity, even when the cap at kMaxGold let in less.
  if (notify && OnItemAdded.HasListeners()) OnItemAdded.Invoke(item, slot->quantity);
  return true;
}

// Refused slots come back as the same shared objects that were passed in, not as copies. Null
// entries are skipped and not reported as refused.
InventoryBag Inventory::AddInventory(const InventoryBag& slots) {
  InventoryBag refused;
  for (const auto& slot : slots)
    if (slot && !AddInventory(slot.get(), true)) refused.push_back(slot);
  return refused;
}

InventoryBag Inventory::AddInventory(const Inventory& other) {
  // Gold is passed by value, so an inventory added to itself ends with twice its gold, up to
  // kMaxGold.
  AddGold(other.gold);
  // Lists of their own, so that adding an inventory to itself walks what it held before.
  InventoryBag refused;
  for (InventoryBag bag : {other.consumables, other.equipments, other.bombs, other.components, other.keys}) {
    InventoryBag left = AddInventory(bag);
    refused.insert(refused.end(), left.begin(), left.end());
  }
  return refused;
}

InventoryBag Inventory::AddInventory(const LootTable& lootTable) {
  AddGold(std::floor(lootTable.GetGold()));
  InventoryBag refused;
  auto add = [&](const LootSlot& entry) {
    InventorySlotPtr piece = LootSlot::GetTreasure(lootTable.lootInfo, entry.treasure.Get());
    // A refused piece that has no item is dropped, as there is nothing for the caller to keep.
    if (!AddInventory(piece.get(), true) && piece->HasItem()) refused.push_back(std::move(piece));
  };
  if (lootTable.guarantedDrop.IsValid()) add(lootTable.guarantedDrop);
  for (const LootSlot& drop : lootTable.dropSlots) add(drop);
  return refused;
}

void Inventory::RemoveInventory(const Item* item, int32_t quantity) {
  if (item) {
    InventoryBag& bag = GetBagFromType(item->itemType);
    // Just the first match pays, and a shortfall is not taken from the next: asking 5 of stacks of
    // 3 and 9 removes the 3 and leaves the 9.
    auto it = std::find_if(bag.begin(), bag.end(), [item](const InventorySlotPtr& s) { return ItemOf(s) == item; });
    if (it != bag.end()) {
      // A piece goes whole; a stack loses what is asked, when that is 1 or more.
      if (!item->IsStackable()) bag.erase(it);
      else if (quantity >= 1 && ((*it)->quantity -= quantity) <= 0) bag.erase(it);
    }
  }
  // The quantity told is the one asked for, which can be more than was held.
  if (OnItemRemoved.HasListeners()) OnItemRemoved.Invoke(item, quantity);
}

void Inventory::RemoveInventorySlot(InventorySlot* slot, int32_t quantity) {
  if (!slot) return;
  const Item* item = slot->item.Get();
  // Held until the event has been told: the bag may own the slot's only reference.
  InventorySlotPtr held;
  // The item's type is what leads to the bag, so a slot without an item removes nothing and raises
  // the event with a null item.
  if (item) {
    InventoryBag& bag = GetBagFromType(item->itemType);
    auto it = std::find_if(bag.begin(), bag.end(), [slot](const InventorySlotPtr& s) { return s.get() == slot; });
    // The subtraction sits inside this condition, so it runs whether or not the slot was found.
    // For a piece that does not stack, the first half is already true and its quantity stays
    // unchanged.
    const bool leaves = !item->IsStackable() || (quantity >= 1 && (slot->quantity -= quantity) <= 0);
    if (leaves && it != bag.end()) {
      held = *it;
      bag.erase(it);
    }
  }
  if (OnItemRemoved.HasListeners()) OnItemRemoved.Invoke(item, quantity);
}

InventoryBag Inventory::GetItems(const Item* item) const {
  InventoryBag out;
  if (!item) return out;
  for (const auto& s : GetBagFromType(item->itemType))
    if (ItemOf(s) == item) out.push_back(s);
  return out;
}

int32_t Inventory::GetQuantity(const Item* item) const {
  if (!item) return 0;
  // This is no total over stacks: with stacks of 3 and 9 the answer is 3.
  for (const auto& s : GetBagFromType(item->itemType))
    if (ItemOf(s) == item) return s->quantity;
  return 0;
}

int32_t Inventory::GetQuantity(const std::string& itemId) const {
  // An id does not tell the item's type, so all five bags are searched.
  for (const InventoryBag* bag : {&consumables, &equipments, &bombs, &components, &keys})
    for (const auto& s : *bag)
      if (const Item* item = ItemOf(s); item && item->id() == itemId) return s->quantity;
  return 0;
}

int32_t Inventory::GetQuantity(EquipmentType equipmentType) const {
  int32_t count = 0;
  for (const auto& s : equipments) {
    const Item* item = ItemOf(s);
    if (!item || item->itemType != ItemType::Equipment) continue;
    if (const EquipmentItemAttribute* equipment = item->GetEquipment(); equipment && equipment->equipmentType == equipmentType)
      ++count;
  }
  return count;
}

InventoryBag Inventory::GetInventorySlots() const {
  InventoryBag out;
  // The list is new but the slots are shared: changing a slot here changes the inventory, while
  // adding to or reordering the list does not.
  for (const InventoryBag* bag : {&consumables, &equipments, &bombs, &components, &keys})
    out.insert(out.end(), bag->begin(), bag->end());
  return out;
}

void Inventory::Sort(InventorySortType sortType) {
  auto sortBag = [](InventoryBag& bag, auto less) {
    // The sorted copy replaces the bag's storage, so iterators taken from the bag before no longer
    // hold; the slot objects stay the same.
    InventoryBag sorted = bag;
    std::stable_sort(sorted.begin(), sorted.end(), less);
    bag = std::move(sorted);
  };
  // The id lambda returns a reference, so the case without an item needs a string that outlives
  // the call. Such slots compare as empty text and go to the front.
  static const std::string kNoId;
  auto id = [](const InventorySlotPtr& s) -> const std::string& { return ItemOf(s) ? ItemOf(s)->id() : kNoId; };
  auto name = [](const InventorySlotPtr& s) { return ItemOf(s) ? ItemOf(s)->displayName.Value() : std::string(); };
  for (InventoryBag* bag : {&consumables, &equipments, &bombs, &components, &keys}) {
    switch (sortType) {
      case InventorySortType::id:
        sortBag(*bag, [&](const InventorySlotPtr& a, const InventorySlotPtr& b) { return TextLess(id(a), id(b)); });
        break;
      case InventorySortType::alphabetical:
        sortBag(*bag, [&](const InventorySlotPtr& a, const InventorySlotPtr& b) { return TextLess(name(a), name(b)); });
        break;
      case InventorySortType::count:
        if (bag == &equipments)
          sortBag(*bag, [](const InventorySlotPtr& a, const InventorySlotPtr& b) { return LevelOf(a) > LevelOf(b); });
        else
          sortBag(*bag, [](const InventorySlotPtr& a, const InventorySlotPtr& b) { return QuantityOf(a) > QuantityOf(b); });
        break;
      // An unknown value returns at the first bag, before anything has been sorted.
      default: return;
    }
  }
}

InventorySortType Inventory::ToggleSortType(InventorySortType sortType) {
  switch (sortType) {
    case InventorySortType::id: return InventorySortType::alphabetical;
    case InventorySortType::alphabetical: return InventorySortType::count;
    default: return InventorySortType::id;
  }
}

}  // namespace Orv::Rpg
