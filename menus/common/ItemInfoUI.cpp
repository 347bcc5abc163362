/*
 * Fills three kinds of item box from an inventory slot or a bare item. Each setup call resolves
 * the item first and branches on whether there is one, then hands names and equipment lines
 * formatted by the slot to the labels. Nothing is remembered between calls, so the owner has to
 * call again after a slot changes. Parts are handles that may be empty, which is why images and
 * components are tested before they are touched.
 */
#include "menus/common/ItemInfoUI.h"

#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

using Common::LocStrings;

namespace {

template <class T>
void Enable(const Engine::Handle<T>& part, bool enabled) {
  if (part) part->SetEnabled(enabled);
}

void SetIcon(const Engine::Handle<Engine::Image>& image, const Engine::SpriteId& sprite) {
  if (image) image->sprite = sprite;
}

// The label shown with `text`, or hidden when it is empty.
void ShowOrHide(const Engine::Handle<Engine::Label>& label, const std::string& text) {
  Widgets::SetShown(label, !text.empty());
  Widgets::SetText(label, text);
}

}  // namespace

// ---- The detail panel ----

std::optional<std::string> ItemInfoUI::PriceText(const InventorySlot& slot, MenuItemType type) {
  std::string price;
  switch (type) {
    case MenuItemType::reforge:
      // Reforging returns at once, so this kind never gets the owned count that sell and buy can
      // add below.
      return LocStrings::Price().Value() + ": " + Common::NumberText(slot.GetReforgePrice());
    case MenuItemType::sell:
      price = LocStrings::SellPrice().Value() + ": " + Common::NumberText(slot.GetSellPrice());
      break;
    case MenuItemType::buy:
      price = LocStrings::Price().Value() + ": " + Common::NumberText(slot.GetBuyPrice());
      break;
    default:
      return std::nullopt;
  }
  const Item* item = slot.item.Get();
  // Only a stackable item gets a second line. With a buy price of 50 and 3 owned, the text is the
  // price line ending in ": 50", a line break, then the own line ending in ": 3".
  if (item && item->IsStackable()) {
    const PlayerParty* party = RpgController::PlayerParty();
    // Without a party the count is 0 and the line is still written.
    const int32_t owned = party ? party->GetQuantityOrEquipped(slot) : 0;
    price += "\n" + LocStrings::Own().Value() + ": " + Common::NumberText(owned);
  }
  return price;
}

void ItemInfoUI::SetupItem(const InventorySlot& slot, MenuItemType type) {
  const Item* item = slot.item.Get();
  Widgets::SetShown(itemName, true);
  Widgets::SetText(itemName, slot.GetDisplayString());
  if (itemIcon) itemIcon->gameObject().SetActive(true);
  SetIcon(itemIcon, item ? item->icon : Engine::SpriteId());
  Widgets::SetShown(itemDesc, true);
  Widgets::SetText(itemDesc, item ? item->GetDescription() : std::string());

  const std::optional<std::string> price = PriceText(slot, type);
  // A kind without a price hides the label and leaves its old text in place, which is harmless as
  // the next priced call rewrites it.
  Widgets::SetShown(itemPrice, price.has_value());
  if (price) Widgets::SetText(itemPrice, *price);

  const bool equipment = item && item->itemType == ItemType::Equipment;
  Widgets::SetShown(itemEquip, equipment);
  if (equipment) Widgets::SetText(itemEquip, slot.GetFullEquipmentInfo());
  // The panel's size follows the new texts in this frame already.
  world().System<Engine::LayoutSystem>().Rebuild();
}

void ItemInfoUI::Clear() {
  Widgets::SetShown(itemName, false);
  if (itemIcon) itemIcon->gameObject().SetActive(false);
  Widgets::SetShown(itemDesc, false);
  Widgets::SetShown(itemPrice, false);
  Widgets::SetShown(itemEquip, false);
}

// ---- The compact box ----

void ItemWindow::SetEnabled() {
  // Touches nothing but the group's alpha, so parts switched off by SetVisible stay off.
  if (canvasGroup) canvasGroup->alpha = 1.0f;
}

void ItemWindow::SetDisabled() {
  if (canvasGroup) canvasGroup->alpha = 0.25f;
}

void ItemWindow::SetVisible(bool visible) {
  Enable(info1Text, visible);
  Enable(info2Text, visible);
  Enable(icon, visible);
  Enable(nameText, visible);
}

void ItemWindow::SetupItem(const Item* item, const std::string& info1, const std::string& info2) {
  if (!item) {
    SetVisible(false);
    return;
  }
  // Brings back parts that an earlier call without an item switched off. The ShowOrHide calls
  // below then decide about the info lines by their text.
  SetVisible(true);
  SetIcon(icon, item->icon);
  Widgets::SetText(nameText, item->displayName.Value());
  ShowOrHide(info1Text, info1);
  ShowOrHide(info2Text, info2);
}

void ItemWindow::SetupItem(const InventorySlot* slot) {
  // A null slot and a slot without an item are treated alike.
  const Item* item = slot ? slot->item.Get() : nullptr;
  if (!item) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  SetIcon(icon, item->icon);
  Widgets::SetText(nameText, slot->GetDisplayString());
  // A quantity of 1 gives an empty text and so hides the line, while 2 shows "2".
  ShowOrHide(info1Text, slot->quantity > 1 ? Common::NumberText(slot->quantity) : std::string());
  ShowOrHide(info2Text, slot->GetEquipmentInfo());
}

// ---- The equipment box ----

void EquipWindow::SetupEquip(const InventorySlot* slot, const std::string& label) {
  // Set before the item is looked at, so an empty place keeps its caption.
  ShowOrHide(eqText, label);
  const Item* item = slot ? slot->item.Get() : nullptr;
  if (!item) {
    Widgets::SetText(eqName, LocStrings::Empty().Value());
    // Both equipment texts are emptied because the labels stay shown and would otherwise keep the
    // lines of the piece worn before.
    Widgets::SetText(eqInfo, std::string());
    Widgets::SetText(eqFullInfo, std::string());
    if (eqIcon) eqIcon->gameObject().SetActive(false);
    return;
  }
  Widgets::SetText(eqName, slot->GetDisplayString());
  Widgets::SetText(eqInfo, slot->GetEquipmentInfo());
  Widgets::SetText(eqFullInfo, slot->GetFullEquipmentInfo());
  SetIcon(eqIcon, item->icon);
  if (eqIcon) eqIcon->gameObject().SetActive(true);
}

}  // namespace Orv::Rpg
