#pragma once
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Event.h"
#include "rpg/items/InventorySlot.h"
#include "world/events/EventInteraction.h"

namespace Orv::Engine {
class AudioClip;
}

namespace Orv::Rpg {

// A pick-up: taken, it vanishes and is back on the first visit after its respawn time.
class Collectable : public EventInteraction {
 public:
  InventorySlotPtr treasure = std::make_shared<InventorySlot>();
  bool respawn = true;  // not read
  float hoursTillRespawn = 1.0f;
  float minutesTillRespawn = 0.0f;
  std::string guid;  // the pick-up's identifier in the world-state store
  Engine::AssetRef<Engine::AudioClip> collectClip;

  Collectable() { eventType = EventInteractionType::ButtonPress; }

  // "Received <name>", with " x<quantity>" from two on.
  static std::string ReceivedText(const InventorySlot& slot);

  void InitOnSceneReady() override;
  void RunInteraction() override;
  void FinishInteraction() override;

 private:
  void Collect();
  void ShowThenFinish(const std::string& message);
  Engine::Connection m_closed;
};

}  // namespace Orv::Rpg
