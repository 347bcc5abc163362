/*
 * Names the failure reasons as text and supplies two stand-alone purchase services. The offline
 * one leaves initialisation and purchases unanswered. The sandbox one only records what is asked
 * in Initialize and InitiatePurchase and answers from Poll, so the listener is not called from
 * inside its own request. Initialize has to come first, since Poll does nothing without a
 * listener.
 */
#include "app/store/PurchaseService.h"

#include <deque>

namespace Orv::Vellora {

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached only by a value outside the enumeration, as each named one returns above.
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

namespace {

// Keeps no listener and no queue, so the inherited empty Poll is enough. The restore request is
// the one call it answers, at once and with a failure.
class OfflineService final : public IPurchaseService {
 public:
  void Initialize(const std::vector<std::string>&, IPurchaseListener&) override {}
  const PurchaseProduct* WithID(const std::string&) const override { return nullptr; }
  void InitiatePurchase(const std::string&) override {}
  void RestoreTransactions(std::function<void(bool)> done) override {
    if (done) done(false);
  }
};

class SandboxService final : public IPurchaseService {
 public:
  void Initialize(const std::vector<std::string>& consumableIds, IPurchaseListener& listener) override {
    m_listener = &listener;
    m_products.clear();
    // Prices go by position: index 0 (coffee in the store's order) gets 0.99, index 1 (dinner)
    // gets 4.99, and a third product would start over with 0.99.
    const char* prices[] = {"0.99 (sandbox)", "4.99 (sandbox)"};
    for (std::size_t i = 0; i < consumableIds.size(); ++i)
      m_products.push_back({consumableIds[i], "sandbox." + consumableIds[i], true, prices[i % 2]});
    m_initialisePending = true;
  }
  // The pointer leads into m_products, so it holds only until the next Initialize refills the
  // list.
  const PurchaseProduct* WithID(const std::string& id) const override {
    for (const auto& product : m_products)
      if (product.id == id) return &product;
    return nullptr;
  }
  // An unknown identifier is dropped here and the listener hears nothing of it.
  void InitiatePurchase(const std::string& id) override {
    if (WithID(id)) m_purchases.push_back(id);
  }
  void RestoreTransactions(std::function<void(bool)> done) override {
    if (done) done(true);
  }
  void Poll() override {
    if (!m_listener) return;
    // This answer takes a poll of its own: a purchase asked before it stays queued and completes
    // at the following poll.
    if (m_initialisePending) {
      m_initialisePending = false;
      m_listener->OnInitialized();
      return;
    }
    // A purchase asked from inside an answer waits for the next poll.
    std::deque<std::string> due;
    // Emptying the queue first also keeps the loop valid, since the listener may add to
    // m_purchases while it runs.
    due.swap(m_purchases);
    for (const std::string& id : due)
      if (const PurchaseProduct* product = WithID(id)) m_listener->OnPurchaseComplete(*product);
  }

 private:
  IPurchaseListener* m_listener = nullptr;
  std::vector<PurchaseProduct> m_products;
  std::deque<std::string> m_purchases;
  bool m_initialisePending = false;
};

}  // namespace

std::unique_ptr<IPurchaseService> MakeOfflineService() { return std::make_unique<OfflineService>(); }
std::unique_ptr<IPurchaseService> MakeSandboxService() { return std::make_unique<SandboxService>(); }

}  // namespace Orv::Vellora
