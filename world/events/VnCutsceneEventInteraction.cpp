/*
 * Plays a picture story as a cycle between RunFrame and the dialogue box. RunInteraction registers
 * the conditions, sorts the container's children and starts the first frame; each closed line
 * comes back through DialogClosed, which calls RunFrame again or ends the run in EndCutscene. The
 * shared currentFrame indexes pictures, lines and voices alike, so all three stay in step.
 * Skipping works by moving that index past the end and closing the dialogue.
 */
#include "world/events/VnCutsceneEventInteraction.h"

#include <charconv>

#include "engine/core/Log.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/services/AudioManager.h"
#include "rpg/RpgController.h"
#include "world/cutscene/DialogUI.h"
#include "world/cutscene/SkipPrompt.h"
#include "world/events/Conditions.h"

namespace Orv::Rpg {

namespace {
// The number after `prefix` when `name` is the prefix and decimal digits only.
bool FrameNumber(const std::string& name, std::string_view prefix, int& number) {
  // The size test guarantees at least one character after the prefix, so reading *first below is
  // valid; a bare "L_" is refused here.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  // from_chars accepts a minus sign, so without this test "L_-1" would give -1.
  if (*first < '0' || *first > '9') return false;
  auto [end, error] = std::from_chars(first, last, number);
  // Both halves are needed: "L_3b" parses as 3 but stops before the end, and a number too large
  // for int sets the error. "L_07" passes as 7 and so collides with "L_7".
  return error == std::errc() && end == last;
}
}  // namespace

void VnCutsceneEventInteraction::InitOnCreate() {
  if (uIController) uIController->gameObject().SetActive(false);
}

bool VnCutsceneEventInteraction::VerifyConditions() { return AllValid(conditions); }

int VnCutsceneEventInteraction::LineCount() const {
  // A missing dialogue counts as zero lines, which RunInteraction treats like an empty one.
  return dialog.Get() ? static_cast<int>(dialog.Get()->dialogLines.size()) : 0;
}

void VnCutsceneEventInteraction::RunInteraction() {
  if (uIController) uIController->Show();
  // Done before the check for lines, so the conditions are marked even when the story ends at
  // once.
  RegisterConditions();
  InitFrames();
  if (LineCount() == 0 || !Cutscene::DialogUI::Instance()) {
    // Nothing to wait for: a story that showed no line would hold the field for good.
    Engine::Log::Error("VnCutsceneEventInteraction on '" + gameObject().name() + "': " +
                       (LineCount() == 0 ? "its dialogue has no lines" : "there is no dialogue box") + "; it ends at once");
    EndCutscene();
    return;
  }
  RunFrame();
}

void VnCutsceneEventInteraction::RegisterConditions() {
  for (const auto& entry : registerConditions) {
    Condition* c = entry.Get();
    // dynamic_cast of a null pointer gives null, so empty handles and other kinds of condition are
    // passed over.
    if (auto* flag = dynamic_cast<BoolCondition*>(c)) flag->SetValue(true);
    else if (auto* guid = dynamic_cast<GuidCondition*>(c)) guid->RegisterGuid();
  }
}

void VnCutsceneEventInteraction::InitFrames() {
  // One before the first frame, because RunFrame increments before it shows anything.
  currentFrame = -1;
  currentBackground = nullptr;
  frames.clear();
  backgrounds.clear();
  if (uIController) {
    // A copy: switching a child off may not reorder, but the list is the container's own.
    std::vector<Engine::Transform*> children = uIController->transform().Children();
    for (Engine::Transform* child : children) {
      Engine::GameObject& go = child->gameObject();
      const std::string& name = go.name();
      int n = 0;
      bool frame = name.starts_with("L_");
      bool background = name.starts_with("BG_");
      if (frame || background) {
        auto& map = frame ? frames : backgrounds;
        if (!FrameNumber(name, frame ? "L_" : "BG_", n))
          Engine::Log::Error("VnCutsceneEventInteraction on '" + gameObject().name() + "': '" + name + "' has no frame number; left out");
        else if (!map.emplace(n, &go).second)
          Engine::Log::Error("VnCutsceneEventInteraction on '" + gameObject().name() + "': '" + name + "' repeats a number; left out");
      }
      // Applies to each direct child, also those left out of the maps, so nothing is visible until
      // RunFrame switches it on.
      go.SetActive(false);
    }
  }
  // The callback holds a handle and tests it, since the box may call back after this object is
  // gone.
  Engine::Handle<VnCutsceneEventInteraction> self(this);
  if (auto* box = Cutscene::DialogUI::Instance()) box->SetupBack([self] { if (self) self->DoSkip(); });
}

void VnCutsceneEventInteraction::RunFrame() {
  // On the first call this looks up -1 and finds nothing, as FrameNumber yields no negative
  // numbers.
  if (auto it = frames.find(currentFrame); it != frames.end() && it->second) it->second->SetActive(false);
  ++currentFrame;
  if (auto it = frames.find(currentFrame); it != frames.end() && it->second) it->second->SetActive(true);
  // A frame without a background of its own keeps the last one: with BG_0 and BG_3, frames 0 to 2
  // stand before BG_0 and the change comes at frame 3.
  if (auto it = backgrounds.find(currentFrame); it != backgrounds.end() && it->second) {
    if (currentBackground) currentBackground->SetActive(false);
    it->second->SetActive(true);
    currentBackground = it->second;
  }
  if (currentFrame >= LineCount()) return;
  Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
  if (!box) {
    Engine::Log::Error("VnCutsceneEventInteraction on '" + gameObject().name() + "': the dialogue box is gone; it ends");
    EndCutscene();
    return;
  }
  const Cutscene::DialogVoiceEntry* voice = nullptr;
  if (const Cutscene::DialogVoice* voices = dialogVoice.Get(); voices && static_cast<size_t>(currentFrame) < voices->dialogVoices.size())
    voice = &voices->dialogVoices[static_cast<size_t>(currentFrame)];
  box->ShowDialog(dialog.Get()->dialogLines[static_cast<size_t>(currentFrame)], voice);
  // Connected anew for each line and dropped in DialogClosed, so one close advances the story by
  // one frame.
  m_closed = box->OnDialogClosed.Add([this] { DialogClosed(); });
}

void VnCutsceneEventInteraction::DialogClosed() {
  m_closed.Disconnect();
  if (currentFrame + 1 < LineCount()) {
    RunFrame();
    return;
  }
  EndCutscene();
}

void VnCutsceneEventInteraction::EndCutscene() {
  m_closed.Disconnect();
  if (auto* audio = Common::AudioManager::Instance()) audio->ResumeFieldMusic();
  if (auto* box = Cutscene::DialogUI::Instance()) box->ClearBack();
  Finish();
  RpgController* controller = RpgController::Instance();
  if (!controller) return;
  // Comes after Finish, so the run is over before a scene change is requested. With both names
  // empty, no change is requested.
  if (!afterSceneDungeon.empty()) controller->ChangeScene(afterSceneDungeon, "Default");
  else if (!afterSceneGeneric.empty()) controller->ChangeGenericScene(afterSceneGeneric, true);
}

void VnCutsceneEventInteraction::FinishInteraction() {
  if (uIController) uIController->Hide();
}

void VnCutsceneEventInteraction::DoSkip() {
  if (!running) return;
  Engine::Handle<VnCutsceneEventInteraction> self(this);
  Cutscene::AskSkipCutscene([self] { if (self) self->SkipCutscene(); }, [] { Common::ModalPanelUI::Close(); });
}

void VnCutsceneEventInteraction::SkipCutscene() {
  Common::ModalPanelUI::Close();
  // Must precede CloseDialog: when the close reaches DialogClosed, five lines give 5 + 1 < 5,
  // which is false, so the story ends instead of showing another frame.
  currentFrame = LineCount();
  if (auto* box = Cutscene::DialogUI::Instance()) box->CloseDialog();
}

}  // namespace Orv::Rpg
