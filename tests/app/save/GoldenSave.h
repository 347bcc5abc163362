#pragma once
#include <cfloat>
#include <filesystem>
#include <string>

#include "app/save/SaveFile.h"

namespace Orv::Testing {

// The save that tests/app/save/data/golden.sav holds: a weapon with two enchantments, a slot in
// every bag, a quest part done, accented and emoji keys, a collectable one tick past a round
// time, a negative number, the largest float, an empty reserve, and a treasure whose letter at
// its place in the text equals the key's, so that it scrambles to a zero byte.
inline Vellora::SaveFile GoldenSave() {
  using Rpg::InventorySlotQuality;
  Vellora::SaveFile f;
  f.saveSummary = {639332030450000000, 90061, {"Dorvan", "Miravel"}, {3, 2}, "Town"};
  f.battleCommandTime = 2;
  f.gameSpeed = 1.5f;
  f.guids = {"7c1d5e02-9b1a-4f5e-8d23-0a6b2f4c9e11"};
  f.flags = {"CH1", "caf\xC3\xA9"};
  f.treasures = {"Town_chest_S"};
  f.collectablekeys = {"shell_001"};
  f.collectablevals = {639332030450000001};
  f.numkeys = {"\xF0\x9F\x90\x9F caught", "mood"};
  f.numvals = {12, -5};
  f.partyStats.timePlayed = 90061;
  f.partyStats.battlesWon = 3;
  f.partyStats.monstersDefeated = 7;
  f.partyStats.stepsTaken = 1234.5;
  f.sceneName = "Town";
  f.spawnName = "Portal";
  f.currentDungeon = "EvilCave_1";
  f.activeParty = {"Dorvan", "Miravel"};
  f.gold = 1250.5f;
  f.consumables = {{"Potion", 3, InventorySlotQuality::common, 1, {}, 0}};
  f.equipments = {{"SilverRing", 1, InventorySlotQuality::rare, 2, {{"Vigor", 2}}, 0}};
  f.bombs = {{"Firecracker", 2, InventorySlotQuality::common, 1, {}, 0}};
  f.components = {{"Herb", 5, InventorySlotQuality::common, 1, {}, 0}};
  f.keys = {{"OldKey", 1, InventorySlotQuality::common, 1, {}, 0}};
  f.quests = {{"Slimes", Rpg::QuestStatus::notCompleted, {2}}};
  f.bestiary = {{"Slime", 3}};
  f.maps = {"Town", "EvilCave"};
  f.duns = {"EvilCave_1"};
  f.newMaps = {"EvilCave"};
  f.newMapsDone = {"Town"};

  Vellora::SaveUnitData dorvan;
  dorvan.heroID = "Dorvan";
  dorvan.unitStatsData.level = 3;
  dorvan.unitStatsData.exp = 0.1f;
  dorvan.unitStatsData.hp = dorvan.unitStatsData.maxHp = 82;
  dorvan.unitStatsData.luck = FLT_MAX;
  dorvan.unitTechData = {{{"Toughness", 1}}, std::vector<int32_t>(30, 0)};
  dorvan.unitTechData.techTreeLevels[5] = 1;
  dorvan.unitEquipmentData.mainWeapon = {"BronzeSword", 1, InventorySlotQuality::legendary, 4, {{"Might", 3}, {"Swiftness", 1}}, 0};
  dorvan.unitAbilitiesData = {{"Slash", 1}, {"", 1}, {"", 1}, {{"Slash", 2}}};
  Vellora::SaveUnitData miravel;
  miravel.heroID = "Miravel";
  miravel.unitStatsData.level = 2;
  miravel.unitStatsData.evade = 1e-45f;
  miravel.unitTechData.techTreeLevels = std::vector<int32_t>(30, 0);
  f.unitSaveData = {dorvan, miravel};
  return f;
}

inline std::filesystem::path GoldenDir() { return std::filesystem::path(ORV_TESTS_DIR) / "app" / "save" / "data"; }

}  // namespace Orv::Testing
