/*
 * Checks a per-world registry in which an object is provided under an interface and found again by
 * that interface. Provide returns a Registration, and the service answers for as long as that is
 * held; resetting, overwriting or destroying it withdraws the service. Find asks the current
 * world, while Of names one explicitly. Several providers of one interface may coexist, and the
 * latest one still registered answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/Services.h"

using namespace Orv::Common;
using Orv::Engine::World;

namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual int Greet() const = 0;
};

class ICounter {
 public:
  virtual ~ICounter() = default;
  virtual int Count() const = 0;
};

// Serves both interfaces, as one component often does.
class Both : public IGreeter, public ICounter {
 public:
  explicit Both(int n) : n(n) {}
  int Greet() const override { return n; }
  // Returns the opposite sign of Greet, so a call that went through the wrong base would show in
  // the result.
  int Count() const override { return -n; }
  int n;
};

// A component that serves while enabled, as the game's providers do.
class GreeterComponent : public Orv::Engine::Component, public IGreeter {
 public:
  // The registration is stored in a member because a discarded one would withdraw the service at
  // once.
  void OnEnable() override { m_provided = Services::Of(world()).Provide<IGreeter>(*this); }
  void OnDisable() override { m_provided.Reset(); }
  int Greet() const override { return 7; }

 private:
  Services::Registration m_provided;
};

}  // namespace

TEST(ServicesTest, AServiceAnswersWhileItsRegistrationIsHeld) {
  World world;
  Both a(1);
  EXPECT_EQ(Services::Find<IGreeter>(), nullptr);
  {
    auto provided = Services::Of(world).Provide<IGreeter>(a);
    ASSERT_EQ(Services::Find<IGreeter>(), &a);
    EXPECT_EQ(Services::Find<ICounter>(), nullptr);  // provided under one interface only
    EXPECT_EQ(Services::Find<IGreeter>()->Greet(), 1);
  }
  EXPECT_EQ(Services::Find<IGreeter>(), nullptr);
}

TEST(ServicesTest, OneObjectUnderTwoInterfacesAnswersEachThroughItsOwnBase) {
  World world;
  Both a(3);
  auto greets = Services::Of(world).Provide<IGreeter>(a);
  // The two interfaces are separate base parts of the object, so each must be stored as a pointer
  // to its own base. The two registrations are also independent: withdrawing one leaves the other
  // answering.
  auto counts = Services::Of(world).Provide<ICounter>(a);
  EXPECT_EQ(Services::Find<IGreeter>()->Greet(), 3);
  EXPECT_EQ(Services::Find<ICounter>()->Count(), -3);
  counts.Reset();
  EXPECT_EQ(Services::Find<ICounter>(), nullptr);
  EXPECT_EQ(Services::Find<IGreeter>(), &a);
}

TEST(ServicesTest, TheLatestProviderAnswersAndAnEarlierOneComesBackWhenItGoes) {
  World world;
  Both a(1), b(2), c(3);
  Services& services = Services::Of(world);
  auto first = services.Provide<IGreeter>(a);
  auto second = services.Provide<IGreeter>(b);
  std::optional<Services::Registration> third = services.Provide<IGreeter>(c);
  EXPECT_EQ(services.Get<IGreeter>(), &c);
  second.Reset();  // a withdrawal from the middle leaves the latest answering
  EXPECT_EQ(services.Get<IGreeter>(), &c);
  // Destroying the registration withdraws c. The next in line would be b, but that was withdrawn
  // before, so a answers again.
  third.reset();
  EXPECT_EQ(services.Get<IGreeter>(), &a);
}

TEST(ServicesTest, AMovedRegistrationKeepsTheServiceAndAnAssignmentOverOneWithdrawsIt) {
  World world;
  Both a(1), b(2);
  Services& services = Services::Of(world);
  Services::Registration held = services.Provide<IGreeter>(a);
  // The move leaves the source empty and the service in place. Were both to stay linked, the Reset
  // below would withdraw a.
  Services::Registration moved = std::move(held);
  EXPECT_FALSE(held);
  held.Reset();  // an emptied registration withdraws nothing
  EXPECT_EQ(services.Get<IGreeter>(), &a);
  moved = services.Provide<IGreeter>(b);  // a withdrawn, b in
  EXPECT_EQ(services.Get<IGreeter>(), &b);
  moved = Services::Registration();
  EXPECT_EQ(services.Get<IGreeter>(), nullptr);
}

TEST(ServicesTest, EachWorldHasItsOwnAndARegistrationMayOutliveItsWorld) {
  // Declared before the worlds, so the provided objects outlive every registry that points to
  // them.
  Both a(1), b(2);
  Services::Registration outlives;
  {
    World outer;
    auto inOuter = Services::Of(outer).Provide<IGreeter>(a);
    {
      World inner;  // current while it lives
      EXPECT_EQ(Services::Find<IGreeter>(), nullptr);
      outlives = Services::Of(inner).Provide<IGreeter>(b);
      EXPECT_EQ(Services::Find<IGreeter>(), &b);
      EXPECT_EQ(Services::Of(outer).Get<IGreeter>(), &a);
    }
    // With the inner world gone, the outer one still has its own provider; nothing done in the
    // inner one affected it.
    EXPECT_EQ(Services::Of(outer).Get<IGreeter>(), &a);
  }
  // The registration has to notice that its registry no longer exists, since reaching into it
  // would touch freed memory.
  outlives.Reset();  // its world is gone: nothing to withdraw
  EXPECT_EQ(Services::Current(), nullptr);
  EXPECT_EQ(Services::Find<IGreeter>(), nullptr);
}

TEST(ServicesTest, AComponentServesWhileEnabledOnAnActiveObject) {
  World world;
  auto& go = Orv::Engine::GameObject::Create("Greeter");
  auto& greeter = go.AddComponent<GreeterComponent>();
  // No world step is needed: adding a component to an active object runs OnEnable straight away.
  EXPECT_EQ(Services::Find<IGreeter>(), &greeter);
  greeter.SetEnabled(false);
  EXPECT_EQ(Services::Find<IGreeter>(), nullptr);
  // Enabled again first, so that it is the deactivation of the object that withdraws the service
  // in the next check.
  greeter.SetEnabled(true);
  go.SetActive(false);
  EXPECT_EQ(Services::Find<IGreeter>(), nullptr);
  go.SetActive(true);
  EXPECT_EQ(Services::Find<IGreeter>(), &greeter);
  // Destroy runs OnDisable before it returns, so nobody can find the service between this call and
  // the release of the object.
  Orv::Engine::Destroy(&go);
  EXPECT_EQ(Services::Find<IGreeter>(), nullptr);  // gone at once, before the memory
}
