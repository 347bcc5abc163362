// The monkey soak's checks against games made to fail them: one that takes no input while its
// world moves on, and one that loses an item across a scene load.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "rpg/data/RpgDatabase.h"
#include "tests/content/Monkey.h"
#include "tests/content/ShellFixture.h"
#include "tests/content/SoakWatch.h"

using namespace Orv;

namespace {

// Circles and spins on its own, as roaming enemies, animations and water do.
class Roamer : public Engine::Component {
 public:
  void Update() override {
    m_angle += 0.05f;
    transform().SetPosition({4.0f * std::cos(m_angle), 0.0f, 4.0f * std::sin(m_angle)});
    transform().SetEulerAngles({0.0f, m_angle * 57.29578f, 0.0f});
  }

 private:
  float m_angle = 0.0f;
};

class SoakWatchTest : public Testing::ShellFixture {
 protected:
  void SetUp() override {
    StartUp();
    ASSERT_TRUE(NewGameToTown());
    Engine::GameObject::Create("Roamer").AddComponent<Roamer>();
  }

  // Frames until the watch finds a fault or `seconds` of play pass; the fault, or "".
  std::string Watch(Testing::SoakWatch& watch, double seconds, const std::function<void()>& before = {}) {
    const double end = world.UnscaledTime() + seconds;
    while (world.UnscaledTime() < end) {
      if (before) before();
      Frames(1);
      if (std::string fault = watch.AfterFrame(); !fault.empty()) return fault;
    }
    return "";
  }
};

// Pad input swallowed before the game sees it (as by a screen that takes every press and does
// nothing) is a soft-lock, found a minute in, although the roamer never stops moving; the same
// input reaching the game keeps it going.
TEST_F(SoakWatchTest, AGameThatTakesNoInputWhileItsWorldMovesOnIsStuck) {
  Engine::ScriptedInput swallowed(world.System<Engine::InputSystem>());
  struct Case {
    const char* input;
    Engine::ScriptedInput* into;
    bool stuck;
  };
  const Case cases[] = {{"swallowed", &swallowed, true}, {"reaching the game", script, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Testing::SoakWatch watch(world);
    Testing::Monkey monkey(*c.into, 11);
    const double start = world.UnscaledTime();
    // The last frame's axis step let go of, then the next gesture, as the soak does around a frame.
    const std::string fault = Watch(watch, 75.0, [&] {
      monkey.AfterFrame();
      monkey.Frame();
    });
    if (!c.stuck) {
      EXPECT_EQ(fault, "");
      continue;
    }
    EXPECT_EQ(fault.rfind("stuck: ", 0), 0u) << fault;
    const double found = world.UnscaledTime() - start;
    EXPECT_GT(found, Testing::SoakWatch::kStuckSeconds);
    EXPECT_LT(found, Testing::SoakWatch::kStuckSeconds + 1.0);
  }
}

// The count of each item goes on across a scene load: a potion taken during the load by no rule
// is found; one taken by the bag's removal (as using or selling it does) is not, nor a piece
// moved from the bag onto a hero, while a worn piece gone by no rule is.
TEST_F(SoakWatchTest, AnItemLostAcrossASceneLoadIsFound) {
  const Rpg::Item* potion = Rpg::RpgDatabase::GetItem("Potion");
  const Rpg::Item* ring = Rpg::RpgDatabase::GetItem("VigorRing");
  ASSERT_TRUE(potion && ring);
  Rpg::Inventory& bag = *Party().partyInventory;
  auto wear = [&] {
    auto& worn = *Party().GetLeader()->GetComponent<Rpg::UnitEquipment>();
    ASSERT_TRUE(worn.Equip(bag.GetItems(ring).front().get(), *worn.data.accessory1));
  };
  struct Case {
    const char* how;
    std::function<void()> take;
    std::string fault;
    std::function<void()> before = {};
  };
  const Case cases[] = {
      {"by no rule",
       [&] {
         for (auto& slot : bag.consumables)
           if (slot->item.Get() == potion) --slot->quantity;
       },
       "1 of 'Potion' vanished from the party without a rule that took them"},
      {"by the bag's removal", [&] { bag.RemoveInventory(potion, 1); }, ""},
      {"a ring put on by the leader", wear, ""},
      {"a worn ring gone by no rule",
       [&] { Party().GetLeader()->GetComponent<Rpg::UnitEquipment>()->data.accessory1->Clear(); },
       "1 of 'VigorRing' vanished from the party without a rule that took them", wear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Rpg::InventorySlot potions(potion, 3), rings(ring, 1);
    bag.AddInventory(&potions, true);
    bag.AddInventory(&rings, true);
    if (c.before) c.before();
    Testing::SoakWatch watch(world);
    ASSERT_EQ(Watch(watch, 1.0), "");
    bool took = false;
    auto taken = Loader()->OnFinishedLoading.Add([&](const std::string& scene) {
      if (scene != "Town" || took) return;
      c.take();
      took = true;
    });
    Running().ChangeScene("Town", "Portal");
    std::string fault;
    for (int frame = 0; frame < 600 && fault.empty() && !(took && Loader()->IsLoaded("Town") && Shows()); ++frame)
      fault = Watch(watch, 1.0 / 64.0);
    EXPECT_TRUE(took);
    EXPECT_EQ(fault, c.fault);
  }
}

}  // namespace
