#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

// A button face for one ability item; no screen uses it.
class AbilityButton : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> icon;
  Engine::Handle<Engine::Image> cooldownMask;
  Engine::AssetRef<Item> abilityItem;

  AbilityButton() { DoesNotStep(); }
  // Keeps the item and shows its icon.
  void SetupAbility(const Item* item) {
    abilityItem = RefTo(item);
    if (icon && item) icon->sprite = item->icon;
  }
};

}  // namespace Orv::Rpg
