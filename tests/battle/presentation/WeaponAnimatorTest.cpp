/*
 * Checks that a weapon model follows the swings of its wielder: the relay on the wielder raises
 * events, and the weapon answers by showing its trail object and running its AutoRotate.
 * WeaponTest builds wielder, weapon and trail by hand and drives the relay with messages, while
 * WornWeaponTest lets UnitEquipment make the connection and undo it. In both, the listener counts
 * on the relay tell whether the weapon is connected.
 */
#include <gtest/gtest.h>

#include "battle/presentation/WeaponAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/behaviours/AutoRotate.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/UnitEquipment.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Common::AutoRotate;

namespace {

class WeaponTest : public ::testing::Test {
 public:
  // Members initialise in declaration order, and the later ones use the earlier: the weapon is
  // parented to the wielder and the trail to the weapon.
  World world;
  GameObject& wielder = GameObject::Create("Hero");
  CharacterAnimationEventHandler& relay = wielder.AddComponent<CharacterAnimationEventHandler>();
  GameObject& weaponObject = GameObject::Create("Sword", &wielder.transform());
  GameObject& trail = GameObject::Create("Trail", &weaponObject.transform());
  AutoRotate& spin = weaponObject.AddComponent<AutoRotate>();
  WeaponAnimator& weapon = weaponObject.AddComponent<WeaponAnimator>();

  WeaponTest() {
    // A turn about y that is not zero, so that a few frames of spinning leave a local rotation
    // different from identity.
    spin.rotation = {0.0f, 360.0f, 0.0f};
    weapon.weaponTrail = &trail;
    trail.SetActive(false);
    Runner::RunFrames(world, 1);  // Start: the weapon takes its AutoRotate and stops it
  }
};

TEST_F(WeaponTest, AFreshWeaponDoesNotSpinAndFollowsTheSwingsOfItsWielder) {
  EXPECT_FALSE(spin.enabled());
  EXPECT_EQ(weapon.autoRotate.Get(), &spin);
  weapon.SetAnim(&relay);
  weapon.SetAnim(&relay);  // set twice: still one listener each
  EXPECT_EQ(relay.OnTrailStart.Count(), 1u);
  EXPECT_EQ(relay.OnMSpinEnd.Count(), 1u);

  wielder.SendMessage("CanimTrailStart");  // as the animation clip calls it
  EXPECT_TRUE(trail.activeSelf());
  wielder.SendMessage("CanimTrailEnd");
  EXPECT_FALSE(trail.activeSelf());
  wielder.SendMessage("CanimTrailEnd");  // an end without a start changes nothing
  EXPECT_FALSE(trail.activeSelf());

  wielder.SendMessage("CanimMSpinStart");
  EXPECT_TRUE(trail.activeSelf());
  EXPECT_TRUE(spin.enabled());
  Runner::RunFrames(world, 3);
  EXPECT_NE(weaponObject.transform().localRotation(), Math::Identity());
  // Ending the spin must also put the model back to exactly identity, or it would stay in the hand
  // at whatever angle the last frame left.
  wielder.SendMessage("CanimMSpinEnd");
  EXPECT_FALSE(trail.activeSelf());
  EXPECT_FALSE(spin.enabled());
  EXPECT_EQ(weaponObject.transform().localRotation(), Math::Identity());
}

TEST_F(WeaponTest, AClearedWeaponStopsListeningButKeepsItsWielder) {
  weapon.SetAnim(&relay);
  weapon.ClearAnim();
  // `anim` still points at the relay after ClearAnim, so only the listeners tell whether the
  // weapon is connected.
  EXPECT_EQ(weapon.anim.Get(), &relay);
  EXPECT_FALSE(relay.OnTrailStart.HasListeners());
  relay.CanimTrailStart();
  EXPECT_FALSE(trail.activeSelf());
}

class WornWeaponTest : public Orv::Testing::PartyFixture {};

// The equipment hands the model in the hand to the wielder's relay, and takes it back before
// the model goes.
TEST_F(WornWeaponTest, TheWeaponInTheHandFollowsItsWielderUntilItIsTakenOff) {
  world.RegisterPrefab("BronzeSwordModel", [](GameObject& go) {
    go.AddComponent<AutoRotate>();
    go.AddComponent<WeaponAnimator>();
  });
  GameObject& hero = AddHero("Ayla");
  // Added before InitData, which equips the initial weapon and hands it this relay.
  auto& relay = hero.AddComponent<CharacterAnimationEventHandler>();
  auto& hand = GameObject::Create("Hand", &hero.transform());
  auto& equipment = hero.AddComponent<UnitEquipment>();
  equipment.mainWeaponTransform = &hand.transform();
  equipment.initialEquip.mainWeapon = std::make_shared<InventorySlot>(&ItemAsset("BronzeSword"));
  equipment.InitData();
  ASSERT_TRUE(equipment.mainWeaponObject);
  auto* weapon = equipment.mainWeaponObject->GetComponent<WeaponAnimator>();
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->anim.Get(), &relay);
  EXPECT_EQ(relay.OnTrailStart.Count(), 1u);

  // A slot without an item stands for the empty hand. The change goes into `data`, and
  // CalculateEquip acts on it.
  equipment.data.mainWeapon = std::make_shared<InventorySlot>();
  equipment.CalculateEquip();  // the hand is empty now
  EXPECT_FALSE(relay.OnTrailStart.HasListeners());
  EXPECT_FALSE(relay.OnMSpinStart.HasListeners());
}

}  // namespace
