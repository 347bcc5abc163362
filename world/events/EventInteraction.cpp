/*
 * Carries a run from its start to its release. Play checks the guard and the conditions, takes the
 * global flag and, after the optional fade, RunEventInteraction switches the camera and starts the
 * kind's work. Finish leads through the same fade to RunFinish, which undoes those steps and frees
 * `running` after runDelay. A kind that does not call Finish keeps its run open. The private flags
 * tell OnDestroy what a cut run still holds.
 */
#include "world/events/EventInteraction.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/NavMeshAgent.h"
#include "framework/core/HashIDs.h"
#include "framework/core/Tags.h"
#include "framework/scenes/ScreenFader.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg {

namespace {

void FadeOut() {
  if (auto* fader = Common::ScreenFader::Instance()) fader->FadeOut();
}
void FadeIn() {
  if (auto* fader = Common::ScreenFader::Instance()) fader->FadeIn();
}

}  // namespace

void EventInteraction::Awake() {
  if (!eventActor) eventActor = &gameObject();
  InitOnCreate();
}

void EventInteraction::OnEnable() {
  // Connected for every event type, as RunAutoEvent does the filtering. Without a party at this
  // moment, nothing is connected until the next enable.
  if (PlayerParty* party = RpgController::PlayerParty()) {
    m_battleEnter = party->OnBattleEnter.Add([this](BattleArena&) { RunAutoEvent(); });
    m_battleVictory = party->OnBattleVictory.Add([this] { RunAutoEvent(); });
  }
}

void EventInteraction::OnDisable() {
  m_battleEnter.Disconnect();
  m_battleVictory.Disconnect();
}

void EventInteraction::Start() {
  InitOnSceneReady();
  RunAutoEvent();
}

void EventInteraction::OnDestroy() {
  // A run cut short (its scene unloaded by a scripted scene change) must not leave the field
  // frozen: give back the flag it holds and release its starter.
  if (running && !m_finished) SetActorInEvent(eventStarter.Get(), false);
  if (m_holdsGlobal) SetGlobalEvent(false);
}

void EventInteraction::RunAutoEvent() {
  if (eventType != EventInteractionType::Auto) return;
  // If no player is found the run starts with a null starter, which SetActorInEvent and FaceActor
  // ignore.
  Play(world().FindWithTag(Common::Tags::player));
}

void EventInteraction::Play(Engine::GameObject* starter) {
  if (running || !VerifyConditions()) return;
  running = true;
  m_finishing = false;
  m_finished = false;
  // A release still pending from an earlier run would clear `running` in the middle of this one.
  CancelInvoke("ReleaseRunning");
  eventStarter = starter;
  if (isGlobalEvent) SetGlobalEvent(true);
  AfterFade("FadeStart", [this] { RunEventInteraction(); });
}

void EventInteraction::AfterFade(const char* call, std::function<void()> then) {
  if (!fade) {
    then();
    return;
  }
  // A timed call rather than a routine: it goes on while the object is inactive.
  FadeOut();
  Invoke(call, fadeTime, [this, then = std::move(then)] {
    FadeIn();
    then();
  });
}

void EventInteraction::PlayButtonPress(Engine::GameObject* starter) {
  if (eventType == EventInteractionType::ButtonPress) Play(starter);
}

void EventInteraction::RunEventInteraction() {
  if (Engine::GameObject* cam = customCamera.Get()) {
    Engine::GameObject* rig = world().FindWithTag(Common::Tags::mainVirtualCam);
    camController = rig ? rig->GetComponent<Common::CameraController>() : nullptr;
    if (camController) {
      // Kept for RunFinish, which puts this camera type back.
      prevCam = camController->currentCameraType();
      camController->SetCameraType(Common::TopDownCameraType::custom, false);
    }
    cam->SetActive(true);
  }
  RunInteraction();
}

void EventInteraction::Finish() {
  if (!running || m_finishing) return;
  // Set before the fade, so a second Finish during the fade is refused.
  m_finishing = true;
  AfterFade("FadeFinish", [this] { RunFinish(); });
}

void EventInteraction::RunFinish() {
  // From here on OnDestroy leaves the starter alone, as FinishInteraction has the task of
  // releasing it.
  m_finished = true;
  FinishInteraction();
  if (Engine::GameObject* cam = customCamera.Get()) {
    cam->SetActive(false);
    if (camController) camController->SetCameraType(prevCam, false);
  }
  if (isGlobalEvent) SetGlobalEvent(false);
  // With 0.25 seconds, Play is refused for that long after the finish, so the input that ended a
  // run cannot restart it at once.
  Invoke("ReleaseRunning", runDelay, [this] {
    running = false;
    m_finishing = false;
  });
}

void EventInteraction::SetGlobalEvent(bool on) {
  // The flag is a plain field: the last writer wins, as with every other writer of it.
  if (RpgController* controller = RpgController::Instance()) controller->inGlobalEvent = on;
  m_holdsGlobal = on;
}

void EventInteraction::SetActorInEvent(Engine::GameObject* actor, bool on) {
  if (!actor) return;
  if (auto* state = actor->GetComponent<UnitState>()) state->SetInEvent(on);
  // `on` affects only the event mark. The walk is halted both ways, with the actor's own position
  // as destination, so it does not resume an old path.
  if (auto* agent = actor->GetComponent<Engine::NavMeshAgent>(); agent && agent->isActiveAndEnabled()) {
    agent->isStopped = true;
    agent->SetDestination(actor->transform().position());
  }
  if (actor->activeSelf())
    if (auto* animator = actor->GetComponent<Engine::Animator>(); animator && animator->HasParameter(Common::HashIDs::Speed))
      animator->SetFloat(Common::HashIDs::Speed, 0.0f);
}

void EventInteraction::FaceActor() {
  Engine::GameObject* starter = eventStarter.Get();
  Engine::GameObject* actor = eventActor.Get();
  if (!starter || !actor || starter == actor) return;
  Engine::Vector3 target = actor->transform().position();
  const Engine::Vector3 from = starter->transform().position();
  // Using the starter's height keeps the turn level: from (0, 1, 0) toward an actor at (2, 5, 0)
  // it looks at (2, 1, 0). An actor straight above or below gives no direction, so the turn is
  // skipped.
  target.y = from.y;
  if (target.x == from.x && target.z == from.z) return;
  starter->transform().LookAt(target);
}

}  // namespace Orv::Rpg
