/*
 * Works out the rules of a tech tree from a flat branch index and tests whether a branch can be
 * learned. The tree holds just the items; the learned levels arrive on each call as a vector
 * indexed like the branches. IsLearnable joins the branch's own level cap with HasPreq, which
 * compares the sum of that vector with the requirement of the branch's row.
 */
#include "rpg/units/TechTree.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace Orv::Rpg {

const Item* TechTree::GetTech(int32_t index) const {
  return techs[static_cast<std::size_t>(IsBranch(index) ? index : 0)].Get();
}

// The division drops the column before the multiplication: index 13 is row 2, so it needs 2 * 3 =
// 6 levels.
int32_t TechTree::GetLevelRequirement(int32_t index) {
  return IsBranch(index) ? index / kColumns * 3 : 24;
}

int32_t TechTree::GetMaxLevel(int32_t index) {
  return IsBranch(index) && index % kColumns == 4 ? 1 : 3;
}

TechBranch TechTree::GetTechBranch(int32_t index) const {
  return TechBranch{GetTech(index), GetLevelRequirement(index), GetMaxLevel(index)};
}

// Index 9 is row 1, column 4, and gives "techAb1".
std::string TechTree::BranchName(int32_t index) {
  const int32_t row = index / kColumns, column = index % kColumns;
  static constexpr const char* kColumnNames[] = {"A", "B", "C", "D", "Ab"};
  return "tech" + std::string(kColumnNames[column]) + std::to_string(row);
}

namespace {
// A vector shorter than the tree is allowed: branches past its end count as level 0.
int32_t LevelOf(const std::vector<int32_t>& levels, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < levels.size() ? levels[static_cast<std::size_t>(index)] : 0;
}
}  // namespace

// Sums in 64 bits so that large levels cannot overflow before the clamp.
int32_t TechTreeSlot::GetTotalTreeLevel(const std::vector<int32_t>& techTreeLevels) {
  int64_t sum = std::accumulate(techTreeLevels.begin(), techTreeLevels.end(), int64_t{0});
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool TechTreeSlot::HasPreq(const std::vector<int32_t>& techTreeLevels, int32_t branchIndex) const {
  return GetTotalTreeLevel(techTreeLevels) >= TechTree::GetLevelRequirement(branchIndex);
}

bool TechTreeSlot::IsLearnable(const std::vector<int32_t>& techTreeLevels, int32_t branchIndex) const {
  if (!TechTree::IsBranch(branchIndex)) return false;
  return LevelOf(techTreeLevels, branchIndex) < TechTree::GetMaxLevel(branchIndex) && HasPreq(techTreeLevels, branchIndex);
}

}  // namespace Orv::Rpg
