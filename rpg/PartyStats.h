#pragma once
#include <cstdint>
#include <string>

#include "framework/core/Tools.h"

namespace Orv::Rpg {

// The party's play statistics, saved whole: the field names are save keys.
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

  template <class V>
  void Fields(V& v) {
    v("timePlayed", timePlayed);
    v("battlesWon", battlesWon);
    v("monstersDefeated", monstersDefeated);
    v("bossesDefeated", bossesDefeated);
    v("numFlee", numFlee);
    v("boughtItems", boughtItems);
    v("soldItems", soldItems);
    v("chestsOpened", chestsOpened);
    v("alchemyUsed", alchemyUsed);
    v("reforgeUsed", reforgeUsed);
    v("attacksUsed", attacksUsed);
    v("skillsUsed", skillsUsed);
    v("bombsUsed", bombsUsed);
    v("itemsUsed", itemsUsed);
    v("stepsTaken", stepsTaken);
    v("coffee", coffee);
    v("dinner", dinner);
  }
};

}  // namespace Orv::Rpg
