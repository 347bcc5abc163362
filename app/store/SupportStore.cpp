/*
 * Carries a support purchase from the request to the goods in the party's inventory. BuyProductID
 * asks the service, whose answer arrives during Poll in OnPurchaseComplete; the product's
 * identifier is then put in m_unclaimed and ClaimGrants hands out what it stands for. When no
 * party is running the identifier waits there, and each later Poll tries again. Two flags guard
 * the start: m_initializing while the answer is awaited, m_initialized once purchases may be made.
 */
#include "app/store/SupportStore.h"

#include <cstring>

#include "app/store/PurchasePleaseUI.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "framework/menus/ModalPanelUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"

namespace Orv::Vellora {

namespace {

struct SupportProduct {
  const char* id;
  // The PartyStats member that counts this product, so one grant routine serves every row of the
  // table.
  int32_t Rpg::PartyStats::*counter;
  const char* drink;
  int32_t cards;
};

constexpr int32_t kDrinks = 5;
constexpr const char* kCard = "IM_CoffeeCard";
// A new product needs a row here and its identifier in InitializePurchasing; without the row its
// purchase is reported as unrecognized and gives nothing.
const SupportProduct kProducts[] = {
    {P_COFFEE, &Rpg::PartyStats::coffee, "IC_20_Coffee", 1},
    {P_DINNER, &Rpg::PartyStats::dinner, "IC_20_Dinner", 2},
};

const SupportProduct* Find(const std::string& productId) {
  for (const SupportProduct& product : kProducts)
    if (productId == product.id) return &product;
  return nullptr;
}

void MessageOk(const std::string& text) {
  Common::ModalPanelUI::Ok(text, [] { Common::ModalPanelUI::Close(); });
}

}  // namespace

SupportGrant GrantSupportProduct(const std::string& productId, Rpg::Inventory& inventory, Rpg::PartyStats& stats) {
  SupportGrant grant;
  const SupportProduct* product = Find(productId);
  if (!product) return grant;
  const Rpg::Item* drink = Rpg::RpgDatabase::GetItem(product->drink);
  const Rpg::Item* card = Rpg::RpgDatabase::GetItem(kCard);
  // When both items are missing, the log names the drink only.
  if (!drink || !card) {
    Engine::Log::Error(std::string("support store: no item '") + (drink ? kCard : product->drink) + "' for " +
                       productId);
    grant.result = SupportGrantResult::MissingItems;
    return grant;
  }
  // Saturates: a counter at its maximum stays there and does not wrap to a negative value, which
  // the store screen would read as no support. A first dinner takes its counter from 0 to 1 and
  // gives 5 drinks and 2 cards.
  stats.*(product->counter) = Engine::Math::SaturatingAdd(stats.*(product->counter), 1);
  grant.drink = std::make_shared<Rpg::InventorySlot>(drink, kDrinks);
  inventory.AddInventory(grant.drink, true);
  inventory.AddInventory(std::make_shared<Rpg::InventorySlot>(card, product->cards), true);
  grant.result = SupportGrantResult::Ok;
  return grant;
}

SupportStore::SupportStore(std::unique_ptr<IPurchaseService> service) : m_service(std::move(service)) {
  // m_service is never null after this, so the other methods use it unchecked.
  if (!m_service) m_service = MakeOfflineService();
}

void SupportStore::Attach(PurchasePleaseUI& screen) { m_screen = &screen; }

void SupportStore::InitializePurchasing() {
  // A second screen may ask while the first request is still open. With the offline service that
  // request stays open, and later calls end here.
  if (m_initialized || m_initializing) return;
  // Set before the call, so that a service answering from inside Initialize finds the flag already
  // up and can clear it.
  m_initializing = true;
  m_service->Initialize({P_COFFEE, P_DINNER}, *this);
}

void SupportStore::Poll() {
  // The service goes first: its purchases try to claim at once, and the line below is for those
  // still waiting for a party.
  m_service->Poll();
  if (!m_unclaimed.empty()) ClaimGrants();
}

void SupportStore::ClaimGrants() {
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  Rpg::Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  // Leaves before the list is touched, so the purchases stay for a later poll.
  if (!inventory) return;
  std::vector<std::string> due;
  // Taken out before anything is given, so a nested call cannot grant the same purchase twice. A
  // purchase whose items are missing is not put back; the player gets the message instead.
  due.swap(m_unclaimed);
  for (const std::string& id : due) {
    SupportGrant grant = GrantSupportProduct(id, *inventory, party->partyStats);
    if (grant.result != SupportGrantResult::Ok) {
      MessageOk("ProcessPurchase: FAIL. The items of '" + id + "' are missing from the game data");
      continue;
    }
    MessageOk("Purchase Complete!\nReceived " + grant.drink->GetDisplayString() + " x" + std::to_string(kDrinks) +
              "\nRemember to save your game!");
    // The handle is empty once the screen has been destroyed with its scene; the goods are given
    // all the same.
    if (PurchasePleaseUI* screen = m_screen.Get()) screen->ShowPurchased();
  }
}

void SupportStore::BuyProductID(const std::string& productId) {
  // The service is not asked before it is ready, so an early request takes the failure path with a
  // null product.
  const PurchaseProduct* product = m_initialized ? m_service->WithID(productId) : nullptr;
  if (product && product->availableToPurchase) {
    Engine::Log::Info("Purchasing product asychronously: '" + product->id + "'");
    m_service->InitiatePurchase(product->id);
    return;
  }
  // The log tells the two failures apart; the player reads the same text for both.
  Engine::Log::Info(m_initialized
                        ? "Buy FAIL. Not purchasing product, either is not found or is not available for purchase"
                        : "Buy FAIL. Not initialized.");
  MessageOk("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

void SupportStore::RestorePurchases() {
  m_service->RestoreTransactions([](bool succeeded) {
    Engine::Log::Info(succeeded ? "Restore purchases succeeded." : "Restore purchases failed.");
  });
}

void SupportStore::OnInitializeFailed(InitializationFailureReason reason) {
  // Cleared so that a later InitializePurchasing can try again.
  m_initializing = false;
  const std::string text = std::string("OnInitializeFailed InitializationFailureReason:") + ToString(reason);
  Engine::Log::Info(text);
  MessageOk(text);
}

// Complete is returned in every case, also while the goods wait for a party, so the service has no
// reason to deliver the purchase again. From then on m_unclaimed holds what is owed.
PurchaseProcessingResult SupportStore::OnPurchaseComplete(const PurchaseProduct& product) {
  if (!Find(product.id)) {
    const std::string text = "ProcessPurchase: FAIL. Unrecognized product: '" + product.id + "'";
    Engine::Log::Info(text);
    MessageOk(text);
    return PurchaseProcessingResult::Complete;
  }
  Engine::Log::Info("ProcessPurchase: PASS. Product: '" + product.id + "'");
  m_unclaimed.push_back(product.id);
  ClaimGrants();
  return PurchaseProcessingResult::Complete;
}

// Goes to the log only, without a box for the player, unlike a failed initialisation.
void SupportStore::OnPurchaseFailed(const PurchaseProduct& product, PurchaseFailureReason reason) {
  Engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                    "', PurchaseFailureReason: " + ToString(reason));
}

void SupportStore::OnInitialized() {
  m_initializing = false;
  m_initialized = true;
  Engine::Log::Info("OnInitialized: PASS");
}

}  // namespace Orv::Vellora
