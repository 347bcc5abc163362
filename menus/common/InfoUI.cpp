/*
 * Runs the shared information strip, the plain menu row that writes to it, and the counters of the
 * gold panel. A screen opens the strip with Show, then adds its extra buttons and help text, and
 * ends with Clear. The help-line overloads all build one string and pass it to the plain SetText;
 * a highlighted row gets there through the strip's singleton. GoldPanel works apart from this and
 * reads the running party for itself.
 */
#include "menus/common/InfoUI.h"

#include <memory>

#include "battle/unit/UnitBattleController.h"
#include "engine/ui/EventSystem.h"
#include "framework/input/ControllerGlyphs.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/FormatText.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/units/UnitInfo.h"

namespace Orv::Rpg {

using Common::LocStrings;

namespace {

// Takes a handle to a component and switches the whole object that carries it; an empty handle is
// skipped, so a layout may omit the part.
template <class T>
void SetObjectActive(const Engine::Handle<T>& part, bool active) {
  if (part) part->gameObject().SetActive(active);
}

// The colour closes before the description, so only the bracketed name is tinted: "Potion" gives a
// coloured "[Potion]" followed by plain text.
std::string Bracketed(const char* colour, const std::string& name, const std::string& description) {
  return std::string(colour) + "[" + name + "]</color> " + description;
}

// An unset item reads as empty text, which spares the SetText overloads a check of their own.
std::string ItemName(const Engine::AssetRef<Item>& item) { return item ? item->displayName.Value() : std::string(); }
std::string ItemDescription(const Engine::AssetRef<Item>& item) { return item ? item->GetDescription() : std::string(); }

}  // namespace

// ---- The strip ----

void InfoUI::Show(const std::string& text, bool showBack, bool showNav, bool showOK, bool showBackground) {
  // Only the title is replaced here. The help line and the sub line keep their text until someone
  // sets them or Clear empties them.
  Widgets::SetText(infoTitle, text);
  if (auto* panel = uiController.Get()) panel->Show();
  SetObjectActive(backButton, showBack);
  // The command captures the strip by plain pointer, so it must not run after the strip is
  // destroyed.
  if (showBack && backButton)
    backButton->SetupButton(std::make_shared<Common::GenericButtonCommand>(
        LocStrings::PromptBack().Value(), std::string(), [this] { DoBack(); }, nullptr, std::string("UICancel")));
  // Both extra buttons are hidden at each Show, so a screen has to call ShowB1 or ShowB2 after
  // Show; done earlier, the button would vanish again.
  SetObjectActive(b1, false);
  SetObjectActive(b2, false);
  SetObjectActive(navPrompt, showNav && !Common::ControllerGlyphs::IsKeyboard());
  SetObjectActive(okPrompt, showOK);
  Widgets::SetActive(background, showBackground);
}

// Also gives the strip its starting state. The back button and the two prompts are not switched
// here, since the next Show sets all three.
void InfoUI::Clear() {
  if (auto* panel = uiController.Get()) panel->Hide();
  Widgets::SetText(infoTitle, std::string());
  Widgets::SetText(infoText, std::string());
  Widgets::SetText(infoSub, std::string());
  Widgets::SetActive(goldPanel, false);
  Widgets::SetActive(background, false);
  SetObjectActive(b1, false);
  SetObjectActive(b2, false);
}

void InfoUI::DoBack() {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->PreviousMenu();
}

void InfoUI::ShowB1(const std::string& prompt, std::function<void()> action, const std::string& shortcut) {
  if (b1) ShowButton(*b1, prompt, std::move(action), shortcut);
}

void InfoUI::ShowB2(const std::string& prompt, std::function<void()> action, const std::string& shortcut) {
  if (b2) ShowButton(*b2, prompt, std::move(action), shortcut);
}

void InfoUI::ShowButton(Common::OrvButton& button, const std::string& prompt, std::function<void()> action,
                        const std::string& shortcut) {
  // Each call makes a new command, so calling again for a visible button changes its prompt,
  // action and shortcut. The setup comes before the activation, so a hidden button does not appear
  // with its former prompt.
  button.SetupButton(std::make_shared<Common::GenericButtonCommand>(prompt, std::string(), std::move(action), nullptr,
                                                                    shortcut));
  button.gameObject().SetActive(true);
}

void InfoUI::ShowExecuteSelectedB1(const std::string& prompt) {
  // The highlighted row is looked up when the button is pressed, not now, so one call serves
  // however the highlight moves afterwards.
  ShowB1(prompt, [this] { ExecuteSelectedButton(); }, "UISubmit");
}

void InfoUI::ExecuteSelectedButton() {
  Engine::EventSystem* events = Engine::EventSystem::current();
  Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // The selected object itself must carry the button component; its parents and children are not
  // searched. With nothing selected the press does nothing.
  if (auto* button = selected ? selected->GetComponent<Common::OrvButton>() : nullptr) button->ExecuteCommand();
}

void InfoUI::SetText(const std::string& text) { Widgets::SetText(infoText, text); }

void InfoUI::SetText(const std::string& name, const std::string& description) {
  SetText(Bracketed(LocStrings::UIGreen, name, description));
}

void InfoUI::SetText(const Common::ICommand& command) {
  // A command without a name or description contributes empty text.
  SetText(command.name().value_or(""), command.description().value_or(""));
}

void InfoUI::SetText(const InventorySlot& slot) {
  SetText(Bracketed(LocStrings::UIYellow, ItemName(slot.item), ItemDescription(slot.item)));
}

void InfoUI::SetText(const AbilitySlot& slot) {
  SetText(Bracketed(LocStrings::UIBlue, ItemName(slot.item), ItemDescription(slot.item)));
}

void InfoUI::SetText(const AbilitySlot& slot, const UnitBattleController& target) {
  // The localised sentence receives the ability name first and the target name second; a target
  // without unit info gives an empty name.
  const std::string targetName = target.unitInfo ? target.unitInfo->GetName() : std::string();
  SetText(Common::FormatText(LocStrings::CastOn().Value(), ItemName(slot.item), targetName));
}

void InfoUI::SetSub(const std::string& text) { Widgets::SetText(infoSub, text); }

void InfoUI::ShowGoldPanel() { Widgets::SetActive(goldPanel, true); }

// ---- The plain row ----

GenericButtonInfoCommand::GenericButtonInfoCommand(const std::string& name, const std::string& description,
                                                   std::function<void()> action)
    : execAction(std::move(action)) {
  SetName(name);
  SetDescription(description);
}

void GenericButtonInfoCommand::Execute() {
  // A row may be built without an action; calling an empty std::function would throw.
  if (execAction) execAction();
}

void GenericButtonInfoCommand::Select() {
  if (disableHelp) return;
  if (InfoUI* strip = InfoUI::Instance()) strip->SetText(*this);
}

// ---- The gold panel ----

std::string GoldPanel::BagText(int32_t count, int32_t limit) {
  const char* colour = count < limit ? LocStrings::UIWhite : LocStrings::UIRed;
  // The size tag covers the slash and the limit only, so the count stands out.
  return std::string(colour) + Common::NumberText(count) + "<size=80%>/" + Common::NumberText(limit) + "</size></color>";
}

void GoldPanel::RefreshGold() {
  const PlayerParty* party = RpgController::PlayerParty();
  const Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  // Without a party or its inventory the labels keep what they last showed.
  if (!party || !inventory) return;
  Widgets::SetText(goldText, Common::NumberText(inventory->gold) + " " + LocStrings::Currency().Value());
  Widgets::SetText(bagText, BagText(inventory->GetEquipmentSlotCount(), inventory->equipmentSlotLimit));
  // The coffee counter stays visible at 0, whereas the dinner icon is hidden and its text emptied
  // when none is left.
  SetObjectActive(coffeeImage, true);
  Widgets::SetText(coffeeText, Common::NumberText(party->partyStats.coffee));
  const bool dinner = party->partyStats.dinner > 0;
  SetObjectActive(dinnerImage, dinner);
  Widgets::SetText(dinnerText, dinner ? Common::NumberText(party->partyStats.dinner) : std::string());
}

}  // namespace Orv::Rpg
