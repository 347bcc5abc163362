/*
 * Checks the command line parser through a small helper that builds an argv from plain strings:
 * accepted lines must give the expected seconds, and rejected ones must explain themselves in the
 * error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunOptions.h"

using Orv::Vellora::RunOptions;

namespace {
bool Parse(std::vector<std::string> args, RunOptions& out, std::string& error) {
  // The program name goes in before the pointers are taken, since inserting can move the strings
  // and leave earlier pointers dangling.
  args.insert(args.begin(), "vellora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunOptions::Parse(static_cast<int>(argv.size()), argv.data(), out, &error);
}
}  // namespace

TEST(RunOptions, ReadsTheSecondsAndStepsOverTheFolderOptions) {
  struct Case {
    std::vector<std::string> args;
    float seconds;
  };
  // In the last case "--content" takes "--seconds" as its folder, so no seconds are given and the
  // default of 5 stays.
  for (const auto& tc : {Case{{}, 5.0f}, Case{{"--headless", "--seconds", "2.5"}, 2.5f}, Case{{"--seconds=0"}, 0.0f},
                         Case{{"--data-dir", "/tmp/x", "--content=/c", "--seconds", "3"}, 3.0f},
                         Case{{"--content", "--seconds"}, 5.0f}}) {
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
  for (const auto& tc : {Case{{"--seconds", "abc"}, "'abc'"}, Case{{"--seconds", "3s"}, "'3s'"},
                         Case{{"--seconds", "-1"}, "'-1'"}, Case{{"--seconds", "inf"}, "'inf'"},
                         Case{{"--seconds=nan"}, "'nan'"}, Case{{"--seconds="}, "''"},
                         Case{{"--seconds"}, "needs a number"}, Case{{"--second", "10"}, "unknown option '--second'"}}) {
    SCOPED_TRACE(testing::PrintToString(tc.args));
    RunOptions options;
    std::string error;
    EXPECT_FALSE(Parse(tc.args, options, error));
    // Only a fragment of the message is compared, so its other wording may change.
    EXPECT_NE(error.find(tc.says), std::string::npos) << error;
  }
}
