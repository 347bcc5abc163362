#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

// One branch of a tree, built on demand for an index.
struct TechBranch {
  const Item* tech = nullptr;
  int32_t treeLevelRequired = 0;
  int32_t maxLevel = 5;  // always set by the tree

  // A new slot of the branch's tech at `level`; its item may be none.
  AbilitySlot GetTechItem(int32_t level) const { return AbilitySlot(tech, level); }
};

// A hero's tech tree: 30 branches in six rows of five columns (A, B, C, D and Ab). The branch
// index is row x 5 + column. A row opens once the whole tree holds 3 levels per row above the
// first; A to D branches go to level 3, the Ab column to level 1.
class TechTree : public Engine::Asset {
 public:
  static constexpr int32_t kBranches = 30;
  static constexpr int32_t kColumns = 5;

  std::string treeName;
  std::vector<Engine::AssetRef<Item>> randomlyAssign;  // no rule reads it
  std::array<Engine::AssetRef<Item>, kBranches> techs;  // by branch index

  static constexpr int32_t GetNumItems() { return kBranches; }
  static bool IsBranch(int32_t index) { return index >= 0 && index < kBranches; }
  // An index outside the tree reads as the first branch with the requirement 24 and level 3.
  const Item* GetTech(int32_t index) const;
  static int32_t GetLevelRequirement(int32_t index);
  static int32_t GetMaxLevel(int32_t index);
  TechBranch GetTechBranch(int32_t index) const;
  AbilitySlot GetTechItem(int32_t branchIndex, int32_t techLevel) const {
    return GetTechBranch(branchIndex).GetTechItem(techLevel);
  }
  // The data name of a branch: "techA0" ... "techD5", "techAb0" ... "techAb5".
  static std::string BranchName(int32_t index);

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("treeName", treeName);
    v("randomlyAssign", randomlyAssign);
    // Rows 0 to 5 of the columns A to D, row by row, then the Ab column.
    for (int32_t row = 0; row < kBranches / kColumns; ++row)
      for (int32_t column = 0; column < 4; ++column) FieldOf(v, row * kColumns + column);
    for (int32_t row = 0; row < kBranches / kColumns; ++row) FieldOf(v, row * kColumns + 4);
  }
  ORV_ASSET_FIELDS()

 private:
  template <class V>
  void FieldOf(V& v, int32_t index) {
    const std::string name = BranchName(index);
    v(name.c_str(), techs[static_cast<std::size_t>(index)]);
  }
};

// A hero's tree as the hero's techs component holds it.
struct TechTreeSlot {
  Engine::AssetRef<TechTree> techTree;

  // The branch is in the tree, below its maximum level, and the tree holds enough levels.
  bool IsLearnable(const std::vector<int32_t>& techTreeLevels, int32_t branchIndex) const;
  bool HasPreq(const std::vector<int32_t>& techTreeLevels, int32_t branchIndex) const;
  static int32_t GetTotalTreeLevel(const std::vector<int32_t>& techTreeLevels);

  template <class V>
  void Fields(V& v) {
    v("techTree", techTree);
  }
};

}  // namespace Orv::Rpg
