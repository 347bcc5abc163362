#pragma once
#include "engine/core/Component.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

// A pick-up placed in a level: the leader touching it after a short delay takes its piece.
// With a GuidCondition beside it, the pick-up is remembered and the drop never comes back.
class LootDrop : public Engine::Component {
 public:
  InventorySlotPtr treasure = std::make_shared<InventorySlot>();
  bool enableCollect = false;
  float timeToCollect = 0.2f;  // game seconds before it can be taken

  void Awake() override { enableCollect = false; }
  void Start() override;
  void Update() override;
  // The leader takes the piece: it goes into the party inventory, the player is told, the
  // pick-up effect plays and the drop goes. When the inventory refuses it, the player is told
  // that the bag is full and the drop stays to be taken later.
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Orv::Rpg
