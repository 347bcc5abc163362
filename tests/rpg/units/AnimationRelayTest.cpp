/*
 * Covers two unit components. The relay turns animation callbacks, sent by method name, into
 * events that listeners subscribe to, first by direct messages and then through a looping Animator
 * clip. AreaPoints maps a location value to one of four anchors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/CharacterAnimationEventHandler.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {

using Relay = CharacterAnimationEventHandler;

// Ties together the name a clip sends, the event that must fire and the method that raises it, so
// one loop can check both routes for each row.
struct RelayEvent {
  const char* method;
  Event<Relay> Relay::*event;
  void (Relay::*raise)();
};
const RelayEvent kEvents[] = {
    {"CanimCast", &Relay::OnCast, &Relay::CanimCast},
    {"CanimFinish", &Relay::OnFinish, &Relay::CanimFinish},
    {"CanimTrailStart", &Relay::OnTrailStart, &Relay::CanimTrailStart},
    {"CanimTrailEnd", &Relay::OnTrailEnd, &Relay::CanimTrailEnd},
    {"CanimMSpinStart", &Relay::OnMSpinStart, &Relay::CanimMSpinStart},
    {"CanimMSpinEnd", &Relay::OnMSpinEnd, &Relay::CanimMSpinEnd},
};

TEST(AnimationRelay, EachAnimationEventReachesOnlyItsOwnListeners) {
  World world;
  auto& go = GameObject::Create("Hero");
  Relay& relay = go.AddComponent<Relay>();
  std::vector<std::string> heard;
  std::vector<Connection> listening;
  for (const RelayEvent& e : kEvents)
    listening.push_back((relay.*e.event).Add([&heard, &e] { heard.push_back(e.method); }));
  for (const RelayEvent& e : kEvents) {
    heard.clear();
    go.SendMessage(e.method);  // how an animation clip calls it
    EXPECT_EQ(heard, std::vector<std::string>{e.method});
    heard.clear();
    (relay.*e.raise)();
    EXPECT_EQ(heard, std::vector<std::string>{e.method});
  }
  // Destroying the connections detaches the listeners, so raising the events afterwards must leave
  // `heard` empty.
  listening.clear();
  heard.clear();
  for (const RelayEvent& e : kEvents) (relay.*e.raise)();  // nobody listens: nothing happens
  EXPECT_TRUE(heard.empty());
}

TEST(AnimationRelay, ACastEventInAClipExecutesOncePerEvent) {
  World world;
  AnimatorController controller;
  controller.name = "Caster";
  controller.states = {{"Cast", 1.0f, true, 1.0f, {{0.5f, "CanimCast", {}}, {0.9f, "CanimFinish", {}}}, {}}};
  auto& go = GameObject::Create("Caster");
  Relay& relay = go.AddComponent<Relay>();
  go.AddComponent<Animator>().SetController(&controller);
  int casts = 0;
  int finishes = 0;
  Connection cast = relay.OnCast.Add([&] { ++casts; });
  Connection finish = relay.OnFinish.Add([&] { ++finishes; });
  // The clip lasts one second, so in 2.25 seconds the cast point is passed at 0.5 and 1.5 and the
  // finish at 0.9 and 1.9. The third cast, at 2.5, is not reached.
  Runner::RunSeconds(world, 2.25f, Runner::kFrame);  // the looping clip passes its cast point twice
  EXPECT_EQ(casts, 2);
  EXPECT_EQ(finishes, 2);
}

TEST(AnimationRelay, AreaPointsNameEachLocationAndFallBackToTheBody) {
  World world;
  auto& go = GameObject::Create("Unit");
  AreaPoints& points = go.AddComponent<AreaPoints>();
  Transform* anchors[4];
  const char* names[] = {"Top", "Head", "Body", "Bottom"};
  for (int i = 0; i < 4; ++i) anchors[i] = &GameObject::Create(names[i], &go.transform()).transform();
  points.top = anchors[0];
  points.head = anchors[1];
  points.body = anchors[2];
  points.bottom = anchors[3];
  // The values 0 to 3 select top, head, body and bottom in that order. 7 and -1 lie outside the
  // enum on either side and must give the body anchor.
  const std::pair<int, Transform*> cases[] = {{0, anchors[0]}, {1, anchors[1]}, {2, anchors[2]},
                                              {3, anchors[3]}, {7, anchors[2]}, {-1, anchors[2]}};
  for (const auto& [value, anchor] : cases)
    EXPECT_EQ(points.GetLocation(static_cast<AreaPointsLocation>(value)), anchor) << value;
}

}  // namespace
