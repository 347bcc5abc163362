// The window's input (the pointer on interface objects, text typed) through the input system:
// recorded with the frame's input and replayed onto the objects at the same places.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/InputRecording.h"
#include "engine/ui/Selectable.h"
#include "tests/support/engine/ui/UIFixture.h"

using namespace Orv::Engine;

namespace {
// A window's small form: a button that counts its clicks and a name field, under the canvas in
// that order (the field left out on request).
struct Form {
  Orv::Testing::UIWorld ui;
  Button& ok = ui.Add<Button>("OK");
  InputField* name = nullptr;
  int clicks = 0;
  Connection counting = ok.onClick.Add([this] { ++clicks; });
  explicit Form(bool withName = true) {
    if (withName) name = &ui.Add<InputField>("Name");
  }
  uint64_t Digest() const {
    return static_cast<uint64_t>(clicks) * 1000003u ^ InputRecording::Hash(name ? name->text() : "");
  }
};
}  // namespace

TEST(WindowInput, ClicksAndTextTypedInTheWindowAreRecordedAndReplayOntoTheSameObjects) {
  InputRecording recording;
  {
    Form f;
    InputRecorder recorder(f.ui.world, recording, [&] { return f.Digest(); });
    f.ui.script.Click(f.ok.gameObject());
    f.ui.Frame();
    f.ui.script.Click(f.name->gameObject());  // a press selects, and the field takes the focus
    f.ui.Frame();
    f.ui.script.Type("Añna b");
    f.ui.script.Backspace();
    f.ui.script.Type("!");
    f.ui.Frame(2);
    f.ui.script.Click(f.ok.gameObject(), 1);  // not the primary button: no click
    f.ui.Frame();
    recorder.Finish();
    ASSERT_EQ(f.clicks, 1);
    ASSERT_EQ(f.name->text(), "Añna !");
  }
  InputRecording read;
  std::string error;
  ASSERT_TRUE(InputRecording::Read(recording.Write(), read, &error)) << error;
  EXPECT_EQ(read.Write(), recording.Write());
  ASSERT_EQ(read.runs.size(), 5u);
  EXPECT_EQ(read.runs[2].frame.window.size(), 3u) << "text, backspace, text, in their order";

  auto replay = [&](Form& f) {
    InputReplayer replayer(f.ui.world, read, [&] { return f.Digest(); });
    // Clicks of the devices during a replay do not count.
    f.ui.script.Click(f.ok.gameObject());
    while (const auto seconds = replayer.NextFrameSeconds()) f.ui.world.Step(*seconds);
    replayer.Finish();
    return replayer.FirstDifference();
  };
  Form again;
  EXPECT_EQ(replay(again), std::nullopt);
  EXPECT_EQ(again.clicks, 1);
  EXPECT_EQ(again.name->text(), "Añna !");

  // Where the recorded run clicked a field in the second frame, this form has nothing.
  Form without(false);
  EXPECT_EQ(replay(without), 1);
}
