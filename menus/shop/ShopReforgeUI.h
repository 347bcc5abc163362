#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/OrvButton.h"
#include "menus/shop/ShopScreen.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/UnidentifiedItemAttribute.h"

namespace Orv::Rpg {

class EquipWindow;
class ShopReforgeFlairUI;

// The reforge list: the party's unidentified equipment, each row starting a reforge.
class ShopReforgeUI : public ShopListScreen {
 public:
  Engine::Handle<ShopReforgeFlairUI> shopReforgeFlairUI;
  bool isEnabled = false;

  void CallMenu();
  void BuildMenu();
  // Refused with a reason in the strip and the wrong sound, or the roll screen opens on the piece
  // (already out of the bag, its first roll paid).
  void Reforge(const InventorySlotPtr& slot);
  void DoResume();

  void ShowMenu() override;
  void HideMenu() override { HideList(); }
};

// The roll: two seconds of flashing candidates, then the result with a collect button and a
// paid reforge-again button. Collecting is the only way out.
class ShopReforgeFlairUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Engine::GameObject> panelRoll;
  Engine::Handle<Engine::GameObject> panelCollect;
  Engine::Handle<Engine::Image> icon;
  Engine::Handle<Engine::Label> itemName;
  Engine::Handle<Engine::Label> itemInfo;
  Engine::Handle<Common::EnergyBar> loadingBar;
  Engine::Handle<Engine::GameObject> auraeffect;
  Engine::Handle<EquipWindow> equipWindow;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Common::OrvButton> collect;
  Engine::Handle<Common::OrvButton> reroll;
  Engine::AssetRef<Engine::AudioClip> sndTick;
  float duration = 2.0f;
  float ctrDuration = 0.0f;
  bool running = false;
  bool canExit = false;
  InventorySlotPtr udInv;
  const UnidentifiedItemAttribute* ud = nullptr;
  InventorySlotPtr reward;

  // The piece is out of the bag and its first roll, `rolled`, is paid for.
  void CallMenu(const InventorySlotPtr& piece, const InventorySlotPtr& rolled);
  void Update() override;
  void DoCollect();
  void DoReroll();

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override { return -1; }

 private:
  // Starts the animation over the reward in hand; the roll itself was made and paid.
  void InitDuration();
  void ChangeItemRandomly();
  void Collect();
};

}  // namespace Orv::Rpg
