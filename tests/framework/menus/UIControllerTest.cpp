/*
 * Covers how a panel is shown and hidden through an animator, along with several small panel
 * helpers. Show and Hide flip the animator's state, and the end of the matching animation fires
 * the event, then the waiting callbacks, and on a hide then deals with the object as the panel's
 * hide action says. Tests step the world frame by frame and record events and callbacks in one
 * list, so that their order can be compared. Cases where one request overtakes another in the same
 * frame matter most, since callbacks and the scale must survive them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "framework/menus/AnimatedUI.h"
#include "framework/menus/AnimatorHelper.h"
#include "framework/menus/AssignUICameraOnStart.h"
#include "framework/menus/BaseUI.h"
#include "framework/menus/NotificationQueueUI.h"
#include "framework/menus/PauseMenuUI.h"
#include "framework/menus/UIMenuHolder.h"
#include "framework/menus/UIController.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv::Engine;
using namespace Orv::Common;
using Orv::Testing::PanelGraph;
using Orv::Testing::UIWorld;

namespace {

// A panel with the 4-frame show and hide graph, hidden (inactive) at the start.
struct PanelWorld : UIWorld {
  AnimatorController graph = PanelGraph();
  GameObject& panelObject = Element("Panel");
  Animator& anim = panelObject.AddComponent<Animator>();
  UIController& panel = panelObject.AddComponent<UIController>();
  std::vector<std::string> calls;

  PanelWorld() {
    // The animator is given the graph's address, so the graph is a member that lives as long as
    // the fixture.
    anim.SetController(&graph);
    panelObject.SetActive(false);
    // Events and one-shot callbacks write to the same list, which lets a test check their relative
    // order.
    showing = panel.onShow().Add([this] { calls.push_back("onShow"); });
    hiding = panel.onHide().Add([this] { calls.push_back("onHide"); });
  }
  // Declared after the list they write to, so the connections are destroyed before it.
  Connection showing, hiding;
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
  bool Ran(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

}  // namespace

TEST(UIController, ShowCallbacksRunOnceAtTheEndOfTheShowAnimation) {
  PanelWorld w;
  w.panel.Show(w.Note("cb1"));
  EXPECT_TRUE(w.panelObject.activeSelf());
  // Two frames fall inside the four-frame animation, so the second request arrives before its end.
  w.Frame(2);
  EXPECT_TRUE(w.panel.isPlaying()) << "the Show state is playing";
  w.panel.Show(w.Note("cb2"));  // asked again while it plays: waits for the same end
  EXPECT_TRUE(w.calls.empty());

  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.Ran("cb1"); }, 20));
  // The event comes first, then the callbacks in the order they were asked for. onShow appears
  // once although Show was called twice.
  EXPECT_EQ((std::vector<std::string>{"onShow", "cb1", "cb2"}), w.calls);
  EXPECT_FALSE(w.panel.isPlaying());

  w.calls.clear();
  // No animation starts for a panel that is already up, so onShow is not raised again and just the
  // callback runs.
  w.panel.Show(w.Note("cb3"));  // already shown and idle: at once
  EXPECT_EQ((std::vector<std::string>{"cb3"}), w.calls);
  w.Frame(10);
  EXPECT_EQ((std::vector<std::string>{"cb3"}), w.calls) << "one-shot callbacks do not run again";
}

TEST(UIController, HideDeactivatesOnlyAtTheEndOfTheHideAnimation) {
  PanelWorld w;
  w.panel.Show();
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.Ran("onShow"); }, 20));
  w.calls.clear();

  w.panel.Hide(w.Note("hidden"));
  w.Frame(2);
  EXPECT_TRUE(w.panelObject.activeSelf()) << "still animating out";
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.Ran("hidden"); }, 20));
  EXPECT_FALSE(w.panelObject.activeSelf());
  EXPECT_EQ((std::vector<std::string>{"onHide", "hidden"}), w.calls);

  w.calls.clear();
  // As with a repeated Show, only the new callback runs; onHide is not raised a second time.
  w.panel.Hide(w.Note("again"));  // already hidden: at once
  EXPECT_EQ((std::vector<std::string>{"again"}), w.calls);
}

TEST(UIController, ShowAskedDuringTheHideKeepsThePanelUpButStillReportsTheHide) {
  PanelWorld w;
  w.panel.Show();
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.Ran("onShow"); }, 20));
  w.panel.Hide(w.Note("hidden"));
  // The hide completes in the frame in which the show is asked for: the end arrives with the bool on.
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.anim.GetCurrentAnimatorStateInfo().normalizedTime >= 0.75f &&
                                                     w.anim.GetCurrentAnimatorStateInfo().IsName("Hide"); }, 20));
  // The flag is set on the animator directly, not through Show, so no new callback or scale change
  // mixes with the hide being tested.
  w.world.AddPhaseHook(FramePhase::AfterLate, [&] {
    if (w.anim.GetCurrentAnimatorStateInfo().IsName("Hide") && w.anim.GetCurrentAnimatorStateInfo().normalizedTime >= 1.0f)
      w.anim.SetBool("isShow", true);
  });
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.Ran("hidden"); }, 10));
  // The end of the hide finds the flag on and leaves the object active, but whoever waited for the
  // hide is still told.
  EXPECT_TRUE(w.panelObject.activeSelf());
  EXPECT_TRUE(w.Ran("onHide"));
}

TEST(UIController, AHideAskedBeforeTheFreshPanelStartsKeepsItHidden) {
  // A screen shown and covered or closed in the same frame (a menu that pushes or closes from its
  // own show) must not come back up when its animator starts.
  PanelWorld w;
  w.panel.Show(w.Note("shown"));
  w.panel.Hide(w.Note("hidden"));
  EXPECT_FALSE(w.panelObject.activeSelf());
  EXPECT_EQ((std::vector<std::string>{"onHide", "hidden"}), w.calls) << "the show it cut short never ends";
  w.Frame(10);
  EXPECT_FALSE(w.panelObject.activeSelf());
  // The show had set the scale to zero for its first frame, so the hide that cut it short has to
  // put it back.
  EXPECT_EQ(Vector3(1.0f), w.panelObject.transform().localScale());

  w.calls.clear();
  w.panel.Show(w.Note("shown again"));
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.Ran("shown again"); }, 20));
  // The callback of the interrupted show was kept, not discarded, and runs ahead of the newer one
  // when a show finally completes.
  EXPECT_EQ((std::vector<std::string>{"onShow", "shown", "shown again"}), w.calls);
}

TEST(UIController, DestroyPanelEndsWithItsFirstHide) {
  PanelWorld w;
  w.panel.onHideAction = UIController::OnHideAction::Destory;
  // The handle turns false once the object is destroyed, so the test can watch for that without
  // touching a dead object.
  Handle<GameObject> object(w.panelObject);
  w.panel.Show();
  // Ten frames are enough for the four-frame show to finish, so the hide starts from a settled
  // panel.
  w.Frame(10);
  w.panel.Hide();
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return !object; }, 20));
}

TEST(UIController, WithoutAControllerShowAndHideActAtOnce) {
  UIWorld w;
  GameObject& go = w.Element("Plain");
  // Without a graph there is no animation whose end could be awaited, so both calls must finish
  // before they return.
  go.AddComponent<Animator>();  // no controller asset
  auto& panel = go.AddComponent<UIController>();
  std::vector<std::string> calls;
  Connection showing = panel.onShow().Add([&] { calls.push_back("onShow"); });
  Connection hiding = panel.onHide().Add([&] { calls.push_back("onHide"); });

  panel.Hide([&] { calls.push_back("hidden"); });
  EXPECT_FALSE(go.activeSelf());
  EXPECT_FALSE(panel.isShow());
  EXPECT_EQ((std::vector<std::string>{"onHide", "hidden"}), calls);

  calls.clear();
  panel.Show([&] { calls.push_back("shown"); });
  EXPECT_TRUE(go.activeSelf());
  EXPECT_EQ((std::vector<std::string>{"onShow", "shown"}), calls);
}

TEST(UIController, AFreshlyShownPanelIsInvisibleForItsFirstFrameOnly) {
  PanelWorld w;
  w.panel.Show();
  EXPECT_EQ(Vector3(0.0f), w.panelObject.transform().localScale());
  // A negative scale marks "not sampled yet", because zero is one of the values being tested for.
  Vector3 during{-1.0f};
  // The hook runs in every frame but stores only its first sample, taken before the scale is
  // restored.
  w.world.AddPhaseHook(FramePhase::AfterLate, [&] {
    if (during.x < 0.0f) during = w.panelObject.transform().localScale();
  });
  w.Frame();
  EXPECT_EQ(Vector3(0.0f), during) << "zero while the frame runs";
  EXPECT_EQ(Vector3(1.0f), w.panelObject.transform().localScale()) << "restored at the end of the frame";
}

TEST(UIController, APanelShownAndSwitchedOffInTheSameFrameKeepsItsScale) {
  PanelWorld w;
  w.panel.Show();
  // Switching the object off directly bypasses Hide, so the scale must be restored by the
  // deactivation itself.
  w.panelObject.SetActive(false);  // the restoring routine never runs
  EXPECT_EQ(Vector3(1.0f), w.panelObject.transform().localScale());
  w.panelObject.SetActive(true);
  w.Frame();
  EXPECT_EQ(Vector3(1.0f), w.panelObject.transform().localScale());
}

TEST(UIController, IsPlayingOnlyDuringTheFirstPassOfShowOrHide) {
  PanelWorld w;
  w.panel.onHideAction = UIController::OnHideAction::None;  // starts hidden, stays in Init
  // Activating the object without calling Show leaves the graph in its Init state, which counts as
  // neither shown nor playing.
  w.panelObject.SetActive(true);
  w.Frame(3);
  EXPECT_EQ("Init", w.anim.GetCurrentAnimatorStateInfo().name);
  EXPECT_FALSE(w.panel.isShow());
  EXPECT_FALSE(w.panel.isPlaying());

  w.panel.Show();
  w.Frame(2);
  EXPECT_TRUE(w.panel.isPlaying());
  // Eight frames after the show began, the four-frame animation has had its first pass, and
  // isPlaying must be false from then on.
  w.Frame(6);
  EXPECT_FALSE(w.panel.isPlaying());
  EXPECT_TRUE(w.Ran("onShow"));

  w.panel.Hide();
  ASSERT_TRUE(Runner::RunUntil(w.world, [&] { return w.Ran("onHide"); }, 20));
  EXPECT_TRUE(w.panelObject.activeSelf()) << "a None panel stays active";
}

TEST(UIController, StateHookWithoutAPanelLogsTheMissingScript) {
  UIWorld w;
  AnimatorController graph = PanelGraph();
  // The graph's states look for a UIController beside the animator; this object has none, and the
  // error names the object.
  GameObject& go = w.Element("Orphan");
  go.AddComponent<Animator>().SetController(&graph);
  Log::Capture log;
  w.Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Orphan' missing script: UIController"));
}

TEST(BaseUI, StartHiddenDeactivatesTheHolderAndShowHideSwitchIt) {
  UIWorld w;
  GameObject& holder = w.Element("Holder");
  GameObject& go = w.Element("Base");
  // The object stays inactive until the flag and holder are set, because startHidden is applied
  // when it becomes active.
  go.SetActive(false);
  auto& ui = go.AddComponent<BaseUI>();
  ui.startHidden = true;
  ui.m_UIHolder = holder;
  go.SetActive(true);
  EXPECT_FALSE(holder.activeSelf());
  ui.ShowUI();
  EXPECT_TRUE(holder.activeSelf());
  ui.HideUI();
  EXPECT_FALSE(holder.activeSelf());
}

TEST(PanelHelpers, TriggersParametersCameraAndNotifications) {
  UIWorld w;
  AnimatorController graph;
  graph.parameters = {{"On", AnimatorParameterType::Trigger}, {"Off", AnimatorParameterType::Trigger}};
  graph.states = {{"Idle", 1.0f, true, 1.0f, {}, {}}, {"In", 1.0f, true, 1.0f, {}, {}}};
  // The single transition waits for the "On" trigger, so reaching "In" proves that AnimateIn set
  // it.
  graph.transitions = {{"Idle", "In", {{"On", ConditionMode::If, 0.0f}}, false, 1.0f}};
  GameObject& go = w.Element("Animated");
  Animator& anim = go.AddComponent<Animator>();
  anim.SetController(&graph);
  auto& animated = go.AddComponent<AnimatedUI>();
  animated.AnimateIn();
  w.Frame();
  EXPECT_EQ("In", anim.GetCurrentAnimatorStateInfo().name);
  EXPECT_TRUE(AnimatorHelper::HasParameter("Off", &anim));
  // Parameter names are case-sensitive, and a null animator is answered with false.
  EXPECT_FALSE(AnimatorHelper::HasParameter("off", &anim));
  EXPECT_FALSE(AnimatorHelper::HasParameter("On", nullptr));

  GameObject& camera = GameObject::Create("UICam");
  // The camera is found by this tag, so it must be set before the frame in which the canvas helper
  // starts.
  camera.SetTag("UICamera");
  w.canvasObject.AddComponent<AssignUICameraOnStart>();
  w.Frame();
  EXPECT_EQ(&camera, w.canvas.worldCamera.Get());

  w.world.RegisterPrefab("Line", [](GameObject& line) { line.AddComponent<Label>(); });
  auto& queue = w.Add<NotificationQueueUI>("Queue");
  queue.notificationTemplate = "Line";
  queue.AddNotification("Quest updated");
  ASSERT_EQ(1u, queue.notificationPool.pooledObjects.size());
  GameObject* line = queue.notificationPool.pooledObjects[0].Get();
  EXPECT_EQ(&queue.transform(), line->transform().parent());
  EXPECT_EQ("Quest updated", line->GetComponent<Label>()->text);
  // An inactive line counts as finished, so the next notification takes it over instead of growing
  // the pool.
  line->SetActive(false);
  queue.AddNotification("Gold +10");
  EXPECT_EQ(1u, queue.notificationPool.pooledObjects.size()) << "a finished line is reused";
  EXPECT_EQ("Gold +10", line->GetComponent<Label>()->text);
  EXPECT_EQ(&queue, NotificationQueueUI::Instance());
}
