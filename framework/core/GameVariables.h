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

  // The four key sets answer the same four calls: HasFlag, AddFlag, ClearFlag, SetFlag(key, on),
  // and likewise ...Treasure, ...TempFlag and ...TempTreasure.
#define ORV_KEY_SET_CALLS(Name, keys)                                         \
  bool Has##Name(const std::string& key) const { return keys.contains(key); } \
  void Add##Name(const std::string& key) { keys.insert(key); }                \
  void Clear##Name(const std::string& key) { keys.erase(key); }               \
  void Set##Name(const std::string& key, bool b) {                            \
    if (b) keys.insert(key);                                                  \
    else keys.erase(key);                                                     \
  }
  ORV_KEY_SET_CALLS(Flag, Flags)
  ORV_KEY_SET_CALLS(Treasure, Treasures)
  ORV_KEY_SET_CALLS(TempFlag, TempFlags)
  ORV_KEY_SET_CALLS(TempTreasure, TempTreasures)
#undef ORV_KEY_SET_CALLS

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
  static int32_t Get(const std::map<std::string, int32_t>& map, const std::string& id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
  }
};

}  // namespace Orv::Common
