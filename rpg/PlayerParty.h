#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "rpg/PartyStats.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Common {
class SpawnPoint;
}

namespace Orv::Rpg {

class Bestiary;
class BattleArena;  // the arena a battle is fought on, passed on to the listeners untouched
class HeroUnitInfo;

// The one party of a running game, on a scene object of the main scene: every hero, the active
// heroes (leader first) and the reserve, where the party is, its play statistics, and its sibling
// components: the inventory, the bestiary, and the quest tracker and map unlocks, which the world
// finds on this object with GetComponent. Heroes are named by their object's name in
// party changes and by HeroUnitInfo::heroID in lookups.
class PlayerParty : public Engine::Component {
 public:
  using HeroList = std::vector<Engine::Handle<Engine::GameObject>>;

  PartyStats partyStats;
  float battleRadius = 10.0f;  // no rule reads it
  std::string sceneName;       // the level the party is in, or is being moved to
  std::string spawnName;       // where it is placed; Spawn writes back the point it used
  std::string currentDungeon;  // the last scene entered through RpgController::ChangeScene
  HeroList initialParty;
  float initialGold = 0.0f;
  std::vector<std::shared_ptr<InventorySlot>> initialInventorySlots;
  HeroList heroList;       // every hero of the game
  HeroList activeParty;    // the heroes who walk and fight; the first leads
  HeroList inactiveParty;  // the reserve
  Engine::Handle<Inventory> partyInventory;
  // The kill record beside the party; nullptr when the object has none.
  Bestiary* bestiary() const;
  float activePartyExpMult = 1.0f;
  float inactivePartyExpMult = 0.5f;

  Engine::Event<PlayerParty> OnPartyChanged;
  Engine::Event<PlayerParty, BattleArena&> OnBattleEnter;
  Engine::Event<PlayerParty> OnBattleRefresh;
  Engine::Event<PlayerParty> OnBattleVictory;

  void Awake() override;
  void Start() override;

  // ---- Party structure ----
  // The new party: the inventory emptied and refilled from the initial gold and slots, the
  // active list refilled from initialParty (the reserve stays as the scene set it).
  void InitData();
  // The first active hero; nullptr while nobody is active. Follows every change of the list.
  Engine::GameObject* GetLeader();
  HeroList& GetParty() { return activeParty; }
  // The first active, else the first reserve hero with that heroID (exact).
  Engine::GameObject* GetHero(const std::string& heroID) const;
  HeroUnitInfo* GetHeroUnitInfoById(const std::string& id) const;
  Engine::GameObject* GetHeroByIndex(int32_t index) const;
  int32_t GetPartyIndex(const Engine::GameObject* hero) const;
  // Where an active hero follows toward, from the leader's trail; zero for anyone else.
  Engine::Vector3 GetPartyPosition(const Engine::GameObject* hero);
  void AddParty(const std::string& heroName);
  void RemoveParty(const std::string& heroName);
  // Shows the active heroes at the leader.
  void SpawnParty();
  // Places the active heroes at the spawn point of a freshly activated level.
  void Spawn();
  // Shows an active hero whose object is off (a fall in battle hid it) where it belongs: at the
  // level's wait area when it waits there, else at the leader. Nothing for anyone else.
  void ShowHiddenHero(Engine::GameObject& hero);
  void AssignTags();
  void ActivateHeroes(bool activate);
  void SetPartyEvent(bool inEvent);

  // ---- Party-wide effects ----
  void AddPartyExp(float exp);
  void HealFull();
  // The mean luck of the active heroes; 0 without any.
  float GetPartyLuck() const;
  // The inventory's first stack of the slot's item, plus the pieces of it worn by the active
  // and then the reserve heroes.
  int32_t GetQuantityOrEquipped(const InventorySlot& slot) const;

  // ---- Battle hand-off ----
  // A battle with the enemy's gang, won without a world flag.
  void Battle(Engine::GameObject& enemy);
  // Keeps the flag to set on victory and hands the battle to the level root.
  void Battle(const std::vector<Engine::GameObject*>& enemies, const std::string& battleBoolKey);
  void BattleStart(BattleArena& arena) { OnBattleEnter.Invoke(arena); }
  void BattleRefresh() { OnBattleRefresh.Invoke(); }
  void BattleVictory();

 private:
  template <class F>
  void ForEachHero(F&& f) const;
  static Common::SpawnPoint* FindSpawnPoint(const std::string& name);

  std::string battleBoolKey;
  Engine::Connection m_itemAdded;
  Engine::Connection m_itemRemoved;
};

}  // namespace Orv::Rpg
