/*
 * Keeps a unit's learned techs and its tree levels, and derives from them the passive stat layer,
 * the taught abilities and the ability swaps. LearnTech is the way up: it checks the branch and
 * the points, exchanges the branch's old tech for the next one, then pays. AddTech and RemoveTech
 * both end in CalculateTech, which rebuilds the derived state from nothing, so code that edits
 * data.techs directly must call it as well.
 */
#include "rpg/units/UnitTechs.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/PassiveItemAttribute.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

namespace {

std::string DisplayName(const AbilitySlot& slot) { return slot.item ? slot.item->displayName.Value() : std::string(); }

template <class Kind>
std::vector<AbilitySlot> TechsOfKind(const std::vector<AbilitySlot>& techs) {
  std::vector<AbilitySlot> out;
  for (const AbilitySlot& tech : techs)
    if (tech.item && tech.item->template GetAttribute<Kind>()) out.emplace_back(tech.item.Get(), tech.level);
  return out;
}

}  // namespace

void UnitTechs::Awake() {
  unitStats = GetComponent<UnitStats>();
  InitData();
}

void UnitTechs::InitData() {
  data.techs.clear();
  data.techTreeLevels.assign(TechTree::GetNumItems(), 0);
  passiveAbilityLearns.clear();
  passiveAbilitySwaps.clear();
}

// The stat layer and both lists are emptied before the techs are applied again, so repeated calls
// give the same result instead of stacking bonuses. Slots without an item, and techs without a
// passive attribute, add nothing here.
void UnitTechs::CalculateTech() {
  if (!unitStats) unitStats = GetComponent<UnitStats>();
  if (UnitStats* stats = unitStats.Get()) stats->ResetTechStatChange();
  passiveAbilityLearns.clear();
  passiveAbilitySwaps.clear();
  for (const AbilitySlot& tech : data.techs) {
    const PassiveItemAttribute* passive = tech.item ? tech.item->GetAttribute<PassiveItemAttribute>() : nullptr;
    if (!passive) continue;
    if (UnitStats* stats = unitStats.Get()) stats->ApplyPassiveStatChange(passive->GetStatChange(tech.level));
    for (AbilitySlot& learn : passive->GetAbilityLearns(tech.level)) passiveAbilityLearns.push_back(std::move(learn));
    for (const AbilitySwap& swap : passive->abilitySwaps) {
      // One swap per slot: the first learned wins.
      const bool known = std::any_of(passiveAbilitySwaps.begin(), passiveAbilitySwaps.end(),
                                     [&](const AbilitySwap& s) { return s.before == swap.before; });
      if (!known) passiveAbilitySwaps.push_back(swap);
    }
  }
}

float UnitTechs::GetTechPoints() const { return unitStats ? unitStats->data.tp : 0.0f; }

std::vector<AbilitySlot> UnitTechs::GetActiveTechs() const { return TechsOfKind<AbilityItemAttribute>(data.techs); }

std::vector<AbilitySlot> UnitTechs::GetPassiveTechs() const { return TechsOfKind<PassiveItemAttribute>(data.techs); }

// The result refers to an element of passiveAbilitySwaps or to the caller's own argument, so use
// it before the next CalculateTech and while that argument lives.
const AbilitySlot& UnitTechs::GetAbilitySwap(const AbilitySlot& before) const {
  for (const AbilitySwap& swap : passiveAbilitySwaps)
    if (swap.before == before) return swap.after;
  return before;
}

void UnitTechs::AddTech(const AbilitySlot& tech) {
  data.techs.push_back(tech);
  CalculateTech();
}

void UnitTechs::RemoveTech(const AbilitySlot& tech) {
  auto it = std::find_if(data.techs.begin(), data.techs.end(), [&](const AbilitySlot& s) { return s == tech; });
  if (it == data.techs.end()) {
    Engine::Log::Warning("UnitController: [Tech] " + DisplayName(tech) + " cannot be found for removal.");
    return;
  }
  data.techs.erase(it);
  CalculateTech();
}

bool UnitTechs::LearnTech(const TechTreeSlot& slot, int32_t branchIndex) {
  // All refusals come before the first change, so a false result leaves techs, levels and points
  // as they were.
  const std::string& hero = gameObject().name();
  Engine::Log::Info(hero + " Trying to learn " + std::to_string(branchIndex));
  if (!slot.IsLearnable(data.techTreeLevels, branchIndex)) return false;
  const TechTree* tree = slot.techTree.Get();
  const TechBranch branch = tree ? tree->GetTechBranch(branchIndex) : TechBranch{};
  if (!branch.tech) {
    Engine::Log::Error(hero + ": branch " + std::to_string(branchIndex) + " of the tech tree holds no tech");
    return false;
  }
  if (GetTechPoints() < 1.0f) {
    Engine::Log::Warning(hero + ": no tech point left to learn branch " + std::to_string(branchIndex));
    return false;
  }
  if (data.techTreeLevels.size() < static_cast<std::size_t>(TechTree::GetNumItems()))
    data.techTreeLevels.resize(TechTree::GetNumItems(), 0);
  int32_t& level = data.techTreeLevels[static_cast<std::size_t>(branchIndex)];
  // The old level's tech must go first, or both would apply their bonuses. Going from level 1 to 2
  // removes the level 1 tech and appends the level 2 one, which moves the branch to the end of the
  // learning order.
  if (level > 0) RemoveTech(branch.GetTechItem(level));
  const AbilitySlot learned = branch.GetTechItem(level + 1);
  Engine::Log::Info(hero + " Learned " + DisplayName(learned));
  AddTech(learned);
  // unitStats is set here: without it GetTechPoints gives 0 and the call has already returned.
  unitStats->data.tp -= 1.0f;
  level += 1;
  return true;
}

void UnitTechs::ResetTech() {
  // The spent levels are summed before InitData sets them to zero; branches at 2 and 1 give back 3
  // points.
  const int32_t spent = TechTreeSlot::GetTotalTreeLevel(data.techTreeLevels);
  if (UnitStats* stats = unitStats.Get()) stats->data.tp += static_cast<float>(spent);
  InitData();
  CalculateTech();
}

}  // namespace Orv::Rpg
