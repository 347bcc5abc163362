/*
 * Carries a saved game between three forms: JSON text, the SaveFile record and the components of
 * the running game. Text is read into tokens, decoded into a record and then passed through Check,
 * which mends what it can and reports each repair; writing encodes the record as it stands. The
 * Capture methods copy one owner into the record and the Apply methods copy it back, so the two of
 * a pair must cover the same fields. Save and Load run them in order, after Owners::Find has
 * located the live objects.
 */
#include "app/save/SaveFile.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/save/SaveJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/DateTime.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"
#include "world/MapUnlocks.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Vellora {

using Engine::GameObject;
using Engine::Log;

namespace {

// Builds the path used in problem messages, such as "quests[2]" for the third quest.
std::string Indexed(const char* name, std::size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

// Pulls a value outside low..high to the nearer end. With a range of 0 to 4, a 9 becomes 4 and a
// -1 becomes 0. The message is built before the assignment because it quotes the old number.
// Values between the ends are accepted unseen, so the enum must have no gaps there.
template <class E>
void ClampEnum(E& value, E low, E high, const std::string& path, std::vector<std::string>& problems) {
  if (value >= low && value <= high) return;
  const E clamped = value < low ? low : high;
  problems.push_back(path + ": " + std::to_string(static_cast<int>(value)) + " is no known value, taken as " +
                     std::to_string(static_cast<int>(clamped)));
  value = clamped;
}

void CheckSlot(SaveInventorySlot& slot, const std::string& path, std::vector<std::string>& problems) {
  ClampEnum(slot.quality, Rpg::InventorySlotQuality::common, Rpg::InventorySlotQuality::unique, path + ".quality",
            problems);
}

// Keys paired with values by index: pairing stops at the shorter list, and a repeated key keeps
// its last value (in the place of its first), so the store never meets a key twice.
template <class T>
void CheckPairs(std::vector<std::string>& keys, std::vector<T>& values, const char* keyName, const char* valueName,
                std::vector<std::string>& problems) {
  // The lists are cut to equal length before the merge below, which reads both with one index and
  // would otherwise run past the shorter one.
  if (keys.size() != values.size()) {
    problems.push_back(std::string(keyName) + " has " + std::to_string(keys.size()) + " entries but " + valueName +
                       " has " + std::to_string(values.size()) + "; the unpaired ones are dropped");
    const std::size_t n = std::min(keys.size(), values.size());
    keys.resize(n);
    values.resize(n);
  }
  // Maps a key to its place in the output lists, not in the input. Keys a, b, a with values 1, 2,
  // 3 come out as a, b with 3, 2: the second a finds place 0 and overwrites the 1 there.
  std::map<std::string, std::size_t> first;
  std::vector<std::string> outKeys;
  std::vector<T> outValues;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto [it, fresh] = first.emplace(keys[i], outKeys.size());
    if (fresh) {
      outKeys.push_back(keys[i]);
      outValues.push_back(values[i]);
    } else {
      problems.push_back(std::string(keyName) + " repeats '" + keys[i] + "'; its last value is kept");
      outValues[it->second] = values[i];
    }
  }
  keys.swap(outKeys);
  values.swap(outValues);
}

// One record per enemy: a repeated id keeps its last count, in the place of its first.
void CheckBestiary(std::vector<Rpg::BestiaryInfo>& records, std::vector<std::string>& problems) {
  // The map holds its own copy of the id, so moving the record into the output does not disturb
  // later lookups. A repeated record is not moved, and its id can still be quoted in the message.
  std::map<std::string, std::size_t> first;
  std::vector<Rpg::BestiaryInfo> out;
  for (auto& record : records) {
    auto [it, fresh] = first.emplace(record.enemyId, out.size());
    if (fresh) {
      out.push_back(std::move(record));
    } else {
      problems.push_back("bestiary repeats '" + record.enemyId + "'; its last count is kept");
      // Just the count is taken from the repeat; the other fields stay as the first record had
      // them.
      out[it->second].killed = record.killed;
    }
  }
  records.swap(out);
}

// A list of ids that stands for a set: a repeat is dropped.
void CheckUnique(std::vector<std::string>& ids, const char* name, std::vector<std::string>& problems) {
  std::set<std::string> seen;
  std::vector<std::string> out;
  for (auto& id : ids) {
    // The set copies the id, and the move happens only when the insert succeeded, so the else
    // branch still has the text to report.
    if (seen.insert(id).second) out.push_back(std::move(id));
    else problems.push_back(std::string(name) + " repeats '" + id + "'; the repeat is dropped");
  }
  ids.swap(out);
}

// Finds a component on the party's own object; null when there is none, which callers have to
// test.
template <class T>
T* Sibling(const Rpg::PlayerParty& party) {
  return party.gameObject().GetComponent<T>();
}

// Resolves the handles and drops those that no longer lead to an object, keeping the order. The
// results are plain pointers, so they are meant for use at once and not for keeping.
std::vector<GameObject*> Live(const Rpg::PlayerParty::HeroList& list) {
  std::vector<GameObject*> out;
  for (const auto& hero : list)
    if (GameObject* go = hero.Get()) out.push_back(go);
  return out;
}

// A hero without HeroUnitInfo gets the empty id instead of stopping the save.
std::string HeroId(const GameObject& hero) {
  const auto* info = hero.GetComponent<Rpg::HeroUnitInfo>();
  return info ? info->heroID : std::string();
}

}  // namespace

// A member left out here would let two different saves compare as equal, so a new field needs its
// line too.
bool SaveFile::operator==(const SaveFile& other) const {
  // Every member in the file's order; floats by value, heroes' stats bit for bit.
  return saveSummary == other.saveSummary && battleCommandTime == other.battleCommandTime &&
         gameSpeed == other.gameSpeed && guids == other.guids && flags == other.flags && treasures == other.treasures &&
         collectablekeys == other.collectablekeys && collectablevals == other.collectablevals &&
         numkeys == other.numkeys && numvals == other.numvals && partyStats == other.partyStats &&
         sceneName == other.sceneName && spawnName == other.spawnName && currentDungeon == other.currentDungeon &&
         activeParty == other.activeParty && inactiveParty == other.inactiveParty && gold == other.gold &&
         consumables == other.consumables && equipments == other.equipments && bombs == other.bombs &&
         components == other.components && keys == other.keys && quests == other.quests &&
         bestiary == other.bestiary && maps == other.maps && duns == other.duns && explores == other.explores &&
         newMaps == other.newMaps && newMapsDone == other.newMapsDone && unitSaveData == other.unitSaveData &&
         activeLevels == other.activeLevels;
}

// ---- Text ----

std::string SaveFile::ToJsonText(std::vector<std::string>* notes) const {
  // Encode needs a list to write its notes to; this one stands in when the caller passed none and
  // is dropped on return.
  std::vector<std::string> own;
  SaveJson::Json json = SaveJson::Encode(*this, SaveJson::Path{}, notes ? *notes : own);
  // A text that is not UTF-8 (a key made from broken bytes) is written with replacement
  // characters rather than failing the whole save.
  return json.dump(-1, ' ', false, SaveJson::Json::error_handler_t::replace);
}

SaveFile SaveFile::FromJsonText(std::string_view text, std::vector<std::string>& problems) {
  SaveJson::Tokens tokens;
  std::string error;
  // Text that is not JSON, or whose outermost value is not an object, cannot give a record and
  // throws. Milder trouble goes into `problems`, and the caller still gets a usable file.
  if (!tokens.Read(text, error)) throw SaveFileError("not JSON: " + error);
  if (tokens[0].kind != SaveJson::Tokens::Kind::Object)
    throw SaveFileError(std::string("expected a JSON object, got ") + SaveJson::Tokens::KindName(tokens[0].kind));
  SaveFile file;
  // Decoding starts at token 0, the outermost value. Check has to wait until it is finished,
  // because it compares whole lists with each other, such as numkeys with numvals, and their order
  // in the text is not fixed.
  SaveJson::Decode(tokens, 0, file, SaveJson::Path{}, problems);
  file.Check(problems);
  return file;
}

// Mends the record in place. A second run on the result finds nothing more to report, so Load can
// call it again on a file that came through FromJsonText.
void SaveFile::Check(std::vector<std::string>& problems) {
  // A time of -5 becomes 0, and one past the last tick of the calendar becomes that last tick.
  // Comparing with the stored value keeps a valid time from being reported.
  const int64_t saveTime = std::clamp<int64_t>(saveSummary.saveTime, 0, Common::DateTime::MaxValue().ticks);
  if (saveTime != saveSummary.saveTime) {
    problems.push_back("saveSummary.saveTime: " + std::to_string(saveSummary.saveTime) +
                       " is outside the calendar, taken as " + std::to_string(saveTime));
    saveSummary.saveTime = saveTime;
  }
  CheckPairs(collectablekeys, collectablevals, "collectablekeys", "collectablevals", problems);
  CheckPairs(numkeys, numvals, "numkeys", "numvals", problems);
  CheckBestiary(bestiary, problems);
  // Pairs each bag with its name so that one loop serves the five of them; the name ends up in the
  // message, as in "bombs[3].quality".
  const std::pair<const char*, std::vector<SaveInventorySlot>*> bags[] = {
      {"consumables", &consumables}, {"equipments", &equipments}, {"bombs", &bombs},
      {"components", &components},   {"keys", &keys}};
  for (auto [name, bag] : bags)
    for (std::size_t i = 0; i < bag->size(); ++i) CheckSlot((*bag)[i], Indexed(name, i), problems);
  for (std::size_t i = 0; i < quests.size(); ++i)
    ClampEnum(quests[i].status, Rpg::QuestStatus::notTaken, Rpg::QuestStatus::completed,
              Indexed("quests", i) + ".status", problems);
  // The six worn slots follow the same rule as bag slots. A problem is reported with its full
  // path, for example "unitSaveData[0].unitEquipmentData.mainWeapon.quality".
  for (std::size_t i = 0; i < unitSaveData.size(); ++i) {
    SaveUnitEquipmentData& worn = unitSaveData[i].unitEquipmentData;
    const std::string path = Indexed("unitSaveData", i) + ".unitEquipmentData";
    for (auto [name, slot] : {std::pair{"mainWeapon", &worn.mainWeapon}, {"offWeapon", &worn.offWeapon},
                              {"accessory1", &worn.accessory1}, {"accessory2", &worn.accessory2},
                              {"accessory3", &worn.accessory3}, {"accessory4", &worn.accessory4}})
      CheckSlot(*slot, path + "." + name, problems);
  }
  // The two lists are checked one by one, so an id that stands in both passes here. ApplyParty
  // settles that case when it places the heroes.
  CheckUnique(activeParty, "activeParty", problems);
  CheckUnique(inactiveParty, "inactiveParty", problems);
  for (auto [name, list] : {std::pair{"maps", &maps}, {"duns", &duns}, {"explores", &explores},
                            {"newMaps", &newMaps}, {"newMapsDone", &newMapsDone}})
    CheckUnique(*list, name, problems);
}

// ---- Owners ----

void SaveFile::CaptureOptions(const Rpg::RpgOptionsData& options) {
  battleCommandTime = options.battleCommandTime;
  gameSpeed = options.gameSpeed;
}

void SaveFile::ApplyOptions(Rpg::RpgOptionsData& options) const {
  options.battleCommandTime = battleCommandTime;
  options.gameSpeed = gameSpeed;
}

void SaveFile::CaptureWorldState(const Common::GameVariables& variables) {
  // Save() hands back a separate data object, so its lists can be moved into the record without
  // touching the running store.
  Common::GameVariablesData data = variables.Save();
  guids = std::move(data.guids);
  flags = std::move(data.flags);
  treasures = std::move(data.treasures);
  collectablekeys = std::move(data.collectablekeys);
  collectablevals = std::move(data.collectablevals);
  numkeys = std::move(data.numkeys);
  numvals = std::move(data.numvals);
}

void SaveFile::ApplyWorldState(Common::GameVariables& variables) const {
  // The braces fill the data by position, so this order must match the members of
  // GameVariablesData. Swapping collectablekeys and numkeys would still compile, as both are lists
  // of strings. The lists are copied, which leaves the record whole for another load.
  variables.Load({guids, flags, treasures, collectablekeys, collectablevals, numkeys, numvals});
}

void SaveFile::CaptureParty(const Rpg::PlayerParty& party) {
  partyStats = party.partyStats;
  sceneName = party.sceneName;
  spawnName = party.spawnName;
  currentDungeon = party.currentDungeon;
  // The record may hold an earlier capture, and the loops below append, so both lists start empty.
  // The ids keep the order of the party's own lists.
  activeParty.clear();
  inactiveParty.clear();
  for (GameObject* hero : Live(party.activeParty)) activeParty.push_back(HeroId(*hero));
  for (GameObject* hero : Live(party.inactiveParty)) inactiveParty.push_back(HeroId(*hero));
}

void SaveFile::ApplyParty(Rpg::PlayerParty& party) const {
  party.partyStats = partyStats;
  party.sceneName = sceneName;
  party.spawnName = spawnName;
  party.currentDungeon = currentDungeon;
  // Heroes are looked up among those the running game already has; loading places them but creates
  // none.
  const std::vector<GameObject*> roster = Live(party.heroList);
  std::set<const GameObject*> placed;  // a hero stands in one list, once
  auto rebuild = [&](const std::vector<std::string>& ids, const char* listName) {
    // The list is built aside from the saved ids in their order. With a roster of a and b, active
    // [a, b] and inactive [b, c] give an active party of a, b and an empty inactive one: b is
    // already placed and c is unknown.
    Rpg::PlayerParty::HeroList list;
    for (const std::string& id : ids) {
      auto it = std::find_if(roster.begin(), roster.end(), [&](const GameObject* h) { return HeroId(*h) == id; });
      if (it == roster.end()) Log::Warning("Save: " + std::string(listName) + " names hero '" + id + "', who is not in the roster; left out");
      else if (!placed.insert(*it).second) Log::Warning("Save: hero '" + id + "' is named twice in the party; the repeat is left out");
      else list.emplace_back(*it);
    }
    return list;
  };
  // The active list goes first because both calls share `placed`: a hero named in both lists ends
  // up active. A roster hero named in neither stands in neither list afterwards.
  party.activeParty = rebuild(activeParty, "activeParty");
  party.inactiveParty = rebuild(inactiveParty, "inactiveParty");
}

void SaveFile::CaptureInventory(const Rpg::Inventory& inventory) {
  gold = inventory.gold;
  const std::pair<const Rpg::InventoryBag*, std::vector<SaveInventorySlot>*> bags[] = {
      {&inventory.consumables, &consumables}, {&inventory.equipments, &equipments}, {&inventory.bombs, &bombs},
      {&inventory.components, &components},   {&inventory.keys, &keys}};
  // Empty slot pointers are passed over, so the saved bag closes up and positions in it can differ
  // from those in the running bag. Clearing first keeps a repeated capture from doubling the
  // items.
  for (auto [from, to] : bags) {
    to->clear();
    for (const auto& slot : *from)
      if (slot) to->push_back(SaveInventorySlot::Serialize(*slot));
  }
}

void SaveFile::ApplyInventory(Rpg::Inventory& inventory) const {
  inventory.gold = gold;
  const std::pair<const std::vector<SaveInventorySlot>*, Rpg::InventoryBag*> bags[] = {
      {&consumables, &inventory.consumables}, {&equipments, &inventory.equipments}, {&bombs, &inventory.bombs},
      {&components, &inventory.components},   {&keys, &inventory.keys}};
  for (auto [from, to] : bags) {
    // The new bag is filled aside and swapped in at the end, so the old contents are replaced, not
    // added to, and are released with `bag` at the end of the pass.
    Rpg::InventoryBag bag;
    for (const SaveInventorySlot& saved : *from) {
      Rpg::InventorySlotPtr slot = SaveInventorySlot::Deserialize(saved);
      // A slot that comes back without an item is not put into the bag. The warning takes the id
      // from the saved slot, which still has it.
      if (slot->HasItem()) bag.push_back(std::move(slot));
      else Log::Warning("Save: a bag slot of item '" + saved.itemid + "' is left out");
    }
    to->swap(bag);
  }
}

void SaveFile::CaptureQuests(const Rpg::QuestTracker& tracker) { quests = tracker.SaveQuests(); }
void SaveFile::ApplyQuests(Rpg::QuestTracker& tracker) const { tracker.LoadQuests(quests); }

// The file and the game share one record type here, so the whole list is copied as it is, without
// a conversion step.
void SaveFile::CaptureBestiary(const Rpg::Bestiary& record) { bestiary = record.monsters; }
void SaveFile::ApplyBestiary(Rpg::Bestiary& record) const { record.monsters = bestiary; }

void SaveFile::CaptureMapUnlocks(const Rpg::MapUnlocks& unlocks) {
  maps = unlocks.maps;
  duns = unlocks.duns;
  explores = unlocks.explores;
  newMaps = unlocks.newMaps;
  newMapsDone = unlocks.newMapsDone;
}

void SaveFile::ApplyMapUnlocks(Rpg::MapUnlocks& unlocks) const {
  unlocks.maps = maps;
  unlocks.duns = duns;
  unlocks.explores = explores;
  unlocks.newMaps = newMaps;
  unlocks.newMapsDone = newMapsDone;
}

// Writes one record per roster hero and one level in the summary at the same index, so both lists
// are cleared together and must be filled together.
void SaveFile::CaptureHeroes(const std::vector<GameObject*>& roster) {
  unitSaveData.clear();
  saveSummary.levels.clear();
  for (GameObject* hero : roster) {
    // Starts from default values, so a hero that lacks one of the components below is still saved,
    // with the defaults in that part.
    SaveUnitData saved;
    saved.heroID = HeroId(*hero);
    if (const auto* stats = hero->GetComponent<Rpg::UnitStats>()) saved.unitStatsData = stats->data;
    if (const auto* techs = hero->GetComponent<Rpg::UnitTechs>())
      saved.unitTechData = SaveUnitTechData::Serialize(techs->data);
    if (const auto* worn = hero->GetComponent<Rpg::UnitEquipment>())
      saved.unitEquipmentData = SaveUnitEquipmentData::Serialize(worn->data);
    if (const auto* abilities = hero->GetComponent<Rpg::UnitAbilities>())
      saved.unitAbilitiesData = SaveUnitAbilitiesData::Serialize(abilities->data);
    // Has to come before the move in the next line, after which the contents of `saved` can no
    // longer be relied on.
    saveSummary.levels.push_back(Engine::Math::SaturateCast<int32_t>(saved.unitStatsData.level));
    unitSaveData.push_back(std::move(saved));
  }
}

void SaveFile::ApplyHeroes(const std::vector<GameObject*>& roster) const {
  std::set<std::string> matched;
  for (GameObject* hero : roster) {
    const std::string id = HeroId(*hero);
    // The first record with a matching id is used, so a later one with the same id is ignored. The
    // search goes by id and not by position, which lets the roster's order differ from that of the
    // file.
    auto it = std::find_if(unitSaveData.begin(), unitSaveData.end(), [&](const SaveUnitData& d) { return d.heroID == id; });
    if (it == unitSaveData.end()) {
      Log::Warning("Save: no record of hero '" + id + "'; the hero keeps what it has");
      continue;
    }
    matched.insert(id);
    if (auto* stats = hero->GetComponent<Rpg::UnitStats>()) {
      stats->data = it->unitStatsData;
      stats->alreadyInitialized = true;
    }
    if (auto* techs = hero->GetComponent<Rpg::UnitTechs>()) {
      techs->data = SaveUnitTechData::Deserialize(it->unitTechData);
      // Called after the data has been replaced; called earlier, it would work from the techs the
      // hero had before the load. The same goes for CalculateEquip below.
      techs->CalculateTech();
    }
    if (auto* worn = hero->GetComponent<Rpg::UnitEquipment>()) {
      worn->data = SaveUnitEquipmentData::Deserialize(it->unitEquipmentData);
      worn->CalculateEquip();
    }
    if (auto* abilities = hero->GetComponent<Rpg::UnitAbilities>())
      abilities->data = SaveUnitAbilitiesData::Deserialize(it->unitAbilitiesData);
  }
  // The other direction of the match: records that no roster hero picked up are named in the log,
  // so that lost progress can be noticed.
  for (const SaveUnitData& d : unitSaveData)
    if (!matched.contains(d.heroID)) Log::Warning("Save: the record of hero '" + d.heroID + "' matches no roster hero; left out");
}

// ---- The running game ----

namespace {
// Everything of the running game a save reads or writes, found before anything is touched.
struct Owners {
  Rpg::RpgOptions* options = nullptr;
  Common::GameVariables* variables = nullptr;
  // After Find, `party` and `variables` are set, since it throws without them. The other pointers
  // may be null, and their users test them first.
  Rpg::PlayerParty* party = nullptr;
  Rpg::Inventory* inventory = nullptr;
  Rpg::QuestTracker* quests = nullptr;
  Rpg::Bestiary* bestiary = nullptr;
  Rpg::MapUnlocks* unlocks = nullptr;
  // Taken once, so that one save or load works on the same heroes from start to end.
  std::vector<GameObject*> roster;

  static Owners Find() {
    Owners o;
    // The party comes first because the inventory, quests, bestiary, unlocks and roster are all
    // reached through it.
    o.party = Rpg::RpgController::PlayerParty();
    if (!o.party) throw std::runtime_error("the running game has no party");
    // Tested before Variables() is called, which gives a reference and so leaves no null to test
    // afterwards.
    if (!Common::GameToolbox::Instance()) throw std::runtime_error("the running game has no world-state store");
    o.variables = &Common::GameToolbox::Variables();
    o.options = Rpg::RpgOptions::Instance();
    // The inventory the party points to has precedence; one on the party's own object is the
    // fallback.
    o.inventory = o.party->partyInventory.Get();
    if (!o.inventory) o.inventory = Sibling<Rpg::Inventory>(*o.party);
    o.quests = Sibling<Rpg::QuestTracker>(*o.party);
    o.bestiary = o.party->bestiary();
    o.unlocks = Sibling<Rpg::MapUnlocks>(*o.party);
    o.roster = Live(o.party->heroList);
    return o;
  }
};
}  // namespace

void SaveFile::Save() {
  Owners o = Owners::Find();
  // Read through Current(), so saving does not depend on o.options, which may be null.
  CaptureOptions(Rpg::RpgOptions::Current());
  CaptureWorldState(*o.variables);
  CaptureParty(*o.party);
  // When an optional owner is missing, its part of the record stays as it was before the call; it
  // is not cleared.
  if (o.inventory) CaptureInventory(*o.inventory);
  if (o.quests) CaptureQuests(*o.quests);
  if (o.bestiary) CaptureBestiary(*o.bestiary);
  if (o.unlocks) CaptureMapUnlocks(*o.unlocks);
  CaptureHeroes(o.roster);
  activeLevels.clear();
  // The summary is filled after the captures because it repeats what they stored: the play time,
  // the active party and the scene name come from CaptureParty. Its levels were already written by
  // CaptureHeroes.
  saveSummary.saveTime = Common::DateTime::Now().ticks;
  saveSummary.gameTime = partyStats.timePlayed;
  saveSummary.activeParty = activeParty;
  saveSummary.location = sceneName;
}

void SaveFile::Load() const {
  // Looked up before any Apply call, so a game without a party or a world-state store throws while
  // its state is still unchanged.
  Owners o = Owners::Find();
  // A record that did not come through the reader is mended the same way first.
  SaveFile checked = *this;
  // Load is const and Check alters what it works on, so the repairs go to the copy. There is no
  // caller to hand the problems to, and they are logged instead.
  std::vector<std::string> problems;
  checked.Check(problems);
  for (const auto& p : problems) Log::Warning("Save: " + p);

  if (o.options) checked.ApplyOptions(*o.options);
  else Log::Warning("Save: the running game has no options; the saved battle options are not applied");
  checked.ApplyWorldState(*o.variables);
  checked.ApplyParty(*o.party);
  if (o.inventory) checked.ApplyInventory(*o.inventory);
  if (o.quests) checked.ApplyQuests(*o.quests);
  if (o.bestiary) checked.ApplyBestiary(*o.bestiary);
  if (o.unlocks) checked.ApplyMapUnlocks(*o.unlocks);
  // Covers the whole roster, so heroes who stand in neither party list get their saved stats and
  // gear as well.
  checked.ApplyHeroes(o.roster);
}

}  // namespace Orv::Vellora
