#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/input/Command.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class HeroUnitInfo;

// A screen that can switch to another hero (the equipment and tech screens).
class IMenuChangeHero {
 public:
  virtual ~IMenuChangeHero() = default;
  virtual void DoHero(Engine::GameObject& hero) = 0;
};

// A hero's name; confirming switches the screen to that hero.
class MenuChangeHeroCommand : public Common::Command {
 public:
  Engine::Handle<Engine::GameObject> hero;
  IMenuChangeHero* menu = nullptr;

  MenuChangeHeroCommand(IMenuChangeHero& menu, Engine::GameObject& hero);
  void Execute() override;
};

// One equipment place of a hero: the worn piece, or "    Empty" (still confirmable, to pick a
// piece for the place).
class EquipmentChangeCommand : public Common::Command {
 public:
  using EquipmentChange = std::function<void(const InventorySlotPtr& equipmentSlot, EquipmentType equipmentType)>;
  using EquipmentSelect = EquipmentChange;

  InventorySlotPtr equipmentSlot;
  EquipmentType equipmentType;
  EquipmentChange equipmentChange;
  EquipmentSelect equipmentSelect;

  EquipmentChangeCommand(InventorySlotPtr equipmentSlot, EquipmentType equipmentType, EquipmentChange action,
                         EquipmentSelect selectAction);
  void Execute() override;
  void Select() override;
};

// A hero row of the hero picker: name, actor name, portrait and the HP and MP line.
class HeroSelectCommand : public Common::Command {
 public:
  using RunHero = std::function<void(Engine::GameObject& hero)>;
  using SelectHero = std::function<void(const std::string& name)>;

  Engine::Handle<Engine::GameObject> hero;
  Engine::Handle<HeroUnitInfo> heroUnitInfo;
  RunHero runTarget;
  SelectHero selectTarget;

  HeroSelectCommand(Engine::GameObject& hero, RunHero runTarget, SelectHero selectTarget);
  void Execute() override;
  void Select() override;
};

}  // namespace Orv::Rpg
