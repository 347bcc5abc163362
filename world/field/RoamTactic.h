#pragma once
#include <cstdint>

#include "engine/core/Assets.h"

namespace Orv::Rpg {

// How an enemy patrols: only `random` picks destinations; the others stand where they are.
enum class RoamTacticBehavior : int32_t { idle = 0, origin = 1, random = 2, waypoint = 3, randomwaypoint = 4, followLeader = 5 };
// How an enemy meets the leader: only `passive` differs (no sight, no ally alerts).
enum class AggroTactic : int32_t { aggressive = 0, flee = 1, followLeader = 2, passive = 3 };

// The numbers of a roaming profile, plain, so that an enemy without a profile roams by the
// defaults.
struct RoamTacticData {
  RoamTacticBehavior behaviour = RoamTacticBehavior::random;
  AggroTactic aggroTactic = AggroTactic::aggressive;
  float fieldOfViewAngle = 180.0f;  // not read: the sight has its own angle
  float detectRadius = 4.0f;        // not read: the sight volume's radius applies
  float patrolRadius = 5.0f;        // radius of random patrol destinations
  float chaseRadius = 20.0f;        // the leash, from where the enemy was enabled
  float minIdle = 3.0f;
  float maxIdle = 4.0f;
  float maxPatrol = 6.0f;    // longest patrol walk, seconds
  float detectDelay = 1.0f;  // the alert's pause before a chase
  float lostDelay = 3.0f;    // search time after losing the leader
  bool alertsOthers = true;  // a detecting enemy alerts its gang
  float idleSoundMin = 0.1f;
  float idleSoundMax = 2.0f;
  float idleSoundChance = 75.0f;  // percent of idle spells with the idle sound

  bool IsPassive() const { return aggroTactic == AggroTactic::passive; }

  template <class V>
  void Fields(V& v) {
    v("behaviour", behaviour);
    v("aggroTactic", aggroTactic);
    v("fieldOfViewAngle", fieldOfViewAngle);
    v("detectRadius", detectRadius);
    v("patrolRadius", patrolRadius);
    v("chaseRadius", chaseRadius);
    v("minIdle", minIdle);
    v("maxIdle", maxIdle);
    v("maxPatrol", maxPatrol);
    v("detectDelay", detectDelay);
    v("lostDelay", lostDelay);
    v("alertsOthers", alertsOthers);
    v("idleSoundMin", idleSoundMin);
    v("idleSoundMax", idleSoundMax);
    v("idleSoundChance", idleSoundChance);
  }
};

// A roaming profile of field enemies, a data asset ("RoamTactic").
class RoamTactic : public Engine::Asset, public RoamTacticData {
 public:
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    RoamTacticData::Fields(v);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
