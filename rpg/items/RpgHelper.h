#pragma once
#include <string_view>

namespace Orv::Rpg {

// Which side a scene tag is on: "Player" and "Ally" are the heroes', "Enemy" the enemies'.
struct RpgHelper {
  // The owner and the other are on opposite sides.
  static bool EnemyTag(std::string_view ownertag, std::string_view othertag) {
    if (IsHeroSide(ownertag)) return othertag == "Enemy";
    if (ownertag == "Enemy") return IsHeroSide(othertag);
    return false;
  }
  // The owner and the other are on the same side.
  static bool PartyTag(std::string_view ownertag, std::string_view othertag) {
    if (IsHeroSide(ownertag)) return IsHeroSide(othertag);
    if (ownertag == "Enemy") return othertag == "Enemy";
    return false;
  }

 private:
  static bool IsHeroSide(std::string_view tag) { return tag == "Player" || tag == "Ally"; }
};

}  // namespace Orv::Rpg
