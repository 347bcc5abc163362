/*
 * Turns a floor's room counts into spawned groups of enemies. Generate filters and shuffles the
 * rooms, asks RoomBudgets for a number per room and hands each budget above 0 to SpawnEnemies,
 * which buys enemies until it is spent and ties them together with a shared gang list. Spawned
 * enemies also land in `enemies`, which FloorEnemies reads back. The component is registered as a
 * service while enabled, which is how OfLevel finds it.
 */
#include "world/dungeon/DungeonTroops.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Tools.h"
#include "world/dungeon/DungeonCell.h"
#include "world/dungeon/RoomSection.h"

namespace Orv::Rpg {

using Common::Tools;

namespace {

// A troop room: walked, and neither the start, the end nor a special room. A cell cut loose
// from its maze can no longer tell those apart, so it is never one.
bool IsTroopRoom(const RoomSection& room) {
  const DungeonCell* cell = room.cell.get();
  return cell && cell->dungeon() && cell->IsVisited() && !cell->IsReservedRoom();
}

}  // namespace

void DungeonTroops::Awake() {
  for (const std::string& problem : Problems()) Engine::Log::Error("DungeonTroops on '" + name() + "': " + problem);
}

void DungeonTroops::OnEnable() {
  // One object is offered under two types, each with its own registration. OnDisable resets both,
  // so a service added here needs its reset there.
  Common::Services& services = Common::Services::Of(world());
  m_bossRegistry = services.Provide<IBossRegistry>(*this);
  m_troops = services.Provide<DungeonTroops>(*this);
}

void DungeonTroops::OnDisable() {
  m_bossRegistry.Reset();
  m_troops.Reset();
}

DungeonTroops* DungeonTroops::OfLevel() { return Common::Services::Find<DungeonTroops>(); }

std::vector<std::string> DungeonTroops::Problems() const {
  std::vector<std::string> out;
  const std::array<int32_t, 6> counts{roomRank1, roomRank2, roomRank3, roomRank4, roomRank5, roomRank6};
  for (size_t k = 0; k < counts.size(); ++k)
    if (counts[k] < 0)
      out.push_back("field 'roomRank" + std::to_string(k + 1) + "': " + std::to_string(counts[k]) +
                    " rooms is negative; it counts as 0");
  // The last count is left out because roomRank6 rooms get a budget of 0 and need no enemy list.
  const bool spends = std::any_of(counts.begin(), counts.end() - 1, [](int32_t n) { return n > 0; });
  if (spends && enemyRanks.empty())
    out.push_back("field 'enemyRanks': empty, so the rooms' budgets buy no enemies");
  for (size_t i = 0; i < enemyRanks.size(); ++i) {
    const DungeonEnemyRank& entry = enemyRanks[i];
    const std::string where = "field 'enemyRanks' [" + std::to_string(i) + "]";
    if (entry.rank < 0)
      out.push_back(where + ": rank " + std::to_string(entry.rank) + " is negative; it costs 1, as a rank of 0 does");
    if (entry.enemy.empty()) out.push_back(where + ": no enemy template");
  }
  return out;
}

std::vector<int32_t> DungeonTroops::RoomBudgets(size_t candidates) const {
  std::array<int32_t, 5> left{roomRank1, roomRank2, roomRank3, roomRank4, roomRank5};
  // The number of shuffled rooms that take part, the empty ones included. It is 64 bits wide
  // because six int32_t counts can add up to more than an int32_t holds.
  int64_t n = std::max(roomRank6, 0);
  for (int32_t& count : left) {
    count = std::max(count, 0);
    n += count;
  }
  std::vector<int32_t> budgets;
  // With roomRank1 = 2, roomRank3 = 1, roomRank6 = 1 and ten candidates, n starts at 4 and the
  // result is 1, 1, 3, 0. Rooms beyond the counts get no entry, and three candidates would cut the
  // list to 1, 1, 3.
  for (size_t i = 0; n > 0 && i < candidates; ++i, --n) {
    int32_t budget = 0;
    // Takes the lowest rank that still has rooms. Once all five are used up the budget stays 0,
    // which is how the roomRank6 rooms come last.
    for (size_t k = 0; k < left.size() && budget == 0; ++k)
      if (left[k] > 0) {
        --left[k];
        budget = static_cast<int32_t>(k) + 1;
      }
    budgets.push_back(budget);
  }
  return budgets;
}

void DungeonTroops::Generate(const std::vector<Engine::Handle<RoomSection>>& rooms) {
  enemies.clear();
  std::vector<RoomSection*> candidates;
  for (const auto& room : rooms)
    if (room && IsTroopRoom(*room)) candidates.push_back(room.Get());
  Tools::Shuffle(candidates);
  const std::vector<int32_t> budgets = RoomBudgets(candidates.size());
  // There is at most one budget per candidate, so i is a valid index into both lists.
  for (size_t i = 0; i < budgets.size(); ++i)
    if (budgets[i] > 0) SpawnEnemies(*candidates[i], budgets[i]);
}

std::vector<Engine::GameObject*> DungeonTroops::FloorEnemies() const {
  std::vector<Engine::GameObject*> out;
  out.reserve(enemies.size());
  for (const auto& enemy : enemies) out.push_back(enemy.Get());
  return out;
}

void DungeonTroops::SpawnEnemies(RoomSection& room, int32_t score) {
  if (enemyRanks.empty()) {
    Engine::Log::Error("DungeonTroops on '" + name() + "': no enemy ranks to spend a budget of " +
                       std::to_string(score) + " on in room '" + room.name() + "'");
    return;
  }
  auto gang = std::make_shared<GangList>();
  while (score > 0) {
    const DungeonEnemyRank& pick = Tools::Roll(enemyRanks);
    if (Engine::GameObject* enemy = room.SpawnEnemy(pick.enemy)) {
      gang->emplace_back(enemy);
      enemies.emplace_back(enemy);
    }
    // The cost is taken even when the spawn failed, and it is at least 1, so the loop ends. A
    // budget of 3 with two picks of rank 2 goes 3, 1, -1 and buys two enemies.
    score -= RankCost(pick.rank);
  }
  // Handed out in a second loop, so the list is complete before the first member gets it. Members
  // are passed the same shared list, not one each.
  for (const auto& member : *gang) {
    if (auto* field = member->GetComponent<IFieldEnemy>())
      field->SetGang(gang);
    else
      Engine::Log::Error("DungeonTroops on '" + name() + "': troop enemy '" + member->name() +
                         "' is no field enemy, so it has no gang");
  }
}

}  // namespace Orv::Rpg
