#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/LootSlot.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {

// A sword with two main enchantments and a table of four to roll from.
struct Armoury {
  std::vector<std::unique_ptr<Enchantment>> enchantments;
  EnchantmentTable table;
  Item sword;
  std::vector<std::unique_ptr<Item>> potions;

  Armoury() {
    for (int i = 0; i < 4; ++i) {
      enchantments.push_back(std::make_unique<Enchantment>());
      enchantments.back()->name = "Ench" + std::to_string(i);
      enchantments.back()->statSlot = StatSlot(static_cast<StatSlotId>(i), 2.0f, 1.0f);
      EnchantmentChance chance;
      chance.enchantment = RefTo(enchantments.back().get());
      table.enchantmentChances.push_back(chance);
    }
    sword.name = "Sword";
    sword.itemType = ItemType::Equipment;
    auto& equipment = sword.AddAttribute(std::make_shared<EquipmentItemAttribute>());
    equipment.maxLevel = 10;
    equipment.enchantments = {RefTo(enchantments[0].get()), RefTo(enchantments[1].get())};
    equipment.enchantmentTable = RefTo(&table);
    for (int i = 0; i < 100; ++i) {
      potions.push_back(std::make_unique<Item>());
      potions.back()->name = "Potion" + std::to_string(i);
    }
  }
};

LootInfo DivineTerms() {
  LootInfo terms;
  terms.useFloorLevel = false;
  terms.level = 5;
  terms.minimumQuality = InventorySlotQuality::divine;
  terms.maximumQuality = InventorySlotQuality::divine;
  return terms;
}

}  // namespace

// One rolled piece of the richest kind: quality, level, four random and two main enchantments.
static void BM_LootRollDivinePiece(benchmark::State& state) {
  World world;
  Armoury armoury;
  Orv::Common::Tools::SeedRandom(7);
  const LootInfo terms = DivineTerms();
  for (auto _ : state) benchmark::DoNotOptimize(LootSlot::GetTreasure(terms, &armoury.sword));
}
BENCHMARK(BM_LootRollDivinePiece);

// A stack added to the last of 100 stacks in a bag: the walk a pickup pays at worst.
static void BM_InventoryStackOntoTheLastOf100(benchmark::State& state) {
  World world;
  Armoury armoury;
  auto& inventory = GameObject::Create("Party").AddComponent<Inventory>();
  for (const auto& potion : armoury.potions) {
    InventorySlot slot(potion.get());
    inventory.AddInventory(&slot, false);
  }
  InventorySlot last(armoury.potions.back().get());
  for (auto _ : state) benchmark::DoNotOptimize(inventory.AddInventory(&last, true));
}
BENCHMARK(BM_InventoryStackOntoTheLastOf100);

// Equipping at the bag's limit: a piece comes back and another leaves, around 199 others.
static void BM_InventoryPieceInAndOutAtTheLimit(benchmark::State& state) {
  World world;
  Armoury armoury;
  auto& inventory = GameObject::Create("Party").AddComponent<Inventory>();
  const auto piece = LootSlot::GetTreasure(DivineTerms(), &armoury.sword);
  for (int i = 0; i < 199; ++i) inventory.AddInventory(piece, false);
  for (auto _ : state) {
    inventory.AddInventory(piece, true);
    inventory.RemoveInventorySlot(inventory.equipments.back().get(), 1);
  }
}
BENCHMARK(BM_InventoryPieceInAndOutAtTheLimit);

// The inventory screen's sort of a full equipment bag by level.
static void BM_InventorySortFullBag(benchmark::State& state) {
  World world;
  Armoury armoury;
  auto& inventory = GameObject::Create("Party").AddComponent<Inventory>();
  Orv::Common::Tools::SeedRandom(11);
  for (int i = 0; i < 200; ++i) inventory.AddInventory(LootSlot::GetTreasure(DivineTerms(), &armoury.sword), false);
  for (auto _ : state) {
    inventory.Sort(InventorySortType::count);
    inventory.Sort(InventorySortType::id);
  }
}
BENCHMARK(BM_InventorySortFullBag);
