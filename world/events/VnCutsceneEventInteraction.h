#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/menus/UIController.h"
#include "world/cutscene/Dialog.h"
#include "world/cutscene/DialogVoice.h"
#include "world/cutscene/VnActor.h"
#include "world/state/Condition.h"
#include "world/events/EventInteraction.h"

namespace Orv::Rpg {

// A picture story: one still frame per line of its dialogue, shown in the dialogue box while
// the frame with the same number is up, over a background that changes where one is numbered.
// The frame container's direct children are the frames ("L_0", "L_1", ...) and backgrounds
// ("BG_0", ...). The dialogue box's Skip button offers to skip the rest. At the end the run
// finishes and may send the party to another scene.
class VnCutsceneEventInteraction : public EventInteraction {
 public:
  Engine::AssetRef<Cutscene::Dialog> dialog;
  Engine::AssetRef<Cutscene::DialogVoice> dialogVoice;  // optional; entry i speaks line i
  std::vector<Engine::Handle<Condition>> conditions;
  std::vector<Engine::Handle<Condition>> registerConditions;  // marked as done at the start
  Engine::Handle<Common::UIController> uIController;          // the frame container
  std::map<int, Engine::Handle<Engine::GameObject>> frames;
  std::map<int, Engine::Handle<Engine::GameObject>> backgrounds;
  int currentFrame = -1;
  Engine::Handle<Engine::GameObject> currentBackground;
  std::string afterSceneGeneric;
  std::string afterSceneDungeon;  // wins over afterSceneGeneric
  Engine::AssetRef<Cutscene::VnActorDb> db;  // not read

  VnCutsceneEventInteraction() { eventType = EventInteractionType::ButtonPress; }

  void InitOnCreate() override;
  // The container is hidden again once the scene is ready, for scenes that set it after creation.
  void InitOnSceneReady() override { InitOnCreate(); }
  bool VerifyConditions() override;
  void RunInteraction() override;
  void FinishInteraction() override;

  void RegisterConditions();
  // Files the container's children by name and switches them off; badly named ones are logged
  // and left out.
  void InitFrames();
  void RunFrame();
  // The Skip button: asks whether to skip, while running.
  void DoSkip();
  void SkipCutscene();

 private:
  int LineCount() const;
  void DialogClosed();
  void EndCutscene();
  Engine::Connection m_closed;
};

}  // namespace Orv::Rpg
