#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
struct Listener : Component {
  Event<int>* source = nullptr;
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  void RemoveSelf(int v) {
    got.push_back(v);
    source->Remove(this, &Listener::RemoveSelf);
  }
};
}  // namespace

TEST(Event, RaisesOnlyWhenSomeoneListens) {
  Event<int> e;
  EXPECT_FALSE(e.HasListeners());
  e.Invoke(1);  // nothing to call
  int sum = 0;
  e.Add(&sum, 1, [&](int v) { sum += v; });
  e.Add(&sum, 2, [&](int v) { sum += 10 * v; });
  e.Invoke(2);
  EXPECT_EQ(sum, 22);
  e.Remove(&sum, 1);
  e.Invoke(1);
  EXPECT_EQ(sum, 32);
  e.RemoveAll(&sum);
  EXPECT_FALSE(e);
}

TEST(Event, RaiseRunsOverASnapshot) {
  World world;
  Event<int> e;
  auto& a = GameObject::Create("a").AddComponent<Listener>();
  auto& b = GameObject::Create("b").AddComponent<Listener>();
  a.source = &e;
  e.Add(&a, &Listener::RemoveSelf);
  e.Add(&b, &Listener::OnValue);
  int added = 0;
  e.Add(&added, 0, [&](int) { e.Add(&added, 1, [&](int) { ++added; }); });
  e.Invoke(1);
  EXPECT_EQ(a.got, (std::vector<int>{1}));
  EXPECT_EQ(b.got, (std::vector<int>{1}));
  EXPECT_EQ(added, 0) << "a listener added during a raise waits for the next one";
  e.Invoke(2);
  EXPECT_EQ(a.got.size(), 1u) << "removed itself";
  EXPECT_EQ(added, 1);
}

TEST(Event, DestroyedSubscriberIsNeverCalled) {
  World world;
  Event<int> e;
  auto& l = GameObject::Create("l").AddComponent<Listener>();
  e.Add(&l, &Listener::OnValue);
  Destroy(&l.gameObject());
  world.Step(Runner::kFrame);
  e.Invoke(5);  // would touch freed memory if called
  SUCCEED();
}

TEST(Event, RemovingByIdentityTakesTheLastMatch) {
  World world;
  Event<int> e;
  auto& l = GameObject::Create("l").AddComponent<Listener>();
  e.Add(&l, &Listener::OnValue);
  e.Add(&l, &Listener::OnValue);
  e.Remove(&l, &Listener::OnValue);
  e.Invoke(3);
  EXPECT_EQ(l.got, (std::vector<int>{3}));
}

TEST(Messages, SendCallsEveryHandlerOfThatName) {
  World world;
  auto& go = GameObject::Create("m");
  struct A : Component {
    std::string heard;
    void Awake() override { RegisterMessage("OnShow", [this](const MessageArg& a) { heard = std::get<std::string>(a); }); }
  };
  auto& a1 = go.AddComponent<A>();
  auto& a2 = go.AddComponent<A>();
  go.SendMessage("OnShow", std::string("menu"));
  go.SendMessage("Nobody");
  EXPECT_EQ(a1.heard, "menu");
  EXPECT_EQ(a2.heard, "menu");
}
