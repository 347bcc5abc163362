#pragma once
#include <optional>
#include <string>

#include "app/save/SaveFile.h"
#include "app/screens/ScreenServices.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/Services.h"

namespace Orv::Common {
class GameOptions;
}

namespace Orv::Vellora {

class Saver;

// The root of the game layer, on a main-scene object with the Saver and the settings: the one
// instance (a later copy, as every reload of the main scene makes, destroys its own object), kept
// across scene loads. It starts the game at the title, begins a new game and loads a slot.
//
// A load reads and checks the whole slot before anything of the game changes: a slot that cannot
// be loaded (unreadable, no save, a scene the game does not have) is refused with a message to the
// player and the game goes on as it was. A failure after the screen has gone dark (the record does
// not fit the reloaded game, the saved level does not load) returns to the title, where the
// message is shown.
class VelloraController : public Engine::Component, public IGameShell {
 public:
  static constexpr float LOAD_WAIT = 1.0f;  // game seconds from the fade-out to the reload

  bool isLevelDebug = false;  // every save also leaves a plain-text copy
  Engine::Handle<Saver> saver;
  Engine::Handle<Common::GameOptions> gameOptions;
  std::string pendingLoadSaveSlot;

  static VelloraController* Instance();

  // Prefix, a blank, the version, a blank and the suffix; the current world's build text.
  static void SetBuildNumber(const std::string& buildPrefix, const std::string& buildSuffix);
  static const std::string& buildNumber();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { m_provided.Reset(); }
  void OnDestroy() override;

  // Unlocks the first destinations and goes to the start scene at the default spawn.
  void NewGame() override;
  // Starts loading the slot; false, with the player told why, when it cannot be loaded.
  bool LoadGame(const std::string& saveslot) override;
  Saver* GameSaver() override;
  Common::GameOptions* Options() override;
  // The text shown to the player when a slot cannot be loaded.
  static std::string LoadFailedText();

 private:
  void DoLoadGame();
  void SceneController_OnMainFinishedLoading(const std::string& sceneName);
  void SceneController_OnFinishedLoading(const std::string& sceneName);
  // Back to the title behind the covered screen, where `reason` is logged and shown.
  void ReturnToTitle(const std::string& reason);
  void ShowPendingMessage(const std::string& sceneName);

  std::optional<SaveFile> m_pending;  // the checked record of the load under way
  Engine::Connection m_mainFinished;
  Engine::Connection m_levelFinished;
  Engine::Connection m_failed;
  Engine::Connection m_titleFinished;
  Common::Services::Registration m_provided;
};

}  // namespace Orv::Vellora
