#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/Services.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Engine {
class GameObject;
}

namespace Orv::Rpg {

class RoomSection;

// An enemy that may appear in a floor's troops: its template (by name, a roaming field enemy)
// and what one such enemy costs of a room's budget. A rank of 0 costs 1; ranks are never
// negative (reported as a data error, and then counted as 1 so a budget is always spent).
struct DungeonEnemyRank {
  std::string enemy;
  int32_t rank = 0;
  template <class V>
  void Fields(V& v) {
    v("enemy", enemy);
    v("rank", rank);
  }
};

// Fills a freshly generated dungeon floor with roaming enemies, on the floor's root object. The
// level calls Generate once, right after the floor is built, with the floor's room sections:
// the ordinary walked rooms are shuffled, the first ones get the small budgets and the later ones
// the larger, and each room's budget buys random enemies by rank. All enemies of one room form
// one gang, so touching any of them starts one battle with the whole group.
//
// Placement draws from the game's global random source, not the floor's seed, so the same floor
// is populated differently on every visit. The component also keeps the floor's troop members
// and its bosses (who register themselves) for the kill-count chests and the console.
class DungeonTroops : public Engine::Component, public IBossRegistry {
 public:
  using ObjectList = std::vector<Engine::Handle<Engine::GameObject>>;

  // The number of rooms that get a budget of 1 ... 5. The rooms counted by roomRank6 are taken
  // from the shuffled list too, but stay empty.
  int32_t roomRank1 = 0;
  int32_t roomRank2 = 0;
  int32_t roomRank3 = 0;
  int32_t roomRank4 = 0;
  int32_t roomRank5 = 0;
  int32_t roomRank6 = 0;
  std::vector<DungeonEnemyRank> enemyRanks;  // the enemies that may appear on this floor
  ObjectList enemies;                        // every troop member spawned by the last Generate
  ObjectList bosses;                         // this floor's bosses, never cleared

  DungeonTroops() { DoesNotStep(); }

  // Reports the data errors of Problems() in the log, naming the object.
  void Awake() override;
  // The floor's boss registry, and the floor's troops for its kill-count chests, while enabled.
  void OnEnable() override;
  void OnDisable() override;
  // The troops of the active floor; nullptr when the level has none.
  static DungeonTroops* OfLevel();

  // Populates the floor; `rooms` are the room sections of every cell (x outer, y inner), as the
  // floor's generator built them.
  void Generate(const std::vector<Engine::Handle<RoomSection>>& rooms);
  // Spends one room's budget: enemies picked uniformly until it is used up (the last pick may
  // overshoot), spawned in the room, sharing one new gang.
  void SpawnEnemies(RoomSection& room, int32_t score);
  void AddBoss(Engine::GameObject& boss) override { bosses.emplace_back(&boss); }
  // `enemies` as placed (nullptr for one destroyed since); empty until the troops are generated.
  std::vector<Engine::GameObject*> FloorEnemies() const;

  // Settings that cannot populate a floor as meant, one line per problem ("field 'enemyRanks':
  // ..."); empty when sound.
  std::vector<std::string> Problems() const;

  // ---- The rules, as plain code ----
  // The budget of each of `candidates` shuffled rooms, in order: 1 while roomRank1 rooms are
  // left, then 2 ... 5; 0 for a room passed over (a roomRank6 room, or none left to give).
  // Negative counts count as 0.
  std::vector<int32_t> RoomBudgets(size_t candidates) const;
  // What one enemy of `rank` costs of a budget: at least 1.
  static int32_t RankCost(int32_t rank) { return rank > 0 ? rank : 1; }

 private:
  Common::Services::Registration m_bossRegistry, m_troops;
};

}  // namespace Orv::Rpg
