/*
 * Tests the state graph action that asks a yes/no question in the modal dialog. Entering its state
 * opens the dialog, the graph waits there, and the chosen row closes the dialog and sends the
 * matching event, which moves the graph on. Question builds the whole setup with a small door
 * graph.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/script/StateGraph.h"
#include "framework/menus/ChoiceYesNoAction.h"
#include "framework/text/Loc.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/widgets/OrvButton.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;

namespace {
struct Question : Orv::Testing::MenuWorld {
  // Initialised before the constructor body, so the dialog exists when the graph enters "Ask".
  ModalPanelUI& dialog = Dialog();
  StateGraph* graph = nullptr;
  explicit Question(const char* key) {
    auto def = StateGraphBuilder("Door")
                   .State("Ask")
                   .Action<ChoiceYesNoAction>([key](ChoiceYesNoAction& a) {
                     a.promptKey = std::string(key);
                     a.yesEvent = "YES";
                     a.noEvent = "NO";
                   })
                   .On("YES", "Open")
                   .On("NO", "Shut")
                   .State("Open")
                   .State("Shut")
                   .Build();
    graph = &GameObject::Create("Door").AddComponent<StateGraph>();
    graph->SetGraph(def);
    // The graph needs some frames to enter its first state, and more than four counts as a
    // failure.
    EXPECT_TRUE(Runner::RunUntil(world, [&] { return graph->ActiveStateName() == "Ask"; }, 4));
  }
  // Row 0 is yes and row 1 is no. The button's command is run directly, without going through
  // input or selection.
  void Answer(int row) { dialog.menu->GetButton(row)->GetComponent<OrvButton>()->ExecuteCommand(); }
  bool Showing() { return dialog.uiController->gameObject().activeSelf(); }
};
}  // namespace

TEST(ChoiceYesNoAction, AnswersCloseTheDialogAndSendTheirEvent) {
  for (int row : {0, 1}) {
    Question q("Door/Ask");
    EXPECT_TRUE(q.Showing());
    EXPECT_EQ(q.dialog.messageText->text, "Door/Ask") << "a key without a text shows itself";
    Runner::RunFrames(q.world, 3);
    EXPECT_EQ(q.graph->ActiveStateName(), "Ask") << "waits for the answer";
    q.Answer(row);
    // No frame runs after the answer, so closing and the change of state both happen within the
    // button's command.
    EXPECT_FALSE(q.Showing());
    EXPECT_EQ(q.graph->ActiveStateName(), row == 0 ? "Open" : "Shut");
  }
}

TEST(ChoiceYesNoAction, AnAnswerAfterTheGraphIsGoneOnlyCloses) {
  Question q("Door/Ask");
  Destroy(&q.graph->gameObject());
  // The step completes the destruction, so the answer arrives when the action's graph no longer
  // exists.
  q.world.Step(Orv::Engine::Runner::kFrame);
  q.Answer(0);
  EXPECT_FALSE(q.Showing());
}
