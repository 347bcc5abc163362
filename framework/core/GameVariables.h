#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/DateTime.h"

namespace Orv::Common {

// The store's saved shape: members of the save record, in this order. Dictionaries are a key
// list and a value list in one order; collectable times are tick counts.
struct GameVariablesData {
  std::vector<std::string> guids;
  std::vector<std::string> flags;
  std::vector<std::string> treasures;
  std::vector<std::string> collectablekeys;
  std::vector<int64_t> collectablevals;
  std::vector<std::string> numkeys;
  std::vector<int32_t> numvals;

  template <class V>
  void Fields(V& v) {
    v("guids", guids);
    v("flags", flags);
    v("treasures", treasures);
    v("collectablekeys", collectablekeys);
    v("collectablevals", collectablevals);
    v("numkeys", numkeys);
    v("numvals", numvals);
  }
};

// What has happened in the world, by case-sensitive string key: flags, opened chests, registered
// identifiers, counters and collectable pick-up times, plus temporary collections that live
// until the main scene reloads and are never saved. Sits next to GameToolbox, which hands it out.
class GameVariables : public Engine::Component {
 public:
  GameVariables() { DoesNotStep(); }

  std::set<std::string> Guids;
  std::set<std::string> Flags;
  std::set<std::string> Treasures;
  std::map<std::string, int32_t> Nums;
  std::map<std::string, DateTime> Collectables;
  std::map<std::string, int32_t> TempNums;
  std::set<std::string> TempFlags;
  std::set<std::string> TempTreasures;

  bool ContainsGuid(const std::string& guid) const { return Guids.contains(guid); }
  void AddGuid(const std::string& guid) { Guids.insert(guid); }

  bool HasFlag(const std::string& key) const { return Flags.contains(key); }
  void AddFlag(const std::string& key) { Flags.insert(key); }
  void ClearFlag(const std::string& key) { Flags.erase(key); }
  void SetFlag(const std::string& key, bool b) { Set(Flags, key, b); }

  bool HasTreasure(const std::string& key) const { return Treasures.contains(key); }
  void AddTreasure(const std::string& key) { Treasures.insert(key); }
  void ClearTreasure(const std::string& key) { Treasures.erase(key); }
  void SetTreasure(const std::string& key, bool b) { Set(Treasures, key, b); }

  bool HasTempFlag(const std::string& key) const { return TempFlags.contains(key); }
  void AddTempFlag(const std::string& key) { TempFlags.insert(key); }
  void ClearTempFlag(const std::string& key) { TempFlags.erase(key); }
  void SetTempFlag(const std::string& key, bool b) { Set(TempFlags, key, b); }

  bool HasTempTreasure(const std::string& key) const { return TempTreasures.contains(key); }
  void AddTempTreasure(const std::string& key) { TempTreasures.insert(key); }
  void ClearTempTreasure(const std::string& key) { TempTreasures.erase(key); }
  void SetTempTreasure(const std::string& key, bool b) { Set(TempTreasures, key, b); }

  bool IsNumContains(const std::string& id) const { return Nums.contains(id); }
  int32_t GetNum(const std::string& id) const { return Get(Nums, id); }
  void SetNum(const std::string& id, int32_t val) { Nums[id] = val; }
  // Adds to the stored value (absent counts as 0); the sum saturates instead of wrapping.
  void AddNum(const std::string& id, int32_t val);

  bool IsTempNumContains(const std::string& id) const { return TempNums.contains(id); }
  int32_t GetTempNum(const std::string& id) const { return Get(TempNums, id); }
  void SetTempNum(const std::string& id, int32_t val) { TempNums[id] = val; }

  // MinValue when the collectable was never taken.
  DateTime GetCollectableTime(const std::string& guid) const;
  void SetCollectable(const std::string& guid, DateTime time) { Collectables[guid] = time; }
  void SetCollectableNow(const std::string& guid) { SetCollectable(guid, DateTime::Now()); }

  // The five saved collections in their saved shape.
  GameVariablesData Save() const;
  // Replaces the five saved collections; pairing of keys and values stops at the shorter list.
  // A repeated key throws std::invalid_argument and leaves the store as it was.
  void Load(const GameVariablesData& data);

 private:
  static void Set(std::set<std::string>& set, const std::string& key, bool b) {
    if (b) set.insert(key);
    else set.erase(key);
  }
  static int32_t Get(const std::map<std::string, int32_t>& map, const std::string& id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
  }
};

}  // namespace Orv::Common
