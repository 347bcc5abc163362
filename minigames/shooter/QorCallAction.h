#pragma once
#include <string>

#include "engine/script/StateAction.h"

namespace Orv::Qor {

// Calls an operation of a shooter object by name (an enemy's "MoveLeft" or "ShootSmall", a
// spawner's "Spawn", a level end's "End"): once, finishing at once, or on every frame while its
// state lasts. The object is the graph's own unless `target` picks another.
class QorCallAction : public Engine::StateAction {
 public:
  std::string call;
  bool everyFrame = false;
  Engine::OwnerOrObject target;

  template <class V>
  void Fields(V& v) {
    v("call", call);
    v("everyFrame", everyFrame);
    v("target", target);
  }
  ORV_ACTION_FIELDS()

  void OnEnter() override;
  void OnUpdate() override;

 private:
  void Call();
};

// Waits until a bool of the graph (the enemy's "inGameArea") holds `value`, then finishes, or
// sends `event` when one is named (to leave a state whose other actions go on).
class QorWaitFlagAction : public Engine::StateAction {
 public:
  Engine::BoolVar flag;
  bool value = true;
  std::string event;

  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("value", value);
    v("event", event);
  }
  ORV_ACTION_FIELDS()

  void OnEnter() override { Check(); }
  void OnUpdate() override { Check(); }

 private:
  void Check();
};

}  // namespace Orv::Qor
