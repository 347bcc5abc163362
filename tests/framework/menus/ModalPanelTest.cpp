/*
 * Drives the modal question dialog and the quantity popup through a simulated menu stack, with
 * tests standing in for the player. A question pushes the dialog as a page, each answer is pressed
 * through its button command, and the results are read back from the message text, the highlighted
 * row, the breadcrumbs and a count of close events. The dialog is one shared object reached by
 * static calls, so a question must be closed before another can take its place. The last test
 * types text into a popup and checks which inputs become a number.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/QuantityModalUI.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Orv::Testing::FakeScreen;
using Orv::Testing::MenuWorld;

namespace {
// The members are initialised in order: the dialog must exist before a test asks anything, and the
// counter before the subscription that increments it.
struct DialogWorld : MenuWorld {
  ModalPanelUI& dialog = Dialog();
  int closed = 0;
  Connection closing = menus.OnDialogClosed.Add([this] { ++closed; });

  // Labels are read from the rows as they stand now, so the result follows the latest question,
  // for example {"Yes", "No"} or {"OK"}.
  std::vector<std::string> Answers() {
    std::vector<std::string> out;
    for (int i = 0; i < dialog.menu->ButtonCount(); ++i)
      out.push_back(dialog.menu->GetButton(i)->GetComponent<OrvButton>()->mainText->text);
    return out;
  }
  void Answer(int row) { dialog.menu->GetButton(row)->GetComponent<OrvButton>()->ExecuteCommand(); }
  bool Showing() { return dialog.uiController->gameObject().activeSelf(); }
};
}  // namespace

TEST(ModalPanel, YesNoAnswersCloseFirstAndReturnToTheRowBelow) {
  DialogWorld w;
  w.UsePad();
  FakeScreen& below = w.ListScreen("Save", 3);
  w.menus.NextMenu(below, false);
  below.list->SelectIndex(2);

  int saved = 0;
  // The yes callback closes the dialog itself before counting. No second callback is passed, so
  // the "No" row falls back to a plain close.
  auto ask = [&] {
    ModalPanelUI::YesNo("Overwrite?", [&] {
      ModalPanelUI::Close();
      ++saved;
    });
  };
  ask();
  EXPECT_TRUE(w.Showing());
  EXPECT_EQ("Overwrite?", w.dialog.messageText->text);
  EXPECT_EQ((std::vector<std::string>{"Yes", "No"}), w.Answers());
  EXPECT_EQ("Yes", w.SelectedText()) << "a pad highlights the first answer";

  w.Answer(1);  // "No" only closes
  EXPECT_EQ(0, saved);
  EXPECT_FALSE(w.Showing());
  EXPECT_EQ(&below, w.menus.TopMenu());
  EXPECT_EQ("Save 2", w.SelectedText());

  ask();
  w.Answer(0);
  EXPECT_EQ(1, saved);
  EXPECT_FALSE(w.Showing());
  EXPECT_EQ("Save 2", w.SelectedText());
  // Two dialogs were closed, yet the count stays 0 because the "Save" list was still open below
  // them. The event fires when the dialog was the only page, as the later tests show with a count
  // of 1.
  EXPECT_EQ(0, w.closed);
}

TEST(ModalPanel, AQuestionWhileOneIsShowingIsDropped) {
  DialogWorld w;
  ModalPanelUI::YesNo("Quit?", [] { ModalPanelUI::Close(); });
  ModalPanelUI::Ok("Saved.", [] { ModalPanelUI::Close(); });
  EXPECT_EQ("Quit?", w.dialog.messageText->text);
  EXPECT_EQ((std::vector<std::string>{"Yes", "No"}), w.Answers());
  // One breadcrumb means the dropped question did not push a page of its own.
  EXPECT_EQ(1u, w.menus.breadcrumbs().size());
}

TEST(ModalPanel, AnAnswerThatClosesFirstMayAskTheNextQuestion) {
  DialogWorld w;
  std::string done;
  ModalPanelUI::YesNo("Buy?", [&] {
    // Closing has to come first: a question asked while the dialog is still showing is dropped, so
    // the thank-you message would never appear.
    ModalPanelUI::Close();
    ModalPanelUI::Ok("Thank you!", [&] {
      ModalPanelUI::Close();
      done = "thanked";
    });
  });
  w.Answer(0);
  EXPECT_EQ("Thank you!", w.dialog.messageText->text);
  EXPECT_EQ((std::vector<std::string>{"OK"}), w.Answers());
  EXPECT_EQ(1, w.closed) << "the first dialog was the only page";
  w.Answer(0);
  EXPECT_EQ("thanked", done);
  EXPECT_FALSE(w.menus.m_InMenu);
  EXPECT_EQ(2, w.closed);
}

TEST(ModalPanel, AQuestionWhileTheDialogIsCoveredKeepsTheOpenOne) {
  DialogWorld w;
  int answered = 0;
  ModalPanelUI::YesNo("Load slot 1?", [&] {
    ModalPanelUI::Close();
    ++answered;
  });
  FakeScreen& cover = w.Screen("Cover");
  w.menus.NextMenu(cover, false);
  EXPECT_FALSE(w.dialog.isRunning);

  Log::Capture log;
  ModalPanelUI::Ok("Other question", [] {});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Other question"));
  // The two breadcrumbs are the dialog and the cover above it.
  EXPECT_EQ(2u, w.menus.breadcrumbs().size()) << "the dialog is not pushed a second time";

  w.menus.PreviousMenu();  // uncovered: the first question is back
  EXPECT_TRUE(w.dialog.isRunning);
  EXPECT_EQ("Load slot 1?", w.dialog.messageText->text);
  EXPECT_EQ((std::vector<std::string>{"Yes", "No"}), w.Answers());
  w.Answer(0);
  EXPECT_EQ(1, answered);
  EXPECT_FALSE(w.menus.m_InMenu);
}

TEST(ModalPanel, BackClosesWithoutAnAnswer) {
  DialogWorld w;
  int answered = 0;
  // Both answers raise the same counter, so a zero afterwards proves that neither callback ran.
  ModalPanelUI::YesNo("Skip the scene?", [&] { ++answered; }, [&] { ++answered; });
  w.menus.PreviousMenu();
  EXPECT_EQ(0, answered);
  EXPECT_FALSE(w.Showing());
  EXPECT_EQ(1, w.closed);
}

TEST(ModalPanel, DeviceDecidesTheNavigationPromptAndTheFirstHighlight) {
  struct Case {
    const char* device;
    bool navShown;
    const char* highlighted;
  };
  // The prompt and the highlight vary separately: the keyboard hides the prompt but highlights
  // "Yes", the mouse shows the prompt but highlights nothing, and the pad does both.
  for (Case c : {Case{"keyboard", false, "Yes"}, Case{"pad", true, "Yes"}, Case{"mouse", true, ""}}) {
    SCOPED_TRACE(c.device);
    DialogWorld w;
    std::string device = c.device;
    if (device == "keyboard") w.UseKeyboard();
    else if (device == "pad") w.UsePad();
    else w.UseMouse();
    ModalPanelUI::YesNo("Quit?", [] {});
    EXPECT_EQ(c.navShown, w.dialog.navPrompt->gameObject().activeSelf());
    EXPECT_EQ(c.highlighted, w.SelectedText());
  }
}

TEST(ModalPanel, WithoutADialogAQuestionIsLoggedAndDropped) {
  // A plain MenuWorld is used because DialogWorld would create the dialog whose absence is tested
  // here.
  MenuWorld w;
  Log::Capture log;
  ModalPanelUI::Ok("Nobody hears this", [] {});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ModalPanelUI"));
  EXPECT_FALSE(w.menus.m_InMenu);
}

TEST(QuantityModal, OnlyAWholeNumberReachesTheCallback) {
  struct Case {
    const char* text;
    int calledWith;  // -1: not called
  };
  // Surrounding spaces and a single sign are accepted. A doubled sign, a fraction, empty text and
  // 99999999999, which is beyond a 32-bit int, leave the callback uncalled.
  for (Case c : {Case{"12", 12}, Case{" 7 ", 7}, Case{"-3", -3}, Case{"+8", 8}, Case{"+-8", -1}, Case{"", -1}, Case{"a", -1}, Case{"1.5", -1},
                 Case{"99999999999", -1}}) {
    SCOPED_TRACE(c.text);
    MenuWorld w;
    auto& holder = w.Element("Holder");
    auto& popup = w.Add<QuantityModalUI>("Quantity");
    popup.m_UIHolder = holder;
    popup.numField = w.Add<InputField>("Field", &holder);
    holder.SetActive(false);
    // The starting value doubles as the "not called" marker, which works because no row of the
    // table expects a real -1.
    int got = -1;
    popup.ShowQuantityUI([&](int q) { got = q; });
    EXPECT_TRUE(holder.activeSelf());
    popup.numField->SetText(c.text);
    popup.ExecuteButtonOk();
    EXPECT_EQ(c.calledWith, got);
    // The popup closes for rejected text too, so bad input does not keep it open.
    EXPECT_FALSE(holder.activeSelf());
  }
}
