#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/PartyCommands.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class EquipWindow;
class HeroStatsUI;
class HeroUnitInfo;
class PartyEquipPointsInfo;
class SelectionMenuItem;
class UnitEquipment;

// The picker of one equipment place: the worn piece and the highlighted candidate side by side,
// the candidates of the place's type (with "Unequip" first for an accessory place). Confirming
// makes the change and steps back; a change the bag has no room for is refused, and the picker
// says so and stays.
class PartyMenuEquipmentInventoryMenu : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Engine::Image> heroPortrait;
  Engine::Handle<Engine::Label> heroName;
  Engine::Handle<EquipWindow> current;
  Engine::Handle<EquipWindow> next;
  Engine::Handle<HeroStatsUI> heroStats;
  Engine::Handle<SelectionMenuItem> selectionMenuItem;
  Engine::Handle<Engine::Image> selectionMenuPanel;
  Engine::SpriteId panelEnabled;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Engine::GameObject> hero;
  Engine::Handle<HeroUnitInfo> unitInfo;
  Engine::Handle<UnitEquipment> unitEquipment;
  InventorySlotPtr equipmentSlot;  // the hero's own worn slot
  EquipmentType equipmentType = EquipmentType::Accessory;

  PartyMenuEquipmentInventoryMenu() { DoesNotStep(); }
  void CallMenu(Engine::GameObject& hero, UnitEquipment& unitEquipment, InventorySlotPtr equipmentSlot,
                EquipmentType equipmentType);
  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void OnDisable() override { m_rowEvents = {}; }

  void SetupHero();
  void CreateMenu();
  void DoUnequip();

 private:
  // The change made, its clip played and back to the equipment screen; refused, the picker stays.
  void Change(const InventorySlot* piece);
  std::array<Engine::Connection, 2> m_rowEvents;
};

// One hero's equipment: the main weapon and four accessory buttons, each with its "E" badge, a
// preview of the party's pieces that fit the highlighted place (at most eight), and the hero's stat
// sheet. Confirming a place opens its picker; the screen stays drawn behind it.
class PartyMenuEquipmentMenu : public Engine::Component, public Common::IMultiMenu, public IMenuChangeHero {
 public:
  static constexpr int kPreviewRows = 8;

  Engine::Handle<PartyMenuEquipmentInventoryMenu> partyMenuEquipmentInventoryMenu;
  Engine::Handle<HeroStatsUI> heroStats;
  Engine::Handle<Common::OrvButton> buttonMainWeapon, buttonAccessory1, buttonAccessory2, buttonAccessory3,
      buttonAccessory4;  // the fourth may be left out
  Engine::Handle<PartyEquipPointsInfo> equipPointsMainWeapon, equipPointsbuttonAccessory1, equipPointsbuttonAccessory2,
      equipPointsbuttonAccessory3, equipPointsbuttonAccessory4;
  Engine::Handle<SelectionMenuItem> selectionMenuItem;
  Engine::Handle<Engine::Image> selectionMenuPanel;
  Engine::SpriteId panelDisabled;
  Engine::Handle<Common::UIController> mainUIController;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Engine::GameObject> hero;
  Engine::Handle<UnitEquipment> equip;
  Engine::Handle<Engine::GameObject> lastSelected;
  EquipmentType prevCreatedEquipmentType = EquipmentType::Accessory;

  PartyMenuEquipmentMenu() { DoesNotStep(); }
  void CallMenu(Engine::GameObject& hero);
  // For the party's leader.
  void CallMenu();
  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void DoHero(Engine::GameObject& hero) override;

  void SetupHero();
  void DoClickEquipment(const InventorySlotPtr& slot, EquipmentType type);
  void DoSelectEquipment(const InventorySlotPtr& slot, EquipmentType type);
  // The preview for `type`; nothing when it already shows that type.
  void CreateMenu(EquipmentType type);
  void Hide();

 private:
  void Push();
  // The buttons with their places and badges, the main weapon first.
  struct Place {
    Engine::Handle<Common::OrvButton>* button;
    Engine::Handle<PartyEquipPointsInfo>* badge;
  };
  std::array<Place, 5> Places();
  void BuildPreview(EquipmentType type);
};

}  // namespace Orv::Rpg
