/*
 * Opens, types into, submits and closes the console panel in a simulated UI world. The Console
 * fixture wires a ConsoleUI to a panel, a transcript label and an input field, and every test
 * starts from the closed panel. Tests either hand a line straight to RunCommand or go through
 * EndEdit, which ends an edit within a frame as a player would. Both ways lead to the shared
 * GameConsole, whose answers and errors land in the transcript, while opening and closing also
 * touch the toolbox's pause counter, the input gate and the UI selection.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "framework/game/ConsoleUI.h"
#include "framework/game/GameConsole.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "tests/support/engine/ui/UIFixture.h"

using namespace Orv::Engine;
using namespace Orv::Common;
using Orv::Console::ConsoleUI;

namespace {
// Runs a step inside the next frame's Update, where this frame's key presses are readable.
class DuringUpdate : public Component {
 public:
  std::function<void()> step;
  void Update() override {
    // The step is taken out before it runs, so it runs in one Update only and could itself set the
    // next one.
    if (auto s = std::exchange(step, nullptr)) s();
  }
};

struct Console : Orv::Testing::UIWorld {
  // Members are built in this order, so the toolbox is there before the console, which pauses
  // through it when it opens.
  GameToolbox& toolbox = GameObject::Create("Toolbox").AddComponent<GameToolbox>();
  GameObject& panel = Element("Panel");
  Label& transcript = Add<Label>("Transcript", &panel);
  InputField& field = Add<InputField>("Input", &panel);
  ConsoleUI* ui = nullptr;
  DuringUpdate& during = GameObject::Create("Driver").AddComponent<DuringUpdate>();
  Console() {
    auto& go = GameObject::Create("Console");
    // The object stays inactive until the three references are set, so ConsoleUI wakes with them
    // in place.
    go.SetActive(false);
    ui = &go.AddComponent<ConsoleUI>();
    ui->m_MainMenu = &panel;
    ui->m_ConsoleText = &transcript;
    ui->m_InputField = &field;
    go.SetActive(true);
    Frame();
  }
  // Ends the edit in a frame in which `key` went down (none: the focus was lost).
  void EndEdit(std::optional<KeyCode> key) {
    if (key) script.PressKey(*key);
    during.step = [this] {
      // A submit focuses the field, the next one ends its edit.
      BaseEventData e;
      if (!field.isFocused()) field.OnSubmit(e);
      field.OnSubmit(e);
    };
    Frame();
  }
};
}  // namespace

TEST(ConsoleUI, TranscriptEchoesEachLineThenItsAnswerOrError) {
  Console c;
  EXPECT_FALSE(c.panel.activeSelf()) << "closed at start";
  c.ui->RunCommand("");
  c.ui->RunCommand("Help");
  c.ui->RunCommand("help");
  // Each call adds "\n> ", the line, "\n" and the answer, so the empty line leaves just "\n> \n".
  // The text of a failure follows " Error: ", and the command list brings its own last newline.
  EXPECT_EQ(c.transcript.text, "\n> \n\n> Help\n Error: Command not found.\n> help\n[List of Commands]\nhelp\nlanguage\n");
  // A command that failed is kept too; the empty line is not.
  EXPECT_EQ(GameConsole::instance().History(), (std::vector<std::string>{"Help", "help"}));
}

TEST(ConsoleUI, OnlyReturnOrEnterRunsTheLineAndTheFieldIsReadyForTheNext) {
  Console c;
  c.ui->ToggleMainMenu();
  // The focus is checked only after a frame has passed since the opening.
  c.Frame();
  ASSERT_TRUE(c.field.isFocused());
  c.field.Type("help language");
  c.EndEdit(std::nullopt);
  EXPECT_EQ(c.transcript.text, "") << "losing the focus runs nothing";
  EXPECT_EQ(c.field.text(), "help language");
  for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter}) {
    c.transcript.text.clear();
    c.field.SetTextWithoutNotify("help language");
    c.EndEdit(key);
    // There is no space before "Error" here: this is the ordinary answer of `help` for a command
    // without a usage text, not a caught failure.
    EXPECT_EQ(c.transcript.text, "\n> help language\nError: Command Usage Not found");
    EXPECT_EQ(c.field.text(), "");
    EXPECT_TRUE(c.field.isFocused());
  }
}

TEST(ConsoleUI, OpeningPausesAndGatesInputOnTopOfAMenusPause) {
  Console c;
  GameToolbox::Pause();  // a menu is open
  c.ui->ToggleMainMenu();
  EXPECT_TRUE(c.panel.activeSelf());
  // One count belongs to the menu and one to the console. Closing takes back only the console's
  // own, so the game stays paused for the menu while input is let through again.
  EXPECT_EQ(c.toolbox.pauseCtr, 2);
  EXPECT_FALSE(OrvInput::enabled());
  c.ui->ToggleMainMenu();
  EXPECT_FALSE(c.panel.activeSelf());
  EXPECT_EQ(c.toolbox.pauseCtr, 1);
  EXPECT_TRUE(GameToolbox::IsPaused());
  EXPECT_TRUE(OrvInput::enabled());
}

TEST(ConsoleUI, AnOverlongLineIsEchoedCutAndRefused) {
  Console c;
  // A UTF-8 character takes up to 4 bytes, so a field full of the longest ones, 1024 of them,
  // still fits into 4096 bytes.
  EXPECT_EQ(c.field.characterLimit, static_cast<int>(GameConsole::kMaxLineLength / 4)) << "typing stops in time";
  // The two bytes of the accented letter are numbers 4096 and 4097, on both sides of the limit.
  // The echo therefore keeps 4095 bytes rather than half a character. The total in the message is
  // counted in bytes: 4095 + 2 + 100 = 4197.
  std::string line = std::string(GameConsole::kMaxLineLength - 1, 'x') + "\xC3\xA9" + std::string(100, 'y');
  c.ui->RunCommand(line);
  EXPECT_EQ(c.transcript.text, "\n> " + std::string(GameConsole::kMaxLineLength - 1, 'x') +
                                   "...\n Error: Line too long (4197 characters, at most 4096).")
      << "cut before the character that crosses the limit";
}

// Closing gives the selection back to what had it when the panel opened, unless that has gone
// meanwhile (nothing is selected then) or something shown meanwhile has taken the selection.
TEST(ConsoleUI, ClosingGivesBackTheSelectionItTook) {
  enum class Meanwhile { Nothing, RowHidden, RowDestroyed, OtherSelected };
  for (Meanwhile meanwhile :
       {Meanwhile::Nothing, Meanwhile::RowHidden, Meanwhile::RowDestroyed, Meanwhile::OtherSelected}) {
    Console c;
    GameObject& row = c.Add<Button>("Row").gameObject();
    GameObject& other = c.Add<Button>("Other").gameObject();
    c.events.SetSelectedGameObject(&row);
    c.ui->ToggleMainMenu();
    // Opening has moved the selection from the row to the field, so closing has something to give
    // back.
    ASSERT_EQ(c.events.currentSelectedGameObject(), &c.field.gameObject());
    GameObject* expected = meanwhile == Meanwhile::Nothing ? &row : nullptr;
    if (meanwhile == Meanwhile::RowHidden) row.SetActive(false);
    if (meanwhile == Meanwhile::RowDestroyed) {
      Destroy(&row);
      // The frame completes the destruction, so the row is really gone when the panel closes.
      c.Frame();
    }
    if (meanwhile == Meanwhile::OtherSelected) {
      c.events.SetSelectedGameObject(&other);
      expected = &other;
    }
    c.ui->ToggleMainMenu();
    EXPECT_EQ(c.events.currentSelectedGameObject(), expected) << static_cast<int>(meanwhile);
  }
}
