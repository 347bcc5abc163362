#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ai/UnitBattleAI.h"
#include "engine/core/Assets.h"
#include "rpg/items/Item.h"

namespace Orv::Vellora {

using Rpg::AbilitySlot;
using Rpg::ItemTargetPtr;
using ItemRef = Engine::AssetRef<Rpg::Item>;
using ItemList = std::vector<ItemRef>;
using SlotList = std::vector<AbilitySlot>;

// One line of a boss's script: when `when` holds, `then` gives the action; a null action (a
// buff or nerf that found nobody) leaves the choice to the next line. Conditions are tested in
// order and only until one holds, so a roll is drawn only when its line is reached.
struct BossRule {
  std::function<bool()> when;
  std::function<ItemTargetPtr()> then;
};

// The shape every boss and named-enemy AI shares: editor fields naming abilities (an item is
// cast as a fresh level-1 slot each time, a slot as it is) and chances, and an ordered script of
// rules where the first line that holds decides. A boss declares its rules; the few that keep
// counters of their own move them in BeginChoice, before the rules are read.
//
// Missing data never throws: a list a rule draws from that is empty, or an ability that is
// unset, gives the plain attack. Lists are checked when the component wakes (an error names the
// boss, its object and the field).
class BossAI : public Rpg::UnitBattleAI {
 public:
  void Awake() override;
  ItemTargetPtr GetItemTarget() override;

  // The lists of the script that are empty, by field name.
  std::vector<std::string> EmptyLists() const;
  // The boss's class name, for messages.
  virtual const char* TypeName() const = 0;

 protected:
  // Every choice, before the rules (counters, the stored ally count).
  virtual void BeginChoice() {}
  virtual std::vector<BossRule> Rules() = 0;
  // The lists the rules draw from, by field name.
  virtual std::vector<std::pair<const char*, std::size_t>> DrawnLists() const { return {}; }

  // ---- Conditions ----
  static bool Always() { return true; }
  bool TurnIs(int32_t turn) const { return turnCounter == turn; }
  // The turn is a multiple of `period`. A period of 0 never matches (the line is an opening
  // move only, through its turn-1 test).
  bool TurnMultipleOf(int32_t period) const;
  // The float remainder of the turn by `period` is 0. A period of 0 gives a NaN remainder,
  // which never matches.
  bool TurnRemainderZero(float period) const;
  // A chance roll in whole percents (0 still wins once in 100, a negative chance never).
  static bool Roll(float chance);
  // Living units of the boss's own side, itself included.
  int32_t CountLivingAllies();
  // The boss carries every status the ability can inflict (true for one without statuses).
  bool CarriesStatusesOf(const AbilitySlot& abilitySlot);

  // ---- Abilities ----
  // A fresh level-1 slot of the item (an empty slot for none).
  static AbilitySlot Fresh(const ItemRef& item) { return AbilitySlot(item.Get(), 1); }
  // A random element, as a fresh slot for items; the default attack for an empty list.
  AbilitySlot AnyOf(const ItemList& items);
  AbilitySlot AnyOf(const SlotList& slots);
  // The slot, or the default attack when it has no ability.
  const AbilitySlot& OrAttack(const AbilitySlot& abilitySlot);

  // ---- Actions ----
  // The ability on its automatic targets.
  ItemTargetPtr Cast(const AbilitySlot& abilitySlot);
  ItemTargetPtr Cast(const ItemRef& item) { return Cast(Fresh(item)); }
  // The default attack on its automatic targets.
  ItemTargetPtr Attack() { return UnitBattleAI::GetItemTarget(); }
  // The default attack on the lowest-HP target.
  ItemTargetPtr LowAttack();
  // A weighted candidate: the ability (the default attack when it has none) on its automatic
  // targets, worked out at once. Written inside a braced list, the candidates of a weighing
  // are made in the order given: each entry's pick and targets before the next entry's.
  std::shared_ptr<Rpg::ItemTargetWeight> Candidate(const AbilitySlot& abilitySlot, float weight);
  // One weighted draw among the candidates. An entry of weight 0 (or less) is never chosen;
  // when every weight is 0 the plain attack stands in.
  ItemTargetPtr Weigh(const std::vector<std::shared_ptr<Rpg::ItemTargetWeight>>& candidates);

  // ---- Bestiary ----
  static void Add(std::vector<const Rpg::Item*>& out, const ItemRef& item);
  static void Add(std::vector<const Rpg::Item*>& out, const ItemList& items);
  static void Add(std::vector<const Rpg::Item*>& out, const AbilitySlot& slot);
  static void Add(std::vector<const Rpg::Item*>& out, const SlotList& slots);
};

}  // namespace Orv::Vellora
