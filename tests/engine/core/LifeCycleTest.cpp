/*
 * Pins down when a World calls component hooks, when destroyed objects vanish and how finds and
 * transforms answer. Most life cycle tests attach Recorder components that append "object.Hook"
 * lines to a Journal, advance the World with Step and compare the lines in order.
 * GameObject::Create takes no world, so each test builds one first, and a journal is declared
 * before the world that writes to it. The hierarchy tests compare finds with casts and creation
 * order, and check placement after a change of parent.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;
using Orv::Testing::Recorder;
using Journal = std::vector<std::string>;

namespace {
// Returns the journal without the lines that end in one of the given hooks. Tests use it to drop
// FixedUpdate, so they do not depend on how many fixed steps a frame holds. Matching is by ending:
// passing "Update" would drop "a.LateUpdate" too.
Journal Without(const Journal& j, std::initializer_list<std::string> hooks) {
  Journal out;
  for (const auto& line : j) {
    bool drop = false;
    // The length test must come first, since the subtraction is unsigned and would wrap for a line
    // shorter than the hook. For "child.FixedUpdate", 17 - 11 = 6 starts the comparison right
    // after the dot.
    for (const auto& h : hooks) drop |= line.size() >= h.size() && line.compare(line.size() - h.size(), h.size(), h) == 0;
    if (!drop) out.push_back(line);
  }
  return out;
}

// Creates a second object from its own Update, once.
struct Spawner : Component {
  Journal* journal;
  // Without it every frame would create another child.
  bool done = false;
  explicit Spawner(Journal* j) : journal(j) {}
  void Update() override {
    if (done) return;
    done = true;
    GameObject::Create("child").AddComponent<Recorder>(journal);
  }
};
}  // namespace

TEST(LifeCycle, FirstFramesRunInDocumentedOrder) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  GameObject::Create("a").AddComponent<Recorder>(&j);
  GameObject::Create("b").AddComponent<Recorder>(&j);
  // Both hooks run inside AddComponent, so a is enabled before b even exists, and no step is
  // needed.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  j.clear();
  world.Step(0.02f);  // exactly one fixed step
  // Each pass goes over all objects before the next pass begins, and both Start calls come before
  // the first fixed step.
  EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                        "a.LateUpdate", "b.LateUpdate"}));
}

TEST(LifeCycle, ObjectCreatedMidFrameStartsBeforeItsFirstStepNextFrame) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  GameObject::Create("spawner").AddComponent<Spawner>(&j);
  world.Step(Runner::kFrame);
  // The child awakes within the spawner's Update, but the rest of that frame passes it by: no
  // Start, Update or LateUpdate yet.
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"child.Awake", "child.OnEnable"}));
  j.clear();
  world.Step(Runner::kFrame);
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST(LifeCycle, InactiveObjectAwakesOnFirstActivation) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  auto& go = GameObject::Create("late");
  // Done before the component is added, because adding it to an active object would awake it at
  // once.
  go.SetActive(false);
  go.AddComponent<Recorder>(&j);
  world.Step(Runner::kFrame);
  EXPECT_TRUE(j.empty());
  go.SetActive(true);
  // SetActive runs the hooks itself, without waiting for a step.
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
}

TEST(LifeCycle, DeactivatingAParentDisablesChildrenAndBack) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  auto& parent = GameObject::Create("p");
  auto& child = GameObject::Create("c", &parent.transform());
  parent.AddComponent<Recorder>(&j);
  child.AddComponent<Recorder>(&j);
  j.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched by its parent, which is why it comes back when the parent
  // does.
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  // The parent goes before the child in both directions; there is no reversed order for enabling.
  EXPECT_EQ(j, (Journal{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST(LifeCycle, DisabledComponentSkipsStartUntilEnabled) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  auto& r = GameObject::Create("x").AddComponent<Recorder>(&j);
  // The component has already awoken and been enabled, but its Start is still pending.
  r.SetEnabled(false);
  world.Step(Runner::kFrame);
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"x.Awake", "x.OnEnable", "x.OnDisable"}));
  j.clear();
  r.SetEnabled(true);
  world.Step(Runner::kFrame);
  // Enabling does not repeat Awake, and the postponed Start runs in the next frame, ahead of the
  // first Update.
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST(LifeCycle, DestroyDeactivatesAtOnceAndFreesAtFrameEnd) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  auto& go = GameObject::Create("doomed");
  go.SetTag("Enemy");
  auto& child = GameObject::Create("kid", &go.transform());
  auto& rec = go.AddComponent<Recorder>(&j);
  // Handles can be asked after the objects are freed, where a plain pointer would dangle.
  Handle<GameObject> hGo(go);
  Handle<GameObject> hChild(child);
  Handle<Recorder> hRec(rec);
  // One full frame gets Start out of the way, so the journal below holds only what Destroy causes.
  world.Step(Runner::kFrame);
  j.clear();

  Destroy(&go);
  EXPECT_EQ(j, (Journal{"doomed.OnDisable"}));
  EXPECT_TRUE(hGo) << "still there until the frame ends";
  // Finds stop returning the object as soon as it is destroyed, although its memory lives until
  // the end of the frame.
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
  world.Step(Runner::kFrame);
  EXPECT_EQ(j, (Journal{"doomed.OnDisable", "doomed.OnDestroy"})) << "no Update after Destroy";
  EXPECT_FALSE(hGo);
  // The child was never passed to Destroy; it is freed along with its parent.
  EXPECT_FALSE(hChild);
  EXPECT_FALSE(hRec);
  EXPECT_EQ(world.Objects().size(), 0u);
}

TEST(LifeCycle, ObjectsPutUnderADoomedParentGoWithIt) {
  World world;
  auto& parent = GameObject::Create("doomed");
  auto& moved = GameObject::Create("moved");
  Destroy(&parent);
  // Attached after Destroy was called, so the set of objects to free cannot be fixed at that
  // moment.
  moved.transform().SetParent(&parent.transform());
  auto& created = GameObject::Create("created", &parent.transform());
  Handle<GameObject> hMoved(moved), hCreated(created);
  // Joining a doomed parent makes the object inactive at once, as its parent already is.
  EXPECT_FALSE(moved.activeInHierarchy());
  EXPECT_EQ(GameObject::Find("created"), nullptr);
  world.Step(Runner::kFrame);
  EXPECT_FALSE(hMoved);
  EXPECT_FALSE(hCreated);
  EXPECT_EQ(world.Objects().size(), 0u);
}

TEST(LifeCycle, DestroyedComponentLeavesItsObject) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  auto& go = GameObject::Create("o");
  auto& rec = go.AddComponent<Recorder>(&j);
  Destroy(&rec);
  // The component is out of its object's lookups at once, while OnDestroy waits for the step.
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  world.Step(Runner::kFrame);
  EXPECT_EQ(go.Components().size(), 1u) << "only the transform";
  EXPECT_EQ(j.back(), "o.OnDestroy");
}

TEST(LifeCycle, TemplateComponentsAwakeOnceAllExist) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  // Added before the Recorder on purpose: if Awake ran at once, as on a plain active object, the
  // sibling would not be there yet.
  struct NeedsSibling : Component {
    bool sawRecorder = false;
    void Awake() override { sawRecorder = GetComponent<Recorder>() != nullptr; }
  };
  world.RegisterPrefab("Pair", [&](GameObject& root) {
    root.AddComponent<NeedsSibling>();
    root.AddComponent<Recorder>(&j);
    // Checked inside the builder, the only place where the held-back hooks can be seen.
    EXPECT_TRUE(j.empty()) << "nothing awakes while the template is built";
  });
  GameObject* go = GameObject::Instantiate("Pair");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->GetComponent<NeedsSibling>()->sawRecorder);
  // The instance carries the template's name, and its hooks have run by the time Instantiate
  // returns.
  EXPECT_EQ(j, (Journal{"Pair.Awake", "Pair.OnEnable"}));

  Log::Capture log;
  // An unknown name gives null and an error in the log, not an exception.
  EXPECT_EQ(GameObject::Instantiate("Nope"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST(LifeCycle, TemplatePlacedAtAPositionIsThereWhenItAwakes) {
  World world;
  struct WhereAwake : Component {
    // Starts at a value that no expected position equals, so an Awake that never ran would show.
    Vector3 at{-1.0f};
    void Awake() override { at = transform().position(); }
  };
  world.RegisterPrefab("Spark", [](GameObject& root) {
    root.transform().SetPosition({9.0f, 9.0f, 9.0f});  // the template's own placement gives way
    root.AddComponent<WhereAwake>();
    GameObject::Create("tip", &root.transform()).transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    root.transform().Find("tip")->gameObject().AddComponent<WhereAwake>();
  });
  // The quaternion takes w first, so this is no rotation: the tip's local (0, 1, 0) is simply
  // added and lands at (1, 3, 3).
  GameObject* go = GameObject::Instantiate("Spark", Vector3(1.0f, 2.0f, 3.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<WhereAwake>()->at, Vector3(1.0f, 2.0f, 3.0f));
  // The child awakes after the root has been moved; had it awoken at the template's place, it
  // would have seen (9, 10, 9).
  EXPECT_EQ(go->transform().Find("tip")->gameObject().GetComponent<WhereAwake>()->at, Vector3(1.0f, 3.0f, 3.0f));

  // Placed by position alone, the copy keeps the template's own rotation.
  const Quaternion turned = Math::Euler(0.0f, 90.0f, 0.0f);
  world.RegisterPrefab("Turned", [&](GameObject& root) {
    root.transform().SetRotation(turned);
    root.AddComponent<WhereAwake>();
  });
  GameObject* copy = GameObject::Instantiate("Turned", Vector3(4.0f, 0.0f, 0.0f));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<WhereAwake>()->at, Vector3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(copy->transform().rotation(), turned);
}

TEST(LifeCycle, ExecutionOrderRunsBeforeCreationOrder) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  struct Early : Recorder {
    using Recorder::Recorder;
    // Early is created second, so creation order alone would put it last; the lower number brings
    // it forward in each pass.
    int ExecutionOrder() const override { return -10; }
  };
  GameObject::Create("late").AddComponent<Recorder>(&j);
  GameObject::Create("early").AddComponent<Early>(&j);
  // The first step uses up Start. A step of zero time runs no fixed step, yet Update and
  // LateUpdate still run.
  world.Step(0.0f);
  j.clear();
  world.Step(0.0f);
  EXPECT_EQ(j, (Journal{"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

namespace {
// Components overriding some of the per-frame hooks each, noting "name.Hook" as Recorder does.
struct Noting : Component {
  // Set only after AddComponent has returned, so a derived class must not call Note from Awake or
  // OnEnable, when this is still null.
  Journal* journal = nullptr;
  void Note(const char* hook) { journal->push_back(name() + "." + hook); }
};
struct UpdateOnly : Noting {
  void Update() override { Note("Update"); }
};
struct LateOnly : Noting {
  void LateUpdate() override { Note("LateUpdate"); }
};
struct StartAndFixed : Noting {
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
};
struct InheritedUpdate : UpdateOnly {};  // its override comes from its base
struct UpdatedAgain : UpdateOnly {  // overrides its base's override: only its own runs
  void Update() override { Note("OwnUpdate"); }
};
class HiddenUpdate : public Noting {
  void Update() override { Note("Update"); }  // private: the world still calls it
};
struct EarlyLate : LateOnly {
  int ExecutionOrder() const override { return -5; }
};
struct Passive : Noting {
  // Opts out in the constructor, before the world has the component; its Update override then
  // never reaches the journal.
  Passive() { DoesNotStep(); }
  void Update() override { Note("Update"); }
};

// Creates an object with a single T on it and hands over the journal, which AddComponent cannot
// pass because these classes have no constructor for it.
template <class T>
T& Noted(Journal& j, const char* name) {
  auto& c = GameObject::Create(name).AddComponent<T>();
  c.journal = &j;
  return c;
}
}  // namespace

TEST(LifeCycle, EachPassCallsTheComponentsWhoseClassOverridesItInOrder) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  auto& update = Noted<UpdateOnly>(j, "update");
  Noted<LateOnly>(j, "late");
  Noted<StartAndFixed>(j, "fixed");
  Noted<InheritedUpdate>(j, "inherited");
  Noted<UpdatedAgain>(j, "again");
  Noted<HiddenUpdate>(j, "hidden");
  Noted<EarlyLate>(j, "early");
  Noted<Passive>(j, "passive");
  // Recorder notes all the hooks, and as the last one created it closes each pass.
  auto& all = GameObject::Create("all").AddComponent<Recorder>(&j);
  j.clear();
  world.Step(0.02f);  // exactly one fixed step
  // "early" was created after "late" but leads the LateUpdate pass with its order of -5. "passive"
  // appears nowhere, and "again" notes OwnUpdate once without its base's line.
  EXPECT_EQ(j, (Journal{"fixed.Start", "all.Start", "fixed.FixedUpdate", "all.FixedUpdate", "update.Update",
                        "inherited.Update", "again.OwnUpdate", "hidden.Update", "all.Update", "early.LateUpdate",
                        "late.LateUpdate", "all.LateUpdate"}));

  // A component leaves every list it is in: disabled it is skipped, destroyed it is gone.
  update.SetEnabled(false);
  Destroy(&all.gameObject());
  // Disposes of the "all.OnDisable" line that Destroy has just written.
  j.clear();
  world.Step(0.02f);
  world.Step(0.02f);
  const Journal frame{"fixed.FixedUpdate", "inherited.Update", "again.OwnUpdate", "hidden.Update",
                      "early.LateUpdate",  "late.LateUpdate"};
  Journal both = frame;
  // The object is freed after the passes of the first frame, so its line falls between the two
  // otherwise equal frames.
  both.push_back("all.OnDestroy");
  both.insert(both.end(), frame.begin(), frame.end());
  EXPECT_EQ(j, both);
}

TEST(LifeCycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created first, so its exception comes before the good component's turn in the same pass.
  GameObject::Create("bad").AddComponent<Thrower>();
  GameObject::Create("good").AddComponent<Recorder>(&j);
  Log::Capture log;
  world.Step(0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_NE(std::find(j.begin(), j.end(), "good.Update"), j.end());
}

TEST(Hierarchy, FindsByTagNameTypeAndPath) {
  Journal j;
  World world;
  auto& root = GameObject::Create("Hero");
  auto& points = GameObject::Create("AreaPoints", &root.transform());
  auto& top = GameObject::Create("Top", &points.transform());
  auto& a = GameObject::Create("a");
  auto& b = GameObject::Create("b");
  a.SetTag("Ally");
  b.SetTag("Ally");
  top.AddComponent<Recorder>(&j);

  EXPECT_EQ(root.transform().Find("AreaPoints/Top"), &top.transform());
  EXPECT_EQ(root.transform().Find("AreaPoints/Bottom"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Ally"), &a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Ally"), (std::vector<GameObject*>{&a, &b}));
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), top.GetComponent<Recorder>());
  // The search upwards begins at the object itself, so the answer is its own transform, not its
  // parent's.
  EXPECT_EQ(top.GetComponentInParent<Transform>(), &top.transform());
  EXPECT_EQ(FindObjectOfType<Recorder>(), top.GetComponent<Recorder>());
  a.SetActive(false);
  // Inactive objects are left out of tag finds, so the next one in creation order answers.
  EXPECT_EQ(GameObject::FindWithTag("Ally"), &b);
  // This makes Top inactive through its parent while its own flag stays on, and finds go by the
  // state in the hierarchy.
  points.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  // The argument includes inactive objects.
  EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
}

namespace {
struct Unit : Component {};
struct Hero : Unit {};
struct Foe : Unit {};
}  // namespace

namespace {
// Interfaces beside the component base, so a cast to them moves the pointer.
struct ISpeaks {
  // The virtual destructor makes the interface polymorphic, which dynamic_cast needs for the
  // comparison below.
  virtual ~ISpeaks() = default;
  // Read through the found pointer: one that was not moved to this base would read some other part
  // of the object.
  int voice = 1;
};
struct IGlows {
  virtual ~IGlows() = default;
};
struct Talker : Component, ISpeaks {};
struct LoudTalker : Talker {};
// Component is not the first base here, so even the pointer to it need not equal the start of the
// object.
struct Lamp : IGlows, Component, ISpeaks {};
}  // namespace

// A find by a base or an interface answers as dynamic_cast does, on the first object of a class
// and on the later ones, for hits and misses alike, whichever class is met first.
TEST(Hierarchy, FindsByABaseOrAnInterfaceAnswerAsACastWould) {
  World world;
  std::vector<Component*> made;
  // The second round meets every class again, so an answer remembered from the first round is
  // tested too.
  for (int round = 0; round < 2; ++round) {
    made.push_back(&GameObject::Create("talker").AddComponent<Talker>());
    made.push_back(&GameObject::Create("loud").AddComponent<LoudTalker>());
    made.push_back(&GameObject::Create("lamp").AddComponent<Lamp>());
    made.push_back(&GameObject::Create("hero").AddComponent<Hero>());
  }
  for (Component* c : made) {
    GameObject& go = c->gameObject();
    const std::string what = go.name();
    // Misses are compared as well: for the hero both sides are null.
    EXPECT_EQ(go.GetComponent<ISpeaks>(), dynamic_cast<ISpeaks*>(c)) << what;
    EXPECT_EQ(go.GetComponent<IGlows>(), dynamic_cast<IGlows*>(c)) << what;
    EXPECT_EQ(go.GetComponent<Talker>(), dynamic_cast<Talker*>(c)) << what;
    EXPECT_EQ(go.GetComponent<Unit>(), dynamic_cast<Unit*>(c)) << what;
    EXPECT_EQ(go.GetComponents<ISpeaks>().size(), dynamic_cast<ISpeaks*>(c) ? 1u : 0u) << what;
    if (auto* speaks = go.GetComponent<ISpeaks>()) {
      EXPECT_EQ(speaks->voice, 1) << what;
    }
  }
  // made[2] is the first lamp. Comparing as void* keeps the compiler from adjusting the pointers
  // and shows that the interface really lies at another address.
  EXPECT_NE(static_cast<void*>(made[2]->gameObject().GetComponent<ISpeaks>()), static_cast<void*>(made[2]));
}

// The finds read an index; they must answer as a scan of every object in creation order would.
TEST(Hierarchy, FindsKeepCreationOrderThroughRetagsLateComponentsAndFrees) {
  World world;
  auto& first = GameObject::Create("first");
  auto& second = GameObject::Create("second");
  auto& third = GameObject::Create("third");
  // Components are added in the reverse order of their objects, so an index that merely appended
  // them would answer third, second, first.
  Foe& foe = third.AddComponent<Foe>();
  Hero& hero = second.AddComponent<Hero>();
  Foe& lateFoe = first.AddComponent<Foe>();  // an older object's component comes first
  EXPECT_EQ(FindObjectOfType<Unit>(), &lateFoe);
  EXPECT_EQ(world.FindObjectsOfType<Unit>(), (std::vector<Unit*>{&lateFoe, &hero, &foe}));
  EXPECT_EQ(world.FindObjectsOfType<Foe>(), (std::vector<Foe*>{&lateFoe, &foe}));

  third.SetTag("Boss");
  first.SetTag("Boss");
  // Tagged in the order third, first, but listed by creation.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Boss"), (std::vector<GameObject*>{&first, &third}));
  first.SetTag("Untagged");
  EXPECT_EQ(GameObject::FindWithTag("Boss"), &third);
  // Going back to the default tag puts the object ahead of second, which has carried that tag all
  // along.
  EXPECT_EQ(GameObject::FindWithTag("Untagged"), &first);
  third.SetTag("Boss");  // the same tag again changes nothing
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Boss").size(), 1u);

  // One component and one whole object: the first object stays, only its Foe goes.
  Destroy(&lateFoe);
  Destroy(&third);
  EXPECT_EQ(world.FindObjectsOfType<Unit>(), (std::vector<Unit*>{&hero})) << "gone from finds at once";
  world.Step(Runner::kFrame);
  // Asked again after the memory is freed, since the index must not keep entries for what is gone.
  EXPECT_EQ(world.FindObjectsOfType<Unit>(), (std::vector<Unit*>{&hero}));
  EXPECT_EQ(GameObject::FindWithTag("Boss"), nullptr);
  auto& fourth = GameObject::Create("fourth");
  fourth.SetTag("Boss");
  Foe& newFoe = fourth.AddComponent<Foe>();
  EXPECT_EQ(world.FindObjectsOfType<Unit>(), (std::vector<Unit*>{&hero, &newFoe}));
  EXPECT_EQ(GameObject::FindWithTag("Boss"), &fourth);
}

TEST(Hierarchy, ReparentingKeepsWorldOrLocalPlacement) {
  World world;
  auto& parent = GameObject::Create("p");
  parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  parent.transform().SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));
  auto& child = GameObject::Create("c");
  // One unit from the parent along world +Z, an offset that the parent's turn makes differ from
  // the local one.
  child.transform().SetPosition({10.0f, 0.0f, 1.0f});

  // With true, the world position is kept and the local one recomputed.
  child.transform().SetParent(&parent.transform(), true);
  Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.z, 1.0f, 1e-5f);
  // Turning +Z toward +X by 90 degrees: a local forward offset lands on +X.
  Vector3 local = child.transform().localPosition();
  // The parent's local +X points along world -Z after the turn, so an offset of one along world +Z
  // becomes -1 on local X.
  EXPECT_NEAR(local.x, -1.0f, 1e-5f);
  EXPECT_NEAR(local.z, 0.0f, 1e-5f);

  // With false, the local position is kept and read as a world position once there is no parent,
  // so x becomes -1.
  child.transform().SetParent(nullptr, false);
  EXPECT_NEAR(child.transform().position().x, -1.0f, 1e-5f);
  // Without a parent the index counts among the scene's root objects; the child joins them behind
  // p, which has index 0.
  EXPECT_EQ(child.transform().GetSiblingIndex(), 1);
  child.transform().SetAsFirstSibling();
  EXPECT_EQ(child.scene().rootObjects().front(), &child);

  Log::Capture log;
  // Making an object its own parent would close a loop in the hierarchy; the call is refused with
  // an error and the parent stays null.
  parent.transform().SetParent(&parent.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST(Hierarchy, EulerAnglesRoundTrip) {
  World world;
  auto& go = GameObject::Create("r");
  // Y is above 180 to show that angles come back as 200 and not as -160. X stays well away from 90
  // degrees, where different angles describe the same rotation.
  go.transform().SetEulerAngles({30.0f, 200.0f, 10.0f});
  Vector3 e = go.transform().eulerAngles();
  EXPECT_NEAR(e.x, 30.0f, 1e-3f);
  EXPECT_NEAR(e.y, 200.0f, 1e-3f);
  EXPECT_NEAR(e.z, 10.0f, 1e-3f);
}
