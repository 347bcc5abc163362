#pragma once

namespace Orv::Rpg {

// A set of growth figures kept in data; no rule reads it.
struct StatsTemplate {
  float exp = 5.0f;
  float gold = 10.0f;
  float hp = 50.0f;
  float hpRegen = 0.02f;
  float mp = 10.0f;
  float mpRegen = 0.005f;
  float atk = 15.0f;
  float mag = 15.0f;

  template <class V>
  void Fields(V& v) {
    v("exp", exp);
    v("gold", gold);
    v("hp", hp);
    v("hpRegen", hpRegen);
    v("mp", mp);
    v("mpRegen", mpRegen);
    v("atk", atk);
    v("mag", mag);
  }
};

}  // namespace Orv::Rpg
