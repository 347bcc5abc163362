#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/services/CameraController.h"

namespace Orv::Rpg {

// How an interaction is started.
enum class EventInteractionType : int32_t {
  Auto = 0,          // by itself with the party leader: at its first frame and around battles
  TriggerEnter = 1,  // by a TriggerEventStarter volume pointing to it
  ButtonPress = 2,   // by the field interact button (InteractionTrigger::Interact)
  None = 3,          // only by code or a scripted action calling Play
};

// Base of everything the party can start in the field. It owns the common life of a run: the
// guard against starting twice, the global event flag that freezes the field, the optional
// fades and camera of its own, and the delayed release of `running`. A kind supplies its
// condition, its work, its clean-up and its button text, and calls Finish once its work is over.
class EventInteraction : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> eventStarter;  // who started the current run
  Engine::Handle<Engine::GameObject> eventActor;    // faced by the starter; own object by default
  Engine::Handle<Engine::GameObject> customCamera;  // switched on for the run when set
  bool isGlobalEvent = true;                        // the run holds the running game's global event flag
  EventInteractionType eventType = EventInteractionType::Auto;
  bool fade = false;                                // fade out and in around the start and the finish
  std::string prompt;                               // authored; the button shows EventInteractionPrompt()
  bool running = false;                             // from Play until runDelay after the finish
  float fadeTime = 1.0f;
  Engine::Handle<Common::CameraController> camController;
  Common::TopDownCameraType prevCam = Common::TopDownCameraType::outdoor;
  float runDelay = 0.25f;

  // ---- What a kind supplies ----
  // At creation, after eventActor is defaulted.
  virtual void InitOnCreate() {}
  // Before the first frame, before an Auto start.
  virtual void InitOnSceneReady() {}
  // Whether the interaction may start now (Play and the interact button ask).
  virtual bool VerifyConditions() { return true; }
  // The run's work begins (after the optional fade and camera switch).
  virtual void RunInteraction() {}
  // First step of the finish.
  virtual void FinishInteraction() {}
  // The field interact button's text while this is the nearest interaction; empty for none.
  virtual std::string EventInteractionPrompt() const { return {}; }

  // The only way to start a run: ignored while running or while the conditions fail.
  void Play(Engine::GameObject* starter);
  // Play, only for a button interaction.
  void PlayButtonPress(Engine::GameObject* starter);
  // Ends the run; a second call for the same run is ignored.
  void Finish();
  bool IsRunning() const { return running; }
  // Freezes (on) or releases an actor: its event mark, its navigation agent and its walk.
  static void SetActorInEvent(Engine::GameObject* actor, bool on);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // Turns the starter (level) toward eventActor.
  void FaceActor();

 private:
  void RunAutoEvent();
  // Runs `then` at once, or with `fade` behind a fade-out and in of fadeTime.
  void AfterFade(const char* call, std::function<void()> then);
  void RunEventInteraction();
  void RunFinish();
  void SetGlobalEvent(bool on);

  bool m_finishing = false;     // Finish was called for this run
  bool m_finished = false;      // this run's FinishInteraction has run
  bool m_holdsGlobal = false;   // this run set the global event flag and has not cleared it
  Engine::Connection m_battleEnter;
  Engine::Connection m_battleVictory;
};

// An empty marker component placed on pick-ups in the scene data.
class CollectableEventInteraction : public Engine::Component {
 public:
  CollectableEventInteraction() { DoesNotStep(); }
};

}  // namespace Orv::Rpg
