/*
 * Keeps track of who is in the party and places the heroes in the level. The first live entry of
 * activeParty leads, so the order of that list matters. AddParty and RemoveParty change the lists,
 * announce it and then regroup the heroes through SpawnParty, while Spawn lines them up at a spawn
 * point. Awake has to find the inventory before Start can subscribe to it. Battle stores a key and
 * hands the enemies to the level root; BattleVictory later turns that key into a world flag.
 */
#include "rpg/PlayerParty.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "rpg/Bestiary.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitPlayerParty.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Engine::GameObject;
using Engine::Vector3;

namespace {
// Compares object names and skips handles whose object is gone; the first match wins.
GameObject* Named(const PlayerParty::HeroList& list, const std::string& name) {
  for (const auto& hero : list)
    if (hero && hero->name() == name) return hero.Get();
  return nullptr;
}

// Takes out one entry and keeps the order of the rest, on which the choice of leader depends.
void Erase(PlayerParty::HeroList& list, const GameObject* hero) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == hero; });
  if (it != list.end()) list.erase(it);
}

// Matches the heroID in HeroUnitInfo, not the object's name that Named compares, so the two
// lookups are not interchangeable.
GameObject* WithHeroId(const PlayerParty::HeroList& list, const std::string& heroID) {
  for (const auto& hero : list)
    if (hero)
      if (auto* info = hero->GetComponent<HeroUnitInfo>(); info && info->heroID == heroID) return hero.Get();
  return nullptr;
}

void LinkToParty(GameObject& hero, PlayerParty& party) {
  if (auto* link = hero.GetComponent<UnitPlayerParty>()) link->playerParty = &party;
}
}  // namespace

// Visits active heroes first, then inactive ones, and passes true for the active. Handles without
// an object are skipped, so callbacks get a live reference.
template <class F>
void PlayerParty::ForEachHero(F&& f) const {
  for (const auto& hero : activeParty)
    if (hero) f(*hero, true);
  for (const auto& hero : inactiveParty)
    if (hero) f(*hero, false);
}

Bestiary* PlayerParty::bestiary() const { return GetComponent<Bestiary>(); }

void PlayerParty::Awake() {
  partyInventory = GetComponent<Inventory>();
  if (!partyInventory) Engine::Log::Error("PlayerParty on '" + gameObject().name() + "' has no Inventory beside it");
  InitData();
}

void PlayerParty::Start() {
  Inventory* inventory = partyInventory.Get();
  if (!inventory) return;
  // Items that come and items that go both count toward collection quests.
  m_itemAdded = inventory->OnItemAdded.Add([](const Item* item, int32_t quantity) {
    RpgServices::TriggerCollectQuestEvent(item, quantity);
  });
  m_itemRemoved = inventory->OnItemRemoved.Add([](const Item* item, int32_t quantity) {
    RpgServices::TriggerCollectQuestEvent(item, quantity);
  });
}

// ---- Party structure ----

void PlayerParty::InitData() {
  // Clearing before the gold and the starting items are set makes a second call start over instead
  // of adding to what is there.
  if (Inventory* inventory = partyInventory.Get()) {
    inventory->Clear();
    inventory->gold = initialGold;
    for (const auto& slot : initialInventorySlots) inventory->AddInventory(slot.get(), true);
  }
  // The list is replaced before the event is raised, so listeners see the new party and the filled
  // inventory.
  activeParty = initialParty;
  OnPartyChanged.Invoke();
}

GameObject* PlayerParty::GetLeader() {
  // Always the first live active hero, never a cached one, so a party change that replaces the
  // leader is seen at once.
  for (const auto& hero : activeParty)
    if (hero) return hero.Get();
  return nullptr;
}

GameObject* PlayerParty::GetHero(const std::string& heroID) const {
  if (GameObject* hero = WithHeroId(activeParty, heroID)) return hero;
  return WithHeroId(inactiveParty, heroID);
}

HeroUnitInfo* PlayerParty::GetHeroUnitInfoById(const std::string& id) const {
  GameObject* hero = GetHero(id);
  return hero ? hero->GetComponent<HeroUnitInfo>() : nullptr;
}

GameObject* PlayerParty::GetHeroByIndex(int32_t index) const {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || static_cast<size_t>(index) >= activeParty.size()) return nullptr;
  return activeParty[static_cast<size_t>(index)].Get();
}

int32_t PlayerParty::GetPartyIndex(const GameObject* hero) const {
  if (!hero) return -1;
  // The index counts dead entries too. With an empty handle in front of two heroes, the leader has
  // index 1, not 0.
  for (size_t i = 0; i < activeParty.size(); ++i)
    if (activeParty[i].Get() == hero) return static_cast<int32_t>(i);
  return -1;
}

Vector3 PlayerParty::GetPartyPosition(const GameObject* hero) {
  const int32_t index = GetPartyIndex(hero);
  if (index < 0) return Vector3(0.0f);
  GameObject* leader = GetLeader();
  // The leader's field controller works out the place for the index; without a leader or a
  // controller the answer is the origin.
  auto* field = leader ? leader->GetComponent<IPlayerFieldController>() : nullptr;
  return field ? field->GetPartyPosition(index) : Vector3(0.0f);
}

void PlayerParty::AddParty(const std::string& heroName) {
  // A hero who is already active causes neither an event nor a regrouping.
  if (Named(activeParty, heroName)) return;
  GameObject* hero = Named(inactiveParty, heroName);
  // Leaving the inactive list here keeps the hero from standing in both lists; heroList is only
  // the fallback for one found in neither.
  if (hero) Erase(inactiveParty, hero);
  else hero = Named(heroList, heroName);
  if (!hero) return;
  activeParty.emplace_back(hero);
  OnPartyChanged.Invoke();
  SpawnParty();
}

void PlayerParty::RemoveParty(const std::string& heroName) {
  GameObject* hero = Named(activeParty, heroName);
  if (!hero) return;
  Erase(activeParty, hero);
  inactiveParty.emplace_back(hero);
  OnPartyChanged.Invoke();
  SpawnParty();
}

void PlayerParty::SpawnParty() {
  // Switching off the whole heroList first hides whoever has just left, and only active heroes are
  // switched on again below.
  for (const auto& hero : heroList)
    if (hero) hero->SetActive(false);
  // Read after the lists have changed, so when the leader was removed, the party gathers where the
  // next live hero stands.
  GameObject* leader = GetLeader();
  const Vector3 at = leader ? leader->transform().position() : Vector3(0.0f);
  for (const auto& hero : activeParty) {
    if (!hero) continue;
    hero->SetActive(true);
    hero->transform().SetPosition(at);
    LinkToParty(*hero, *this);
  }
}

// An exact name wins at once. Otherwise the last default point met in the search is used, and null
// means the level has neither.
Common::SpawnPoint* PlayerParty::FindSpawnPoint(const std::string& name) {
  Common::SpawnPoint* lastDefault = nullptr;
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Common::Tags::spawnPoint)) {
    auto* point = go->GetComponent<Common::SpawnPoint>();
    if (!point) continue;
    if (point->spawnName == name) return point;
    if (point->spawnName == Common::SpawnPoint::STR_Default) lastDefault = point;
  }
  return lastDefault;
}

void PlayerParty::Spawn() {
  AssignTags();
  Common::SpawnPoint* point = FindSpawnPoint(spawnName);
  GameObject* leader = GetLeader();
  ISceneRoot* root = RpgServices::SceneRoot();
  Engine::Transform* waitArea = root ? root->waitArea() : nullptr;
  // Counts heroes placed, not list entries, so a dead handle between two heroes leaves no gap:
  // they get z offsets of 0 and -1.
  int32_t placed = 0;
  for (const auto& handle : activeParty) {
    GameObject* hero = handle.Get();
    if (!hero) continue;
    // Without a spawn point the live active heroes are hidden, and spawnName keeps the name that
    // was asked for.
    if (!point) {
      hero->SetActive(false);
      continue;
    }
    auto* field = hero->GetComponent<IPlayerFieldController>();
    const Vector3 offset(0.0f, 0.0f, -static_cast<float>(placed));
    Engine::Transform& t = hero->transform();
    // The leader never waits, whatever its controller says.
    const bool waits = hero != leader && field && field->stayInWaitArea();
    if (waits && waitArea) {
      t.SetPosition(waitArea->position() + offset);
    } else {
      // A waiting follower on a level without a wait area stands with the others.
      if (waits) Engine::Log::Warning("PlayerParty: the level has no wait area for '" + hero->name() + "'");
      t.SetRotation(Engine::Math::AngleAxis(point->transform().eulerAngles().y, Engine::Math::Up()));
      t.SetPosition(point->transform().position() + offset);
    }
    hero->SetActive(true);
    if (field) field->ClearStoredPos();
    LinkToParty(*hero, *this);
    ++placed;
  }
  // Stores the name of the point really used, so after a fallback spawnName holds the default
  // name.
  if (point) spawnName = point->spawnName;
}

void PlayerParty::ShowHiddenHero(GameObject& hero) {
  // Only a hidden member of the active party is handled; for others the call does nothing.
  if (hero.activeSelf() || GetPartyIndex(&hero) < 0) return;
  GameObject* leader = GetLeader();
  auto* field = hero.GetComponent<IPlayerFieldController>();
  ISceneRoot* root = RpgServices::SceneRoot();
  Engine::Transform* waitArea = root ? root->waitArea() : nullptr;
  // A waiting follower goes to the wait area, other followers go to the leader, and the leader
  // itself reappears where it stands.
  if (&hero != leader && field && field->stayInWaitArea() && waitArea) hero.transform().SetPosition(waitArea->position());
  else if (leader && leader != &hero) hero.transform().SetPosition(leader->transform().position());
  hero.SetActive(true);
  if (field) field->ClearStoredPos();
  LinkToParty(hero, *this);
}

void PlayerParty::AssignTags() {
  // Everyone becomes an ally first and the leader is retagged afterwards; in the reverse order the
  // leader would end up as an ally.
  for (const auto& hero : activeParty)
    if (hero) hero->SetTag(Common::Tags::ally);
  if (GameObject* leader = GetLeader()) leader->SetTag(Common::Tags::player);
}

void PlayerParty::ActivateHeroes(bool activate) {
  // Works on heroList, so heroes outside the active party are switched as well.
  for (const auto& hero : heroList)
    if (hero) hero->SetActive(activate);
}

void PlayerParty::SetPartyEvent(bool inEvent) {
  ForEachHero([inEvent](GameObject& hero, bool) {
    if (auto* state = hero.GetComponent<UnitState>()) state->SetInEvent(inEvent);
  });
}

// ---- Party-wide effects ----

void PlayerParty::AddPartyExp(float exp) {
  ForEachHero([&](GameObject& hero, bool active) {
    if (auto* stats = hero.GetComponent<UnitStats>()) stats->AddExp(exp * (active ? activePartyExpMult : inactivePartyExpMult));
  });
}

void PlayerParty::HealFull() {
  ForEachHero([](GameObject& hero, bool) {
    if (auto* stats = hero.GetComponent<UnitStats>()) stats->HealFull();
  });
}

// Adds what the bag holds to what active and inactive heroes wear: 2 in the bag, 1 on an active
// and 1 on an inactive hero make 4. Without an inventory only worn items count.
int32_t PlayerParty::GetQuantityOrEquipped(const InventorySlot& slot) const {
  const Inventory* inventory = partyInventory.Get();
  int32_t count = inventory ? inventory->GetQuantity(slot) : 0;
  ForEachHero([&](GameObject& hero, bool) {
    if (auto* equipment = hero.GetComponent<UnitEquipment>()) count += equipment->ItemEquippedCount(slot);
  });
  return count;
}

float PlayerParty::GetPartyLuck() const {
  float sum = 0.0f;
  int32_t count = 0;
  for (const auto& hero : activeParty) {
    if (!hero) continue;
    if (auto* stats = hero->GetComponent<UnitStats>()) sum += stats->GetLuck();
    // A hero without stats still counts in the divisor: lucks of 10 and 20 beside such a hero
    // average 10, not 15.
    ++count;
  }
  // An empty party has no luck rather than 0/0.
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// ---- Battle hand-off ----

void PlayerParty::Battle(GameObject& enemy) {
  std::vector<GameObject*> gang;
  if (auto* field = enemy.GetComponent<IFieldEnemy>()) gang = field->Gang();
  // The enemy that was met fights even if its gang does not list it, and the check keeps it from
  // being added twice.
  if (std::find(gang.begin(), gang.end(), &enemy) == gang.end()) gang.push_back(&enemy);
  Battle(gang, std::string());
}

void PlayerParty::Battle(const std::vector<GameObject*>& enemies, const std::string& key) {
  ISceneRoot* root = RpgServices::SceneRoot();
  if (!root) {
    Engine::Log::Error("PlayerParty: no battle starts without a level root on the object tagged \"RootLevel\"");
    return;
  }
  // Stored only once a level root is known, so a battle that cannot start leaves the earlier key
  // alone.
  battleBoolKey = key;
  root->ActivateBattleArena(*this, enemies);
}

void PlayerParty::BattleVictory() {
  // An empty key means the victory sets no flag; the event below is raised all the same.
  if (!battleBoolKey.empty()) {
    if (Common::GameToolbox::Instance()) Common::GameToolbox::Variables().SetFlag(battleBoolKey, true);
    else Engine::Log::Error("PlayerParty: no world-state store to record '" + battleBoolKey + "'");
  }
  // Cleared before the event, so a listener that starts another battle keeps the key it passes.
  battleBoolKey.clear();
  OnBattleVictory.Invoke();
}

}  // namespace Orv::Rpg
