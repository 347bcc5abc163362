#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "rpg/items/Inventory.h"

namespace Orv::Rpg {

// The enemy side of one battle, on each battle arena's object: the gang that fights and the
// inventory that collects its loot and gold for the victory.
class EnemyParty : public Engine::Component {
 public:
  // The gang of the current battle: a copy of the list the hand-off passed, so that nothing the
  // field does to its own gang list reaches a running battle.
  std::vector<Engine::Handle<Engine::GameObject>> party;
  Engine::Handle<Inventory> partyInventory;  // the sibling Inventory

  EnemyParty() { DoesNotStep(); }
  void Awake() override;

  // The gang becomes the party; the inventory is emptied and then filled, enemy by enemy, with
  // the loot of each one that has a LootTable and one slot of the registry's gold item worth the
  // enemy's gold (so such an enemy gives its gold twice). Enemies without a table give nothing.
  void SetupParty(const std::vector<Engine::GameObject*>& enemies);
  // An empty party and an empty inventory.
  void Clear();

  // The first enemy; nullptr when the party is empty.
  Engine::GameObject* GetLeader() const;
  std::vector<Engine::GameObject*> GetParty() const;
  Inventory* GetInventory() const { return partyInventory.Get(); }
};

}  // namespace Orv::Rpg
