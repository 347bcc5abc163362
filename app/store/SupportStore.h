#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/store/PurchaseService.h"
#include "engine/core/Object.h"
#include "rpg/PartyStats.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Vellora {

class PurchasePleaseUI;

// The two support products.
constexpr const char* kProductPrefix = "org.vellora.support";
constexpr const char* P_COFFEE = "org.vellora.support.coffee";
constexpr const char* P_DINNER = "org.vellora.support.dinner";

enum class SupportGrantResult { Ok, UnknownProduct, MissingItems };

struct SupportGrant {
  SupportGrantResult result = SupportGrantResult::UnknownProduct;
  Rpg::InventorySlotPtr drink;  // the drinks given (Ok only)
};

// What a purchase of a product gives: its counter + 1, five drinks of its kind and one (coffee)
// or two (dinner) coffee cards, all with notification. The items are looked up before anything
// is counted or given; without them nothing is.
SupportGrant GrantSupportProduct(const std::string& productId, Rpg::Inventory& inventory, Rpg::PartyStats& stats);

// The purchase service for the whole run, and its listener. The store screen of the running
// scene registers itself here; a screen destroyed with its scene is let go. Purchases completed
// while no game is running (no party) are kept until one is, so that nothing paid for is lost.
class SupportStore final : public IPurchaseListener {
 public:
  explicit SupportStore(std::unique_ptr<IPurchaseService> service);

  // Starts the service unless it is initialised or starting already.
  void InitializePurchasing();
  bool IsInitialized() const { return m_initialized; }
  IPurchaseService& service() { return *m_service; }

  void Attach(PurchasePleaseUI& screen);
  // Answers due from the service, then the kept purchases if a party runs now.
  void Poll();
  // Gives the party what completed purchases still owe it; each shows its message.
  void ClaimGrants();
  const std::vector<std::string>& Unclaimed() const { return m_unclaimed; }

  void BuyProductID(const std::string& productId);
  void RestorePurchases();

  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult OnPurchaseComplete(const PurchaseProduct& product) override;
  void OnPurchaseFailed(const PurchaseProduct& product, PurchaseFailureReason reason) override;
  void OnInitialized() override;

 private:
  std::unique_ptr<IPurchaseService> m_service;
  Engine::Handle<PurchasePleaseUI> m_screen;
  std::vector<std::string> m_unclaimed;
  bool m_initialized = false;
  bool m_initializing = false;
};

}  // namespace Orv::Vellora
