/*
 * Runs a battle from set-up to clean-up. Battle collects both sides, places them and enters the
 * state machine, which waits a second, ticks, and leaves for victory, defeat or flight; Update
 * steps it each frame. Units wait for their turns in unitQueue, whose first surviving entry is the
 * one acting and holds back turn ticks. Units that join midway are recorded in m_summons or
 * m_nextForms, because ExitBattle destroys the former and hides the latter.
 */
#include "battle/arena/BattleArena.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "battle/arena/BattleDefeatState.h"
#include "battle/arena/BattleFleeState.h"
#include "battle/arena/BattleTickState.h"
#include "battle/BattleServices.h"
#include "battle/arena/BattleVictoryState.h"
#include "battle/arena/EnemyParty.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "framework/services/AudioManager.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitSound.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;

namespace {

// A null unit or one without stats counts as not living, so callers can pass a handle's pointer
// unchecked.
bool IsLiving(const UnitBattleController* unit) {
  const UnitStats* stats = unit ? unit->GetUnitStats() : nullptr;
  return stats && !stats->IsDead();
}

// The field camera's switch; nullptr, with the reason in the log, when the scene has none.
Common::CameraController* FieldCamera() {
  Common::GameToolbox* toolbox = Common::GameToolbox::Instance();
  if (!toolbox) return nullptr;
  // A scene without a field camera must not stop the battle, so the exception ends here and
  // callers test for nullptr.
  try {
    return &toolbox->cameraController();
  } catch (const std::runtime_error& e) {
    Engine::Log::Error(std::string("BattleArena: ") + e.what());
    return nullptr;
  }
}

Common::AudioManager* Audio() { return Common::AudioManager::Instance(); }

// One random living hero plays `line` of its voice, when it has one.
template <class Line>
void RandomHeroLine(const BattlerList& heroes, Line line) {
  std::vector<UnitBattleController*> living;
  for (const auto& hero : heroes)
    if (IsLiving(hero.Get())) living.push_back(hero.Get());
  // With no hero standing nobody speaks, and the draw below is never made from an empty list.
  if (living.empty()) return;
  UnitBattleController* speaker = Common::Tools::Roll(living);
  if (auto* sound = speaker->GetComponent<UnitSound>()) (sound->*line)();
}

}  // namespace

BattleArena::BattleArena() = default;
BattleArena::~BattleArena() = default;

void BattleArena::Awake() {
  arenaEnemyParty = GetComponent<EnemyParty>();
  // Registered by name because Battle starts the intro line through a delayed Invoke with the same
  // string; the two must match.
  RegisterMessage("PlayIntroSound", [this] { PlayIntroSound(); });
  RegisterMessage("PlayVictorySound", [this] { PlayVictorySound(); });
}

void BattleArena::Start() { InitStateManager(); }

void BattleArena::Update() { stateMachine.Step(); }

void BattleArena::OnDestroy() { stateMachine.Cleanup(); }

// ---- The machine ----

void BattleArena::InitStateManager() {
  // Both Start and Battle call this. A second pass would add the states again and throw a running
  // battle back to idle.
  if (m_stateManagerReady) return;
  m_stateManagerReady = true;
  // The opening pause lasts one second before the first tick.
  battleBeginState = std::make_shared<Common::WaitState>(1.0f);
  battleBeginState->key = "wait1";
  battleTickState = std::make_shared<BattleTickState>(*this);
  battleVictoryState = std::make_shared<BattleVictoryState>(*this);
  battleDefeatState = std::make_shared<BattleDefeatState>(*this);
  battleFleeState = std::make_shared<BattleFleeState>(*this);

  stateMachine.AddState(StateIdle, [this] { StateIdleEnter(); }, nullptr, nullptr);
  stateMachine.AddState(battleBeginState);
  stateMachine.AddState(battleTickState);
  stateMachine.AddState(battleVictoryState);
  stateMachine.AddState(battleDefeatState);
  stateMachine.AddState(battleFleeState);

  // The number is the result a state finishes with: the pause ends with 0, while the tick state's
  // result selects victory, defeat or flight.
  stateMachine.AddTransition(*battleBeginState, *battleTickState, 0);
  stateMachine.AddTransition(*battleTickState, *battleVictoryState, BattleTickState::FINISH_VICTORY);
  stateMachine.AddTransition(*battleTickState, *battleDefeatState, BattleTickState::FINISH_DEFEAT);
  stateMachine.AddTransition(*battleTickState, *battleFleeState, BattleTickState::FINISH_FLEE);
  stateMachine.AddTransition(*battleVictoryState, StateIdle, 0);
  stateMachine.AddTransition(*battleDefeatState, StateIdle, 0);
  stateMachine.Begin(StateIdle);
}

void BattleArena::Quit() {
  // The scene name is set before StartGame so that it is already in place when the game starts
  // from it.
  if (PlayerParty* party = playerParty.Get()) party->sceneName = "Title";
  if (RpgController* controller = RpgController::Instance()) controller->StartGame();
}

// ---- A battle ----

void BattleArena::Battle(PlayerParty& party, const std::vector<GameObject*>& gang, const BattleArenaMusic& music) {
  // A battle handed over before the arena's first frame still finds its machine.
  InitStateManager();
  inUse = true;
  isBoss = false;
  playerParty = &party;
  // Old records must go before new units join, or ExitBattle would act on the last battle's
  // summons and a form used then could not come in again.
  m_summons.clear();
  m_nextForms.clear();

  heroes.clear();
  for (const auto& hero : party.activeParty) {
    if (!hero) continue;
    if (auto* unit = hero->GetComponent<UnitBattleController>()) heroes.emplace_back(unit);
    else Engine::Log::Error("BattleArena: hero '" + hero->name() + "' has no UnitBattleController and does not fight");
  }

  enemyParty = arenaEnemyParty;
  // The gang as handed over is the fallback; with an EnemyParty the fighters are the list it holds
  // after SetupParty.
  std::vector<GameObject*> fighters = gang;
  if (EnemyParty* side = enemyParty.Get()) {
    side->SetupParty(gang);
    fighters = side->GetParty();
  } else {
    Engine::Log::Error("BattleArena on '" + gameObject().name() + "': no EnemyParty beside it; the gang brings no loot");
  }
  enemies.clear();
  for (GameObject* enemy : fighters) {
    if (!enemy) continue;
    if (auto* unit = enemy->GetComponent<UnitBattleController>()) enemies.emplace_back(unit);
    else Engine::Log::Error("BattleArena: enemy '" + enemy->name() + "' has no UnitBattleController and does not fight");
  }
  battleArenaMusic = music;
  unitQueue.clear();

  InitNextForms();
  // Must come before the music, since the set-up decides isBoss and with it which pair of tracks
  // plays.
  BattleSetup();

  if (Common::AudioManager* audio = Audio()) {
    if (isBoss) audio->PlayMusic(music.bossBattleIntroMusic.Get(), music.bossBattleMusic.Get());
    else audio->PlayMusic(music.battleIntroMusic.Get(), music.battleMusic.Get());
  }
  party.BattleStart(*this);
  party.BattleRefresh();
  Invoke("PlayIntroSound", 1.0f);
  RpgServices::RunTutorial("TUTORIAL_BATTLE");
  // The machine is set going last, when both sides, their spots and the average speed are ready.
  stateMachine.ChangeState(*battleBeginState);
}

void BattleArena::InitNextForms() {
  // A gang enemy reused from an earlier battle keeps its later forms at the health they died
  // with; they would count as dead before they ever came in.
  std::unordered_set<const GameObject*> seen;
  // The fighters themselves count as seen, so a chain that leads back to one of them does not
  // reset it here.
  for (const auto& enemy : enemies)
    if (enemy) seen.insert(&enemy->gameObject());
  for (const auto& enemy : enemies) {
    if (!enemy) continue;
    // Follows each chain until it ends or meets a form already seen. If A leads to B and B back to
    // A, B is reset once and the walk stops at A.
    for (GameObject* form = enemy->nextPhase.Get(); form && seen.insert(form).second;) {
      auto* unit = form->GetComponent<UnitBattleController>();
      if (auto* stats = form->GetComponent<UnitStats>()) stats->InitData();
      form = unit ? unit->nextPhase.Get() : nullptr;
    }
  }
}

// Gives the spot at that index, or the arena's own transform when the index is out of range or the
// spot is gone, so the caller gets a usable place either way.
Transform& BattleArena::SpotOr(const std::vector<Handle<Transform>>& spots, int32_t index, const char* row) {
  if (index >= 0 && static_cast<std::size_t>(index) < spots.size() && spots[static_cast<std::size_t>(index)])
    return *spots[static_cast<std::size_t>(index)];
  Engine::Log::Error("BattleArena on '" + gameObject().name() + "': no " + row + " spot " + std::to_string(index) +
                     "; the unit stands at the arena itself");
  return transform();
}

void BattleArena::BattleSetup() {
  if (Common::CameraController* camera = FieldCamera()) {
    // Remembered before the switch below, because ExitBattle puts the field camera back to this
    // type.
    camType = camera->currentCameraType();
    if (cam) cam->SetActive(true);
    camera->SetCameraType(Common::TopDownCameraType::custom, false);
  } else if (cam) {
    cam->SetActive(true);
  }

  // Shared by both loops: speeds 12, 8 and 10 give 30 / 3 = 10. A unit without stats still raises
  // the count but adds no speed.
  float sum = 0.0f;
  int32_t count = 0;
  Inventory* bag = playerParty ? playerParty->partyInventory.Get() : nullptr;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    UnitBattleController* hero = heroes[i].Get();
    if (!hero) continue;
    // All heroes draw on the party's one inventory, which is null when the party has none.
    hero->inventory = bag;
    // The index is the place in the list, so a skipped entry leaves its spot empty instead of
    // moving the others up.
    const auto index = static_cast<int32_t>(i);
    hero->InitBattle(*this, SpotOr(playerSpots, index, "hero"), index);
    if (UnitStats* stats = hero->GetUnitStats()) sum += stats->GetSpd();
    ++count;
  }
  isBoss = false;
  boss = nullptr;
  for (std::size_t j = 0; j < enemies.size(); ++j) {
    UnitBattleController* enemy = enemies[j].Get();
    if (!enemy) continue;
    const auto index = static_cast<int32_t>(j);
    enemy->InitBattle(*this, SpotOr(enemySpots, index, "enemy"), index);
    if (UnitStats* stats = enemy->GetUnitStats()) sum += stats->GetSpd();
    ++count;
    // The first boss in list order becomes the speaker for the intro; later bosses are not looked
    // at.
    if (!isBoss) {
      const auto* info = enemy->GetComponent<EnemyUnitInfo>();
      isBoss = info && info->isBoss;
      if (isBoss) boss = enemy;
    }
  }
  // Every gauge divides by this: an empty side, speeds that sum to nothing or below, or a
  // speed beyond the float range would leave it 0 or not a number, and no gauge would fill.
  averageSpeed = count > 0 ? sum / static_cast<float>(count) : 0.0f;
  if (!std::isfinite(averageSpeed) || averageSpeed <= 0.0f) averageSpeed = 1.0f;
}

// Brings a summoned unit into the running battle. Its tag picks the side, and the record in
// m_summons makes ExitBattle destroy it.
void BattleArena::AddBattler(GameObject& battler) {
  auto* unit = battler.GetComponent<UnitBattleController>();
  if (!unit) {
    Engine::Log::Error("BattleArena: summoned '" + battler.name() + "' has no UnitBattleController and does not join");
    return;
  }
  (battler.CompareTag("Enemy") ? enemies : heroes).emplace_back(unit);
  m_summons.emplace_back(&battler);
  // Stats are filled before InitBattle, so the unit enters the battle with them ready.
  if (UnitStats* stats = unit->GetUnitStats()) stats->InitData();
  const int32_t spot = GetEmptyEnemyPosition();
  Transform& at = SpotOr(enemySpots, spot, "enemy");
  unit->InitBattle(*this, at, spot);
  RpgValues::Current().defaultAssets.SpawnIntro(at.position());
  if (PlayerParty* party = playerParty.Get()) party->BattleRefresh();
}

// Takes the lowest free spot: with living enemies at 0 and 2, the answer is 1. When every spot is
// held, or there are none, it is 0, so a result of 0 does not prove the spot free.
int32_t BattleArena::GetEmptyEnemyPosition() const {
  for (std::size_t i = 0; i < enemySpots.size(); ++i)
    if (IsEmptyEnemyPositionAt(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
  return 0;
}

bool BattleArena::IsEmptyEnemyPositionAt(int32_t i) const {
  // A dead enemy stays in the list but no longer holds its spot, so a summon can stand where it
  // fell.
  return std::none_of(enemies.begin(), enemies.end(),
                      [i](const auto& unit) { return IsLiving(unit.Get()) && unit->spawnPointId == i; });
}

// Brings in the form that follows a unit. Unlike a summon it takes over the original's spot and
// side, and it outlives the battle, since ExitBattle only hides it.
void BattleArena::AddBattlerNextPhase(GameObject& battler, UnitBattleController& original) {
  auto* unit = battler.GetComponent<UnitBattleController>();
  if (!unit) {
    Engine::Log::Error("BattleArena: next form '" + battler.name() + "' has no UnitBattleController and does not join");
    return;
  }
  // A form comes in once per battle, however often the form before it dies.
  if (std::find(m_nextForms.begin(), m_nextForms.end(), &battler) != m_nextForms.end()) return;
  // Later forms are inactive between battles, so the form is woken before its stats and battle
  // set-up.
  battler.SetActive(true);
  (original.CompareTag("Enemy") ? enemies : heroes).emplace_back(unit);
  m_nextForms.emplace_back(&battler);
  if (UnitStats* stats = unit->GetUnitStats()) stats->InitData();
  // If the original's spot no longer exists, the form appears at the arena itself.
  Transform* spot = original.spawnPoint.Get();
  if (!spot) spot = &transform();
  unit->InitBattle(*this, *spot, original.spawnPointId);
  RpgValues::Current().defaultAssets.SpawnBossIntro(spot->position());
  if (PlayerParty* party = playerParty.Get()) party->BattleRefresh();
}

void BattleArena::PlayIntroSound() {
  // A boss speaks without a roll, and the heroes stay silent in a boss battle even when the boss
  // has no voice.
  if (isBoss) {
    if (UnitBattleController* speaker = boss.Get())
      if (auto* sound = speaker->GetComponent<UnitSound>()) sound->PlayIntro();
    return;
  }
  if (Common::Tools::Roll(RpgValues::Current().partyIntroChance)) RandomHeroLine(heroes, &UnitSound::PlayIntro);
}

void BattleArena::PlayVictorySound() {
  if (Common::Tools::Roll(RpgValues::Current().partyVictoryChance)) RandomHeroLine(heroes, &UnitSound::PlayVictory);
}

void BattleArena::Flee() {
  // Nothing to flee from between battles (the lists still name the last battle's units), and a
  // second flight while the first is under way would count it twice and start it over.
  if (!inUse || !battleFleeState || stateMachine.IsCurrentAction(battleFleeState->GetKey())) return;
  stateMachine.ChangeState(*battleFleeState);
}

// Takes the battle down again. The hero and enemy lists are not emptied here; Battle refills them
// next time.
void BattleArena::ExitBattle(bool isVictory) {
  if (EnemyParty* side = enemyParty.Get()) side->Clear();
  if (Common::AudioManager* audio = Audio()) audio->ResumeFieldMusic();
  // Cleared before the party and units are told, so anything they call finds the arena out of use:
  // Flee does nothing and the centre point stops following.
  inUse = false;
  if (isVictory)
    if (PlayerParty* party = playerParty.Get()) party->BattleVictory();
  for (const auto& hero : heroes)
    if (hero) hero->ReturnFromBattle();
  for (const auto& enemy : enemies)
    if (enemy) enemy->ReturnFromBattle();
  // Summons belong to the battle alone, and a later form waits out of sight for the next one.
  for (const auto& summon : m_summons)
    if (summon) Engine::Destroy(summon.Get());
  for (const auto& form : m_nextForms)
    if (form) form->SetActive(false);
  BattleServices::RemoveATB();
  if (Common::CameraController* camera = FieldCamera()) camera->SetCameraType(camType, true);
  if (cam) cam->SetActive(false);
}

// ---- The turn queue ----

void BattleArena::QueueUnit(UnitBattleController& unit) {
  // A unit already waiting keeps its place: with A and B queued, queueing A again changes nothing.
  if (std::find(unitQueue.begin(), unitQueue.end(), &unit) == unitQueue.end()) unitQueue.emplace_back(&unit);
}

void BattleArena::DequeueUnit(UnitBattleController& unit) {
  // Removing a unit that is not queued does nothing, so callers need not check first.
  auto it = std::find(unitQueue.begin(), unitQueue.end(), &unit);
  if (it != unitQueue.end()) unitQueue.erase(it);
}

// Finds the first queued unit that still exists. Dead entries are passed over but not erased.
const UnitBattleController* BattleArena::QueueHead() const {
  // A unit destroyed while queued can take no turn: it must not hold the queue for good.
  for (const auto& unit : unitQueue)
    if (unit) return unit.Get();
  return nullptr;
}

// Time for the turns stands still while any surviving unit is queued, and also when tickAllowed is
// off.
bool BattleArena::IsTurnTickAllowed() const { return QueueHead() == nullptr && tickAllowed; }

bool BattleArena::IsActingTurn(const UnitBattleController& unit) const { return QueueHead() == &unit; }

// Counts the timer down by one frame per call and reports true only on a call that finds it
// already at zero or below. With 0.02 left and frames of 0.016, two calls return false, leaving
// 0.004 and then -0.012, and the third returns true. The caller must reset the timer to use it
// again.
bool CountdownElapsed(float& timer) {
  if (timer > 0.0f) {
    timer -= Engine::Time::deltaTime();
    return false;
  }
  return true;
}

// ---- The centre point ----

void BattleArenaCenter::Update() {
  // Outside a battle the point stays where it last was.
  BattleArena* arena = battleArena.Get();
  if (!arena || !arena->inUse) return;
  std::vector<Engine::Vector3> points;
  for (const auto& hero : arena->heroes)
    if (hero) points.push_back(hero->transform().position());
  // Fallen enemies drop out of the centre, while heroes count whether standing or not.
  for (const auto& enemy : arena->enemies)
    if (IsLiving(enemy.Get())) points.push_back(enemy->transform().position());
  transform().SetPosition(Common::Tools::GetCenterPosition(points));
}

}  // namespace Orv::Rpg
