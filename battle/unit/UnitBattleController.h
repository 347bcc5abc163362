#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateMachine.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/services/IBattleUnit.h"
#include "rpg/units/DamageData.h"
#include "rpg/units/StatusSlot.h"

namespace Orv::Engine {
class Animator;
class AudioSource;
class CharacterController;
class GameObject;
class Transform;
}  // namespace Orv::Engine

namespace Orv::Common {
class WaitState;
}

namespace Orv::Rpg {

class BattleArena;
class CharacterAnimationEventHandler;
class Inventory;
class ItemTarget;
class LootTable;
class StatusEffect;
class UnitAbilities;
class UnitBattleAI;
class UnitInfo;
class UnitMoveStats;
class UnitSound;
class UnitState;
class UnitBattleController;

// As the arena and item-target headers declare them: a side's battlers or an action's targets,
// and an action (null for none).
using BattlerList = std::vector<Engine::Handle<UnitBattleController>>;
using ItemTargetPtr = std::shared_ptr<ItemTarget>;

class UnitBattleControllerIdleState;
class UnitBattleControllerTickState;
class UnitBattleControllerMoveForwardState;
class UnitBattleControllerChooseAbilityState;
class UnitBattleControllerChargeAbilityState;
class UnitBattleControllerMoveToDefenderState;
class UnitBattleControllerExecuteAbilityState;
class UnitBattleControllerMoveToSpawnState;
class UnitBattleControllerDeathState;
class UnitBattleControllerVictoryState;

// What makes a hero or an enemy a battler. Out of battle it rests in "idleState"; the arena puts
// it on its spot with InitBattle and back into the field with ReturnFromBattle, and in between a
// keyed machine of action states carries it through its turns. It also holds what belongs to one
// battler for a battle: its queued action and pending counter, its statuses with one effect
// object per status kind, and the effects its last action spawned.
class UnitBattleController : public IBattleUnit {
 public:
  static constexpr float STEP_FORWARD_DISTANCE = 2.0f;
  static constexpr float MELEE_RANGE = 2.0f;  // no rule reads it

  // The boss's next form, kept inactive in the scene until it comes in.
  Engine::Handle<Engine::GameObject> nextPhase;
  // Melee actions are executed from the stepped-forward place instead of at the target.
  bool disableMoveToDefender = true;
  Engine::Handle<BattleArena> battleArena;
  // Where consumed items come from: the unit's own inventory, the party's for heroes in battle.
  Engine::Handle<Inventory> inventory;
  ItemTargetPtr itemTarget;
  ItemTargetPtr counterTarget;  // executed before the queued action
  std::vector<std::shared_ptr<StatusSlot>> statusSlots;  // in order of arrival
  std::map<const StatusEffect*, Engine::Handle<Engine::GameObject>> statusEffectsObjectDict;

  Engine::Handle<Engine::AudioSource> audioSource;
  Engine::Handle<AreaPoints> areaPoints;
  Engine::Handle<CharacterAnimationEventHandler> animationEventHandler;
  Engine::Handle<UnitState> unitState;
  Engine::Handle<UnitInfo> unitInfo;
  Engine::Handle<UnitStats> unitStats;
  Engine::Handle<UnitMoveStats> unitMoveStats;
  Engine::Handle<UnitAbilities> unitAbilities;
  Engine::Handle<UnitBattleAI> unitBattleAI;
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::CharacterController> characterController;
  Engine::Handle<LootTable> lootTable;
  Engine::Handle<UnitSound> unitSound;

  int32_t spawnPointId = 0;
  Engine::Handle<Engine::Transform> spawnPoint;
  Engine::Vector3 fieldPoint{0.0f};
  bool turnPaused = false;  // no rule reads it
  std::vector<Engine::Handle<Engine::GameObject>> effectsOwned;
  bool stateMachineInitialized = false;

  std::shared_ptr<UnitBattleControllerIdleState> idleState;
  std::shared_ptr<UnitBattleControllerTickState> tickState;
  std::shared_ptr<UnitBattleControllerMoveForwardState> moveForwardState;
  std::shared_ptr<UnitBattleControllerChooseAbilityState> chooseAbilityState;
  std::shared_ptr<UnitBattleControllerChargeAbilityState> chargeAbilityState;
  std::shared_ptr<UnitBattleControllerMoveToDefenderState> moveToDefenderState;
  std::shared_ptr<Common::WaitState> waitState;
  std::shared_ptr<UnitBattleControllerExecuteAbilityState> executeAbilityState;
  std::shared_ptr<UnitBattleControllerMoveToSpawnState> moveToSpawnState;
  std::shared_ptr<UnitBattleControllerDeathState> deathState;
  std::shared_ptr<UnitBattleControllerVictoryState> victoryState;

  // Raised after the status list has been recomputed.
  Engine::Event<UnitBattleController> OnStatusEffectChange;

  UnitBattleController();
  ~UnitBattleController() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Sides and the machine ----
  // The arena's list of this unit's side ("Enemy" tag: the arena's enemies, else its heroes) and
  // of the other side; nullptr outside a battle.
  const BattlerList* allies() const;
  const BattlerList* enemies() const;
  bool isCurrentTurn() const;
  // Built on first use.
  Common::FiniteStateMachine& stateMachine();
  void InitStateMachine();
  void ChangeState(const Common::IFiniteStateAction& state);

  // ---- Battle entry and exit ----
  virtual void InitBattle(BattleArena& arena, Engine::Transform& spawn, int32_t spawnId);
  virtual void ReturnFromBattle();
  virtual void RunVictory();
  void RunTurn();  // no caller

  // ---- Clocks ----
  void CharacterTick();
  void UpdateGameTick();
  void RecalculateAnimatorSpeed() {}
  BattlerList GetInitialParty();  // no caller
  void BeginTurn();

  // ---- Actions ----
  void BattleMenuCommand(const AbilitySlot& itemSlot, std::optional<BattlerList> targets);
  void QueueItemTarget(const AbilitySlot& itemSlot, std::optional<BattlerList> targets);
  void QueueItemTarget(ItemTargetPtr target);
  void ConfuseCommand();
  void AutoChooseAbility();
  void AutoChooseTarget();
  const ItemTargetPtr& GetItemTarget() const { return itemTarget; }
  void ClearItemTarget() { itemTarget.reset(); }
  const ItemTargetPtr& GetCounterTarget() const { return counterTarget; }
  void ClearCounterTarget() { counterTarget.reset(); }
  void QueueCounterTarget(UnitBattleController& owner);
  // The counter when one is pending, else the queued action.
  const ItemTargetPtr& CurrentAction() const { return counterTarget ? counterTarget : itemTarget; }
  // How many of `item` the units of `side` other than `except` have chosen to use up and not
  // used yet: queued, waiting and charging actions, taken from the inventory only when they run.
  static int32_t PendingItemUses(const BattlerList& side, const Item* item, const UnitBattleController* except);

  // ---- Hits ----
  bool CanCounterAttack(const AbilitySlot& abilitySlot, const DamageData& damageData, UnitBattleController& owner);
  bool CanCast(const AbilitySlot& ability);

  // ---- Statuses ----
  bool HasStatus(const StatusEffect* statusEffect) const;
  bool HasStatusFromAbilitySlot(const AbilitySlot& abilitySlot) const;
  bool CanAddStatus(const StatusSlot& statusSlot) const;
  void AddStatus(std::shared_ptr<StatusSlot> statusSlot);
  void RemoveStatus(const std::shared_ptr<StatusSlot>& statusSlot);
  virtual void RemoveAllStatus();
  void RecalculateStatus();
  void ApplyStatusTurnTick();
  void ApplyStatusDefaultTick(float tick);
  void AddStatusEffectObject(const StatusEffect& status);
  void RemoveStatusEffectObject(const StatusEffect& status);

  // ---- Effects ----
  void AddEffect(Engine::GameObject* effect);
  void CleanEffects();
  bool NoEffectsLeft() const;  // no caller
  // A copy of the template at the position with the template's own rotation; nullptr for none.
  Engine::GameObject* SpawnFxPos(const std::string& fx, Engine::Vector3 position);

  // ---- The battle-unit seam ----
  UnitStats* GetUnitStats() const override;
  AreaPoints* GetAreaPoints() const override;
  Engine::Animator* GetAnimator() const override;
  IBattleArena* GetBattleArena() const override;
  void ApplyAbility(const AbilitySlot& abilitySlot, IBattleUnit& owner, bool showCombatText) override;
  void ShowFx(const AbilityItemAttribute& ability, const BattleUnitList& targets) override;
  void ShowProjectile(const ProjectileAbilityItemAttribute& ability, const std::string& projectile,
                      IBattleUnit& target) override;
  Engine::GameObject* GetNextPhase() const override;

  // ---- Animator and movement, for the states ----
  // Missing parameters are skipped: "Forward" and "Back" are optional, and data may lack others.
  bool HasParameter(const char* name) const;
  void SetTrigger(const char* name) const;
  void SetSpeed(float value) const;
  // The unit's running speed, the speed of every battle walk.
  float RunSpeed() const;
  // Turns the unit to face `point` on its own level.
  void FaceTowards(Engine::Vector3 point);

 private:
  std::unique_ptr<Common::FiniteStateMachine> m_stateMachine;
  void Teleport(Engine::Vector3 position);
  void MarkInBattle(bool inBattle);
};

}  // namespace Orv::Rpg
