/*
 * Lets the player pick a recipe, gather its ingredients and fuse them into an item. Highlighting a
 * recipe fills the recipe window; confirming it checks the bag and opens the ingredient screen.
 * That screen takes the stackables itself, then offers the remaining choices one after another
 * until the fuse button can appear. Both screens draw through AlchemyWindow, where box,
 * requirement and chosen slot share one index. The ingredient screen connects its list handlers in
 * ShowMenu and drops them in Hide, so the two calls belong together.
 */
#include "menus/shop/ShopAlchemyUI.h"

#include <memory>
#include <string>

#include "engine/core/Saturating.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "menus/shop/ShopScreen.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "world/WorldServices.h"
#include "world/quests/QuestEventManager.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

namespace {

using Common::LocStrings;

constexpr float kNoticeSeconds = 3.0f;

using ShopScreen::PartyInventory;
using ShopScreen::PlayWrong;

void ShowStrip() { ShopScreen::ShowStrip(LocStrings::MenuAlchemy().Value(), LocStrings::MenuAlchemyHelp().Value()); }

// Gives text only for stackable items: a quantity of 3 gives the label followed by " 3". A missing
// or unstackable item gives an empty line.
std::string QuantityLine(const AlchemyItem& line) {
  return line.item && line.item->IsStackable() ? LocStrings::Qty().Value() + " " + std::to_string(line.quantity)
                                               : std::string();
}

// Adds up the slots holding the item, so stacks of 5 and 7 count as 12. The sum stops at the top
// of its range instead of wrapping to a negative number, which would make a full bag look short.
// No bag or no item gives 0.
int32_t Held(const Item* item) {
  const Inventory* bag = PartyInventory();
  int32_t sum = 0;
  if (bag && item)
    for (const auto& slot : bag->GetItems(item)) sum = Engine::Math::SaturatingAdd(sum, slot->quantity);
  return sum;
}

}  // namespace

// ---- The recipe row ----

AlchemyRecipieCommand::AlchemyRecipieCommand(const Alchemy& recipe, SelectAlchemy select, RunAlchemy run)
    : recipie(&recipe), selectAlchemy(std::move(select)), runAlchemy(std::move(run)) {
  // The row keeps a pointer to the recipe, so the recipe must outlive the row. Without a result
  // item the row is still made, but gets no name, description or icon here.
  if (const Item* result = recipe.result.item.Get()) {
    SetName(result->displayName.Value());
    SetDescription(result->GetDescription());
    SetIcon(result->icon);
  }
}

void AlchemyRecipieCommand::Select() {
  if (selectAlchemy && recipie) selectAlchemy(*recipie, true);
}

void AlchemyRecipieCommand::Execute() {
  if (runAlchemy && recipie) runAlchemy(*recipie);
}

// ---- The window ----

void AlchemyWindow::Clear() {
  // The cast gives the null the slot pointer type, which selects the SetupItem overload for slots.
  if (ItemWindow* box = resultItem.Get()) box->SetupItem(static_cast<const InventorySlot*>(nullptr));
  for (const auto& box : reqHuds)
    if (box) box->SetupItem(static_cast<const InventorySlot*>(nullptr));
}

void AlchemyWindow::SetupRecipie(const Alchemy& recipie, bool) {
  if (Engine::Label* label = resultLabel.Get()) label->text = "[" + LocStrings::Result().Value() + "]";
  if (Engine::Label* label = requirementsLabel.Get()) label->text = "[" + LocStrings::Requirements().Value() + "]";
  if (ItemWindow* box = resultItem.Get()) box->SetupItem(recipie.GetAlchemyResultDummy().get());
}

void AlchemyWindow::SetupReqs(const Alchemy& recipie) {
  // Box i shows requirement i, the next box shows the cost if there is one, and the rest are
  // emptied so nothing stays from the recipe shown before. With two requirements, a cost and five
  // boxes, 0 and 1 hold ingredients, 2 the price, and 3 and 4 are cleared.
  for (std::size_t i = 0; i < reqHuds.size(); ++i) {
    ItemWindow* box = reqHuds[i].Get();
    if (!box) continue;
    if (i < recipie.requirements.size()) {
      const AlchemyItem& line = recipie.requirements[i];
      box->SetupItem(line.item.Get(), QuantityLine(line), std::string());
      // Needing 3 with stacks of 1 and 1 gives 2 < 3, so the box is dimmed. The other branch must
      // enable it explicitly, since the same box may have been dimmed for another recipe.
      if (Held(line.item.Get()) < line.quantity) box->SetDisabled();
      else box->SetEnabled();
    } else if (i == recipie.requirements.size() && recipie.HasCost()) {
      SetupCost(i, recipie, nullptr);
    } else {
      box->SetupItem(static_cast<const InventorySlot*>(nullptr));
    }
  }
}

void AlchemyWindow::SetupReqs(const Alchemy& recipie, const IngredientList& chosenSlots) {
  for (std::size_t i = 0; i < reqHuds.size(); ++i) {
    ItemWindow* box = reqHuds[i].Get();
    if (!box) continue;
    if (i < recipie.requirements.size()) {
      const AlchemyItem& line = recipie.requirements[i];
      // Here the chosen list decides, not the bag: an entry that is null, or beyond the end of the
      // list, leaves the requirement dimmed even if the bag holds the item.
      if (i < chosenSlots.size() && chosenSlots[i]) {
        box->SetupItem(chosenSlots[i].get());
        box->SetEnabled();
      } else {
        box->SetupItem(line.item.Get(), QuantityLine(line), std::string());
        box->SetDisabled();
      }
    } else if (i == recipie.requirements.size() && recipie.HasCost()) {
      SetupCost(i, recipie, &chosenSlots);
      // Undoes the dimming that SetupGoldReqHUD applies when gold is short. On this screen a
      // shortage is reported when the fuse is tried.
      box->SetEnabled();
    } else {
      box->SetupItem(static_cast<const InventorySlot*>(nullptr));
    }
  }
}

// The cost box: the one cost the fuse charges; while it waits on pieces not yet chosen, "???".
void AlchemyWindow::SetupCost(std::size_t index, const Alchemy& recipie, const IngredientList* chosen) {
  if (!chosen && !recipie.CostKnownUpFront()) {
    ItemWindow* box = reqHuds[index].Get();
    const RpgDatabaseHolder* db = RpgDatabase::DB();
    box->SetupItem(db ? db->gold.Get() : nullptr,
                   LocStrings::Price().Value() + ": ??? " + LocStrings::Currency().Value(), std::string());
    box->SetDisabled();
    return;
  }
  // With nothing chosen, this is reached only when the cost is known up front, so an empty list
  // will do.
  SetupGoldReqHUD(static_cast<int>(index), recipie.Cost(chosen ? *chosen : IngredientList{}));
}

void AlchemyWindow::SetupGoldReqHUD(int index, int32_t goldVal) {
  // This method is public, so it checks the range and the handle itself instead of relying on
  // SetupCost's callers.
  if (index < 0 || static_cast<std::size_t>(index) >= reqHuds.size() || !reqHuds[static_cast<std::size_t>(index)]) return;
  ItemWindow& box = *reqHuds[static_cast<std::size_t>(index)];
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  box.SetupItem(db ? db->gold.Get() : nullptr,
                LocStrings::Price().Value() + ": " + std::to_string(goldVal) + " " + LocStrings::Currency().Value(),
                std::string());
  const Inventory* bag = PartyInventory();
  // A price equal to the gold held counts as affordable: 250 gold covers 250. Without a bag the
  // box is dimmed.
  if (bag && bag->gold >= static_cast<float>(goldVal)) box.SetEnabled();
  else box.SetDisabled();
}

// ---- The recipe list ----

void ShopAlchemyUI::CallMenu() {
  ShopScreen::Push(*this);
}

void ShopAlchemyUI::ShowMenu() {
  // Cleared first because highlighting a row is what fills the window; with an empty list, the
  // recipe from the last visit would stay on view.
  if (AlchemyWindow* window = alchemyWindow.Get()) window->Clear();
  for (auto* panel : {menuUIController.Get(), infoUIController.Get()})
    if (panel) {
      // Lets the panel's controls respond again, whatever state its group was left in.
      if (Engine::CanvasGroup* group = panel->gameObject().GetComponent<Engine::CanvasGroup>()) group->interactable = true;
      panel->Show();
    }
  ShowStrip();
  BuildMenu();
}

bool ShopAlchemyUI::AllowedRank(int32_t rank) {
  const Common::GameVariables* store = WorldState();
  // The rank rule asks for flags through this lookup; without a world state each flag reads as
  // unset. The Rpg:: prefix is needed because the plain name would find this member first, which
  // takes one argument.
  return Rpg::AllowedRank(rank, [store](std::string_view flag) { return store && store->HasFlag(std::string(flag)); });
}

bool ShopAlchemyUI::RequirementsMet(const Alchemy& recipie) {
  const Inventory* bag = PartyInventory();
  return bag && Rpg::RequirementsMet(recipie, *bag);
}

void ShopAlchemyUI::BuildMenu() {
  SelectionMenuItem* list = menu.Get();
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  if (!list) return;
  list->DestroyButtons();
  if (db)
    for (const auto& ref : db->recipies) {
      const auto* recipe = dynamic_cast<const Alchemy*>(ref.Get());
      // Entries that are not Alchemy recipes or are above the allowed rank are left out. Recipes
      // the bag cannot supply stay in the list, so the player can see what is lacking; RunAlchemy
      // turns them down.
      if (!recipe || !AllowedRank(recipe->rank)) continue;
      // The row points into the database's recipe and its callbacks capture this screen, so both
      // must last as long as the row.
      list->AddButton(std::make_shared<AlchemyRecipieCommand>(
                          *recipe, [this](const Alchemy& r, bool discovered) { SelectAlchemy(r, discovered); },
                          [this](const Alchemy& r) { RunAlchemy(r); }),
                      false, true, true);
    }
  list->SelectFirstButton();
}

void ShopAlchemyUI::SelectAlchemy(const Alchemy& recipie, bool discovered) {
  if (AlchemyWindow* window = alchemyWindow.Get()) {
    window->SetupRecipie(recipie, discovered);
    window->SetupReqs(recipie);
  }
}

void ShopAlchemyUI::RunAlchemy(const Alchemy& recipie) {
  // Opens the ingredient screen only if the bag meets the requirements; otherwise the player hears
  // the error sound and reads why in the strip.
  if (RequirementsMet(recipie)) {
    if (shopAlchemyReqUI) shopAlchemyReqUI->CallMenu(recipie);
    return;
  }
  PlayWrong();
  if (InfoUI* strip = InfoUI::Instance()) strip->SetText(LocStrings::RequirementsNotMet().Value());
}

void ShopAlchemyUI::Hide() {
  for (auto* panel : {menuUIController.Get(), infoUIController.Get()})
    if (panel) panel->Hide();
}

void ShopAlchemyUI::SelectIndex(int index) {
  if (SelectionMenuItem* list = menu.Get()) list->SelectIndex(index);
}

int ShopAlchemyUI::GetSelectedIndex() {
  SelectionMenuItem* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

// ---- The ingredient screen ----

void ShopAlchemyReqUI::CallMenu(const Alchemy& recipe) {
  recipie = &recipe;
  // One empty place per requirement, which drops the picks made for an earlier recipe and keeps
  // index i tied to requirement i. The pointer above is only borrowed, so the recipe must live
  // while the screen is in use.
  ingredients.assign(recipe.requirements.size(), nullptr);
  ShopScreen::Push(*this);
}

void ShopAlchemyReqUI::ShowMenu() {
  for (auto* panel : {alchWindowController.Get(), uiController.Get()})
    if (panel) panel->Show();
  ShowStrip();
  if (Common::OrvButton* button = fuzeButton.Get())
    button->SetupButton(std::make_shared<GenericButtonInfoCommand>(LocStrings::Fuze().Value(), LocStrings::FuzeHelp().Value(),
                                                                   [this] { DoFuze(); }));
  if (SelectionMenuItem* list = chooseMenu.Get()) {
    // Connected before the list is filled, so events raised during filling already reach the
    // handlers.
    m_run = list->OnInventorySlotRun.Add([this](const InventorySlotPtr& slot) { OnChooseRun(slot); });
    m_select = list->OnInventorySlotSelect.Add([this](const InventorySlotPtr& slot) { OnChooseSelect(slot); });
  }
  // The list is built from the recipe and the bag alone, so showing the screen again discards
  // equipment picked earlier. Without a bag the entries stay as they were.
  if (recipie)
    if (const Inventory* bag = PartyInventory()) ingredients = AddStackables(*recipie, *bag);
  SetupChooseWindow();
}

void ShopAlchemyReqUI::SetupChooseWindow() {
  if (!recipie) return;
  // Runs on showing and after each accepted pick. For one stackable and two pieces of equipment,
  // the list appears, appears again after the first pick, and gives way to the fuse button after
  // the second.
  const bool choose = NeedChooseWindow(*recipie, ingredients);
  Widgets::SetActive(alchChooseWindow, choose);
  Widgets::SetActive(alchFuzeWindow, !choose);
  // The windows are switched first, so the fuse button's window is active when the button takes
  // the selection from the hidden list.
  if (choose) PopulateChoose();
  else if (Common::OrvButton* button = fuzeButton.Get()) Common::MultiMenuController::SelectButton(&button->gameObject());
  // Redrawn after each pick, because both the filled boxes and the cost depend on the pieces
  // chosen.
  if (AlchemyWindow* window = alchemyWindow.Get()) {
    window->SetupRecipie(*recipie, true);
    window->SetupReqs(*recipie, ingredients);
  }
}

void ShopAlchemyReqUI::PopulateChoose() {
  SelectionMenuItem* list = chooseMenu.Get();
  const Inventory* bag = PartyInventory();
  if (!list || !bag || !recipie) return;
  list->DestroyButtons();
  // The candidates depend on the picks so far as well as on the bag, so the old rows cannot be
  // kept from one pick to the next.
  list->AddInventorySlots(ChooseCandidates(*recipie, ingredients, *bag), MenuItemType::alch, true, false);
  list->SelectFirstButton();
}

void ShopAlchemyReqUI::OnChooseSelect(const InventorySlotPtr& slot) {
  if (!slot) return;
  if (InfoUI* strip = InfoUI::Instance()) strip->SetText(*slot);
  if (EquipWindow* window = equipWindow.Get()) window->SetupEquip(slot.get(), "");
}

void ShopAlchemyReqUI::OnChooseRun(const InventorySlotPtr& slot) {
  // A refused pick leaves the screen as it is; an accepted one goes back through
  // SetupChooseWindow, which asks for the next piece or offers the fuse.
  if (!recipie || !ChooseIngredient(*recipie, ingredients, slot)) return;
  SetupChooseWindow();
}

void ShopAlchemyReqUI::DoFuze() {
  Inventory* bag = PartyInventory();
  PlayerParty* party = RpgController::PlayerParty();
  if (!recipie || !bag || !party) return;
  const AlchemyFuse fuse = Rpg::DoFuze(*recipie, ingredients, *bag, party->partyStats);
  // Each result but Ok returns from its case, so the code after the switch may use fuse.item.
  // Failures leave the screen open, with the picks still in place.
  switch (fuse.result) {
    case AlchemyResult::Ok: break;
    case AlchemyResult::NotEnoughGold:
      PlayWrong();
      WorldServices::Show(LocStrings::NotEnoughGold().Value(), kNoticeSeconds);
      return;
    case AlchemyResult::InventoryFull:
      PlayWrong();
      WorldServices::Show(LocStrings::InventoryFull().Value(), kNoticeSeconds);
      return;
    // Both results get the same answer, in the strip rather than as a timed notice.
    case AlchemyResult::MissingIngredients:
    case AlchemyResult::InvalidRecipe:
      PlayWrong();
      if (InfoUI* strip = InfoUI::Instance()) strip->SetText(LocStrings::RequirementsNotMet().Value());
      return;
  }
  if (auto* audio = Common::AudioManager::Instance()) {
    // The comparison takes in epic and whatever ranks above it; lower qualities get the common
    // sound.
    if (fuse.item->quality >= InventorySlotQuality::epic) audio->PlayRareItem();
    else audio->PlayCommonItem();
  }
  // Raised only after a successful fuse, so failed attempts do not reach the quests.
  QuestEventManager::TriggerAlchemy();
  WorldServices::Show(LocStrings::Received().Value() + " " + fuse.item->GetDisplayString(), kNoticeSeconds);
  ShopScreen::Back();
}

void ShopAlchemyReqUI::Hide() {
  // The handlers and the button's command capture this screen, so they are dropped before the
  // panels hide; otherwise the list could go on calling them. ShowMenu sets them up again.
  m_run.Disconnect();
  m_select.Disconnect();
  if (Common::OrvButton* button = fuzeButton.Get()) button->Clear();
  for (auto* panel : {alchWindowController.Get(), uiController.Get()})
    if (panel) panel->Hide();
}

}  // namespace Orv::Rpg
