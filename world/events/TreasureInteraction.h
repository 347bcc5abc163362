#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Engine {
class SequencePlayer;
}

namespace Orv::Rpg {

class EventInteraction;
class GuidCondition;

// The older chest, driven by a sequence: scene-bound listeners call CollectLoot.
class TreasureInteraction : public Engine::Component {
 public:
  static constexpr const char* kAnimationTrack = "CharacterAnimationTrack";

  InventorySlotPtr inventorySlot = std::make_shared<InventorySlot>();
  Engine::Handle<EventInteraction> interaction;  // not read
  Engine::Handle<GuidCondition> guidCondition;   // the one on the same object
  Engine::Handle<Engine::SequencePlayer> sequence;

  TreasureInteraction() { DoesNotStep(); }
  void Awake() override;

  // Hands the content over, plays the sequence on the starter's animator and says what was
  // received; a content the bag refuses is not recorded as taken.
  void CollectLoot(EventInteraction* starterInteraction);
};

}  // namespace Orv::Rpg
