#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace Orv::Common {

// One row of a language table. A row without a key (missing or null) makes the table unusable.
struct LocVal {
  std::optional<std::string> key;
  std::optional<std::string> val;  // null or empty: the key shows instead
  std::string notes;               // for translators only
  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("val", val);
    v("notes", notes);
  }
};

// The texts of one language, a data asset ("LocTable") under content/data/.
class LocTable : public Engine::Asset {
 public:
  std::string langName;   // compared with Loc::Language(), e.g. "Deutsch"
  std::string langShort;  // short name for language pickers
  std::vector<LocVal> locValues;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("langName", langName);
    v("langShort", langShort);
    v("locValues", locValues);
  }
  ORV_ASSET_FIELDS()
};

// A list of text keys kept for translators' tooling ("LocLib"); the game itself reads none.
class LocLib : public Engine::Asset {
 public:
  std::vector<std::string> locs;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("locs", locs);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Common
