/*
 * Runs the town: a root menu for leaving, shopping and resting, the inn's timed night, and two
 * screens with empty lists. TownController puts the root menu up, and its ShowMenu fills the info
 * strip and the rows. The inn's price and the shop's stock both follow from ChapterReached, which
 * reads the world flags at each use and is turned into numbers by TownRules. A paid rest hands
 * over to InnUI, whose timers lead from ShowMenu through FinishSleep to Message, which takes the
 * inn off the stack.
 */
#include "app/screens/TownMenuUI.h"

#include "app/screens/MainMenuUI.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "app/screens/ScreenRows.h"
#include "engine/core/Log.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/scenes/ScreenFader.h"
#include "framework/text/FormatText.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "menus/shop/ShopUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ShopTable.h"
#include "world/WorldServices.h"
#include "world/map/ChapterProgress.h"
#include "world/state/WorldState.h"

namespace Orv::Vellora {

using Common::LocStrings;
using Common::MultiMenuController;

namespace {

constexpr float kNoticeSeconds = 3.0f;

int32_t ChapterReached() {
  const Common::GameVariables* flags = Rpg::WorldState();
  // Without a world state every flag reads as unset, which gives the first chapter instead of a
  // failure.
  return Rpg::ChapterProgress::HighestChapter([flags](const std::string& key) { return flags && flags->HasFlag(key); });
}

MultiMenuController* Menus() { return MultiMenuController::Instance(); }

}  // namespace

// ---- Rules ----

namespace TownRules {

int32_t InnPrice(int32_t chapter) {
  // This takes chapter 5 and all above it, so the switch sees 4 and less; 1, 0 and negative
  // numbers end in its default.
  if (chapter >= 5) return 200;
  switch (chapter) {
    case 4:
      return 150;
    case 3:
      return 100;
    case 2:
      return 50;
    default:
      return 25;
  }
}

// Clamped because ChapterShop uses the result less one as an array index: 0 becomes 1, and 9
// becomes 6.
int32_t ShopNumber(int32_t chapter) { return chapter < 1 ? 1 : chapter > 6 ? 6 : chapter; }

InnResult CanRest(float gold, int32_t price) {
  // The exact price is enough: 50 gold pays a price of 50 and leaves 0, while 49.5 does not.
  return gold >= static_cast<float>(price) ? InnResult::Ok : InnResult::NotEnoughGold;
}

}  // namespace TownRules

// ---- The town menu ----

void TownMenuUI::CallMenu() {
  // DoClickMap leaves this set, so without the reset the town could not be left on a later visit
  // with the same object.
  exiting = false;
  if (MultiMenuController* menus = Menus()) menus->NextMenu(*this, true);
}

int32_t TownMenuUI::GetInnPrice() const { return TownRules::InnPrice(ChapterReached()); }

Rpg::ShopTable* TownMenuUI::ChapterShop() const {
  // The order matters: chapter 3 gives index 2 and so shop3. The array holds pointers to the
  // handles, not copies.
  const Engine::Handle<Rpg::ShopTable>* shops[] = {&shop1, &shop2, &shop3, &shop4, &shop5, &shop6};
  return shops[TownRules::ShopNumber(ChapterReached()) - 1]->Get();
}

void TownMenuUI::ShowMenu() {
  ShowPanel();
  // The strip is shared with other screens, such as TownStubUI, which write their own title into
  // it, so it is filled again at each show.
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) {
    strip->Show(LocStrings::MenuSmallTown().Value(), false, true, true, false);
    strip->ShowB1(
        LocStrings::Menu().Value(), [this] { DoMainMenu(); }, "Main Menu");
    strip->ShowB2(
        LocStrings::Party().Value(), [this] { DoParty(); }, "Party Menu");
    strip->SetText(LocStrings::MenuSmallTownHelp().Value());
  }
  ScreenRows::Set(townMenu.Get(),
                  {{"Leave Small Town", "Leave small town and exit to the world map.", [this] { DoClickMap(); }},
                   {"Shop", "Buy and Sell items and equipment.", [this] { DoClickShop(); }},
                   {"Inn", "Rest at an inn and recover HP and MP.", [this] { DoClickInn(); }}});
}

void TownMenuUI::DoMainMenu() {
  if (MainMenuUI* menu = MainMenuUI::Instance()) menu->CallMenu();
}

void TownMenuUI::DoParty() {
  if (PartyMenuUI* party = PartyMenuUI::Instance()) party->CallMenu();
}

void TownMenuUI::DoClickMap() {
  // A second click while the scene is changing would close the menus and ask for the map again.
  if (exiting) return;
  exiting = true;
  if (MultiMenuController* menus = Menus()) menus->CloseAllMenus();
  if (Rpg::RpgController* game = Rpg::RpgController::Instance()) game->ChangeGenericScene("Map", true);
}

void TownMenuUI::DoClickShop() {
  Rpg::ShopTable* table = ChapterShop();
  Rpg::Inventory* stock = table ? table->inventory.Get() : nullptr;
  // The stock is the table's linked inventory or, when none is linked, the one on the table's own
  // object.
  if (!stock && table) stock = table->GetComponent<Rpg::Inventory>();
  Rpg::ShopUI* shop = Rpg::ShopUI::Instance();
  // When both the stock and the screen are missing, the message names the stock.
  if (stock && shop) shop->CallMenu(*stock);
  else
    Engine::Log::Error(std::string("TownMenuUI: ") + (stock ? "no shop screen" : "no stock") + " for chapter " +
                       std::to_string(ChapterReached()));
}

void TownMenuUI::DoClickInn() {
  const std::string price = std::to_string(GetInnPrice());
  Common::ModalPanelUI::YesNo(Common::FormatText(LocStrings::InnModal().Value(), price), [this] { RestInnYes(); });
}

void TownMenuUI::RestInnYes() {
  // The price is worked out again, not carried over from the question, so it follows the chapter
  // at the moment of the answer.
  const int32_t price = GetInnPrice();
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  Rpg::Inventory* bag = party ? party->partyInventory.Get() : nullptr;
  MultiMenuController* menus = Menus();
  if (bag && TownRules::CanRest(bag->gold, price) == TownRules::InnResult::Ok) {
    bag->AddGold(-price);
    // This takes the question off the stack; then either the inn is pushed or ShowTopMenu brings
    // the town menu back. Gold is taken before this, and the healing is done before the inn opens,
    // so the night itself is only for show.
    if (menus) menus->CloseTopMenu();
    party->HealFull();
    if (InnUI* inn = innUI.Get()) inn->CallMenu();
    else if (menus) menus->ShowTopMenu();
    return;
  }
  // A missing party or inventory ends here too, with the same notice as too little gold.
  Rpg::WorldServices::Show(LocStrings::NotEnoughGold().Value(), kNoticeSeconds);
  if (menus) menus->PreviousMenu();
}

void TownMenuUI::DoClickTavern() {
  if (TavernUI* tavern = tavernUI.Get()) tavern->CallMenu();
}

void TownMenuUI::DoClickMerc() {
  if (MercUI* merc = mercUI.Get()) merc->CallMenu();
}

// ---- The inn ----

void InnUI::CallMenu() {
  if (MultiMenuController* menus = Menus()) menus->NextMenu(*this, false);
}

void InnUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  if (Common::ScreenFader* fader = Common::ScreenFader::Instance()) fader->FadeOut();
  PlayClip(innSong);
  // Hide stops no timer, so the fade-in and the town theme do not depend on the inn still being
  // open. The message comes 5.5 + 1 = 6.5 seconds after this show.
  Invoke("FinishSleep", kSleep, [this] { FinishSleep(); });
}

void InnUI::FinishSleep() {
  PlayClip(townTheme);
  if (Common::ScreenFader* fader = Common::ScreenFader::Instance()) fader->FadeIn();
  Invoke("Message", kWake, [this] { Message(); });
}

void InnUI::Message() {
  // A scripted event may have closed the inn meanwhile: nothing opened since is closed for it.
  if (MultiMenuController* menus = Menus(); menus && menus->TopMenu() == this) menus->PreviousMenu();
  // Shown even when the inn was closed early, because RestInnYes has already healed the party.
  Rpg::WorldServices::Show(LocStrings::InnMessage().Value(), kNoticeSeconds);
}

void InnUI::PlayClip(const Engine::AudioClip* clip) {
  Engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  // Both pieces play on one source, so the new clip takes the place of the one before.
  source->clip = clip;
  source->Play();
}

void InnUI::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
}

// ---- The stubs ----

void TownStubUI::CallMenu() {
  if (MultiMenuController* menus = Menus()) menus->NextMenu(*this, false);
}

void TownStubUI::ShowMenu() {
  ShowPanel();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) strip->Show(Title(), true, true, true, true);
  // BuildTavernMenu adds nothing, so only the strip's title, taken from the derived class, tells
  // the two screens apart.
  BuildTavernMenu();
}

std::string MercUI::Title() const { return LocStrings::MenuOptions().Value(); }

// ---- The town ----

void TownController::Update() {
  // The flag hidden lives in the controller, so that it carries over from one frame to the next.
  ScreenRows::KeepRootMenu(hidden, [this] {
    if (TownMenuUI* menu = townMenuUI.Get()) menu->CallMenu();
  });
}

void TownController::RunDungeon(const std::string& dungeonName, int32_t floor) {
  Engine::Log::Info("Running Dungeon: " + dungeonName + " floor: " + std::to_string(floor));
}

}  // namespace Orv::Vellora
