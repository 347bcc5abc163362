#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

class HeroUnitInfo;
class UnitStats;

// The stat sheet of one hero: portrait, name, four blocks of stat rows (HP and MP; attack, magic
// and speed; armour, spirit and evade; the two defences and luck) and a fifth block of the
// special stats the hero has, optionally followed by what an old piece of equipment takes away
// (red "- ") and a new one adds (green "+ "). The hero's own values are not recomputed for the
// candidate. Redrawn only when its owner calls it; it keeps the bound hero until bound again.
// Every label may be left out of the layout.
class HeroStatsUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> heroPortrait;
  Engine::Handle<Engine::Label> heroNameText;
  Engine::Handle<Engine::Label> statsTextFull;  // the five blocks
  Engine::Handle<Engine::Label> statsText1, statsText2, statsText3, statsText4;
  Engine::Handle<Engine::GameObject> hero;
  Engine::Handle<UnitStats> unitStats;
  Engine::Handle<HeroUnitInfo> unitInfo;

  HeroStatsUI() { DoesNotStep(); }
  void SetUnit(Engine::GameObject& unit);
  void RefreshHero(const InventorySlot* oldEquip = nullptr, const InventorySlot* newEquip = nullptr);
  void CompareStats(const InventorySlot* oldEquip, const InventorySlot* newEquip) { RefreshHero(oldEquip, newEquip); }

  // The blocks as drawn, each row followed by "\n": 0 to 3 the four stat blocks, 4 the special
  // stats and the comparison.
  static std::string Block(UnitStats& stats, int block);
  // What one piece of equipment teaches and carries, each line in the colour of `isPlus`.
  static std::string ShowEquip(const InventorySlot& inventorySlot, bool isPlus);
  static std::string PlusString(bool isPlus);
};

}  // namespace Orv::Rpg
