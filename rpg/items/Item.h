#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"
#include "framework/input/Command.h"
#include "framework/text/LocalizedText.h"
#include "rpg/items/ItemAttribute.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class AbilityItemAttribute;
class EquipmentItemAttribute;
class ShopItemAttribute;
class UnidentifiedItemAttribute;
class ItemCommand;
class Item;

using ItemCommandAction = std::function<void(const Item*)>;

// Anything the party can own, use, equip, learn or sell. Shared and never changed at run time;
// its id is the asset's name.
class Item : public Engine::Asset {
 public:
  Common::LocalizedText displayName;
  Common::LocalizedText description;
  ItemType itemType = ItemType::Consumable;
  Engine::SpriteId icon;
  // In data order, which decides what a typed lookup finds first. Never holds an empty entry.
  std::vector<Polymorphic<ItemAttribute>> attributes;

  const std::string& id() const { return name; }

  // The first attribute whose kind is T or derives from T; nullptr when there is none.
  template <class T>
  const T* GetAttribute() const {
    for (const auto& attribute : attributes)
      if (auto* found = dynamic_cast<const T*>(attribute.get())) return found;
    return nullptr;
  }
  // Every attribute whose kind is T or derives from T, in order.
  template <class T>
  std::vector<const ItemAttribute*> GetAttributes() const {
    std::vector<const ItemAttribute*> out;
    for (const auto& attribute : attributes)
      if (dynamic_cast<const T*>(attribute.get())) out.push_back(attribute.get());
    return out;
  }
  const ShopItemAttribute* GetShop() const;
  const EquipmentItemAttribute* GetEquipment() const;
  const UnidentifiedItemAttribute* GetUnidentified() const;
  // Any of the ability kinds.
  const AbilityItemAttribute* GetAbility() const;

  std::string GetDescription() const { return description.Value(); }
  bool IsStackable() const;
  bool IsConsumableOrBombs() const;
  std::shared_ptr<ItemCommand> ToCommand(ItemCommandAction action) const;

  // Adds an attribute built in code (content builders, tests).
  template <class T>
  T& AddAttribute(std::shared_ptr<T> attribute) {
    T& ref = *attribute;
    attributes.emplace_back(std::move(attribute));
    return ref;
  }

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("displayName", displayName);
    v("description", description);
    v("itemType", itemType);
    v("icon", icon);
    v("attributes", attributes);
  }
  // An attribute whose kind could not be read has been reported; it is left out.
  void AfterRead(std::vector<std::string>& problems) override;
  ORV_ASSET_FIELDS()
};

// A menu row for an item: its name, description and icon; confirming passes the item on.
class ItemCommand : public Common::Command {
 public:
  const Item* item = nullptr;
  ItemCommandAction action;

  ItemCommand(const Item* item, ItemCommandAction action);
  void Execute() override;
};

}  // namespace Orv::Rpg
