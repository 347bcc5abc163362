#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orv::Vellora {

// The in-app purchase service as the support store uses it: initialisation with consumable
// products and a listener, product lookup, purchases answered later through the listener, and a
// restore request. The desktop game has no platform store; it ships an offline service and a
// sandbox one (RunOptions::store).

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
// What the listener did with a completed purchase: Complete consumes it.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct PurchaseProduct {
  std::string id;
  std::string storeSpecificId;
  bool availableToPurchase = false;
  std::string localizedPriceString;
};

class IPurchaseListener {
 public:
  virtual ~IPurchaseListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // Called once per completed purchase.
  virtual PurchaseProcessingResult OnPurchaseComplete(const PurchaseProduct& product) = 0;
  virtual void OnPurchaseFailed(const PurchaseProduct& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized() = 0;
};

class IPurchaseService {
 public:
  virtual ~IPurchaseService() = default;
  // Starts the service for these consumable products; the answer comes through the listener,
  // which must outlive the service's use.
  virtual void Initialize(const std::vector<std::string>& consumableIds, IPurchaseListener& listener) = 0;
  // The product of that identifier, or nullptr.
  virtual const PurchaseProduct* WithID(const std::string& id) const = 0;
  // Starts a purchase; its end comes through the listener.
  virtual void InitiatePurchase(const std::string& id) = 0;
  // Asks the platform to restore earlier transactions.
  virtual void RestoreTransactions(std::function<void(bool succeeded)> done) = 0;
  // Delivers the answers that are due; called once a frame.
  virtual void Poll() {}
};

// Never initialises: every way into the store finds it not ready.
std::unique_ptr<IPurchaseService> MakeOfflineService();
// Initialises at the next poll and completes each purchase at the poll after it is asked, as a
// platform's test store does, with made-up prices.
std::unique_ptr<IPurchaseService> MakeSandboxService();

}  // namespace Orv::Vellora
