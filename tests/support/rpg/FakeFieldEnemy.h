#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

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

}  // namespace Orv::Testing
