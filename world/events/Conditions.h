#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/ValCompare.h"
#include "rpg/services/RpgServices.h"
#include "world/state/Condition.h"

namespace Orv::Rpg {

class Item;

// Valid when the flag `key` is present (in the temporary flags when `isTemp`, else the saved
// ones) exactly when `value` is set.
class BoolCondition : public Condition {
 public:
  std::string key;
  bool isTemp = false;

  bool IsValid() override;
  // Adds the flag for true, removes it for false, in the same set IsValid reads.
  void SetValue(bool b);
};

// Valid while the saved identifier set holds `guid`; `value` is not consulted.
class GuidCondition : public Condition, public IGuidCondition {
 public:
  std::string guid;

  bool IsValid() override;
  bool IsValid() const override;
  void RegisterGuid() override;
};

// Compares the quantity of the first party stack holding `item` with `num`.
class InventoryCondition : public Condition {
 public:
  const Item* item = nullptr;
  Common::ValCompare comparison = Common::ValCompare::equal;
  int32_t num = 0;

  bool IsValid() override;
};

// Valid when the bestiary's kills of `enemyId` reach `num` exactly when `value` is set.
class MonsterKilledCondition : public Condition {
 public:
  std::string enemyId;
  int32_t num = 1;

  bool IsValid() override;
};

// Writes the saved flag `key` (added for `value` true, removed for false) every time it is
// enabled. As a condition it never holds.
class RegisterConditionOnEnabled : public Condition {
 public:
  std::string key;

  void OnEnable() override;
};

// Before its first frame, adds (value true) or removes the flag `key`.
class InitializeCondition : public Engine::Component {
 public:
  std::string key;
  bool isTemp = false;
  bool value = false;

  void Start() override;
};

// A saved flag to write on request.
struct RegisterBool {
  std::string key;
  bool val = false;
  void Register() const;
};

// Before its first frame, switches `validObjects` on and `invalidObjects` off when every
// condition holds, and the other way round otherwise; it is not evaluated again.
class ActivateOnCondition : public Engine::Component {
 public:
  std::vector<Engine::Handle<Condition>> conditions;
  std::vector<Engine::Handle<Engine::GameObject>> validObjects;
  std::vector<Engine::Handle<Engine::GameObject>> invalidObjects;

  void Start() override { Activate(); }
  bool VerifyConditions();
  void Activate();
};

// Every condition holds (each is evaluated; an empty list holds). A missing entry fails.
bool AllValid(const std::vector<Engine::Handle<Condition>>& conditions);

}  // namespace Orv::Rpg
