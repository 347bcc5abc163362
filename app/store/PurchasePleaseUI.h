#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/Services.h"
#include "framework/widgets/OrvButton.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "menus/shop/ShopServices.h"

namespace Orv::Vellora {

class SupportStore;

// The support store's screen: a button for each product with its price, and one to go on
// playing. It finds the run's SupportStore in the registry, starts it at its first frame and
// polls it every frame, so purchases end while the screen is open or not.
class PurchasePleaseUI : public Engine::Component, public Common::IMultiMenu, public Rpg::ISupportStoreMenu {
 public:
  Engine::Handle<Common::OrvButton> coffeeButton;
  Engine::Handle<Common::OrvButton> dinnerButton;
  Engine::Handle<Common::OrvButton> noThanksButton;
  Engine::Handle<Common::UIController> uiController;

  void OnEnable() override;
  void OnDisable() override { m_provided.Reset(); }
  void Start() override;
  void Update() override;

  // Pushes the screen when the service is ready; otherwise an OK box says so and the caller's
  // flow goes on.
  void CallMenu() override;
  void BuildMenu();
  void DoBuyCoffee();
  void DoBuyDinner();
  void DoContinue();
  // After a purchase the continue button reads "Continue playing..." and takes no shortcut.
  void ShowPurchased();

  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void Hide();
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }

 private:
  SupportStore* Store() const;
  Common::Services::Registration m_provided;
};

}  // namespace Orv::Vellora
