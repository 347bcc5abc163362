/*
 * Turns a hero's worn slots into their effects: a stat layer on UnitStats, a list of taught
 * abilities, the two weapons' attacks and the main weapon's model. `data` is the source and
 * CalculateEquip derives the rest from it, so a change to `data` takes effect once that method
 * runs. InitData and Equip call it themselves, and Equip also trades the piece with the party
 * inventory.
 */
#include "rpg/units/UnitEquipment.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/IWeaponAnimator.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Engine::GameObject;

namespace {
// An absent slot counts as empty too, since the emptiness queries may meet one before
// CalculateEquip fills it in.
bool IsEmpty(const InventorySlotPtr& slot) { return !slot || !slot->HasItem(); }
}  // namespace

// The new record already owns six empty slots, so copying contents into them shares no pointer.
// Both arrays have the same order, and an absent source slot leaves its counterpart empty.
UnitEquipmentData UnitEquipmentData::CopyOfSlots() const {
  UnitEquipmentData copy;
  auto from = Slots();
  auto to = copy.Slots();
  for (std::size_t i = 0; i < from.size(); ++i)
    if (*from[i]) (*to[i])->Copy(**from[i]);
  return copy;
}

void UnitEquipment::Awake() {
  CheckComponents();
  InitData();
}

// Sets the visibility on each update, so a model created in the middle of a battle needs no extra
// call. Without a UnitState, `showWeapons` alone decides.
void UnitEquipment::Update() {
  GameObject* model = mainWeaponObject.Get();
  if (!model) return;
  const UnitState* state = unitState.Get();
  model->SetActive(showWeapons || (state && state->inBattle()));
}

// Looks up just the handles that are empty, so callers can run it freely, even before Awake.
void UnitEquipment::CheckComponents() {
  if (!unitStats) unitStats = GetComponent<UnitStats>();
  if (!unitState) unitState = GetComponent<UnitState>();
}

void UnitEquipment::InitData() {
  defaultAttack.reset();
  offAttack.reset();
  data = initialEquip.CopyOfSlots();
  CalculateEquip();
}

// ApplySlot adds to the stat layer and the ability list, so both are cleared first; otherwise each
// recalculation would stack the same bonuses again. The call order also sets the order of the
// taught abilities: main weapon, off weapon, accessories.
void UnitEquipment::CalculateEquip() {
  CheckComponents();
  for (InventorySlotPtr* slot : data.Slots())
    if (!*slot) *slot = std::make_shared<InventorySlot>();
  if (UnitStats* stats = unitStats.Get()) stats->equipmentStatChange.Reset();
  appendAbilitySlots.clear();
  ApplySlot(data.mainWeapon, Hand::Main);
  ApplySlot(data.offWeapon, Hand::Off);
  for (const InventorySlotPtr* accessory : {&data.accessory1, &data.accessory2, &data.accessory3, &data.accessory4})
    ApplySlot(*accessory, Hand::None);
}

void UnitEquipment::ApplySlot(const InventorySlotPtr& slot, Hand hand) {
  if (IsEmpty(slot)) {
    // An empty weapon slot gives no attack and shows no weapon.
    if (hand == Hand::Main) {
      defaultAttack.reset();
      DestroyMainWeaponObject();
    } else if (hand == Hand::Off) {
      offAttack.reset();
    }
    return;
  }
  for (AbilitySlot& learned : slot->GetAbilitiesLearned()) appendAbilitySlots.push_back(std::move(learned));
  if (UnitStats* stats = unitStats.Get()) stats->equipmentStatChange.Add(slot->GetStatChange());
  // Accessories stop here: they give stats and abilities but neither an attack nor a model.
  if (hand == Hand::None) return;
  const EquipmentItemAttribute* equipment = slot->item->GetEquipment();
  std::optional<AbilitySlot> attack;
  // A weapon without a base ability leaves this empty, and UnitAbilities then falls back to the
  // attack in its own record.
  if (equipment && equipment->baseAbility.item) attack = AbilitySlot(equipment->baseAbility.item.Get(), equipment->baseAbility.level);
  if (hand == Hand::Off) {
    offAttack = attack;
    return;
  }
  defaultAttack = attack;
  // The old model goes even when the weapon is unchanged, so each recalculation builds a new one
  // and pointers to the old must not be kept.
  DestroyMainWeaponObject();
  if (equipment) ShowModel(equipment->equipmentModel);
}

void UnitEquipment::ShowModel(const std::string& equipmentModel) {
  Engine::Transform* hand = mainWeaponTransform.Get();
  if (!hand || equipmentModel.empty()) return;
  GameObject* model = GameObject::Instantiate(equipmentModel, hand);
  if (!model) return;
  model->transform().SetLocalRotation(Engine::Math::Identity());
  mainWeaponObject = model;
  // The weapon follows the wielder's swings: trails and spins come from its animation relay.
  if (auto* weapon = model->GetComponent<IWeaponAnimator>())
    weapon->SetAnim(gameObject().GetComponentInChildren<CharacterAnimationEventHandler>());
}

// Undoes ShowModel: the weapon lets go of the animation relay before it is destroyed. Resetting
// the handle makes a second call do nothing.
void UnitEquipment::DestroyMainWeaponObject() {
  GameObject* model = mainWeaponObject.Get();
  if (!model) return;
  if (auto* weapon = model->GetComponent<IWeaponAnimator>()) weapon->ClearAnim();
  Engine::Destroy(model);
  mainWeaponObject.Reset();
}

Inventory* UnitEquipment::PartyInventory() const {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->partyInventory.Get() : nullptr;
}

bool UnitEquipment::Equip(const InventorySlot* newEquipmentSlot, InventorySlot& currentEquipmentSlot) {
  CheckComponents();
  Inventory* inventory = PartyInventory();
  if (!inventory) {
    Engine::Log::Error("UnitEquipment on '" + gameObject().name() + "': no party inventory to equip from");
    return false;
  }
  // A slot without an item is treated like null for the inventory: nothing is taken out, and the
  // worn slot ends up empty.
  const bool incoming = newEquipmentSlot && newEquipmentSlot->HasItem();
  // The worn piece must find room once the new one has left, or nothing changes.
  if (currentEquipmentSlot.HasItem() &&
      !inventory->HasRoomFor(*currentEquipmentSlot.item, incoming ? newEquipmentSlot : nullptr)) {
    Engine::Log::Info("Inventory is full!");
    return false;
  }
  // The copy is taken before the removal, because removing the piece may change the very slot
  // `newEquipmentSlot` points to.
  InventorySlot piece;
  if (newEquipmentSlot) piece.Copy(*newEquipmentSlot);
  if (incoming) inventory->RemoveInventorySlot(const_cast<InventorySlot*>(newEquipmentSlot), 1);
  // Runs after the new piece has left, the same order the room check above assumed; the other way
  // round, a full inventory could lack the space.
  if (currentEquipmentSlot.HasItem()) inventory->AddInventory(&currentEquipmentSlot, true);
  if (newEquipmentSlot) currentEquipmentSlot.Copy(piece);
  else currentEquipmentSlot.Clear();
  CalculateEquip();
  return true;
}

// Compares item pointers, so level or other slot contents play no part. If `inventorySlot` has no
// item, the empty worn slots are counted.
int32_t UnitEquipment::ItemEquippedCount(const InventorySlot& inventorySlot) const {
  int32_t count = 0;
  for (const InventorySlotPtr* slot : data.Slots())
    if (*slot && (*slot)->item.Get() == inventorySlot.item.Get()) ++count;
  return count;
}

bool UnitEquipment::HasMainWeaponEmptySlot() const { return IsEmpty(data.mainWeapon); }

bool UnitEquipment::HasAccessoryEmptySlots() const {
  return IsEmpty(data.accessory1) || IsEmpty(data.accessory2) || IsEmpty(data.accessory3) || IsEmpty(data.accessory4);
}

}  // namespace Orv::Rpg
