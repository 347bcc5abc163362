#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/save/SaveRecords.h"
#include "engine/core/FieldRange.h"
#include "rpg/Bestiary.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/PartyStats.h"
#include "world/quests/QuestSlot.h"

namespace Orv::Common {
class GameVariables;
}
namespace Orv::Engine {
class GameObject;
}
namespace Orv::Rpg {
class Inventory;
class MapUnlocks;
class PlayerParty;
class QuestTracker;
struct RpgOptionsData;
}  // namespace Orv::Rpg

namespace Orv::Vellora {

// A file that is no save at all: not text, not JSON, or not one JSON object.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything a game in progress needs, as one record in the order the file lists it. A fresh
// record is what a new game has: empty lists and texts, zero counters, the default options.
// Each owner's part is captured from it and applied back by a pair of functions below;
// Save and Load gather them from the running game.
struct SaveFile {
  SaveSummary saveSummary;
  int32_t battleCommandTime = 0;
  float gameSpeed = 2.0f;
  std::vector<std::string> guids;
  std::vector<std::string> flags;
  std::vector<std::string> treasures;
  std::vector<std::string> collectablekeys;
  std::vector<int64_t> collectablevals;  // ticks, paired with the keys by index
  std::vector<std::string> numkeys;
  std::vector<int32_t> numvals;
  Rpg::PartyStats partyStats;
  std::string sceneName;
  std::string spawnName;
  std::string currentDungeon;
  std::vector<std::string> activeParty;    // hero ids, leader first
  std::vector<std::string> inactiveParty;  // hero ids of the reserve
  float gold = 0.0f;
  std::vector<SaveInventorySlot> consumables;
  std::vector<SaveInventorySlot> equipments;
  std::vector<SaveInventorySlot> bombs;
  std::vector<SaveInventorySlot> components;
  std::vector<SaveInventorySlot> keys;
  std::vector<Rpg::SaveQuestSlot> quests;
  std::vector<Rpg::BestiaryInfo> bestiary;
  std::vector<std::string> maps;
  std::vector<std::string> duns;
  std::vector<std::string> explores;
  std::vector<std::string> newMaps;
  std::vector<std::string> newMapsDone;
  std::vector<SaveUnitData> unitSaveData;  // one per roster hero, in roster order
  std::vector<float> activeLevels;         // always written empty

  template <class V>
  void Fields(V& v) {
    v("saveSummary", saveSummary);
    v("battleCommandTime", battleCommandTime);
    v("gameSpeed", gameSpeed);
    v("guids", guids);
    v("flags", flags);
    v("treasures", treasures);
    v("collectablekeys", collectablekeys);
    v("collectablevals", collectablevals);
    v("numkeys", numkeys);
    v("numvals", numvals);
    v("partyStats", partyStats);
    v("sceneName", sceneName);
    v("spawnName", spawnName);
    v("currentDungeon", currentDungeon);
    v("activeParty", activeParty);
    v("inactiveParty", inactiveParty);
    Engine::RangedField(v, "gold", gold, Engine::Range{0.0f, Rpg::kMaxGold});
    v("consumables", consumables);
    v("equipments", equipments);
    v("bombs", bombs);
    v("components", components);
    v("keys", keys);
    v("quests", quests);
    v("bestiary", bestiary);
    v("maps", maps);
    v("duns", duns);
    v("explores", explores);
    v("newMaps", newMaps);
    v("newMapsDone", newMapsDone);
    v("unitSaveData", unitSaveData);
    v("activeLevels", activeLevels);
  }
  bool operator==(const SaveFile& other) const;

  // ---- The file's text ----
  // Compact JSON, UTF-8. `notes` gets the values the file cannot hold as they are (not a
  // number, infinite), which are written as the nearest finite value.
  std::string ToJsonText(std::vector<std::string>* notes = nullptr) const;
  // The whole text read and checked into a fresh record: members it lacks keep their fresh
  // values; a member of the wrong kind or out of range is mended as SaveJson and Check say and
  // named in `problems`. SaveFileError when the text is no JSON object.
  static SaveFile FromJsonText(std::string_view text, std::vector<std::string>& problems);
  // Mends what a file may hold but the game cannot take: quest states outside notTaken..completed
  // and qualities outside common..unique are clamped, a key repeated in the collectables, numbers
  // or bestiary keeps its last value, a hero or destination named twice is named once, a save
  // time outside the calendar is clamped; so applying the record cannot fail half-way. Each mend
  // is named in `problems`.
  void Check(std::vector<std::string>& problems);

  // ---- Capture and apply, one pair per owner ----
  void CaptureOptions(const Rpg::RpgOptionsData& options);
  // The command time and game speed; the auto-target choice is not in the file and stays.
  void ApplyOptions(Rpg::RpgOptionsData& options) const;
  void CaptureWorldState(const Common::GameVariables& variables);
  // Replaces the five saved collections; the temporary ones stay.
  void ApplyWorldState(Common::GameVariables& variables) const;
  // The statistics, the place and the hero lists.
  void CaptureParty(const Rpg::PlayerParty& party);
  // The hero lists are rebuilt from the roster by id; an id no roster hero carries is logged
  // and left out.
  void ApplyParty(Rpg::PlayerParty& party) const;
  void CaptureInventory(const Rpg::Inventory& inventory);
  // Gold and the five bags; a slot whose item the registry does not know is logged and left out.
  void ApplyInventory(Rpg::Inventory& inventory) const;
  void CaptureQuests(const Rpg::QuestTracker& tracker);
  void ApplyQuests(Rpg::QuestTracker& tracker) const;
  void CaptureBestiary(const Rpg::Bestiary& record);
  // The kill records replaced whole.
  void ApplyBestiary(Rpg::Bestiary& record) const;
  void CaptureMapUnlocks(const Rpg::MapUnlocks& unlocks);
  // The five lists; the visited rooms are not in the file and stay.
  void ApplyMapUnlocks(Rpg::MapUnlocks& unlocks) const;
  // Each roster hero's stats, techs, equipment and abilities, and its level in the summary.
  void CaptureHeroes(const std::vector<Engine::GameObject*>& roster);
  // Each roster hero takes the record with its id: its stats are kept from then on (not rebuilt
  // from its template), its techs and equipment are worked out again. A record that no roster
  // hero matches, and a hero without a record (which keeps what it has), are logged.
  void ApplyHeroes(const std::vector<Engine::GameObject*>& roster) const;

  // ---- The running game ----
  // Fills this fresh record from the running game, the summary last with the save time now.
  // std::runtime_error, with nothing read, when the game has no party or no world-state store.
  void Save();
  // Puts the record back into the running game, which is expected to be a freshly loaded main
  // scene. Everything it needs is looked up first: std::runtime_error, with nothing changed,
  // when the game has no party or no world-state store.
  void Load() const;
};

}  // namespace Orv::Vellora
