/*
 * Carries out cutscene steps as state actions whose work starts in OnEnter. The dialogue action
 * spans time: it hands a line to the dialogue box and finishes from the box's close event. The
 * banner, teleport and end actions finish within OnEnter, even when their target is missing, while
 * the two sequence actions leave the state to other events.
 */
#include "world/cutscene/CutsceneActions.h"

#include "engine/core/Log.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/script/StateGraph.h"
#include "world/cutscene/NotificationTitleUI.h"

namespace Orv::Cutscene {

void DialogCutsceneAction::OnEnter() {
  DialogUI* box = DialogUI::Instance();
  const Dialog* lines = dialog.Get();
  if (!box || !lines) {
    LogError(!box ? "there is no dialogue box" : "it has no dialogue");
    Finish();
    return;
  }
  // With three lines, index 2 is the last one accepted; 3 or -1 is logged and skipped.
  if (index < 0 || static_cast<size_t>(index) >= lines->dialogLines.size()) {
    LogError("line " + std::to_string(index) + " is past the " + std::to_string(lines->dialogLines.size()) +
             " lines of '" + lines->name + "'");
    Finish();
    return;
  }
  const DialogLine& line = lines->dialogLines[static_cast<size_t>(index)];
  if (isNotification) {
    box->ShowNotification(line.message.Value());
  } else {
    const DialogVoiceEntry* voice = nullptr;
    if (const DialogVoice* voices = dialogVoice.Get()) {
      if (static_cast<size_t>(index) < voices->dialogVoices.size()) voice = &voices->dialogVoices[static_cast<size_t>(index)];
      else LogError("voice " + std::to_string(index) + " is past the entries of '" + voices->name + "'; the line is silent");
    }
    Engine::GameObject* speaker = showActor ? Resolve(actor) : nullptr;
    box->ShowDialog(line, speaker, dialogPosition, voice);
  }
  // Added after the line is shown: opening it cancelled any pending close, so the next close heard
  // belongs to this line.
  m_closed = box->OnDialogClosed.Add([this] {
    // Let go before Finish, which may lead to another line whose close this listener must not
    // hear.
    m_closed.Disconnect();
    Finish();
  });
}

void EndCutsceneAction::OnEnter() {
  graph().SetEnabled(false);
  Finish();
}

namespace {
NotificationTitleUI* Banner(const Engine::StateAction& action) {
  NotificationTitleUI* banner = NotificationTitleUI::Instance();
  if (!banner) action.LogWarning("there is no title banner");
  return banner;
}
}  // namespace

void NotificationTextUIAction::OnEnter() {
  if (NotificationTitleUI* banner = Banner(*this)) banner->SetNotification(message.Value());
  Finish();
}

void NotificationTitleUIAction::OnEnter() {
  if (NotificationTitleUI* banner = Banner(*this)) banner->SetTitle(title.Value(), subtitle.Value());
  Finish();
}

void PlaySequenceAction::OnEnter() {
  Engine::SequencePlayer* player = Resolve(sequencePlayer);
  if (!player) return;
  for (const auto& output : player->Outputs()) Engine::Log::Info(output.sourceType);
  player->Play();
}

void SequenceBindAction::OnEnter() {
  Engine::GameObject* target = Resolve(targetObject);
  // Assigned even without a target, so a player found on an earlier entry is not kept.
  sequencePlayer = target ? target->GetComponent<Engine::SequencePlayer>() : nullptr;
}

void TeleportNavAgentAction::OnEnter() {
  Engine::GameObject* who = Object(unit);
  Engine::GameObject* where = Resolve(location);
  auto* agent = who ? who->GetComponent<Engine::NavMeshAgent>() : nullptr;
  if (!agent) LogError(who ? "'" + who->name() + "' has no navigation agent" : "it has no unit");
  if (agent && where) {
    agent->Warp(where->transform().position());
    if (copyRotation) who->transform().SetRotation(where->transform().rotation());
  }
  Finish();
}

}  // namespace Orv::Cutscene
