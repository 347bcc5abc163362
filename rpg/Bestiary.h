#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Orv::Rpg {

// The kills of one kind of enemy; the field names are save keys.
struct BestiaryInfo {
  std::string enemyId;  // EnemyUnitInfo::enemyId, compared exactly
  int32_t killed = 0;

  template <class V>
  void Fields(V& v) {
    v("enemyId", enemyId);
    v("killed", killed);
  }
  bool operator==(const BestiaryInfo&) const = default;
};

// The party's kill record, a component on the party's object (PlayerParty::bestiary()): one
// record per enemy id, in the order the ids were first recorded. Records are never removed and
// counts never go down while the game runs; a loaded save replaces `monsters` whole.
class Bestiary : public Engine::Component {
 public:
  std::vector<BestiaryInfo> monsters;

  Bestiary() { DoesNotStep(); }

  // Adds `num` kills to the record of `id`, or appends {id, num}. An empty id is logged as
  // "Enemy Id is missing" and recorded under the empty id all the same.
  void KillMonster(const std::string& id, int32_t num);
  // The kills recorded for `id`; 0 when it has no record (an empty id is logged the same way).
  int32_t GetMonsterKills(const std::string& id) const;
  bool IsEnemyKilled(const std::string& id) const { return GetMonsterKills(id) > 0; }
  // Complete when the records of enemies other than the registry's excluded boss forms are at
  // least as many as the registry's bestiary enemies (kill counts are not looked at). False
  // without a registry, which has no list to be complete against.
  bool IsCompleted() const;
  // The rule itself: the record against the list's length and the excluded ids.
  static bool IsCompleted(const std::vector<BestiaryInfo>& monsters, std::size_t bestiaryEnemies,
                          const std::vector<std::string>& excludedBosses);
};

}  // namespace Orv::Rpg
