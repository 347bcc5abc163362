/*
 * One component stands behind two service interfaces, scene root and level root: enabling
 * registers it for both and disabling drops both. Activating the level through it really switches
 * the scene and spawns the party, while starting a battle only appends a record for the test to
 * read.
 */
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/Services.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Stands in for the level root while enabled: activating the level makes its scene the active one
// and places the running game's party; battles are only recorded.
class FakeSceneRoot : public Engine::Component, public Rpg::ISceneRoot {
 public:
  struct BattleCall {
    Engine::Handle<Rpg::PlayerParty> party;
    std::vector<Engine::Handle<Engine::GameObject>> enemies;
  };

  int32_t floorLevel = 1;
  Engine::Handle<Engine::Transform> waitAreaAt;
  int activations = 0;
  std::vector<BattleCall> battles;

  FakeSceneRoot() { DoesNotStep(); }
  void OnEnable() override {
    Common::Services& services = Common::Services::Of(world());
    m_sceneRoot = services.Provide<Rpg::ISceneRoot>(*this);
    // Registered separately, so code that looks up only the level root gets its floor level from
    // this same object.
    m_levelRoot = services.Provide<Rpg::ILevelRoot>(*this);
  }
  void OnDisable() override {
    m_sceneRoot.Reset();
    m_levelRoot.Reset();
  }
  int32_t GetFloorLevel() const override { return floorLevel; }
  Engine::Transform* waitArea() const override { return waitAreaAt.Get(); }
  void ActivateLevel() override {
    ++activations;
    Engine::World::Current().SetActiveScene(&gameObject().scene());
    // The scene is already switched when the party spawns. With no party, the activation still
    // counts and only the spawning is skipped.
    if (Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty()) {
      party->SetPartyEvent(false);
      party->Spawn();
    }
  }
  void ActivateBattleArena(Rpg::PlayerParty& party, const std::vector<Engine::GameObject*>& enemies) override {
    // Keeps handles in the order given, so the record does not depend on the caller's vector.
    BattleCall call{&party, {}};
    for (Engine::GameObject* enemy : enemies) call.enemies.emplace_back(enemy);
    battles.push_back(std::move(call));
  }

 private:
  Common::Services::Registration m_sceneRoot, m_levelRoot;
};

}  // namespace Orv::Testing
