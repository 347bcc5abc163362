/*
 * Checks that the pool hands out the first inactive object it holds and forgets destroyed ones,
 * and that ObjectPoolerOwner builds from a prefab only when none is free. Deactivating an object
 * is all it takes to give it back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "framework/services/ObjectPooler.h"

using namespace Orv::Engine;
using Orv::Common::ObjectPooler;
using Orv::Common::ObjectPoolerOwner;

TEST(ObjectPooler, TakesTheFirstFreeObjectAndDropsDestroyedOnes) {
  World world;
  ObjectPooler pool;
  auto& busy = GameObject::Create("busy");
  auto& gone = GameObject::Create("gone");
  auto& parent = GameObject::Create("parent");
  auto& hidden = GameObject::Create("hidden", &parent.transform());
  pool.Add(busy);
  pool.Add(gone);
  pool.Add(hidden);
  // This object is inactive and stands before hidden, so it would be picked if destroyed entries
  // were not dropped first.
  gone.SetActive(false);
  Destroy(&gone);
  world.FlushDestroyed();
  parent.SetActive(false);

  // The inactive object under an inactive parent counts as free, though it stays invisible.
  EXPECT_EQ(pool.GetPooledObject(), &hidden);
  EXPECT_TRUE(hidden.activeSelf());
  EXPECT_FALSE(hidden.activeInHierarchy());
  EXPECT_EQ(pool.pooledObjects.size(), 2u);
  EXPECT_EQ(pool.pooledObjects[0], &busy);
}

TEST(ObjectPooler, OwnerMakesANewObjectOnlyWhenNoneIsFree) {
  World world;
  int made = 0;
  world.RegisterPrefab("Row", [&](GameObject&) { ++made; });
  // The pointer starts out null, and the first Create call makes the pool.
  std::unique_ptr<ObjectPooler> pool;
  GameObject* first = ObjectPoolerOwner::Create(pool, "Row");
  ASSERT_TRUE(pool);
  GameObject* second = ObjectPoolerOwner::Create(pool, "Row");
  EXPECT_NE(first, second);
  EXPECT_EQ(made, 2);
  first->SetActive(false);
  EXPECT_EQ(ObjectPoolerOwner::Create(pool, "Row"), first);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool->pooledObjects.size(), 2u);

  Log::Capture log;
  // A failed build adds no entry, so the size stays at two.
  EXPECT_EQ(ObjectPoolerOwner::Create(pool, "Missing"), nullptr);
  EXPECT_EQ(pool->pooledObjects.size(), 2u);
}
