/*
 * Covers the command objects that buttons run: the defaults of a bare Command, the callback-based
 * kinds, and what happens when the callback is missing. Counters captured by the callbacks show
 * which of Select and Execute ran them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/input/Command.h"

using namespace Orv::Common;
using Orv::Engine::Log;
using Orv::Engine::LogLevel;

TEST(Command, FreshCommandHasNothing) {
  Command c;
  EXPECT_EQ(c.name(), std::nullopt);
  EXPECT_EQ(c.description(), std::nullopt);
  EXPECT_EQ(c.info1(), std::nullopt);
  EXPECT_EQ(c.info2(), std::nullopt);
  EXPECT_EQ(c.shortcut(), std::nullopt);
  EXPECT_EQ(c.icon(), "");
  EXPECT_FALSE(c.disabled());
  EXPECT_FALSE(c.disableSound());
  EXPECT_FALSE(c.disableButtonExecute());
  c.SetInfo1("");
  EXPECT_EQ(c.info1(), std::optional<std::string>("")) << "empty is not absent";
}

TEST(Command, CallbackCommands) {
  int runs = 0, selects = 0;
  GenericButtonCommand plain("Save", "Save the game.", [&] { ++runs; });
  // This command was given no select callback, so Select must do nothing rather than call an empty
  // function.
  plain.Select();
  plain.Execute();
  EXPECT_EQ(selects, 0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(plain.name(), "Save");
  EXPECT_EQ(plain.description(), "Save the game.");
  EXPECT_EQ(plain.shortcut(), std::nullopt);

  GenericButtonCommand back("Back", "", [&] { ++runs; }, [&] { ++selects; }, "UICancel");
  back.Select();
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(back.shortcut(), "UICancel");

  GenericButtonIconCommand arrow("arrow-left", [&] { ++runs; });
  EXPECT_EQ(arrow.name(), std::nullopt) << "the button keeps its own label";
  EXPECT_EQ(arrow.icon(), "arrow-left");
  arrow.Select();
  arrow.Execute();
  // One run came from plain and one from arrow. The callback of back was not executed, just its
  // select callback.
  EXPECT_EQ(runs, 2);

  // Adding 10 sets this callback apart from the others: 2 + 10 = 12 means that Execute ran it once
  // and Select did not.
  ModalCommand yes(ModalChoice("Yes", [&] { runs += 10; }));
  EXPECT_EQ(yes.name(), "Yes");
  yes.Select();
  yes.Execute();
  EXPECT_EQ(runs, 12);
}

TEST(Command, MissingActionIsReportedAndConfirmsNothing) {
  Log::Capture log;
  // Calling an empty std::function would throw. Execute logs an error instead, one for this
  // command and one for the modal choice below, and the message names the command where it has a
  // name.
  GenericButtonCommand c("Broken", "", nullptr);
  c.Execute();
  ModalCommand m{ModalChoice()};
  m.Execute();
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("'Broken'"));
}
