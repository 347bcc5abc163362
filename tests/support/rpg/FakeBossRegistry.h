/*
 * Enabling the component offers it to its world's services as the boss registry, and disabling
 * drops that registration; bosses added stay listed in call order, since nothing here clears the
 * list or filters duplicates.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/core/Services.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// The floor's boss list while enabled: records the bosses that register.
class FakeBossRegistry : public Engine::Component, public Rpg::IBossRegistry {
 public:
  std::vector<Engine::Handle<Engine::GameObject>> bosses;
  FakeBossRegistry() { DoesNotStep(); }
  void OnEnable() override { m_provided = Common::Services::Of(world()).Provide<Rpg::IBossRegistry>(*this); }
  void OnDisable() override { m_provided.Reset(); }
  void AddBoss(Engine::GameObject& boss) override { bosses.emplace_back(boss); }

 private:
  Common::Services::Registration m_provided;
};

}  // namespace Orv::Testing
