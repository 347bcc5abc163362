#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/unit/ItemTarget.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/FiniteStateMachine.h"
#include "framework/core/WaitState.h"
#include "framework/services/CameraController.h"
#include "rpg/services/IBattleUnit.h"

namespace Orv::Rpg {

class BattleDefeatState;
class BattleFleeState;
class BattleTickState;
class BattleVictoryState;
class EnemyParty;
class PlayerParty;
class UnitBattleController;

// The clips of one battle; the level root hands its own to every battle it starts.
struct BattleArenaMusic {
  Engine::AssetRef<Engine::AudioClip> battleIntroMusic;
  Engine::AssetRef<Engine::AudioClip> battleMusic;
  Engine::AssetRef<Engine::AudioClip> bossBattleIntroMusic;
  Engine::AssetRef<Engine::AudioClip> bossBattleMusic;
  Engine::AssetRef<Engine::AudioClip> defeatMusic;
  Engine::AssetRef<Engine::AudioClip> victoryIntroMusic;
  Engine::AssetRef<Engine::AudioClip> victoryMusic;

  template <class V>
  void Fields(V& v) {
    v("battleIntroMusic", battleIntroMusic);
    v("battleMusic", battleMusic);
    v("bossBattleIntroMusic", bossBattleIntroMusic);
    v("bossBattleMusic", bossBattleMusic);
    v("defeatMusic", defeatMusic);
    v("victoryIntroMusic", victoryIntroMusic);
    v("victoryMusic", victoryMusic);
  }
};

// Where a battle is fought, in the level scene itself: a row of hero spots, a row of enemy spots
// and a camera of its own. It turns the active heroes and the gang into battlers, places them,
// holds the turn queue (while anyone is queued no gauge moves) and runs the opening, tick,
// victory, defeat and flee states.
class BattleArena : public Engine::Component, public IBattleArena {
 public:
  static constexpr const char* StateIdle = "StateIdle";

  std::vector<Engine::Handle<Engine::Transform>> playerSpots;  // the hero at active index i stands on spot i
  std::vector<Engine::Handle<Engine::Transform>> enemySpots;   // the enemy at gang index j on spot j
  bool inUse = false;   // from Battle to ExitBattle
  bool isBoss = false;  // the gang holds a boss
  Engine::Handle<Engine::GameObject> cam;  // active only during a battle
  Common::TopDownCameraType camType = Common::TopDownCameraType::outdoor;  // the mode before the battle
  Engine::Handle<PlayerParty> playerParty;
  Engine::Handle<EnemyParty> arenaEnemyParty;  // the EnemyParty beside the arena
  Engine::Handle<EnemyParty> enemyParty;       // the current battle's (always arenaEnemyParty)
  // The two sides in arena order. Dead units stay listed until the next battle: every rule
  // filters them itself.
  BattlerList heroes;
  BattlerList enemies;
  BattlerList unitQueue;  // the turn queue, head first
  bool tickAllowed = false;
  float averageSpeed = 1.0f;  // mean speed of the battlers at setup; scales every stamina gauge
  BattleArenaMusic battleArenaMusic;
  Engine::Handle<UnitBattleController> boss;  // the first boss of the gang

  Common::FiniteStateMachine stateMachine;
  std::shared_ptr<Common::WaitState> battleBeginState;
  std::shared_ptr<BattleTickState> battleTickState;
  std::shared_ptr<BattleVictoryState> battleVictoryState;
  std::shared_ptr<BattleDefeatState> battleDefeatState;
  std::shared_ptr<BattleFleeState> battleFleeState;

  BattleArena();
  ~BattleArena() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- A battle ----
  // Starts a battle of the party's active heroes against the gang, with these clips.
  void Battle(PlayerParty& playerParty, const std::vector<Engine::GameObject*>& enemies, const BattleArenaMusic& music);
  void BattleSetup();
  // A summoned unit joins the side its tag names ("Enemy", else the heroes) on a free enemy spot.
  void AddBattler(Engine::GameObject& battler) override;
  int32_t GetEmptyEnemyPosition() const;
  bool IsEmptyEnemyPositionAt(int32_t i) const;
  // The next form of `original` comes in on its spot.
  virtual void AddBattlerNextPhase(Engine::GameObject& battler, UnitBattleController& original);
  void PlayIntroSound();
  void PlayVictorySound();
  // Switches straight to the flee state; ignored outside a battle and while already fleeing.
  void Flee() override;
  bool IsBoss() const override { return isBoss; }
  // Empties the enemy party, resumes the field music and puts every unit back in the field.
  void ExitBattle(bool isVictory);

  // ---- The turn queue ----
  // Appends the unit unless it is queued already.
  virtual void QueueUnit(UnitBattleController& unit);
  // Removes the unit when it is queued.
  virtual void DequeueUnit(UnitBattleController& unit);
  // Gauges, cast bars and status timers advance only while this holds.
  virtual bool IsTurnTickAllowed() const;
  // The unit heads the queue; false for an empty queue.
  virtual bool IsActingTurn(const UnitBattleController& unit) const;

  // ---- The machine ----
  void InitStateManager();
  void StateIdleEnter() {}
  void Quit();
  void Load() {}
  void LoadLast() {}

  // Summoned battlers and next forms that joined the current battle; summons leave the scene
  // and next forms are put away again when the battle ends.
  const std::vector<Engine::Handle<Engine::GameObject>>& summons() const { return m_summons; }
  const std::vector<Engine::Handle<Engine::GameObject>>& nextForms() const { return m_nextForms; }

 private:
  void InitNextForms();
  // The spot at `index` of the row; the arena's own transform, with an error, when there is none.
  Engine::Transform& SpotOr(const std::vector<Engine::Handle<Engine::Transform>>& spots, int32_t index, const char* row);
  const UnitBattleController* QueueHead() const;

  std::vector<Engine::Handle<Engine::GameObject>> m_summons;
  std::vector<Engine::Handle<Engine::GameObject>> m_nextForms;
  bool m_stateManagerReady = false;
};

// The countdown of the arena's end states: while the timer is above 0 it loses the frame time;
// true in the first frame that finds it at or below 0, so a phase of d seconds acts one frame
// after d seconds have run out.
bool CountdownElapsed(float& timer);

// Keeps its own transform at the centre of the fighters, for the arena's camera.
class BattleArenaCenter : public Engine::Component {
 public:
  Engine::Handle<BattleArena> battleArena;
  void Update() override;
};

}  // namespace Orv::Rpg
