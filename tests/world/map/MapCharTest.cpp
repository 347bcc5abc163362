/*
 * Checks the world map: a walker that moves between linked nodes, a camera target that pans to
 * newly unlocked ones, and the simpler nodes of the menu. The tests fill MapUnlocks first, then
 * build nodes and a walker, run frames and follow the walker's state machine. A newly unlocked
 * name is first shown by the camera and then moves from newMaps to newMapsDone; after that the
 * walker goes idle and takes input. Confirming on a node writes its scene to the party and starts
 * the change of scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/scenes/SceneController.h"
#include "tests/support/rpg/FakeSceneRoot.h"
#include "tests/support/rpg/PartyFixture.h"
#include "world/MapUnlocks.h"
#include "world/map/MapChar.h"
#include "world/map/MapNode.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using A = Orv::Common::OrvInputAction;

namespace {

// The running party with its map unlocks and a world-state store, the movement axes and the
// submit button on scripted input, and frames of 1/64 s.
class WorldMapTest : public Orv::Testing::PartyFixture {
 public:
  WorldMapTest() : input(world.System<InputSystem>()), script(input.AddBackend<ScriptedInput>(input)) {
    // With the fixed step as long as a frame, a count of frames is also a count of fixed steps.
    world.fixedDeltaTime = Runner::kFrame;
    input.DefineAction({A::HORIZONTAL, "Horizontal", 0.0f});
    input.DefineAction({A::VERTICAL, "Vertical", 0.0f});
    input.DefineAction({A::UISUBMIT, "UISubmit", 0.0f});
    input.AddPlayer(0);
    unlocks = &party->gameObject().AddComponent<MapUnlocks>();
    variables = &controllers->AddComponent<Orv::Common::GameVariables>();
    controllers->AddComponent<Orv::Common::GameToolbox>().variables = variables;
  }

  // A node of `scene` at `at` with a marker and a reveal effect below it.
  MapNode& Node(const std::string& scene, Vector3 at) {
    auto& go = GameObject::Create("Node " + scene);
    go.transform().SetPosition(at);
    // Inactive while it is put together, so the node does not start before its scene name, marker
    // and effect are set.
    go.SetActive(false);
    auto& node = go.AddComponent<MapNode>();
    node.scene.sceneName = scene;
    node.nodeObject = &GameObject::Create("Marker", &go.transform());
    node.enterEffect = &GameObject::Create("Effect", &go.transform());
    go.SetActive(true);
    return node;
  }
  static bool Shown(const MapNode& node) { return node.nodeObject->activeSelf(); }
  static bool Revealed(const MapNode& node) { return node.enterEffect->activeSelf(); }

  // The walker at `at`, and the map camera's target at the same place.
  MapChar& Walker(Vector3 at = {0.0f, 0.0f, 0.0f}) {
    auto& go = GameObject::Create("Walker");
    go.transform().SetPosition(at);
    auto& walker = go.AddComponent<MapChar>();
    auto& cam = GameObject::Create("CamTarget");
    cam.transform().SetPosition(at);
    // Filled in after AddComponent on an active object, so the walker can count on it from its
    // first frame but not while being added.
    walker.camTarget = &cam;
    return walker;
  }

  void Frames(int n) { Runner::RunFrames(world, n); }
  // The limit turns a condition that is never met into a failed assertion instead of an endless
  // run.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) { return Runner::RunUntil(world, done, maxFrames); }
  bool InState(const MapChar& walker, const char* state) const { return walker.stateMachine.IsCurrentAction(state); }

  // Must stay declared before script: members are initialised in declaration order, and script is
  // created from input.
  InputSystem& input;
  ScriptedInput& script;
  MapUnlocks* unlocks = nullptr;
  Orv::Common::GameVariables* variables = nullptr;
};

TEST_F(WorldMapTest, TheWalkerStartsOnThePartysDestinationOrTheFallbackOfANewGame) {
  struct Case {
    const char* currentDungeon;
    bool townFlag;
    const char* expected;
  };
  // The party's own dungeon wins over the flag, as the third case shows; the flag matters when the
  // dungeon is empty, choosing between "Town" and "River_1".
  for (const Case& c : {Case{"", false, "River_1"}, Case{"", true, "Town"}, Case{"EvilCave", true, "EvilCave"}}) {
    party->currentDungeon = c.currentDungeon;
    variables->SetFlag("MAP_Town", c.townFlag);
    EXPECT_EQ(MapChar::StartDestination(), c.expected) << "'" << c.currentDungeon << "' " << c.townFlag;
  }
}

TEST_F(WorldMapTest, MovingATargetStopsOnItWithoutOvershootAndArrivesWithinATenth) {
  auto& moved = GameObject::Create("Moved").transform();
  // At speed 20 in frames of 1/60 s a step is a third of a unit: an unclamped step never came
  // within 0.1 of a target 10.2 away.
  int calls = 0;
  // The call tests the distance before it moves. Thirty steps of a third reach 10.0, the 31st is
  // cut to 0.2 and lands on 10.2 but still returns false, and the 32nd finds the target reached.
  // The loop therefore counts 31.
  while (!MapChar::MoveTarget(moved, {10.2f, 0.0f, 0.0f}, 20.0f, 1.0f / 60.0f) && calls < 100) {
    ++calls;
    EXPECT_LE(moved.position().x, 10.2f);
  }
  EXPECT_EQ(calls, 31);
  EXPECT_EQ(moved.position(), Vector3(10.2f, 0.0f, 0.0f));

  moved.SetPosition({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(MapChar::MoveTarget(moved, {0.09f, 0.0f, 0.0f}, 20.0f, 1.0f / 60.0f));
  EXPECT_EQ(moved.position(), Vector3(0.0f)) << "within 0.1 it has arrived and is not snapped on";
  // 20 units a second for 0.125 s is 2.5 of the 5 units, this time along z.
  EXPECT_FALSE(MapChar::MoveTarget(moved, {0.0f, 0.0f, 5.0f}, 20.0f, 0.125f));
  EXPECT_EQ(moved.position(), Vector3(0.0f, 0.0f, 2.5f)) << "speed x frame time";
}

TEST_F(WorldMapTest, NewNodesAreRevealedFarthestFirstEachOncePausingASecondThenInputStarts) {
  for (const char* id : {"River_1", "Town", "EvilCave", "Fishing"}) unlocks->UnlockMap(id);
  // Takes River_1 off the new names, so it is open from the start and gets no reveal.
  unlocks->ClearNewMap("River_1");
  MapNode& river = Node("River_1", {0.0f, 0.0f, 0.0f});
  MapNode& town = Node("Town", {25.0f, 0.0f, 0.0f});
  MapNode& cave = Node("EvilCave", {0.0f, 0.0f, 40.0f});
  MapNode& fishing = Node("Fishing", {-10.0f, 0.0f, 0.0f});
  // Shares its scene name with the node above, so three new names put four nodes in the queue.
  MapNode& fishingAgain = Node("Fishing", {-10.0f, 0.0f, 10.0f});
  MapChar& walker = Walker({5.0f, 3.0f, 0.0f});
  GameObject& cam = *walker.camTarget;

  Frames(1);
  EXPECT_EQ(walker.transform().position(), Vector3(0.0f)) << "on River_1's node itself, without the offset";
  EXPECT_TRUE(Shown(river));
  EXPECT_FALSE(Revealed(river));
  for (const MapNode* node : {&town, &cave, &fishing}) EXPECT_FALSE(Shown(*node)) << node->scene.sceneName;

  // From (5, 3, 0): the cave is 40.4 away, the town 20.2, the second Fishing node 18.3, the first
  // 15.3.
  std::vector<std::string> order;
  float sinceLast = 0.0f;
  // Runs one frame at a time and treats a shrinking queue as the sign that its front node has been
  // dealt with.
  while (!walker.newMapNodes.empty() && order.size() < 10) {
    // Taken before the frame runs, because afterwards the node may have left the queue.
    const MapNode* front = walker.newMapNodes.front().Get();
    const std::size_t left = walker.newMapNodes.size();
    Frames(1);
    sinceLast += Runner::kFrame;
    if (walker.newMapNodes.size() == left) continue;
    // A node that leaves the queue without its effect is marked, which tells the two nodes named
    // "Node Fishing" apart.
    order.push_back(front->gameObject().name() + (Revealed(*front) ? "" : " (stays hidden)"));
    // The first node has no pause before it. For the later ones the time covers pause and pan
    // together, so one second is a lower bound and not an exact value.
    if (order.size() > 1) {
      EXPECT_GE(sinceLast, 1.0f) << order.back() << ": the pause comes first";
    }
    EXPECT_LE(Math::Distance(cam.transform().position(), front->transform().position()), MapChar::kArrival);
    sinceLast = 0.0f;
  }
  // Three seconds leave room for the pan back from (-10, 0, 0) to the walker, a quarter of a
  // second at 40 units a second, and for a pause before it.
  ASSERT_TRUE(RunUntil([&] { return InState(walker, MapChar::IdleState); }, 64 * 3));
  EXPECT_EQ(order, (std::vector<std::string>{"Node EvilCave", "Node Town", "Node Fishing", "Node Fishing (stays hidden)"}));
  EXPECT_TRUE(InState(walker, MapChar::IdleState));
  EXPECT_LE(Math::Distance(cam.transform().position(), walker.transform().position()), MapChar::kArrival);
  EXPECT_EQ(unlocks->newMaps, std::vector<std::string>{});
  // River_1 leads because it was cleared during set-up; the others follow in the order of their
  // reveal, with "Fishing" listed once despite its two nodes.
  EXPECT_EQ(unlocks->newMapsDone, (std::vector<std::string>{"River_1", "EvilCave", "Town", "Fishing"}));
  EXPECT_TRUE(Shown(fishingAgain));
  EXPECT_FALSE(Shown(fishing)) << "a destination on two nodes is announced by the first revealed only";

  // Shown again, the map plays no reveal: every node opens at once.
  Destroy(&walker.gameObject());
  // Closed by hand, so that a visible marker afterwards must be the new walker's doing. The first
  // Fishing node, left hidden earlier, opens now because its name is no longer new.
  for (MapNode* node : {&town, &cave, &fishing}) node->CloseNode();
  MapChar& again = Walker({5.0f, 3.0f, 0.0f});
  Frames(1);
  for (const MapNode* node : {&town, &cave, &fishing}) {
    EXPECT_TRUE(Shown(*node));
    EXPECT_FALSE(Revealed(*node));
  }
  EXPECT_TRUE(again.newMapNodes.empty());
}

TEST_F(WorldMapTest, TheCameraTargetPansAtFortyAndEachRevealPausesOneSecond) {
  unlocks->UnlockMap("River_1");
  unlocks->ClearNewMap("River_1");
  unlocks->UnlockMap("Town");
  Node("River_1", {0.0f, 0.0f, 0.0f});
  Node("Town", {20.0f, 0.0f, 0.0f});
  MapChar& walker = Walker();
  Transform& cam = walker.camTarget->transform();
  // Waits for the first movement, so frames spent starting up do not enter the measurement.
  ASSERT_TRUE(RunUntil([&] { return cam.position().x > 0.0f; }, 8));
  const float from = cam.position().x;
  // 8 frames of 1/64 s at 40 units a second make 5 units.
  Frames(8);
  EXPECT_FLOAT_EQ(cam.position().x - from, 5.0f) << "an eighth of a second at 40 units a second";

  // The whole pan of 20 units takes 32 frames of 0.625 units, so 64 is ample.
  ASSERT_TRUE(RunUntil([&] { return InState(walker, MapChar::MapUnlockWaitState); }, 64));
  int waited = 0;
  while (InState(walker, MapChar::MapUnlockWaitState) && waited < 200) {
    // Exact equality holds because the pan lands on its target, and it also shows that the camera
    // stands still during the pause.
    EXPECT_EQ(cam.position(), Vector3(20.0f, 0.0f, 0.0f));
    Frames(1);
    ++waited;
  }
  EXPECT_EQ(waited, 64) << "one second of 1/64 s frames";
  ASSERT_TRUE(RunUntil([&] { return InState(walker, MapChar::IdleState); }, 64));
  EXPECT_LE(Math::Distance(cam.position(), walker.transform().position()), MapChar::kArrival);
}

TEST_F(WorldMapTest, RightAndUpStepsEastAtSpeedTwentyALockedNeighbourIgnoresInput) {
  // Fishing is left out and so stays locked, although River_1 links to it in the west.
  for (const char* id : {"River_1", "Town", "EvilCave"}) {
    unlocks->UnlockMap(id);
    unlocks->ClearNewMap(id);
  }
  MapNode& river = Node("River_1", {0.0f, 0.0f, 0.0f});
  MapNode& town = Node("Town", {10.0f, 0.0f, 0.0f});
  MapNode& cave = Node("EvilCave", {0.0f, 0.0f, 10.0f});
  MapNode& fishing = Node("Fishing", {-10.0f, 0.0f, 0.0f});
  river.east = &town;
  river.north = &cave;
  river.west = &fishing;
  // A link works in one direction, so the way back needs its own pointer.
  town.west = &river;
  MapChar& walker = Walker();
  ASSERT_TRUE(RunUntil([&] { return InState(walker, MapChar::IdleState); }, 64));

  script.SetAxis(A::HORIZONTAL, -1.0f);
  Frames(4);
  EXPECT_EQ(walker.currentNode.Get(), &river) << "Fishing is locked";
  EXPECT_TRUE(InState(walker, MapChar::IdleState));

  script.SetAxis(A::HORIZONTAL, 0.5f);
  // The vertical axis is the stronger one and an open node lies to the north, yet the step goes
  // east.
  script.SetAxis(A::VERTICAL, 1.0f);
  Frames(1);
  // The current node changes as soon as the input is taken, before the walker has covered any
  // distance.
  EXPECT_EQ(walker.currentNode.Get(), &town);
  // Released at once, so a held axis cannot cause another step on arrival.
  script.SetAxis(A::HORIZONTAL, 0.0f);
  script.SetAxis(A::VERTICAL, 0.0f);
  Frames(16);  // a quarter second at 20 units a second
  // Measured as a distance because the path slopes slightly towards a point above the node.
  // Exactly 16 frames account for the 5 units, so the frame that took the input did not move the
  // walker.
  EXPECT_NEAR(Math::Distance(Vector3(0.0f), walker.transform().position()), 5.0f, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return InState(walker, MapChar::IdleState); }, 64));
  // A walk aims 0.2 above the node, while the first placement puts the walker on the node itself.
  EXPECT_LE(Math::Distance(walker.transform().position(), Vector3(10.0f, 0.2f, 0.0f)), MapChar::kArrival);
  EXPECT_TRUE(InState(walker, MapChar::IdleState));
}

TEST_F(WorldMapTest, WithoutANodeForTheDestinationTheWalkerStandsOnAnOpenNodeOrIgnoresInput) {
  party->currentDungeon = "EvilCave_3";  // a floor: the map's nodes are named after destinations
  unlocks->UnlockMap("EvilCave");
  unlocks->ClearNewMap("EvilCave");
  // Created first but locked, so the fallback has to pass over it and take the cave.
  Node("Town", {-5.0f, 0.0f, 0.0f});
  MapNode& cave = Node("EvilCave", {10.0f, 0.0f, 0.0f});
  // Opened before the walker exists, so the warning from its first frame is captured.
  Log::Capture log;
  MapChar& walker = Walker({1.0f, 0.0f, 1.0f});
  Frames(1);
  EXPECT_EQ(walker.currentNode.Get(), &cave) << "the first open node";
  EXPECT_EQ(walker.transform().position(), Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no map node for 'EvilCave_3'; standing on 'EvilCave'"));

  // Nothing open at all: the walker stays where it was placed and ignores input and confirm.
  Destroy(&walker.gameObject());
  // Emptying the list locks the nodes again while they stay in the scene, so the next walker finds
  // nodes but none it may stand on.
  unlocks->maps.clear();
  MapChar& lost = Walker({1.0f, 0.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return InState(lost, MapChar::IdleState); }, 64));
  script.SetAxis(A::HORIZONTAL, 1.0f);
  Frames(2);
  script.SetAxis(A::HORIZONTAL, 0.0f);
  script.Press(A::UISUBMIT);
  Frames(2);
  EXPECT_TRUE(InState(lost, MapChar::IdleState));
  EXPECT_EQ(lost.transform().position(), Vector3(1.0f, 0.0f, 1.0f));
  // An empty scene name shows that the confirm asked for no journey.
  EXPECT_EQ(party->sceneName, "");
}

// The world map as a scene the loader added: the walker steps from River_1 to the town and enters
// it; the map unloads and the town's level places the party at "Default".
TEST_F(WorldMapTest, AWalkOverTheMapFromOneNodeToAnotherEntersItsScene) {
  // Has to be there before Instance() is used below to add the map.
  GameObject::Create("Loader").AddComponent<Orv::Common::SceneController>();
  for (const char* id : {"River_1", "Town"}) {
    unlocks->UnlockMap(id);
    unlocks->ClearNewMap(id);
  }
  // Stays null until the scene's builder has run, which is why the wait below tests the pointer
  // before reading the state.
  MapChar* walker = nullptr;
  world.RegisterScene("Map", [&](Scene&) {
    MapNode& river = Node("River_1", {0.0f, 0.0f, 0.0f});
    MapNode& town = Node("Town", {10.2f, 0.0f, 0.0f});
    river.east = &town;
    town.west = &river;
    walker = &Walker({3.0f, 0.0f, 3.0f});
  });
  Orv::Testing::FakeSceneRoot* townRoot = nullptr;
  world.RegisterScene("Town", [&](Scene&) {
    auto& root = GameObject::Create("Root");
    root.SetTag("RootLevel");
    townRoot = &root.AddComponent<Orv::Testing::FakeSceneRoot>();
  });
  Orv::Common::SceneController::Instance()->AddScene("Map");
  ASSERT_TRUE(RunUntil([&] { return walker && InState(*walker, MapChar::IdleState); }, 64));

  script.SetAxis(A::HORIZONTAL, 1.0f);
  // One frame is enough to leave the idle state. Were the walker still idle, the next wait would
  // end at once, before any walking.
  Frames(1);
  script.SetAxis(A::HORIZONTAL, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return InState(*walker, MapChar::IdleState); }, 64));
  script.Press(A::UISUBMIT);
  Frames(1);
  EXPECT_TRUE(InState(*walker, MapChar::PortalState));
  // The party holds the destination one frame after the confirm, well before the town is loaded.
  EXPECT_EQ(party->sceneName, "Town");
  EXPECT_EQ(party->spawnName, "Default");
  EXPECT_EQ(party->currentDungeon, "Town");
  // Half a second later the map must still be loaded, since the checks that follow read through
  // walker.
  Frames(32);
  EXPECT_TRUE(InState(*walker, MapChar::PortalState)) << "it waits for the map to unload";
  EXPECT_TRUE(walker->ctrTransitionWait < 0.6f);

  // An exact count of one means that a second activation by this point would fail the test. The
  // pointer is tested first because the town's builder may not have run yet.
  ASSERT_TRUE(RunUntil([&] { return townRoot && townRoot->activations == 1; }, 64 * 5));
  // With the map gone, walker must not be read from here on.
  EXPECT_FALSE(world.GetSceneByName("Map"));
}

TEST_F(WorldMapTest, MenuMapNodesShowWhenUnlockedAndRevealANewDestinationASecondLater) {
  MapNodeScenesDb destinations;
  destinations.mapNodeScenes = {{"Town", {"Map/Town", "Town"}}, {"Fishing", {"Map/Fishing", "Fishing"}},
                                {"EvilCave", {"Map/EvilCave", "Evil Cave"}}};
  // The database is handed a bare pointer, so the registry and the destinations it binds have to
  // outlive the frames run below.
  auto registry = std::make_unique<RpgDatabaseHolder>();
  registry->mapNodeScenesDb.Bind(&destinations);
  database->db = registry.get();
  // Clearing Town and Nowhere afterwards leaves Fishing as the one new name. The four nodes thus
  // cover an announced, a new, an unlisted and a locked destination.
  for (const char* id : {"Town", "Fishing", "Nowhere"}) unlocks->UnlockMap(id);
  unlocks->ClearNewMap("Town");
  unlocks->ClearNewMap("Nowhere");

  auto node = [](const std::string& scene) -> MapNodeSimple& {
    auto& go = GameObject::Create("Simple " + scene);
    go.SetActive(false);
    auto& n = go.AddComponent<MapNodeSimple>();
    n.sceneName = scene;
    n.nodeObject = &GameObject::Create("Marker", &go.transform());
    n.enterEffect = &GameObject::Create("Effect", &go.transform());
    n.selectObject = &GameObject::Create("Select", &go.transform());
    go.SetActive(true);
    return n;
  };
  MapNodeSimple& town = node("Town");
  MapNodeSimple& fishing = node("Fishing");
  MapNodeSimple& nowhere = node("Nowhere");  // unlocked, but the registry lists no such destination
  MapNodeSimple& cave = node("EvilCave");    // listed, locked
  // Puts the three switches into one text, such as "node+effect"; a hidden marker reads "-".
  auto shown = [](const MapNodeSimple& n) {
    return std::string(n.nodeObject->activeSelf() ? "node" : "-") + (n.enterEffect->activeSelf() ? "+effect" : "") +
           (n.selectObject->activeSelf() ? "+select" : "");
  };

  Frames(1);
  EXPECT_EQ(shown(town), "node");
  EXPECT_EQ(shown(fishing), "node") << "unlocked: shown at once";
  // With the frame above this makes 64, exactly one second, and the effect is still off. The two
  // frames after it take the wait past the second.
  Frames(63);
  EXPECT_EQ(shown(fishing), "node") << "the reveal waits a second";
  Frames(2);
  EXPECT_EQ(shown(fishing), "node+effect");
  EXPECT_TRUE(unlocks->IsNewMapDone("Fishing"));
  EXPECT_EQ(shown(nowhere), "-");
  EXPECT_EQ(shown(cave), "-");
  EXPECT_EQ(shown(town), "node") << "an announced destination plays no effect";

  // The return value tells whether the name matched the node, and the select object appears on the
  // matching node but not on the other.
  EXPECT_TRUE(town.Select("Town"));
  EXPECT_FALSE(fishing.Select("Town"));
  EXPECT_EQ(shown(town), "node+select");
  EXPECT_EQ(shown(fishing), "node+effect");
}

}  // namespace
