#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Engine {
class CanvasGroup;
}

namespace Orv::Rpg {

class Item;

// The item panels that screens place beside their lists. None of them listens to anything: each
// is redrawn when its owner calls it, and any of its parts may be left out of the layout.

// The detail panel of one owned item in the shop and reforge screens: name, icon, description,
// the price for the list kind (with the owned count when buying or selling a stackable item) and
// the full equipment lines of a piece of equipment.
class ItemInfoUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> itemName;
  Engine::Handle<Engine::Image> itemIcon;
  Engine::Handle<Engine::Label> itemDesc;
  Engine::Handle<Engine::Label> itemPrice;
  Engine::Handle<Engine::Label> itemEquip;

  ItemInfoUI() { DoesNotStep(); }
  void SetupItem(const InventorySlot& inventorySlot, MenuItemType menuItemType);
  // Hides the name, icon, description, price and equipment parts.
  void Clear();

  // The price line for the list kind, without a currency sign; nothing for kinds without a price.
  static std::optional<std::string> PriceText(const InventorySlot& inventorySlot, MenuItemType menuItemType);
};

// A compact item box: icon, name, two info lines, and a group whose alpha dims the whole box.
class ItemWindow : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> icon;
  Engine::Handle<Engine::Label> nameText;
  Engine::Handle<Engine::Label> info1Text;
  Engine::Handle<Engine::Label> info2Text;
  Engine::Handle<Engine::CanvasGroup> canvasGroup;

  ItemWindow() { DoesNotStep(); }
  void SetEnabled();
  // Drawn at a quarter.
  void SetDisabled();
  // Switches the icon, name and info components (not their objects).
  void SetVisible(bool visible);
  // Without an item the box turns invisible and keeps its texts. An info line is hidden when its
  // text is empty.
  void SetupItem(const Item* item, const std::string& info1, const std::string& info2);
  // The slot's name in its quality's colour, its quantity above 1, its equipment summary.
  void SetupItem(const InventorySlot* inventorySlot);
};

// The box of one equipment place: its caption, the piece's icon, name and equipment lines (one
// line and one line per part), or "Empty" without an icon.
class EquipWindow : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> eqText;
  Engine::Handle<Engine::Image> eqIcon;
  Engine::Handle<Engine::Label> eqName;
  Engine::Handle<Engine::Label> eqInfo;
  Engine::Handle<Engine::Label> eqFullInfo;

  EquipWindow() { DoesNotStep(); }
  // An empty caption hides the caption line.
  void SetupEquip(const InventorySlot* equipmentSlot, const std::string& label);
};

}  // namespace Orv::Rpg
