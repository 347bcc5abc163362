/*
 * Feeds RunOptions::Parse with made-up command lines and checks the fields it fills, or the reason
 * it gives when it returns false. The parsing tests go through one helper that builds argc and
 * argv from strings. The last test ties the accepted range of seconds to the Runner, which counts
 * frames in an int: the longest span must still fit, and the shortest must give a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/startup/RunOptions.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"

using Orv::Vellora::RunOptions;

namespace {
// args is a copy because argv needs writable characters and a program name in front. The name is
// inserted before the pointers are taken, since an insertion can move the strings and leave
// earlier pointers dangling.
bool Parse(std::vector<std::string> args, RunOptions& out, std::string& error) {
  args.insert(args.begin(), "vellora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunOptions::Parse(static_cast<int>(argv.size()), argv.data(), out, &error);
}
}  // namespace

TEST(RunOptions, ReadsTheSecondsAndStepsOverTheFolderOptions) {
  struct Case {
    std::vector<std::string> args;
    double seconds;
  };
  // 5.0 is the value without options. 1e-50 would be 0 as a float, and 33554431.984375, which is
  // 2^25 - 1/64, would round to 33554432, so both show that the seconds are kept as a double.
  for (const auto& tc : {Case{{}, 5.0f}, Case{{"--headless", "--seconds", "2.5"}, 2.5f}, Case{{"--seconds=0"}, 0.0f},
                         Case{{"--data-dir", "/tmp/x", "--content=/c", "--seconds", "3"}, 3.0f},
                         // Too short for a float, but at least one frame all the same.
                         Case{{"--seconds", "1e-50"}, 1e-50},
                         Case{{"--seconds", "33554431.984375"}, 33554431.984375},
                         // An option is never taken as a folder.
                         Case{{"--content", "--seconds", "2"}, 2.0}}) {
    SCOPED_TRACE(testing::PrintToString(tc.args));
    RunOptions options;
    std::string error;
    EXPECT_TRUE(Parse(tc.args, options, error)) << error;
    EXPECT_EQ(options.seconds, tc.seconds);
  }
}

TEST(RunOptions, RejectsBadValuesAndUnknownOptionsWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Some numbers sit just past a limit: 33554432 seconds at 64 frames each are 2^31 frames, one
  // more than an int holds, and 18446744073709551616 is 2^64, one more than UINT64_MAX. 1e400 is
  // beyond even a double.
  for (const auto& tc : {Case{{"--seconds", "abc"}, "'abc'"}, Case{{"--seconds", "3s"}, "'3s'"},
                         Case{{"--seconds", "-1"}, "'-1'"}, Case{{"--seconds", "inf"}, "'inf'"},
                         Case{{"--seconds=nan"}, "'nan'"}, Case{{"--seconds="}, "''"},
                         Case{{"--seconds"}, "needs a number"}, Case{{"--second", "10"}, "unknown option '--second'"},
                         // Beyond the frames an int counts: the run would stop short of the span.
                         Case{{"--seconds", "1e38"}, "longer than a run can last (at most 33554431 seconds)"},
                         Case{{"--seconds", "33554432"}, "longer than a run"},
                         Case{{"--seconds", "1e400"}, "beyond the numbers it can read"},
                         // An option is not another one's value.
                         Case{{"--screenshot", "--seconds", "1"}, "--screenshot needs a value"},
                         Case{{"--store", "online"}, "'offline' or 'sandbox', not 'online'"},
                         Case{{"--store"}, "--store needs a value"},
                         Case{{"--record", "a.rec", "--replay", "b.rec"}, "cannot be given together"},
                         Case{{"--start", "../x"}, "a slot name"}, Case{{"--start", "saveslot0"}, "a slot name"},
                         Case{{"--speed", "0"}, "above 0"}, Case{{"--speed=nan"}, "above 0"}, Case{{"--speed"}, "needs a value"},
                         Case{{"--seed", "-1"}, "--seed needs a whole number"},
                         Case{{"--seed", "18446744073709551616"}, "--seed needs"}}) {
    SCOPED_TRACE(testing::PrintToString(tc.args));
    RunOptions options;
    std::string error;
    EXPECT_FALSE(Parse(tc.args, options, error));
    EXPECT_NE(error.find(tc.says), std::string::npos) << error;
  }
}

TEST(RunOptions, TheStoreIsOfflineUnlessTheSandboxIsAsked) {
  RunOptions options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.store, "offline");
  ASSERT_TRUE(Parse({"--store", "sandbox"}, options, error)) << error;
  EXPECT_EQ(options.store, "sandbox");
  // The same options object is parsed into again, so this shows that an explicit offline replaces
  // the earlier sandbox.
  ASSERT_TRUE(Parse({"--store=offline"}, options, error)) << error;
  EXPECT_EQ(options.store, "offline");
}

TEST(RunOptions, ReadsTheRecordingAndReplayOptions) {
  RunOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--record", "play.rec", "--start=saveslot2", "--seed", "18446744073709551615"}, options, error)) << error;
  EXPECT_EQ(options.record, "play.rec");
  EXPECT_EQ(options.start, "saveslot2");
  EXPECT_EQ(options.seed, UINT64_MAX);
  // A second object, so that the start and seed given above cannot hide the defaults checked
  // below.
  RunOptions replay;
  ASSERT_TRUE(Parse({"--replay=play.rec", "--speed", "0.25", "--data-dir=/tmp/r"}, replay, error)) << error;
  EXPECT_EQ(replay.replay, "play.rec");
  EXPECT_EQ(replay.speed, 0.25);
  EXPECT_TRUE(replay.dataDirGiven);
  EXPECT_EQ(replay.start, "title");
  EXPECT_FALSE(replay.seed);
}

TEST(RunOptions, TheLongestAndShortestSpansRunAsAsked) {
  using namespace Orv::Engine;
  World world;
  EXPECT_EQ(Runner::RunSeconds(world, 1e-50), 1);
  // The limit in frames, rounded up, is exactly INT32_MAX, so one frame more could not be counted.
  EXPECT_EQ(std::ceil(RunOptions::MaxSeconds() / Runner::kFrame), 2147483647.0);
}
