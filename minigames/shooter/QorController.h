#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Singleton.h"
#include "framework/widgets/EnergyBar.h"

namespace Orv::Qor {

class QorPlayerController;

// The shooter's frame: the title menu, the level scenes "QorLevel1" to "QorLevel3" loaded
// additively by the controller itself, the score and the HUD, the pause, the level end and the
// game over. Level 1 to 3 are playable; any other level is the title menu.
class QorController : public Common::Singleton<QorController> {
 public:
  Engine::Handle<QorPlayerController> player;
  int level = 0;
  std::string mCurrentSceneName;
  float score = 0.0f;
  float tempScore = 0.0f;  // the shown score, counting up to `score`

  Engine::Handle<Engine::GameObject> mainMenuUI;
  Engine::Handle<Engine::Label> scoreText;
  Engine::Handle<Engine::Label> bombText;
  Engine::Handle<Common::EnergyBar> bar;
  Engine::Handle<Engine::GameObject> pauseMenu;
  Engine::Handle<Engine::GameObject> gameOverLogo;
  Engine::Handle<Engine::GameObject> loadingLogo;
  std::vector<Engine::Handle<Engine::Image>> slots;  // the power-up ring's four icons
  // Icons of the power-up types.
  std::string twin, split, homing, option, life, bomb;

  float changeDelay = 5.0f;
  float tempChangeDelay = 0.0f;
  bool changingLevel = false;
  float endDelay = 5.0f;
  float tempEndDelay = 0.0f;
  bool endingLevel = false;
  bool isPaused = false;

  void Start() override;
  void Update() override;
  // Leaving the shooter's scene without quitting takes the level scene along and lifts the pause.
  void OnDestroy() override;

  void LoadLevel();
  // Ends the level and schedules the next; ignored while a level change or a game over is
  // pending, or while the ship is dead.
  void LevelFinished();
  void GameOver();
  void Pause();
  void Unpause();
  void ResetGame();
  // For the pause screen: unloads the level scene and lifts the pause.
  void QuitGame();
  void ChangeLevel(int lvl);
  void AddScore(float val) { score += val; }

  // A level scene is being loaded.
  bool IsLoading() const { return static_cast<bool>(m_loading); }

 private:
  Engine::Routine LoadScene(std::string sceneName, uint64_t token);
  void FinishLoad(const std::string& sceneName);
  void RefreshHud();
  std::string IconOf(int type) const;

  // Each load request gets a new token; a load that finishes under an older one is stale.
  uint64_t m_loadToken = 0;
  std::shared_ptr<Engine::AsyncOperation> m_loading;
  Engine::Connection m_playerDeath;
};

}  // namespace Orv::Qor
