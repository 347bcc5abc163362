#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "rpg/data/RefTo.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/units/UnitInfo.h"
#include "tests/support/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::RpgFixture;

namespace {

class RpgDatabaseTest : public RpgFixture {};

TEST_F(RpgDatabaseTest, TestContentLoadsWhole) {
  const auto& registry = Asset<RpgDatabaseHolder>("registry");
  EXPECT_EQ(registry.gold->id(), "gold");
  EXPECT_EQ(registry.none->id(), "none");
  EXPECT_EQ(registry.exp->id(), "exp");
  EXPECT_EQ(registry.equipments.size(), 3u);
  EXPECT_EQ(RpgValues::Current().dB_EnemyRanks.ranks.size(), 3u);
  EXPECT_EQ(RpgValues::Current().dB_EnemyRanks.expValues.size(), 30u);
  EXPECT_EQ(RpgValues::Current().defaultAssets.buttonItemTemplate, "ItemRow");
  EXPECT_EQ(RpgOptions::Current().gameSpeed, 2.0f);
  EXPECT_EQ(RpgDatabase::DB(), &registry);
}

TEST_F(RpgDatabaseTest, ItemsAndEnchantmentsIgnoreCaseAbilitiesAreApart) {
  EXPECT_EQ(RpgDatabase::GetItem("POTION"), &ItemAsset("Potion"));
  EXPECT_EQ(RpgDatabase::GetItem("bronzesword"), &ItemAsset("BronzeSword"));
  EXPECT_EQ(RpgDatabase::GetItem("Slash"), nullptr);  // abilities are not items
  EXPECT_EQ(RpgDatabase::GetAbility("slash"), &ItemAsset("Slash"));
  EXPECT_EQ(RpgDatabase::GetAbility("FOCUS"), &ItemAsset("Focus"));  // then the talents
  EXPECT_EQ(RpgDatabase::GetAbility("Potion"), nullptr);
  EXPECT_EQ(RpgDatabase::GetEnchantment("MIGHT"), &Asset<Enchantment>("Might"));
  EXPECT_EQ(RpgDatabase::GetItem("Unknown"), nullptr);
}

TEST_F(RpgDatabaseTest, AbilityMatchesItsDisplayNameAndWinsOverATalentOfTheSameId) {
  Item ability, talent;
  ability.name = talent.name = "Burst";
  ability.displayName = {"Abilities/Burst", "Power Strike"};
  RpgDatabaseHolder holder;
  holder.abilities.push_back(RefTo(&ability));
  holder.talents.push_back(RefTo(&talent));
  database->db = &holder;
  EXPECT_EQ(RpgDatabase::GetAbility("power STRIKE"), &ability);
  EXPECT_EQ(RpgDatabase::GetAbility("burst"), &ability);
}

}  // namespace
