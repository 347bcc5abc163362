#pragma once
#include "rpg/items/ItemAttribute.h"

namespace Orv::Rpg {

// A self-contained cost record. Abilities pay their costs through their own values; nothing
// in the game calls CanUse or Use.
class UseCostItemAttribute : public ItemAttribute {
 public:
  bool fieldUsable = false;
  bool battleUsable = true;
  float sta = 1.0f;
  float mp = 0.0f;
  float hp = 0.0f;
  bool isCostPercentage = false;  // mp and hp are fractions of the maxima
  float castTime = 0.0f;
  float initialCooldown = 0.0f;
  float cooldown = 0.0f;
  bool isConsumeAbility = false;

  std::string GetItemAttributeName() const override { return "Use Cost"; }

  // A living user with the MP and HP the costs ask for.
  bool CanUse(UnitStats& user) const;
  // Stamina first, then MP, then HP.
  void Use(UnitStats& user) const;

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    v("fieldUsable", fieldUsable);
    v("battleUsable", battleUsable);
    v("sta", sta);
    v("mp", mp);
    v("hp", hp);
    v("isCostPercentage", isCostPercentage);
    v("castTime", castTime);
    v("initialCooldown", initialCooldown);
    v("cooldown", cooldown);
    v("isConsumeAbility", isConsumeAbility);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
