/*
 * Plays a short scripted game while recording its input, replays the recording in a fresh world
 * and checks that the outcome is the same. Played owns a world whose hook turns input into a
 * walked distance and a submit count; its digest goes to both recorder and replayer, which is how
 * a replay that drifts is noticed. RecordAPlay and Replay are the two halves that the first two
 * tests join. The later tests run no world and work on InputRecording itself: extreme values
 * through Write and Read, and malformed text that Read has to refuse.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/input/InputRecording.h"

using namespace Orv::Engine;

namespace {
constexpr int kMove = 0, kSubmit = 2;

// A world whose player walks with D/A and submits with E, driven by script; what it "is" (the
// digest) is the sum of what its player did.
struct Played {
  // World comes first because initialisers run in declaration order: input needs world, and script
  // and player need input. The hook below captures this, so a Played has to stay where it was
  // built; it is passed by reference and not copied.
  World world;
  InputSystem& input = world.System<InputSystem>();
  ScriptedInput& script = input.AddBackend<ScriptedInput>(input);
  InputPlayer& player = input.AddPlayer(0);
  float walked = 0.0f;
  int submits = 0;
  Played() {
    input.DefineAction({kMove, "Move", 4.0f});
    input.DefineAction({kSubmit, "Submit", 0.0f});
    player.AddMap({1, ControllerType::Keyboard, 0, 0, true, {{kMove, int(KeyCode::D)}, {kSubmit, int(KeyCode::E)}}});
    world.AddPhaseHook(FramePhase::AfterUpdate, [this] {
      walked += player.GetAxis(kMove) * world.deltaTime();
      // This counts edges, so a button kept down over several frames adds one submit.
      if (player.GetButtonDown(kSubmit)) ++submits;
    });
  }
  // Distance counts in steps of 1/1024 and the rest is cut off: two submits and 0.5 walked give
  // 2000006 + 512 = 2000518. The walk has to stay at zero or above, since a negative float has no
  // defined conversion to an unsigned type.
  uint64_t Digest() const { return static_cast<uint64_t>(submits) * 1000003u + static_cast<uint64_t>(walked * 1024.0f); }
};

// Presses, held axes and a key, over frames of two lengths.
InputRecording RecordAPlay() {
  Played p;
  InputRecording recording;
  // Made before the first frame, so that the state at the start is recorded too. The lambda refers
  // to p, which is declared earlier and so outlives the recorder.
  InputRecorder recorder(p.world, recording, [&] { return p.Digest(); });
  p.script.UseDevice(ControllerType::Keyboard);
  Runner::RunFrames(p.world, 3, 1.0f / 64.0f);
  // The smoothed axis climbs by 4 a second, 1/16 a frame here, so after these ten frames it stands
  // at 0.625, still short of 0.75.
  p.script.SetAxis(kMove, 0.75f);
  Runner::RunFrames(p.world, 10, 1.0f / 64.0f);
  p.script.Press(kSubmit);
  // Thirteen frames are done at this point, so a replay has to hand this out before the
  // fourteenth.
  recorder.Ask("save saveslot1");
  // Two frames, because the press lasts for the first only. In the second the button is up again,
  // which lets the key E below give a new edge and so the second submit.
  Runner::RunFrames(p.world, 2, 0.02f);
  p.script.SetAxis(kMove, 0.0f);
  p.script.PressKey(KeyCode::E);
  Runner::RunFrames(p.world, 5, 0.02f);
  // Adds the state after the last frame: 20 frames give 21 digests.
  recorder.Finish();
  EXPECT_EQ(p.submits, 2);
  return recording;
}

// What a replay leaves behind, filled in place. An empty difference means that no compared state
// differed.
struct Replayed {
  Played p;
  std::vector<std::string> asks;
  std::optional<int64_t> difference;
};

void Replay(const InputRecording& recording, Replayed& r) {
  InputReplayer replayer(r.p.world, recording, [&] { return r.p.Digest(); });
  // What the devices do during a replay does not count.
  r.p.script.Hold(kSubmit);
  // The loop asks whether there is a value, not what it is. Asks are fetched before the step, so
  // FramesDone counts the frames already played, and the step gets the recorded length.
  while (const auto seconds = replayer.NextFrameSeconds()) {
    for (auto& ask : replayer.DueAsks()) r.asks.push_back(std::to_string(replayer.FramesDone()) + " " + ask);
    r.p.world.Step(*seconds);
  }
  // Comes before FirstDifference because the last digest describes the state after the last frame.
  replayer.Finish();
  r.difference = replayer.FirstDifference();
}

}  // namespace

TEST(InputRecording, APlayRecordedReplaysToTheSameStateThroughItsFileForm) {
  const InputRecording recording = RecordAPlay();
  EXPECT_EQ(recording.FrameCount(), 20);
  EXPECT_EQ(recording.digests.size(), 21u) << "the state before every frame and at the end";
  // The script gives six stretches: 3 frames at rest, 10 walking, the press, 1 walking, the key, 4
  // at rest. The bound leaves a little room above that.
  EXPECT_LE(recording.runs.size(), 8u) << "frames with the same input share one run";

  InputRecording read;
  std::string error;
  ASSERT_TRUE(InputRecording::Read(recording.Write(), read, &error)) << error;
  // Writing the parsed copy again must give the same text, which also covers fields that are not
  // compared one by one here.
  EXPECT_EQ(read.Write(), recording.Write());

  Replayed r;
  Replay(read, r);
  EXPECT_EQ(r.difference, std::nullopt);
  EXPECT_EQ(r.p.submits, 2);
  EXPECT_EQ(r.asks, std::vector<std::string>{"13 save saveslot1"});
  // Real time adds up float frame lengths, and 0.02f widened to double is not the double 0.02, so
  // the expected sum has to start from the float as well.
  EXPECT_DOUBLE_EQ(r.p.world.RealTime(), 13.0 / 64.0 + 7 * double{0.02f});
  // The replaying script did not choose a device, so the keyboard comes from the recording.
  EXPECT_EQ(r.p.player.GetLastActiveController()->type(), ControllerType::Keyboard);
}

TEST(InputRecording, AReplayThatGoesAnotherWayNamesTheFirstFrameAfterWhichItDiffers) {
  InputRecording recording = RecordAPlay();
  // The axis let go three frames early: the walk after frame 10 is shorter.
  ASSERT_GE(recording.runs.size(), 2u);
  RecordedRun& walk = recording.runs[1];
  // Makes sure that run 1 is the ten frames of walking before it is cut.
  ASSERT_EQ(walk.frame.actions.size(), 1u);
  ASSERT_EQ(walk.count, 10);
  walk.count = 7;
  // 7 + 3 keeps the total at 20 frames, while the digests stay those of the full walk. The new run
  // reads walk before the insert; afterwards walk may dangle, since the vector can reallocate.
  recording.runs.insert(recording.runs.begin() + 2,
                        RecordedRun{3, RecordedFrame{walk.frame.seconds, walk.frame.device, {}, {}, {}}});
  Replayed r;
  Replay(recording, r);
  // After ten frames both have walked (1 + ... + 7)/1024 = 28/1024. In the eleventh the recorded
  // axis is at 8/16 and adds 8/1024, the released one adds less, so the digests part there.
  EXPECT_EQ(r.difference, 11) << "three frames at rest, then seven walked; the eleventh is the first at rest";
}

TEST(InputRecording, FloatsAndBigNumbersKeepEveryBit) {
  InputRecording recording;
  recording.seed = UINT64_MAX;
  recording.clock = INT64_MIN;
  recording.start = "load saveslot3";
  // The length is passed because the bytes begin with a null, where a plain C string would end.
  recording.files["Save/saveslot3.sav"] = std::string("\0\x01\xff text\n", 9);
  recording.files["settings.txt"] = "";
  // Tiny values and 0.1f come back as the same float only if enough digits are written.
  recording.AddFrame(
      {FLT_MIN, ControllerType::Joystick, {{0, 1, -1.0f}, {0, 16, 0.1f}, {9999999, 4, 1e-30f}}, {13, 96}, {}});
  // A frame without a device has to come back without one, not with a default.
  recording.AddFrame({1.0f / 3.0f, std::nullopt, {}, {}, {}});
  RecordedFrame window{0.02f, ControllerType::Mouse, {}, {}, {}};
  using K = WindowInput::Kind;
  // Inputs with and without a path. The text holds a blank, a line end, a null and an equals sign,
  // which would break a format of lines and blank-separated fields if written raw.
  window.window = {{K::PointerOver, "p/0", 0, 0, 0, ""},
                   {K::PointerOver, "", 0, 0, 0, ""},
                   {K::PointerDown, "12/3/0/7", 2, 0, 0, ""},
                   {K::PointerUp, "", 1, 0, 0, ""},
                   {K::Scroll, "0/1", 0, -FLT_MAX, 1e-30f, ""},
                   {K::Text, "", 0, 0, 0, std::string("a b\n\0\xff=", 7)},
                   {K::Backspace, "", 0, 0, 0, ""}};
  recording.AddFrame(window);
  // The file gives a digest four hexadecimal digits, so 0xffff is the largest that fits; the
  // second number of a result takes sixteen.
  recording.digests = {0, 0xffff, 0x1234};
  recording.results["Save/autosave1.sav"] = {12345, 0xfedcba9876543210ull};
  InputRecording read;
  std::string error;
  ASSERT_TRUE(InputRecording::Read(recording.Write(), read, &error)) << error;
  EXPECT_EQ(read.seed, recording.seed);
  EXPECT_EQ(read.clock, recording.clock);
  EXPECT_EQ(read.start, recording.start);
  EXPECT_EQ(read.files, recording.files);
  // The three frames differ, so none shares a run. The size is asserted because the loop indexes
  // by it.
  ASSERT_EQ(read.runs.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read.runs[i].frame, recording.runs[i].frame) << i;
  EXPECT_EQ(read.digests, recording.digests);
  EXPECT_EQ(read.results, recording.results);
}

TEST(InputRecording, MalformedFilesAreRefusedWithTheLineAndTheReason) {
  const std::string head = "vellora-input 2\nseed 1\nclock 0\n";
  // The first ten characters are the digests line alone; the last case uses them to put an unknown
  // item where the end belongs.
  const std::string tail = "digests 0\nend\n";
  struct Case {
    std::string text;
    const char* says;
  };
  // The second field is a part of the message, not the whole. In the case with two long runs the
  // first count is accepted, but 2147483647 + 2 goes past a 32-bit int, so the reader has to
  // refuse the sum and not let it wrap.
  for (const auto& tc : {
           Case{"", "line 1: not a recording of version 2"},
           Case{"vellora\n", "line 1: not a recording of version 2"},
           Case{"vellora-input 1\nseed 1\n",
                "line 1: a recording of version '1', which this game does not replay: it reads "
                "version 2 (record it again)"},
           Case{head + "frames 1\n", "line 4: the recording ends within its frames"},
           Case{head + "frames 1\n1 0.015625 k\n" + "digests 0\n", "has no end"},
           Case{head + "frames 0\n" + tail + "more\n", "more after the end"},
           Case{head + "seed x\n", "line 4: the seed"},
           Case{head + "file ../../etc/passwd AAAA\n", "no plain path"},
           Case{head + "file /abs AAAA\n", "no plain path"},
           Case{head + "file Save\\\\x AAAA\n", "no plain path"},
           Case{head + "file a.sav AAA\n", "not base64"},
           Case{head + "file a.sav AAAA\nfile a.sav AAAA\n", "comes twice"},
           Case{head + "ask 5 save saveslot1\nask 4 restart\n", "in order"},
           Case{head + "ask 2 restart\nframes 1\n1 0.015625 k\n" + tail, "after the last frame"},
           Case{head + "frames 1\n0 0.015625 k\n", "frame count '0'"},
           Case{head + "frames 1\n2147483649 0.015625 k\n", "within the limit"},
           Case{head + "frames 2\n2147483647 0.015625 k\n2 0.015625 k\n", "line 6: the frame count"},
           Case{head + "frames 1\n1 -0.01 k\n", "frame time '-0.01'"},
           Case{head + "frames 1\n1 nan k\n", "frame time 'nan'"},
           Case{head + "frames 1\n1 0.015625 x\n", "device 'x'"},
           Case{head + "frames 1\n1 0.015625 k 2=1.5\n", "action '2=1.5'"},
           Case{head + "frames 1\n1 0.015625 k 2=0\n", "action '2=0'"},
           Case{head + "frames 1\n1 0.015625 k 3=1 2=1\n", "in order"},
           Case{head + "frames 1\n1 0.015625 k 2=1 2=1\n", "in order"},
           Case{head + "frames 1\n1 0.015625 k #13 #13\n", "rising order"},
           Case{head + "frames 1\n1 0.015625 k #512\n", "#code, 1 to 511"},
           Case{head + "frames 1\n1 0.015625 k #13 2=1\n", "before the keys"},
           Case{head + "frames 1\n1 0.015625 m over=- #13\n", "comes after the actions and the keys"},
           Case{head + "frames 1\n1 0.015625 m over=0\n", "window input 'over=0'"},
           Case{head + "frames 1\n1 0.015625 m over=0/01\n", "window input 'over=0/01'"},
           Case{head + "frames 1\n1 0.015625 m over=x/1\n", "window input 'over=x/1'"},
           Case{head + "frames 1\n1 0.015625 m down=3@0/1\n", "window input 'down=3@0/1'"},
           Case{head + "frames 1\n1 0.015625 m up=0/1\n", "window input 'up=0/1'"},
           Case{head + "frames 1\n1 0.015625 m scroll=1@0/1\n", "window input 'scroll=1@0/1'"},
           Case{head + "frames 1\n1 0.015625 m scroll=inf,1@0/1\n", "window input 'scroll=inf,1@0/1'"},
           Case{head + "frames 1\n1 0.015625 m text=\n", "window input 'text='"},
           Case{head + "frames 1\n1 0.015625 m text=A\n", "window input 'text=A'"},
           Case{head + "frames 1\n1 0.015625 m backspace=1\n", "window input 'backspace=1'"},
           Case{head + "frames 1\n1 0.015625 m click=0@0/1\n", "window input 'click=0@0/1'"},
           Case{head + "frames 1\n1 0.015625 k\ndigests 3\n", "at most one more than the frames"},
           Case{head + "frames 1\n1 0.015625 k\ndigests 2\n00aa00b\n", "4 hexadecimal digits"},
           Case{head + "frames 0\ndigests 0\nresult x 1 123\n", "16 hexadecimal digits"},
           Case{head + "frames 0\n" + tail.substr(0, 10) + "resolt\n", "'resolt' is not an item"},
       }) {
    SCOPED_TRACE(tc.text);
    InputRecording out;
    // A mark that has to survive: head already carries seed 1 when a later line fails, so parsed
    // values may reach out only once the whole text is accepted.
    out.seed = 77;
    std::string error;
    EXPECT_FALSE(InputRecording::Read(tc.text, out, &error));
    EXPECT_NE(error.find(tc.says), std::string::npos) << error;
    EXPECT_EQ(out.seed, 77u) << "a refused file changes nothing";
  }
}
