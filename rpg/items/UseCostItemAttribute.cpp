/*
 * Tests and takes a cost in stamina, MP and HP, given as raw amounts or as shares of the maxima.
 */
#include "rpg/items/UseCostItemAttribute.h"

#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

bool UseCostItemAttribute::CanUse(UnitStats& user) const {
  if (user.IsDead()) return false;
  // With mp 0.25 and a maximum of 80, the user needs 20 MP.
  if (isCostPercentage) return user.GetMp() >= mp * user.GetMaxMp() && user.GetHp() >= hp * user.GetMaxHp();
  return user.GetMp() >= mp && user.GetHp() >= hp;
}

void UseCostItemAttribute::Use(UnitStats& user) const {
  user.UseStaRaw(sta);
  if (isCostPercentage) {
    user.UseMPPercentage(mp);
    user.UseHPPercentage(hp);
  } else {
    user.UseMPRaw(mp);
    user.UseHPRaw(hp);
  }
}

}  // namespace Orv::Rpg
