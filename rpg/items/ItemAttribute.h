#pragma once
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "rpg/data/Polymorphic.h"

namespace Orv::Rpg {

class UnitStats;

// A behaviour attached to an item. What an item can do follows from the kinds it carries; code
// asks for the first attribute of a kind (Item::GetAttribute). Written inline in the item's
// data with a "type" field naming the kind.
class ItemAttribute : public Engine::Asset {
 public:
  virtual std::string GetItemAttributeName() const { return "Attribute"; }
  virtual std::string GetDescription() const { return std::string(); }

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
  }

  // Makes a kind readable under its type name, in items and as a data asset of its own.
  template <class T>
  static void RegisterKind(const std::string& typeName) {
    KindRegistry<ItemAttribute>::Register<T>(typeName);
    Engine::AssetDatabase::RegisterType<T>(typeName);
  }
};

// Whether an attribute's action can be taken by a user on its targets.
class IRequirementItemAttribute {
 public:
  virtual ~IRequirementItemAttribute() = default;
  virtual bool Usable(UnitStats* user, const std::vector<UnitStats*>& targets) const = 0;
};

}  // namespace Orv::Rpg
