#pragma once

namespace Orv::Rpg {

// What the shop's screens ask of the application above them: the support store, which the
// application implements and provides in the registry (Common::Services) while it can be shown.

class ISupportStoreMenu {
 public:
  virtual ~ISupportStoreMenu() = default;
  // Opens the store, or says why it cannot be opened.
  virtual void CallMenu() = 0;
};

class ShopServices {
 public:
  // False when nobody provides the store.
  static bool CallSupportStore();
};

}  // namespace Orv::Rpg
