#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Stands in for the level root on a "RootLevel" object: activating the level makes its scene the
// active one and places the running game's party; battles are only recorded.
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
  int32_t GetFloorLevel() const override { return floorLevel; }
  Engine::Transform* waitArea() const override { return waitAreaAt.Get(); }
  void ActivateLevel() override {
    ++activations;
    Engine::World::Current().SetActiveScene(&gameObject().scene());
    if (Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty()) {
      party->SetPartyEvent(false);
      party->Spawn();
    }
  }
  void ActivateBattleArena(Rpg::PlayerParty& party, const std::vector<Engine::GameObject*>& enemies) override {
    BattleCall call{&party, {}};
    for (Engine::GameObject* enemy : enemies) call.enemies.emplace_back(enemy);
    battles.push_back(std::move(call));
  }
};

// A hero's field controller: `mark` tells whose trail a follow position came from.
class FakeFieldController : public Engine::Component, public Rpg::IPlayerFieldController {
 public:
  bool waits = false;
  float mark = 0.0f;
  int trailsCleared = 0;

  FakeFieldController() { DoesNotStep(); }
  bool stayInWaitArea() const override { return waits; }
  void ClearStoredPos() override { ++trailsCleared; }
  Engine::Vector3 GetPartyPosition(int32_t index) const override {
    return {static_cast<float>(index), 0.0f, mark};
  }
};

// A field enemy whose gang is set by hand (its own object need not be listed); stuns are counted.
class FakeFieldEnemy : public Engine::Component, public Rpg::IFieldEnemy {
 public:
  std::vector<Engine::Handle<Engine::GameObject>> gang;
  std::shared_ptr<Rpg::GangList> sharedGang;  // the list last given by SetGang
  int fieldStuns = 0;

  FakeFieldEnemy() { DoesNotStep(); }
  std::vector<Engine::GameObject*> Gang() override {
    std::vector<Engine::GameObject*> out;
    for (const auto& enemy : gang) out.push_back(enemy.Get());
    return out;
  }
  void FieldStun() override { ++fieldStuns; }
  void SetGang(std::shared_ptr<Rpg::GangList> list) override {
    sharedGang = list;
    gang = list ? *list : Rpg::GangList{};
  }
};

// Records notifications and tutorials.
class FakeNotificationBox : public Rpg::INotificationBox {
 public:
  std::vector<std::string> shown;
  void ShowNotification(const std::string& message) override { shown.push_back(message); }
};

class FakeTutorialQueue : public Rpg::ITutorialQueue {
 public:
  std::vector<std::string> queued;
  void RunTutorial(const std::string& key) override { queued.push_back(key); }
};

}  // namespace Orv::Testing
