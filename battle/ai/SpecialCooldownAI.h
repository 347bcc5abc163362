#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The cooldown pattern Dargon and Rita share: two specials, each barred for a number of choices
// after it is used, and a spell on a roll. Both counters fall at every choice (whatever the
// choice is) and carry over from battle to battle; they start at 0, so both specials are free
// from the first choice: a special cast at one choice is free again `cd` + 1 choices later.
class SpecialCooldownAI : public BossAI {
 public:
  ItemList mags;
  ItemRef special1, special2;
  bool canSpecial1 = false;
  bool canSpecial2 = false;
  float magChance = 30.0f;
  float special1Chance = 20.0f;
  float special2Chance = 20.0f;
  int32_t special1cd = 5;
  int32_t special2cd = 5;
  int32_t special1cdctr = 0;
  int32_t special2cdctr = 0;

 protected:
  void BeginChoice() override {
    Lower(special1cdctr);
    Lower(special2cdctr);
  }
  ItemTargetPtr CastSpecial1() {
    special1cdctr = special1cd;
    return Cast(special1);
  }
  ItemTargetPtr CastSpecial2() {
    special2cdctr = special2cd;
    return Cast(special2);
  }
  // The special whose cooldown has run out, on its roll.
  BossRule SpecialOneRule() {
    return {[this] { return special1cdctr < 0 && canSpecial1 && Roll(special1Chance); }, [this] { return CastSpecial1(); }};
  }
  BossRule SpecialTwoRule() {
    return {[this] { return canSpecial2 && special2cdctr < 0 && Roll(special2Chance); }, [this] { return CastSpecial2(); }};
  }
  // One of the spells on the spell roll.
  BossRule MagRule() {
    return {[this] { return Roll(magChance); }, [this] { return Cast(AnyOf(mags)); }};
  }
  void AddSpecials(std::vector<const Rpg::Item*>& out) const {
    if (canSpecial1) Add(out, special1);
    if (canSpecial2) Add(out, special2);
  }

 private:
  // A counter left to fall for ever stops at the lowest value instead of wrapping round.
  static void Lower(int32_t& counter) {
    if (counter > std::numeric_limits<int32_t>::min()) --counter;
  }
};

}  // namespace Orv::Vellora
