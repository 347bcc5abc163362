/*
 * Checks how singleton components are found and replaced, and what GameToolbox offers on top: a
 * pause counter that drives the world's time scale, access to the game variables, the tagged
 * camera controller and the placing of prefabs. One template runs the same lookup steps for both
 * singleton bases, and most toolbox tests build theirs with MakeToolbox. Many checks read between
 * a Destroy and the next world step, when the old object still exists but must no longer be handed
 * out.
 */
#include <utility>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "framework/services/CameraController.h"
#include "framework/game/GameToolbox.h"
#include "framework/core/HashIDs.h"
#include "framework/core/SingletonUI.h"
#include "framework/core/Tags.h"

using namespace Orv::Common;
using namespace Orv::Engine;

namespace {
class Shop : public Singleton<Shop> {};
class Fader : public SingletonUI<Fader> {};

// The variables are added first, so they are already on the object when the toolbox wakes.
GameToolbox& MakeToolbox(const char* name = "Toolbox") {
  auto& go = GameObject::Create(name);
  go.AddComponent<GameVariables>();
  return go.AddComponent<GameToolbox>();
}

template <class T>
void ExpectFirstUseLookup() {
  World world;
  EXPECT_EQ(T::Instance(), nullptr);

  auto& hidden = GameObject::Create("hidden");
  hidden.SetActive(false);
  auto& first = hidden.AddComponent<T>();
  EXPECT_EQ(T::Instance(), nullptr);  // only active components are found
  hidden.SetActive(true);
  EXPECT_EQ(T::Instance(), &first);

  // Destroyed: the next read finds a newer one at once, before the old one's memory goes.
  Destroy(&hidden);
  auto& second = GameObject::Create("second").AddComponent<T>();
  EXPECT_EQ(T::Instance(), &second);
  // The step finishes the destruction of the first component, which must not clear the entry that
  // now points to the second.
  world.Step(Runner::kFrame);
  EXPECT_EQ(T::Instance(), &second);
}
}  // namespace

TEST(Singleton, FindsAnActiveComponentOnFirstUseAndAgainAfterItIsDestroyed) {
  ExpectFirstUseLookup<Shop>();
  ExpectFirstUseLookup<Fader>();
}

TEST(GameToolbox, PauseCounterDrivesTheTimeScale) {
  World world;
  MakeToolbox();
  Log::Capture log;

  GameToolbox::Pause();
  GameToolbox::Pause();
  // Two pauses and one resume leave 1, so time still stands; it runs again only when the count
  // reaches 0.
  GameToolbox::Resume();
  EXPECT_EQ(GameToolbox::Instance()->pauseCtr, 1);
  EXPECT_TRUE(GameToolbox::IsPaused());
  EXPECT_EQ(world.timeScale(), 0.0f);

  GameToolbox::Resume();
  EXPECT_FALSE(GameToolbox::IsPaused());
  EXPECT_EQ(world.timeScale(), 1.0f);

  GameToolbox::Resume();  // one too many: the line shows -1, the counter stays at 0
  EXPECT_EQ(GameToolbox::Instance()->pauseCtr, 0);
  EXPECT_EQ(world.timeScale(), 1.0f);

  GameToolbox::Pause();
  GameToolbox::ForceResume();
  EXPECT_EQ(world.timeScale(), 1.0f);
  std::vector<std::string> lines;
  for (const auto& l : log.Lines()) lines.push_back(l.text);
  // "Game Paused 1" after the surplus resume shows that counting went on from 0 and not from -1.
  EXPECT_EQ(lines, (std::vector<std::string>{"Game Paused 1", "Game Paused 2", "Game Resumed 1", "Game Resumed 0",
                                             "Game Resumed -1", "Game Paused 1", "Game Force Resumed 0"}));
}

TEST(GameToolbox, WithoutAToolboxTheCallsFailClearly) {
  World world;
  // Asking is allowed without a toolbox and answers false; only the calls that need one throw.
  EXPECT_FALSE(GameToolbox::IsPaused());
  EXPECT_THROW(GameToolbox::Pause(), std::runtime_error);
  EXPECT_THROW(GameToolbox::Variables(), std::runtime_error);
  GameObject::Create("bare").AddComponent<GameToolbox>();
  // A toolbox alone is not enough: Variables also throws when its object carries no GameVariables.
  EXPECT_THROW(GameToolbox::Variables(), std::runtime_error);
}

TEST(GameToolbox, ASecondToolboxDestroysItsOwnObject) {
  World world;
  int startups = 0;
  GameToolbox::inputStartup() = [&] { ++startups; };  // this world's only
  auto& first = MakeToolbox("first");
  auto& second = MakeToolbox("second");
  // The second toolbox has already marked its object for destruction, but the memory stays until
  // the step, so the reference is still usable here. The handle turns empty afterwards, where a
  // plain pointer would dangle.
  Handle<GameObject> secondObject(&second.gameObject());
  EXPECT_TRUE(secondObject->IsDestroying());
  EXPECT_EQ(GameToolbox::Instance(), &first);
  EXPECT_EQ(&GameToolbox::Variables(), first.GetComponent<GameVariables>());
  world.Step(Runner::kFrame);
  EXPECT_FALSE(secondObject);
  // Only the first toolbox ran the start-up; the duplicate gave up before that.
  EXPECT_EQ(startups, 1);
}

TEST(GameToolbox, AReloadedMainSceneTakesOverWithAFreshCounterAndStore) {
  World world;
  world.RegisterScene("MainScene", [](Scene&) { MakeToolbox(); });
  world.LoadSceneNow("MainScene", LoadSceneMode::Single);
  GameToolbox::Pause();
  GameToolbox::Variables().AddTempFlag("BossRespawns");
  GameToolbox::Variables().AddFlag("Saved");
  Handle<GameToolbox> old(GameToolbox::Instance());

  world.LoadSceneNow("MainScene", LoadSceneMode::Single);
  GameToolbox* fresh = GameToolbox::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old);
  // The old toolbox must be out of the way before the new one wakes, or the new one would count as
  // a duplicate and destroy itself as in the test above.
  EXPECT_FALSE(fresh->gameObject().IsDestroying());
  EXPECT_EQ(fresh->pauseCtr, 0);
  EXPECT_EQ(world.timeScale(), 0.0f);  // a reload does not reset the time scale
  EXPECT_FALSE(GameToolbox::Variables().HasTempFlag("BossRespawns"));
  // The store is a component on the toolbox object, so the ordinary flag goes with the scene just
  // like the temporary one.
  EXPECT_FALSE(GameToolbox::Variables().HasFlag("Saved"));
}

TEST(GameToolbox, CameraControllerIsFoundByTagAndCachedWhileItLives) {
  World world;
  auto& toolbox = MakeToolbox();
  EXPECT_THROW(toolbox.cameraController(), std::runtime_error);

  auto& untagged = GameObject::Create("cam").AddComponent<CameraController>();
  // A controller without the tag is not found, even when it is the only one.
  EXPECT_THROW(toolbox.cameraController(), std::runtime_error);
  untagged.gameObject().SetTag("MainVirtualCam");
  EXPECT_EQ(&toolbox.cameraController(), &untagged);

  Destroy(&untagged.gameObject());
  auto& next = GameObject::Create("cam2").AddComponent<CameraController>();
  next.gameObject().SetTag("MainVirtualCam");
  // No step has run since the Destroy, so neither the cached pointer nor the tag search may return
  // the dying controller, although its tag is the same.
  EXPECT_EQ(&toolbox.cameraController(), &next);
}

TEST(GameToolbox, InstantiateObjectPlacesTheTemplateAtTheTransformWithoutParent) {
  World world;
  world.RegisterPrefab("Smoke", [](GameObject&) {});
  auto& toolbox = MakeToolbox();
  auto& parent = GameObject::Create("parent");
  auto& at = GameObject::Create("at", &parent.transform());
  parent.transform().SetPosition({1.0f, 2.0f, 3.0f});
  // The parent is not rotated, so the world position is the plain sum: (1, 2, 3) + (0, 0, 1) = (1,
  // 2, 4). The copy must take this world value, as it gets no parent.
  at.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  at.transform().SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));

  toolbox.InstantiateObject("Smoke", at.transform());
  // New objects go to the end of the list, so nothing else may be created between the call and
  // this line.
  GameObject* smoke = world.Objects().back().get();
  EXPECT_EQ(smoke->transform().parent(), nullptr);
  EXPECT_EQ(smoke->transform().position(), Vector3(1.0f, 2.0f, 4.0f));
  // A quaternion and its negative mean the same rotation, hence the absolute value.
  EXPECT_FLOAT_EQ(std::abs(glm::dot(smoke->transform().rotation(), at.transform().rotation())), 1.0f);
}

TEST(HashIDs, EachNameHoldsItself) {
  EXPECT_STREQ(HashIDs::fBG, "fBG");
  EXPECT_STREQ(HashIDs::isShow, "isShow");
  // The tag's text starts with a capital, unlike the constant's name; the camera test above spells
  // it out.
  EXPECT_STREQ(Tags::mainVirtualCam, "MainVirtualCam");
}
