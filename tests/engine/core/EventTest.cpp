/*
 * Checks whom an Event calls and how long a subscription lasts. A callable is held by the
 * Connection that Add returns; a component's member function stays until Remove names the same
 * pair, the event is cleared or the component is destroyed. A raise covers the listeners present
 * when it starts: a connection dropped meanwhile is skipped, while a removal by identity counts
 * from the next raise. The last test sends messages by name to the components of one object.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
// Raising is the owner's: tests raise through a small source.
struct Source {
  // Naming Source as the first argument is what lets its methods call Invoke and Clear, which the
  // static_asserts below show to be closed to others.
  Event<Source, int> changed;
  void Raise(int v) { changed.Invoke(v); }
  void Clear() { changed.Clear(); }
};

struct Listener : Component {
  // Must be set before RemoveSelf is called; OnValue does not use it.
  Source* source = nullptr;
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  void RemoveSelf(int v) {
    got.push_back(v);
    source->changed.Remove(this, &Listener::RemoveSelf);
  }
};

// An inaccessible call makes the requires expression false instead of stopping compilation, but
// only while it depends on a template parameter.
template <class E>
concept RaisableFromOutside = requires(E& e) { e.Invoke(1); };
template <class E>
concept ClearableFromOutside = requires(E& e) { e.Clear(); };
static_assert(!RaisableFromOutside<Event<Source, int>>, "only the owner raises");
static_assert(!ClearableFromOutside<Event<Source, int>>, "only the owner clears");
// A copy would leave two owners for one subscription. A move that cannot throw lets containers
// relocate connections.
static_assert(!std::is_copy_constructible_v<Connection> && std::is_nothrow_move_constructible_v<Connection>);
}  // namespace

TEST(Event, AConnectionKeepsItsListenerUntilDropped) {
  Source s;
  EXPECT_FALSE(s.changed.HasListeners());
  s.Raise(1);  // nothing to call
  int sum = 0;
  Connection ones = s.changed.Add([&](int v) { sum += v; });
  {
    Connection tens = s.changed.Add([&](int v) { sum += 10 * v; });
    EXPECT_EQ(s.changed.Count(), 2u);
    // Both listeners run: 2 + 10 * 2 = 22.
    s.Raise(2);
    EXPECT_EQ(sum, 22);
  }
  s.Raise(1);
  EXPECT_EQ(sum, 23) << "the dropped connection took its listener off";
  Connection moved = std::move(ones);
  EXPECT_FALSE(ones.Connected());
  EXPECT_TRUE(moved.Connected());
  s.Raise(1);
  EXPECT_EQ(sum, 24) << "moving keeps one subscription";
  // Only the new listener may add to the sum: 24 + 100 = 124, where a surviving old one would make
  // it 125.
  moved = s.changed.Add([&](int v) { sum += 100 * v; });
  s.Raise(1);
  EXPECT_EQ(sum, 124) << "assigning over a connection drops the old listener";
  moved.Disconnect();
  EXPECT_FALSE(s.changed);
}

TEST(Event, ConnectionsAndEventsOutliveEachOther) {
  int calls = 0;
  Connection c;
  {
    Source s;
    c = s.changed.Add([&](int) { ++calls; });
    s.Raise(1);
  }
  EXPECT_FALSE(c.Connected()) << "the event went first";
  // Dropping a connection whose event is already gone must do nothing, as there is no list left to
  // reach.
  c.Disconnect();
  Source s;
  { Connection gone = s.changed.Add([&](int) { ++calls; }); }
  s.Raise(1);
  EXPECT_EQ(calls, 1);
}

TEST(Event, DroppedAndDeadListenersArePruned) {
  World world;
  Source s;
  auto token = std::make_shared<int>(0);
  // The listener copies the token, so the use count tells whether its closure still exists: one
  // for the test and one for the closure.
  Connection c = s.changed.Add([token](int) {});
  EXPECT_EQ(token.use_count(), 2);
  c.Disconnect();
  s.Raise(1);
  EXPECT_EQ(token.use_count(), 1) << "raising frees a dropped listener";

  // Each connection ends with its pass of the loop. If adding freed nothing, the count would reach
  // 101; the limit of 20 allows some dropped listeners to wait.
  for (int i = 0; i < 100; ++i) {
    Connection kept = s.changed.Add([token](int) {});
  }
  EXPECT_LE(token.use_count(), 20) << "adding frees dropped listeners without a raise";

  auto& l = GameObject::Create("l").AddComponent<Listener>();
  s.changed.Add(&l, &Listener::OnValue);
  EXPECT_EQ(s.changed.Count(), 1u);
  Destroy(&l.gameObject());
  // Destroy frees the object only at the end of a frame, so a step has to run first.
  world.Step(Runner::kFrame);
  EXPECT_EQ(s.changed.Count(), 0u) << "a destroyed listener does not count";
  s.Raise(5);  // would touch freed memory if called
}

TEST(Event, RaiseRunsOverASnapshot) {
  World world;
  Source s;
  auto& a = GameObject::Create("a").AddComponent<Listener>();
  auto& b = GameObject::Create("b").AddComponent<Listener>();
  a.source = &s;
  s.changed.Add(&a, &Listener::RemoveSelf);
  s.changed.Add(&b, &Listener::OnValue);
  int added = 0, dropped = 0;
  // Declared ahead of the listeners that capture them by reference; victim is still empty when
  // adder subscribes and is filled before the first raise.
  Connection late, victim;
  Connection adder = s.changed.Add([&](int) {
    // The guard adds the listener once, during the first raise, so only the second one calls it
    // and added ends at 1.
    if (!late.Connected()) late = s.changed.Add([&](int) { ++added; });
    victim.Disconnect();
  });
  victim = s.changed.Add([&](int) { ++dropped; });
  // Listener a removes itself while the list is being walked, and b, which follows it, must not be
  // skipped.
  s.Raise(1);
  EXPECT_EQ(a.got, (std::vector<int>{1}));
  EXPECT_EQ(b.got, (std::vector<int>{1}));
  EXPECT_EQ(added, 0) << "a listener added during a raise waits for the next one";
  EXPECT_EQ(dropped, 0) << "a connection dropped during a raise is not called by it";
  s.Raise(2);
  EXPECT_EQ(a.got.size(), 1u) << "removed itself";
  EXPECT_EQ(added, 1);
  EXPECT_EQ(dropped, 0);
}

TEST(Event, AListenerFreedDuringARaiseIsNotCalled) {
  // A plain holder whose connection goes with it: once an earlier listener frees it, calling its
  // listener would touch freed memory.
  struct Holder {
    int heard = 0;
    Connection c;
  };
  Source s;
  auto holder = std::make_unique<Holder>();
  int calls = 0;
  // Subscribed first so that it runs before the holder's own listener.
  Connection freer = s.changed.Add([&](int) { holder.reset(); });
  // Captures the raw pointer, which dangles once the holder is reset; the connection destroyed
  // with the holder is what prevents the call.
  holder->c = s.changed.Add([h = holder.get(), &calls](int) {
    ++h->heard;
    ++calls;
  });
  s.Raise(1);
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(s.changed.Count(), 1u);
}

TEST(Event, RemovingByIdentityDuringARaiseTakesEffectFromTheNextOne) {
  World world;
  Source s;
  auto& a = GameObject::Create("a").AddComponent<Listener>();
  auto& b = GameObject::Create("b").AddComponent<Listener>();
  // Runs in both raises; the second time there is no match left and nothing happens.
  Connection remover = s.changed.Add([&](int) { s.changed.Remove(&b, &Listener::OnValue); });
  s.changed.Add(&b, &Listener::OnValue);
  s.changed.Add(&a, &Listener::OnValue);
  s.Raise(1);
  EXPECT_EQ(b.got, (std::vector<int>{1})) << "as a multicast delegate: b was in the raise's list";
  s.Raise(2);
  EXPECT_EQ(b.got, (std::vector<int>{1}));
  EXPECT_EQ(a.got, (std::vector<int>{1, 2}));
}

TEST(Event, RemovingByIdentityTakesTheLastMatchAndClearingDropsConnections) {
  World world;
  Source s;
  auto& l = GameObject::Create("l").AddComponent<Listener>();
  s.changed.Add(&l, &Listener::OnValue);
  s.changed.Add(&l, &Listener::OnValue);
  // Two equal subscriptions are two entries and one call takes off one, so the raise delivers a
  // single 3.
  s.changed.Remove(&l, &Listener::OnValue);
  s.Raise(3);
  EXPECT_EQ(l.got, (std::vector<int>{3}));
  s.changed.Remove(&l, &Listener::OnValue);
  s.changed.Remove(&l, &Listener::OnValue);  // nothing left to take off
  s.Raise(4);
  EXPECT_EQ(l.got, (std::vector<int>{3}));

  Connection c = s.changed.Add([](int) {});
  s.Clear();
  EXPECT_FALSE(c.Connected());
}

TEST(Messages, SendCallsEveryHandlerOfThatName) {
  World world;
  auto& go = GameObject::Create("m");
  struct A : Component {
    std::string heard;
    // Awake runs inside AddComponent on an active object, so both handlers are registered before
    // the first message is sent.
    void Awake() override { RegisterMessage("OnShow", [this](const MessageArg& a) { heard = std::get<std::string>(a); }); }
  };
  auto& a1 = go.AddComponent<A>();
  auto& a2 = go.AddComponent<A>();
  // Passed as std::string because the handler asks std::get for exactly that type, which throws
  // for another one.
  go.SendMessage("OnShow", std::string("menu"));
  // A name without handlers, sent without an argument, has to pass quietly.
  go.SendMessage("Nobody");
  EXPECT_EQ(a1.heard, "menu");
  EXPECT_EQ(a2.heard, "menu");
}
