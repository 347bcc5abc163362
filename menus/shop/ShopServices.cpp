/*
 * Looks up the support store in the service registry and opens it if provided.
 */
#include "menus/shop/ShopServices.h"

#include "framework/core/Services.h"

namespace Orv::Rpg {

bool ShopServices::CallSupportStore() {
  ISupportStoreMenu* store = Common::Services::Find<ISupportStoreMenu>();
  if (store) store->CallMenu();
  return store != nullptr;
}

}  // namespace Orv::Rpg
