/*
 * Sets up a scene for trying the shop by itself. A running game supplies the party, which is given
 * gold and goods; a separate object holds the shop's inventory and stock table; and a small
 * component on that object opens the shop through the interface built on the canvas.
 */
#include "content/scenes/ShopTestScene.h"

#include <memory>
#include <string>

#include "content/ContentTypes.h"
#include "content/scenes/BattleInterface.h"
#include "content/scenes/Interface.h"
#include "content/scenes/RunningGame.h"
#include "content/scenes/ShopInterface.h"
#include "engine/camera/Camera.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/menus/MultiMenuController.h"
#include "menus/shop/ShopUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ShopTable.h"

namespace Orv::Content {

using namespace Engine;

namespace {

// Serves both as the shop object's name and as the id of the stock asset.
constexpr const char* kStock = "shop1";
constexpr float kStartGold = 3000.0f;

// Opens the shop on its stock whenever no menu is open.
class ShopTestCounter : public Component {
 public:
  Handle<Rpg::Inventory> stock;
  void Update() override {
    auto* menus = Common::MultiMenuController::Instance();
    Rpg::ShopUI* shop = Rpg::ShopUI::Instance();
    // Checked on every update, so closing the last menu brings the shop straight back.
    if (menus && shop && stock && menus->IsEmpty()) shop->CallMenu(*stock);
  }
};

// What the party carries in: ingredients, a spare sword and pieces to reforge.
void Fill(Rpg::PlayerParty& party) {
  const std::pair<const char*, int> carried[] = {{"Herb", 6}, {"SpiderSilk", 2}, {"SlimeGel", 5}, {"BatWing", 3},
                                                 {"BronzeSword", 1}, {"UnidentifiedSword", 1}, {"UnidentifiedBow", 1}};
  for (const auto& [id, count] : carried) {
    const Rpg::Item* item = AssetDatabase::Main().Get<Rpg::Item>(id);
    // An unknown id is logged and skipped, so the remaining items are still added.
    if (!item) {
      Log::Error(std::string("ShopTest: no item '") + id + "'");
      continue;
    }
    // A stackable item takes one slot with the full count, any other takes one slot per piece:
    // {"Herb", 6} gives one slot of 6 or six slots of 1.
    for (int i = 0; i < (item->IsStackable() ? 1 : count); ++i)
      party.initialInventorySlots.push_back(std::make_shared<Rpg::InventorySlot>(item, item->IsStackable() ? count : 1));
  }
}

}  // namespace

void BuildShopTestScene(Scene&) {
  Rpg::PlayerParty& party = BuildRunningGame({});
  Fill(party);
  party.initialGold = kStartGold;

  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();

  auto& shopObject = GameObject::Create(kStock);
  auto& stock = shopObject.AddComponent<Rpg::Inventory>();
  auto& table = shopObject.AddComponent<Rpg::ShopTable>();
  // Without the asset the scene is still built, with the table's stock left as it was.
  if (const auto* terms = AssetDatabase::Main().Get<ShopStock>(kStock)) table.stock = terms->Terms();
  else Log::Error(std::string("ShopTest: no shop stock '") + kStock + "'");

  CreateEventSystem();
  auto& canvas = CreateCanvas();
  BuildBattleInterface(canvas);
  BuildShopInterface(canvas);
  // Added after the interface, so the shop's menus exist before the first update.
  shopObject.AddComponent<ShopTestCounter>().stock = &stock;
}

}  // namespace Orv::Content
