#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace Orv::Common {

// Loads the level scenes on top of the main scene, which stays for the whole game, and reloads
// the main scene on a restart or a load. One per run, kept across scene loads.
class SceneController : public Engine::Component {
 public:
  static constexpr const char* kMainScene = "MainScene";

  static SceneController* Instance();

  // Loads a scene additively unless it is loaded already; OnFinishedLoading follows on the
  // frame after the load completes, OnFailedLoading when it cannot be loaded.
  void AddScene(const std::string& sceneName);
  void RemoveScene(const std::string& sceneName);
  // Starts unloading every added scene; nothing waits for the unloads.
  void UnloadAll();
  // Loads the main scene in single mode, replacing every scene except the kept objects.
  void ReloadMainScene();
  bool IsLoaded(std::string_view sceneName) const;
  bool IsLoading(std::string_view sceneName) const;
  // Records the level scenes open at start; returns the last one's name, or "".
  std::string RegisterScenes();

  // Raised with the scene name after every additive load and after the main-scene reload.
  // Handlers remove themselves before they act, so one may start the next load.
  Engine::Event<SceneController, const std::string&> OnFinishedLoading;
  // Raised with the scene name and the reason when a load fails (unknown scene, broken data),
  // so the caller can leave the covered screen instead of waiting for ever.
  Engine::Event<SceneController, const std::string&, const std::string&> OnFailedLoading;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine LoadAdditive(std::string sceneName);
  Engine::Routine LoadMain();
  void Failed(const std::string& sceneName, const std::string& error);
  static void SetSpinner(bool on);

  std::vector<std::string> mScenesLoaded;
  std::vector<std::string> mScenesLoading;
};

}  // namespace Orv::Common
