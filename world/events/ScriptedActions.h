#pragma once
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/display/ParticleSystem.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/script/StateAction.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/items/Item.h"
#include "rpg/items/ItemEnums.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitMoveStats.h"
#include "world/WorldServices.h"
#include "world/state/Condition.h"
#include "world/events/Conditions.h"
#include "world/quests/Quest.h"

// The world's scripted actions: what a scene's graph does to the party, the camera, the music,
// the world state and the inventory. Each acts on entering its state and finishes at once unless
// it says otherwise. A reference that leads nowhere (no party, a missing object or component) is
// logged with the graph and action, and the action finishes without its work, so the scene goes
// on.
namespace Orv::Rpg {

// Shows or hides every active hero.
class ActivateParty : public Engine::StateAction {
 public:
  bool activate = false;
  template <class V>
  void Fields(V& v) {
    v("activate", activate);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// The field camera looks at and follows the target.
class ChangeCameraTargetAction : public Engine::StateAction {
 public:
  Engine::ObjectVar target;
  template <class V>
  void Fields(V& v) {
    v("target", target);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Sets the orbit of the field camera in use. Group and custom camera modes have none: a
// warning, and nothing changes.
class ChangeCameraXAxisAction : public Engine::StateAction {
 public:
  Engine::FloatVar axis;
  template <class V>
  void Fields(V& v) {
    v("axis", axis);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Loops a clip as the music; the field music to come back to stays as it was.
class ChangeMusicAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Engine::AudioClip> music;
  template <class V>
  void Fields(V& v) {
    v("music", music);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

enum class ChangePartyType : int32_t { add = 0, remove = 1 };

// Adds a hero (by object name) to the active party or takes one out.
class ChangePartyAction : public Engine::StateAction {
 public:
  std::string hero;
  ChangePartyType changePartyType = ChangePartyType::add;
  template <class V>
  void Fields(V& v) {
    v("hero", hero);
    v("changePartyType", changePartyType);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// The scene a ChangeScene action on the same object goes to.
class ChangeSceneName : public Engine::Component {
 public:
  std::string sceneName;
  ChangeSceneName() { DoesNotStep(); }
};

// Fades out and goes to the scene named by the owner's ChangeSceneName, keeping the spawn point.
class ChangeScene : public Engine::StateAction {
 public:
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Sends `trueEvent` when the condition holds, else `falseEvent` (also when there is no
// condition to ask), then finishes.
class CheckConditionAction : public Engine::StateAction {
 public:
  Engine::ComponentRef<Condition> condition;
  Engine::BoolVar value;  // not read
  std::string trueEvent;
  std::string falseEvent;
  template <class V>
  void Fields(V& v) {
    v("condition", condition);
    v("value", value);
    v("trueEvent", trueEvent);
    v("falseEvent", falseEvent);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Sends the event of where the party stands with a quest, when that event is set, then finishes.
class CheckQuestConditionAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Quest> quest;
  std::string isNotTakenEvent;
  std::string isInProgressEvent;
  std::string isTasksCompleteEvent;
  std::string isCompleteEvent;
  template <class V>
  void Fields(V& v) {
    v("quest", quest);
    v("isNotTakenEvent", isNotTakenEvent);
    v("isInProgressEvent", isInProgressEvent);
    v("isTasksCompleteEvent", isTasksCompleteEvent);
    v("isCompleteEvent", isCompleteEvent);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Gives the party a new stack of an item, with the pickup notification.
class InventoryAddAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Item> item;
  int32_t quantity = 1;
  int32_t level = 1;
  InventorySlotQuality quality = InventorySlotQuality::common;
  template <class V>
  void Fields(V& v) {
    v("item", item);
    Engine::RangedField(v, "quantity", quantity, kStackRange);
    Engine::RangedField(v, "level", level, kItemLevelRange);
    v("quality", quality);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Sends `falseEvent` when the party's first stack of the item holds fewer than `quantity`, else
// `trueEvent`, then finishes.
class InventoryContainsAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Item> item;
  Engine::IntVar quantity{1};
  std::string trueEvent;
  std::string falseEvent;
  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("quantity", quantity);
    v("trueEvent", trueEvent);
    v("falseEvent", falseEvent);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Takes `quantity` of an item from the party's first stack of it.
class InventoryRemoveAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Item> item;
  int32_t quantity = 1;
  template <class V>
  void Fields(V& v) {
    v("item", item);
    Engine::RangedField(v, "quantity", quantity, kStackRange);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

enum class AgentSpeed : int32_t { walk = 0, run = 1, sprint = 2 };

// Walks a unit's navigation agent to a waypoint at the unit's walking, running or sprinting
// speed, and sends `finishEvent` once it is within `padding` or `failSafeTime` has run out.
// Without a finish event it finishes after its first frame and the unit walks on. Leaving the
// state gives the agent its own speed and turning back.
class MoveNavAgentToWaypointAction : public Engine::StateAction {
 public:
  Engine::ObjectVar unit;
  Engine::OwnerOrObject target;  // the waypoint
  std::string finishEvent;
  AgentSpeed speed = AgentSpeed::run;
  float failSafeTime = 10.0f;
  float padding = 0.1f;
  float m_TempTime = 10.0f;
  Engine::Handle<Engine::NavMeshAgent> m_Agent;
  Engine::Handle<UnitMoveStats> m_UnitMoveStats;
  Engine::Handle<Engine::Animator> m_Animator;
  float originalSpeed = 0.0f;
  bool originalUpdateRotation = false;

  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("target", target);
    v("finishEvent", finishEvent);
    v("speed", speed);
    v("failSafeTime", failSafeTime);
    v("padding", padding);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  // Heads for the waypoint; true once within `pad` of it (the agent then stops).
  bool MoveToTarget(float pad);

 private:
  Engine::Handle<Engine::GameObject> m_Waypoint;
  bool m_Moving = false;  // entered with an agent and not yet restored
};

// Sets or clears the flag of a placed flag condition (the owner's when none is picked).
class RegisterBoolAction : public Engine::StateAction {
 public:
  Engine::ComponentRef<BoolCondition> boolCondition;
  Engine::BoolVar value;
  template <class V>
  void Fields(V& v) {
    v("boolCondition", boolCondition);
    v("value", value);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Records the owner's one-time identifier condition as done.
class RegisterGuidAction : public Engine::StateAction {
 public:
  Engine::ComponentRef<GuidCondition> guidCondition;
  template <class V>
  void Fields(V& v) {
    v("guidCondition", guidCondition);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Marks every hero, active and reserve, as in an event or out of it.
class SetInEventAction : public Engine::StateAction {
 public:
  bool inEvent = false;
  template <class V>
  void Fields(V& v) {
    v("inEvent", inEvent);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Moves a unit to the target's position, keeping its facing.
class SetPositionToTargetAction : public Engine::StateAction {
 public:
  Engine::OwnerOrObject unit;
  Engine::ObjectVar target;
  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("target", target);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Shows or hides a unit's weapon outside battle.
class ShowWeaponsAction : public Engine::StateAction {
 public:
  Engine::OwnerOrObject unit;
  bool show = false;
  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("show", show);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Starts a battle of the battler's party against the listed enemies; on victory the world flag
// `battleBoolKey` is set when it is not empty. It does not wait for the battle.
class StartBattleAction : public Engine::StateAction {
 public:
  Engine::ObjectVar battler;
  Engine::ObjectListVar enemies;
  std::string battleBoolKey;
  template <class V>
  void Fields(V& v) {
    v("battler", battler);
    v("enemies", enemies);
    v("battleBoolKey", battleBoolKey);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Asks "Return to Town?"; yes goes to the town's portal. Finishes on either answer, or at once
// when the question cannot be asked.
class TownMenuAction : public Engine::StateAction {
 public:
  static constexpr const char* kPrompt = "Return to Town?";
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Opens the owner's chest: its animator's "Open" trigger, and its sparkle stops.
class TreasureOpenedAction : public Engine::StateAction {
 public:
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::ParticleSystem> particleSystem;
  ORV_ACTION_FIELDS()
  void OnInit() override;
  void OnEnter() override;
};

// Turns a unit about the vertical axis towards the target for `duration` seconds, by the
// fraction frame time × `speed` each frame, then finishes. Time runs on when the unit or the
// target is missing (a warning), so the graph never stalls on it.
class TurnToDirectionAction : public Engine::StateAction {
 public:
  Engine::OwnerOrObject unit;
  Engine::ObjectVar target;
  Engine::FloatVar duration{1.0f};
  Engine::FloatVar speed{5.0f};
  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("target", target);
    v("duration", duration);
    v("speed", speed);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
  void OnUpdate() override;

 private:
  float m_elapsed = 0.0f;
  bool m_warned = false;
  Engine::Handle<Engine::GameObject> m_unit;
};

// Registers the scripted actions above under their class names.
void RegisterScriptedActions();

}  // namespace Orv::Rpg
