/*
 * Checks when timed calls and coroutines run as a World is stepped by hand. Components register
 * named handlers or start routines, the tests advance the world by frames of known length, and
 * counters or string logs show what ran and in which order. Game time follows the time scale and
 * real time does not, which is what separates several of the cases.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
// Invoke refers to the handler by the name given here, and the counter shows how often it ran.
struct Counter : Component {
  int calls = 0;
  void Awake() override { RegisterMessage("Tick", [this] { ++calls; }); }
};
}  // namespace

TEST(TimedCalls, OnceAfterDelayOnGameTime) {
  World world;
  auto& c = GameObject::Create("c").AddComponent<Counter>();
  c.Invoke("Tick", 1.0f);
  EXPECT_TRUE(c.IsInvoking("Tick"));
  // A frame is 1/64 s, which binary floating point holds exactly, so the sums have no rounding and
  // the call is due on frame 64 and not on 63.
  Runner::RunFrames(world, 63);
  EXPECT_EQ(c.calls, 0);
  Runner::RunFrames(world, 1);  // 64/64 s: due now
  EXPECT_EQ(c.calls, 1);
  EXPECT_FALSE(c.IsInvoking("Tick"));
}

TEST(TimedCalls, RepeatingFiresOncePerIntervalPassed) {
  World world;
  auto& c = GameObject::Create("c").AddComponent<Counter>();
  c.InvokeRepeating("Tick", 0.25f, 0.125f);
  // Without this the one-second step would be cut to a third of a second, which reaches the call
  // at 0.25 but not the one at 0.375.
  world.maximumDeltaTime = 10.0f;
  world.Step(1.0f);  // due at 0.25, 0.375, ... 1.0: seven calls
  EXPECT_EQ(c.calls, 7);
  c.CancelInvoke("Tick");
  world.Step(1.0f);
  EXPECT_EQ(c.calls, 7);
}

TEST(TimedCalls, StallAtTimeScaleZeroAndResume) {
  World world;
  auto& c = GameObject::Create("c").AddComponent<Counter>();
  c.Invoke("Tick", 0.5f);
  world.SetTimeScale(0.0f);
  // Frames still run at scale 0 but add no game time, so the full 0.5 s remains afterwards: 32
  // frames of 1/64 s.
  Runner::RunFrames(world, 100);
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(world.GameTime(), 0.0);
  world.SetTimeScale(1.0f);
  Runner::RunFrames(world, 32);
  EXPECT_EQ(c.calls, 1);
}

TEST(TimedCalls, SurviveDisableEndWithDestroy) {
  World world;
  auto& c = GameObject::Create("c").AddComponent<Counter>();
  c.Invoke("Tick", 0.0f);
  c.SetEnabled(false);
  world.Step(Runner::kFrame);
  EXPECT_EQ(c.calls, 1) << "disabled components still get timed calls";

  // This form brings its own callback and needs no registered handler. Even with a delay of 0 it
  // waits for a step, so the destroy below comes first and drops it.
  c.Invoke("Later", 0.0f, [&] { ADD_FAILURE() << "fired after destroy"; });
  Destroy(&c.gameObject());
  world.Step(Runner::kFrame);
}

TEST(TimedCalls, UnknownHandlerIsAnError) {
  World world;
  auto& c = GameObject::Create("c").AddComponent<Counter>();
  c.Invoke("Missing", 0.0f);
  // Capturing starts after Invoke, so the expected error has to come from the step in which the
  // call falls due, when the name is looked up.
  Log::Capture log;
  world.Step(Runner::kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
}

namespace {
// Each routine logs a word after each wait, so the last entry tells how far it has come.
struct Worker : Component {
  std::vector<std::string> log;
  Routine Waits() {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitForSeconds(0.5f);
    log.push_back("seconds");
    co_await WaitForSecondsRealtime(0.25f);
    log.push_back("realtime");
  }
  Routine Inner() {
    log.push_back("inner");
    co_await NextFrame();
    log.push_back("inner done");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer done");
  }
  Routine Forever() {
    // Never returns, so it leaves the scheduler only by being stopped.
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
};
}  // namespace

TEST(Routines, WaitKindsResumeWhenDue) {
  World world;
  auto& w = GameObject::Create("w").AddComponent<Worker>();
  w.StartCoroutine(w.Waits());
  EXPECT_EQ(w.log, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
  world.Step(Runner::kFrame);
  EXPECT_EQ(w.log.back(), "frame");
  // The half second counts from the frame that logged "frame", so it takes 32 more frames: nothing
  // after 31, done on the next.
  Runner::RunFrames(world, 31);
  EXPECT_EQ(w.log.back(), "frame");
  world.Step(Runner::kFrame);
  EXPECT_EQ(w.log.back(), "seconds");
  world.SetTimeScale(0.0f);
  // 16 frames of 1/64 s make the 0.25 s of real time.
  Runner::RunFrames(world, 16);
  EXPECT_EQ(w.log.back(), "realtime") << "real time runs at time scale 0";
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
}

TEST(Routines, GameSecondsStallAtTimeScaleZero) {
  World world;
  auto& w = GameObject::Create("w").AddComponent<Worker>();
  w.StartCoroutine(w.Waits());
  world.Step(Runner::kFrame);
  world.SetTimeScale(0.0f);
  // Far more than the 32 frames the wait would take at normal scale.
  Runner::RunFrames(world, 200);
  EXPECT_EQ(w.log.back(), "frame");
}

TEST(Routines, NestedRoutineResumesItsCaller) {
  World world;
  auto& w = GameObject::Create("w").AddComponent<Worker>();
  w.StartCoroutine(w.Outer());
  // Inner has already run up to its wait when StartCoroutine returns. This one step ends it and
  // resumes Outer in the same frame.
  world.Step(Runner::kFrame);
  EXPECT_EQ(w.log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST(Routines, StopByIdByDeactivationAndByDestroy) {
  World world;
  auto& w = GameObject::Create("w").AddComponent<Worker>();
  RoutineId id = w.StartCoroutine(w.Forever());
  world.Step(Runner::kFrame);
  w.StopCoroutine(id);
  world.Step(Runner::kFrame);
  // One tick at the start and one from the first step; the step after the stop adds none.
  EXPECT_EQ(w.log.size(), 2u);

  w.StartCoroutine(w.Forever());
  w.SetEnabled(false);
  world.Step(Runner::kFrame);
  EXPECT_EQ(w.log.size(), 4u) << "disabling the component keeps its routines";
  w.gameObject().SetActive(false);
  world.Step(Runner::kFrame);
  EXPECT_EQ(w.log.size(), 4u) << "deactivating the object stops them";
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);

  Log::Capture log;
  // An inactive object cannot start a routine: the id comes back as 0 and an error is logged.
  EXPECT_EQ(w.StartCoroutine(w.Forever()), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));

  w.gameObject().SetActive(true);
  w.StartCoroutine(w.Forever());
  Destroy(&w.gameObject());
  // Checked before the next step: destroying the object ends its routines at once.
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
  world.Step(Runner::kFrame);
}

TEST(Routines, UntilEndOfFrameFixedStepAndOperation) {
  World world;
  struct Probe : Component {
    std::vector<std::string> seen;
    bool flag = false;
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
    void LateUpdate() override { seen.push_back("late"); }
    Routine Run() {
      co_await WaitForEndOfFrame();
      seen.push_back("end of frame");
      co_await WaitForFixedUpdate();
      seen.push_back("fixed");
      co_await WaitUntil([this] { return flag; });
      seen.push_back("until");
      co_await WaitFor(op);
      seen.push_back("op");
    }
  };
  auto& p = GameObject::Create("p").AddComponent<Probe>();
  p.StartCoroutine(p.Run());
  // A frame of zero length still runs LateUpdate and then the end of the frame, in that order.
  world.Step(0.0f);
  EXPECT_EQ(p.seen, (std::vector<std::string>{"late", "end of frame"}));
  // Long enough for a fixed step, which runs ahead of LateUpdate: "fixed" lands at index 2 and
  // "late" at 3.
  world.Step(0.02f);
  EXPECT_EQ(p.seen.back(), "late");
  EXPECT_EQ(p.seen[2], "fixed");
  p.flag = true;
  world.Step(0.0f);
  // The condition is checked before LateUpdate, so "until" takes index 4 and this frame's "late"
  // follows it.
  EXPECT_EQ(p.seen[4], "until");
  p.op->isDone = true;
  world.Step(0.0f);
  // The finished operation resumes the routine before LateUpdate, so "op" is in the list but not
  // last.
  EXPECT_EQ(p.seen.back(), "late");
  EXPECT_NE(std::find(p.seen.begin(), p.seen.end(), "op"), p.seen.end());
}

TEST(Routines, ThrowingRoutineIsLoggedAndEnds) {
  World world;
  struct Bad : Component {
    Routine Run() {
      co_await NextFrame();
      throw std::runtime_error("routine broke");
    }
  };
  auto& b = GameObject::Create("b").AddComponent<Bad>();
  b.StartCoroutine(b.Run());
  Log::Capture log;
  // The exception must not leave Step; it is logged and the routine is removed.
  world.Step(Runner::kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
}

TEST(Time, ScaledUnscaledAndClampedFrames) {
  World world;
  world.SetTimeScale(0.5f);
  world.Step(0.25f);
  EXPECT_EQ(world.deltaTime(), 0.125f);
  EXPECT_EQ(world.unscaledDeltaTime(), 0.25f);
  world.Step(2.0f);  // a stall: cut to a third of a second
  EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), 1.0f / 3.0f);
  // Real time takes in the whole stall, 0.25 + 2.0, although the frame's delta was cut.
  EXPECT_DOUBLE_EQ(world.RealTime(), 2.25);
  EXPECT_EQ(world.FrameCount(), 2);
  Log::Capture log;
  world.SetTimeScale(-1.0f);
  // A negative scale is refused and the earlier one stays.
  EXPECT_EQ(world.timeScale(), 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Time scale"));
}

TEST(TimedCalls, RepeatingCallCanCancelItselfWhileRunning) {
  World world;
  struct SelfStop : Component {
    int calls = 0;
    void Awake() override {
      RegisterMessage("Pulse", [this] {
        // The call still counts as pending while its own handler runs, which is what lets the
        // handler cancel the repeats to come.
        EXPECT_TRUE(IsInvoking("Pulse"));
        if (++calls == 3) CancelInvoke("Pulse");
      });
    }
  };
  auto& c = GameObject::Create("c").AddComponent<SelfStop>();
  c.InvokeRepeating("Pulse", 0.0f, Runner::kFrame);
  // More frames than the three calls need, so a repeat that outlived its cancel would raise the
  // count.
  Runner::RunFrames(world, 10);
  EXPECT_EQ(c.calls, 3);
  EXPECT_FALSE(c.IsInvoking("Pulse"));
}

TEST(Runner, RunSecondsRunsWholeFramesAndNothingForAnEmptySpan) {
  struct Case {
    float seconds;
    float frame;
    int frames;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A part frame counts as a whole one: 0.01 s is less than 1/64 s and still runs one frame. NaN,
  // and spans or frames of zero or less, run none.
  for (const Case tc : {Case{1.0f, Runner::kFrame, 64}, Case{0.01f, Runner::kFrame, 1}, Case{0.0f, Runner::kFrame, 0},
                        Case{-1.0f, Runner::kFrame, 0}, Case{nan, Runner::kFrame, 0}, Case{1.0f, 0.0f, 0},
                        Case{1.0f, -Runner::kFrame, 0}}) {
    SCOPED_TRACE(testing::Message() << tc.seconds << " s in frames of " << tc.frame);
    World world;
    EXPECT_EQ(Runner::RunSeconds(world, tc.seconds, tc.frame), tc.frames);
    EXPECT_EQ(world.FrameCount(), tc.frames);
  }
}
