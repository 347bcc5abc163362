#include "content/scenes/ShopInterface.h"

#include <string>

#include "app/store/PurchasePleaseUI.h"
#include "content/scenes/MenuParts.h"
#include "engine/core/World.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/SelectionMenu.h"

namespace Orv::Content {

using namespace Engine;
using namespace MenuParts;

namespace {

// A list row placed at a fixed spot, for screens whose buttons are laid out by hand.
Common::OrvButton* PlacedRow(const std::string& name, GameObject& parent, float y) {
  GameObject* row = World::Current().Instantiate(kPlainRow, &parent.transform());
  if (!row) return nullptr;
  row->SetName(name);
  auto* rt = row->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
  rt->SetAnchoredPosition({0.0f, y});
  return row->GetComponent<Common::OrvButton>();
}

void BuildModal(GameObject& canvas) {
  GameObject& holder = Fill("Modal", canvas);
  auto& modal = holder.AddComponent<Common::ModalPanelUI>();
  Common::UIController& panel = Panel("ModalPanel", holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 420.0f});
  GameObject& box = panel.gameObject();
  modal.uiController = panel;
  modal.messageText = TextAt("Message", box, {0.5f, 1.0f}, {0.0f, -24.0f}, {840.0f, 200.0f}, 32.0f, Label::Alignment::Center);
  auto& answers = RowColumn(box, {190.0f, -240.0f}, kRowWidth).AddComponent<Common::SelectionMenu>();
  answers.buttonTemplate = kPlainRow;
  modal.menu = answers;
}

void BuildSupportStore(GameObject& canvas) {
  GameObject& holder = Fill("SupportStore", canvas);
  auto& store = holder.AddComponent<Vellora::PurchasePleaseUI>();
  Common::UIController& panel = Panel("StorePanel", holder, {0.5f, 0.5f}, {0.0f, -40.0f}, {760.0f, 520.0f});
  GameObject& box = panel.gameObject();
  store.uiController = panel;
  Text(At("Title", box, {0.5f, 1.0f}, {0.0f, -20.0f}, {700.0f, 60.0f}), "Support the game!", 44.0f,
       Label::Alignment::Center);
  Text(At("Thanks", box, {0.5f, 1.0f}, {0.0f, -90.0f}, {700.0f, 90.0f}),
       "Each cup keeps the lanterns lit. Every purchase brings drinks and coffee cards to your party.", 26.0f,
       Label::Alignment::Center);
  store.coffeeButton = PlacedRow("Coffee", box, -200.0f);
  store.dinnerButton = PlacedRow("Dinner", box, -280.0f);
  store.noThanksButton = PlacedRow("Continue", box, -400.0f);
}

}  // namespace

void BuildShopInterface(GameObject& canvas) {
  BuildSupportStore(canvas);
  BuildModal(canvas);
}

}  // namespace Orv::Content
