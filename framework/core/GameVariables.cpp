/*
 * Keeps the store's counters and times and converts the saved collections to and from flat lists.
 * Save writes each map as two parallel lists; Load pairs them again by index through Pair, builds
 * everything in locals, then swaps it in. The temporary collections take no part in either
 * direction.
 */
#include "framework/core/GameVariables.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"

namespace Orv::Common {

namespace {
// Rebuilds a map from parallel lists, converting each value: 3 keys with 2 values give a warning
// and 2 entries. A repeated key makes emplace refuse and throws.
template <class V, class Out>
std::map<std::string, Out> Pair(const std::vector<std::string>& keys, const std::vector<V>& vals, const char* what,
                                Out (*convert)(V)) {
  if (keys.size() != vals.size())
    Engine::Log::Warning(std::string("World state: ") + what + " has " + std::to_string(keys.size()) + " keys but " +
                         std::to_string(vals.size()) + " values; the unpaired ones are dropped");
  std::map<std::string, Out> out;
  const std::size_t n = std::min(keys.size(), vals.size());
  for (std::size_t i = 0; i < n; ++i)
    if (!out.emplace(keys[i], convert(vals[i])).second)
      throw std::invalid_argument(std::string("World state: ") + what + " repeat the key '" + keys[i] + "'");
  return out;
}
}  // namespace

void GameVariables::AddNum(const std::string& id, int32_t val) {
  // At the limit the sum stays put: 2147483647 plus 1 remains 2147483647.
  Nums[id] = Engine::Math::SaturatingAdd(GetNum(id), val);
}

DateTime GameVariables::GetCollectableTime(const std::string& guid) const {
  // Using find adds no entry, so asking about an untaken collectable leaves the saved data
  // unchanged.
  auto it = Collectables.find(guid);
  return it == Collectables.end() ? DateTime::MinValue() : it->second;
}

GameVariablesData GameVariables::Save() const {
  GameVariablesData d;
  d.guids.assign(Guids.begin(), Guids.end());
  d.flags.assign(Flags.begin(), Flags.end());
  d.treasures.assign(Treasures.begin(), Treasures.end());
  for (const auto& [key, time] : Collectables) {
    d.collectablekeys.push_back(key);
    d.collectablevals.push_back(time.ticks);
  }
  for (const auto& [key, val] : Nums) {
    d.numkeys.push_back(key);
    d.numvals.push_back(val);
  }
  return d;
}

void GameVariables::Load(const GameVariablesData& data) {
  // Everything is built before anything is replaced, so a bad record changes nothing.
  auto collectables = Pair<int64_t, DateTime>(data.collectablekeys, data.collectablevals, "collectables",
                                              [](int64_t t) { return DateTime::FromTicks(t); });
  auto nums = Pair<int32_t, int32_t>(data.numkeys, data.numvals, "numbers", [](int32_t v) { return v; });
  // Duplicates in these lists merge silently, unlike repeated map keys.
  std::set<std::string> guids(data.guids.begin(), data.guids.end());
  std::set<std::string> flags(data.flags.begin(), data.flags.end());
  std::set<std::string> treasures(data.treasures.begin(), data.treasures.end());
  // Swapping cannot throw here; the old contents end with the locals.
  Guids.swap(guids);
  Flags.swap(flags);
  Treasures.swap(treasures);
  Collectables.swap(collectables);
  Nums.swap(nums);
}

}  // namespace Orv::Common
