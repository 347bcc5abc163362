#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "world/state/Condition.h"

namespace Orv::Rpg {

class Quest;

// Offers a quest when its level starts: at its first frame, when every condition holds (all are
// evaluated; none counts as met), the party takes the quest.
class QuestAdd : public Engine::Component {
 public:
  const Quest* quest = nullptr;
  std::vector<Engine::Handle<Condition>> conditions;

  void Start() override;
};

}  // namespace Orv::Rpg
