/*
 * Sends lines of text through the shared GameConsole and checks the answers, the failures and the
 * history. Run splits a line at spaces, picks the command whose name equals the first word and
 * passes the other words to its Execute, whose string is the answer. An unknown name, an overlong
 * line or a throwing command leaves Run as an exception. Small commands defined here make the
 * split visible, claim a name already in use or throw, and each test opens its own World before it
 * touches the console.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/game/GameConsole.h"
#include "framework/text/Loc.h"

using namespace Orv::Common;

namespace {
// The answer is the number of arguments followed by each one in brackets, so that empty arguments
// can be seen: an empty word and "a" give "2[][a]".
class EchoCommand : public DebugCommand {
 public:
  explicit EchoCommand(std::string name) : m_name(std::move(name)) {}
  std::string CommandName() const override { return m_name; }
  std::string CommandUsage() const override { return "echo words..."; }
  std::string Execute(const std::vector<std::string>& values) override {
    std::string out = std::to_string(values.size());
    for (const auto& v : values) out += "[" + v + "]";
    return out;
  }

 private:
  std::string m_name;
};

// Claims the name of the built-in help. The console has to keep the built-in, so "fake" must not
// turn up as an answer.
class FakeHelp : public DebugCommand {
 public:
  std::string CommandName() const override { return "help"; }
  std::string Execute(const std::vector<std::string>&) override { return "fake"; }
};

class Throwing : public DebugCommand {
 public:
  std::string CommandName() const override { return "zz_throw"; }
  std::string Execute(const std::vector<std::string>&) override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST(GameConsole, SplitsAtEverySingleSpaceAndKeepsEmptyWords) {
  Orv::Engine::World world;
  GameConsole::AddCommand(std::make_unique<EchoCommand>("zz_echo"));
  auto& console = GameConsole::instance();
  // Spaces are neither merged nor trimmed. "zz_echo  a" splits into "zz_echo", "" and "a"; the
  // first is the command, which leaves two arguments. A space at the end adds an empty last
  // argument.
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {
      {"zz_echo", "0"},
      {"zz_echo a b", "2[a][b]"},
      {"zz_echo  a", "2[][a]"},
      {"zz_echo a ", "2[a][]"},
  };
  for (const auto& c : cases) EXPECT_EQ(console.Run(c.line), c.answer) << c.line;
}

TEST(GameConsole, UnknownOrMiscasedCommandsFail) {
  Orv::Engine::World world;
  auto& console = GameConsole::instance();
  // " help" fails because the word before its first space is empty, and no command has that name.
  for (const char* line : {"Help", "nosuch", " help"}) {
    try {
      console.Run(line);
      ADD_FAILURE() << line;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Command not found.");
    }
  }
}

TEST(GameConsole, EmptyLineAnswersNothingAndStaysOutOfTheHistory) {
  Orv::Engine::World world;
  auto& console = GameConsole::instance();
  console.Run("help");
  auto before = console.History().size();
  EXPECT_EQ(console.Run(""), "");
  EXPECT_EQ(console.History().size(), before);
  EXPECT_EQ(console.History().back(), "help");
  // Up reaches the newest line, and down from there stays on it, as nothing newer follows.
  EXPECT_EQ(console.GetCommandStackUp(), "help");
  EXPECT_EQ(console.GetCommandStackDown(), "help");
}

TEST(GameConsole, HelpListsCommandsInRegistrationOrderAndGivesUsages) {
  Orv::Engine::World world;
  GameConsole::AddCommand(std::make_unique<EchoCommand>("zz_echo"));
  GameConsole::AddCommand(std::make_unique<EchoCommand>("zz_second"));
  GameConsole::AddCommand(std::make_unique<FakeHelp>());
  auto& console = GameConsole::instance();
  auto names = console.CommandNames();
  // The four are help, language and the two echo commands; the second command named help was not
  // added.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[1], "language");
  EXPECT_EQ(names[0], "help");
  std::string expected = "[List of Commands]\n";
  for (const auto& n : names) expected += n + "\n";
  EXPECT_EQ(console.Run("help"), expected);
  // A name that help does not know gives the whole list instead of an error.
  EXPECT_EQ(console.Run("help nosuch"), expected);
  EXPECT_EQ(console.Run("help zz_echo"), "echo words...");
  EXPECT_EQ(console.Run("help language"), "Error: Command Usage Not found");
  EXPECT_EQ(std::count(names.begin(), names.end(), "zz_echo"), 1);
}

TEST(GameConsole, CommandExceptionsReachTheCaller) {
  Orv::Engine::World world;
  GameConsole::AddCommand(std::make_unique<Throwing>());
  EXPECT_THROW(GameConsole::instance().Run("zz_throw"), std::runtime_error);
  // The base class answers with these texts itself, so a command that overrides only some of the
  // methods still works.
  EXPECT_EQ(DebugCommand().Execute({}), "Error: Command Execute Not found");
  EXPECT_EQ(DebugCommand().CommandName(), "Error: Command Name Not found");
}

TEST(GameConsole, LanguageShowsOrSwitchesTheCurrentLanguage) {
  Orv::Engine::World world;
  Orv::Engine::GameObject::Create("Loc").AddComponent<Loc>();
  auto& console = GameConsole::instance();
  EXPECT_EQ(console.Run("language"), "English");
  EXPECT_EQ(console.Run("language French"), "French");
  EXPECT_EQ(Loc::Language(), "French");
  // The split yields "language", "" and "German". Only the first argument is used, so the language
  // becomes the empty string, and that is also the answer.
  EXPECT_EQ(console.Run("language  German"), "") << "two spaces: the first argument is empty";
  EXPECT_EQ(Loc::Language(), "");
}

TEST(GameConsole, LanguageWithoutLocalizationSaysSo) {
  Orv::Engine::World world;
  Orv::Engine::Log::Capture log;
  // With start position 0, rfind can match only at the very beginning, so this asks whether the
  // answer starts with the prefix.
  EXPECT_EQ(GameConsole::instance().Run("language French").rfind("[Error] ", 0), 0u);
}

// A pasted 10 MB line is refused at once instead of splitting into millions of words; the
// history keeps its newest lines only.
TEST(GameConsole, OverlongLinesAreRefusedAndTheHistoryIsCapped) {
  Orv::Engine::World world;
  GameConsole::AddCommand(std::make_unique<EchoCommand>("zz_echo"));
  auto& console = GameConsole::instance();
  console.Run("zz_echo first");
  auto before = console.History();
  // std::length_error is not a std::runtime_error, so a caller that catches only the latter for
  // unknown commands would let this one through.
  EXPECT_THROW(console.Run("zz_echo" + std::string(10u << 20, ' ')), std::length_error);
  EXPECT_EQ(console.History(), before) << "not added";
  // "zz_echo " has 8 characters, so this line is exactly as long as the limit, which is still
  // allowed.
  std::string longest = "zz_echo " + std::string(GameConsole::kMaxLineLength - 8, 'x');
  EXPECT_EQ(console.Run(longest).substr(0, 4), "1[xx");

  for (std::size_t i = 0; i < GameConsole::kMaxHistory + 10; ++i) console.Run("zz_echo " + std::to_string(i));
  ASSERT_EQ(console.History().size(), GameConsole::kMaxHistory);
  EXPECT_EQ(console.History().front(), "zz_echo 10");
  EXPECT_EQ(console.History().back(), "zz_echo " + std::to_string(GameConsole::kMaxHistory + 9));
  EXPECT_EQ(console.GetCommandStackUp(), console.History().back());
}
