#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "framework/services/CameraController.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Singleton.h"

namespace Orv::Common {

// The core singleton of the main scene: the pause counter that drives the time scale, the
// world-state store on the same object, and the field camera's mode switch. A second toolbox
// destroys its own object when it is created; a reloaded main scene's toolbox takes over.
class GameToolbox : public Singleton<GameToolbox> {
 public:
  GameToolbox() { DoesNotStep(); }

  Engine::Handle<GameVariables> variables;
  int32_t pauseCtr = 0;

  // The input layer's start-up step of the current world (OrvInput::Init, which installs the
  // camera rig's input hook); runs each time a toolbox becomes the instance. Tests may put their
  // own in.
  static std::function<void()>& inputStartup();

  void Awake() override;

  // The store of the current toolbox; throws std::runtime_error when there is none.
  static GameVariables& Variables();

  // The CameraController of the object tagged "MainVirtualCam", cached while it lives; throws
  // std::runtime_error when there is none.
  CameraController& cameraController();

  // Each Pause stops game time; time runs again once as many Resumes followed. They throw
  // std::runtime_error when there is no toolbox.
  static void Pause();
  static void Resume();
  static void ForceResume();
  static bool IsPaused();

  // Instantiates the template at `at`'s world position and rotation, without a parent.
  void InstantiateObject(std::string_view prefab, const Engine::Transform& at);

 private:
  static GameToolbox& Require();

  Engine::Handle<CameraController> m_CameraController;
};

}  // namespace Orv::Common
