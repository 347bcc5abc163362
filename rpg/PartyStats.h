#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/FieldRange.h"
#include "framework/core/Tools.h"

namespace Orv::Rpg {

// The party's play statistics, saved whole: the field names are save keys. Counters count up
// and stop at their type's largest value (Engine::Math::SaturatingAdd); a save holding one below
// 0 reads as 0.
struct PartyStats {
  int64_t timePlayed = 0;  // seconds of real time
  int32_t battlesWon = 0;
  int32_t monstersDefeated = 0;
  int32_t bossesDefeated = 0;
  int32_t numFlee = 0;
  int32_t boughtItems = 0;
  int32_t soldItems = 0;
  int32_t chestsOpened = 0;
  int32_t alchemyUsed = 0;
  int32_t reforgeUsed = 0;
  int32_t attacksUsed = 0;  // never counted; kept in saves
  int32_t skillsUsed = 0;   // never counted; kept in saves
  int32_t bombsUsed = 0;    // never counted; kept in saves
  int32_t itemsUsed = 0;    // never counted; kept in saves
  double stepsTaken = 0.0;  // world units the leader walked under the player's control
  int32_t coffee = 0;
  int32_t dinner = 0;

  // Hours, minutes and seconds joined by ":".
  std::string GetTimePlayed() const { return Common::Tools::ToTimeStampString(timePlayed); }
  bool operator==(const PartyStats&) const = default;

  static constexpr Engine::Range<int32_t> kCount{0, std::numeric_limits<int32_t>::max()};
  static constexpr Engine::Range<int64_t> kSeconds{0, std::numeric_limits<int64_t>::max()};
  static constexpr Engine::Range<double> kDistance{0.0, std::numeric_limits<double>::max()};

  template <class V>
  void Fields(V& v) {
    Engine::RangedField(v, "timePlayed", timePlayed, kSeconds);
    Engine::RangedField(v, "battlesWon", battlesWon, kCount);
    Engine::RangedField(v, "monstersDefeated", monstersDefeated, kCount);
    Engine::RangedField(v, "bossesDefeated", bossesDefeated, kCount);
    Engine::RangedField(v, "numFlee", numFlee, kCount);
    Engine::RangedField(v, "boughtItems", boughtItems, kCount);
    Engine::RangedField(v, "soldItems", soldItems, kCount);
    Engine::RangedField(v, "chestsOpened", chestsOpened, kCount);
    Engine::RangedField(v, "alchemyUsed", alchemyUsed, kCount);
    Engine::RangedField(v, "reforgeUsed", reforgeUsed, kCount);
    Engine::RangedField(v, "attacksUsed", attacksUsed, kCount);
    Engine::RangedField(v, "skillsUsed", skillsUsed, kCount);
    Engine::RangedField(v, "bombsUsed", bombsUsed, kCount);
    Engine::RangedField(v, "itemsUsed", itemsUsed, kCount);
    Engine::RangedField(v, "stepsTaken", stepsTaken, kDistance);
    Engine::RangedField(v, "coffee", coffee, kCount);
    Engine::RangedField(v, "dinner", dinner, kCount);
  }
};

}  // namespace Orv::Rpg
