#pragma once
#include <vector>

#include "engine/core/Assets.h"

namespace Orv::Rpg {

// An experience table kept in the data; nothing in the game calls it.
class ExpTemplate : public Engine::Asset {
 public:
  std::vector<float> exp;
  std::vector<float> enemyExp;

  // enemyExp[level] x multiplier; 0 (with an error) for a level the table does not reach.
  float CalculateExp(int32_t level, float multiplier) const;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("exp", exp);
    v("enemyExp", enemyExp);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
