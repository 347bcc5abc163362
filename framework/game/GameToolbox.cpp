/*
 * Claims the shared instance slot when a toolbox wakes and gives the static methods their access
 * to it. Pausing is a counter on that instance: Pause sets the time scale to 0, and it returns to
 * 1 when Resume brings the count down to 0 or ForceResume clears it. The variable store and camera
 * controller are cached in handles and looked up again when missing.
 */
#include "framework/game/GameToolbox.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/input/OrvInput.h"
#include "framework/core/Tags.h"

namespace Orv::Common {

namespace {
struct InputStartup {
  std::function<void()> step = [] { OrvInput::Init(); };
};
}  // namespace

std::function<void()>& GameToolbox::inputStartup() { return Engine::World::Current().System<InputStartup>().step; }

void GameToolbox::Awake() {
  Engine::Handle<GameToolbox>& slot = InstanceSlot();
  GameToolbox* live = slot.Get();
  // A toolbox that is already being destroyed does not block its successor. Otherwise the newcomer
  // removes its own object and returns, leaving the slot and the input layer untouched.
  if (live && live != this && !live->IsDestroying()) {
    Engine::Destroy(&gameObject());
    return;
  }
  slot = this;
  // The slot is set by now, so the step can already find this toolbox. An empty function is
  // skipped, since calling it would throw.
  if (auto& startup = inputStartup()) startup();
  variables = GetComponent<GameVariables>();
}

GameToolbox& GameToolbox::Require() {
  GameToolbox* toolbox = Instance();
  if (!toolbox) throw std::runtime_error("GameToolbox is missing from the loaded scenes");
  return *toolbox;
}

GameVariables& GameToolbox::Variables() {
  GameToolbox& toolbox = Require();
  // Taken again when the store was added after the toolbox woke.
  if (!toolbox.variables) toolbox.variables = toolbox.GetComponent<GameVariables>();
  if (!toolbox.variables)
    throw std::runtime_error("GameToolbox: no GameVariables on its object '" + toolbox.name() + "'");
  return *toolbox.variables;
}

CameraController& GameToolbox::cameraController() {
  CameraController* cached = m_CameraController.Get();
  // The handle may still resolve while the controller is being destroyed, so that state also
  // forces a new lookup.
  if (!cached || cached->IsDestroying()) {
    Engine::GameObject* cam = Engine::GameObject::FindWithTag(Tags::mainVirtualCam);
    cached = cam ? cam->GetComponent<CameraController>() : nullptr;
    if (!cached) throw std::runtime_error("GameToolbox: no CameraController on an object tagged \"MainVirtualCam\"");
    m_CameraController = cached;
  }
  return *cached;
}

void GameToolbox::Pause() {
  GameToolbox& toolbox = Require();
  toolbox.pauseCtr += 1;
  Engine::Log::Info("Game Paused " + std::to_string(toolbox.pauseCtr));
  Engine::Time::SetTimeScale(0.0f);
}

void GameToolbox::Resume() {
  GameToolbox& toolbox = Require();
  toolbox.pauseCtr -= 1;
  Engine::Log::Info("Game Resumed " + std::to_string(toolbox.pauseCtr));
  // After two Pauses, one Resume leaves the count at 1 and time stopped. A surplus Resume reaches
  // -1 and is put back to 0, so the next Pause counts from zero again.
  if (toolbox.pauseCtr <= 0) {
    toolbox.pauseCtr = 0;
    Engine::Time::SetTimeScale(1.0f);
  }
}

void GameToolbox::ForceResume() {
  GameToolbox& toolbox = Require();
  toolbox.pauseCtr = 0;
  Engine::Log::Info("Game Force Resumed " + std::to_string(toolbox.pauseCtr));
  Engine::Time::SetTimeScale(1.0f);
}

bool GameToolbox::IsPaused() {
  GameToolbox* toolbox = Instance();
  return toolbox && toolbox->pauseCtr > 0;
}

void GameToolbox::InstantiateObject(std::string_view prefab, const Engine::Transform& at) {
  Engine::GameObject::Instantiate(prefab, at.position(), at.rotation());
}

}  // namespace Orv::Common
