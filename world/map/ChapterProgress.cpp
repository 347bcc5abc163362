/*
 * Turns the dungeon floors reached into chapter flags and map unlocks, and chooses between a
 * rematch boss and its sign. The namespace functions hold the chapter rules and take their stores
 * as arguments; the components fetch the running game's stores at Start and skip the rules when
 * either is missing. Flags link the two sides: entering a floor sets them, and the world map reads
 * them to grant destinations.
 */
#include "world/map/ChapterProgress.h"

#include <array>

#include "framework/core/GameVariables.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitInfo.h"
#include "world/MapUnlocks.h"
#include "world/map/MapNode.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

namespace ChapterProgress {

namespace {

// What the cave's deepest floor reached opens: each row includes the rows above it.
struct CaveRow {
  // The first floor on which the row applies, itself included.
  int32_t fromFloor;
  std::array<const char*, 2> explores;
  // Null when the row sets no flag, as in the first row: "CH1" is set for the cave on whatever
  // floor.
  const char* flag;
};
// Rows must stay in ascending floor order, since the loop over them stops at the first one not
// reached.
constexpr std::array<CaveRow, 5> kCaveRows{{
    {3, {"Cave", "Fishing"}, nullptr},
    {6, {"Ruins", nullptr}, "CH2"},
    {11, {"Grass", nullptr}, "CH3"},
    {16, {"Tunnel", nullptr}, "CH4"},
    {21, {"Lava", nullptr}, "CH5"},
}};

}  // namespace

std::string FloorScene(const std::string& dungeon, int32_t floor) { return dungeon + "_" + std::to_string(floor); }

void UnlockSomeDungeons(const std::string& dungeon, int32_t floor, Common::GameVariables& flags, MapUnlocks& unlocks) {
  if (dungeon == kCave) {
    flags.AddFlag("CH1");
    for (const CaveRow& row : kCaveRows) {
      // Floor 12 passes the rows for 3, 6 and 11 and stops at 16: it opens "Cave", "Fishing",
      // "Ruins" and "Grass" and sets "CH2" and "CH3".
      if (floor < row.fromFloor) break;
      for (const char* area : row.explores)
        if (area) unlocks.UnlockExplore(area);
      if (row.flag) flags.AddFlag(row.flag);
    }
  } else if (dungeon == kTower) {
    flags.AddFlag("CH6");
  }
  // Stands after both branches, so it sees a "CH6" set just above as well as one set earlier,
  // whichever dungeon is entered.
  if (flags.HasFlag("CH6")) unlocks.UnlockMap(kTower);
}

void RegisterFloor(const std::string& dungeon, int32_t floor, Common::GameVariables& flags, MapUnlocks& unlocks) {
  unlocks.UnlockDun(FloorScene(dungeon, floor));
  UnlockSomeDungeons(dungeon, floor, flags, unlocks);
}

void RegisterMaps(const Common::GameVariables& flags, MapUnlocks& unlocks) {
  if (flags.HasFlag("CH6")) {
    unlocks.UnlockMap(kTower);
    unlocks.UnlockDun(FloorScene(kTower, 1));
  }
  if (flags.HasFlag("CH1")) unlocks.UnlockExplore("Fishing");
}

int32_t HighestChapter(const std::function<bool(const std::string&)>& hasFlag) {
  // Counting down lets the highest flag win even if lower ones are absent: "CH2" and "CH5" give 5.
  // An empty function gives 1.
  for (int32_t chapter = 6; chapter >= 2; --chapter)
    if (hasFlag && hasFlag("CH" + std::to_string(chapter))) return chapter;
  return 1;
}

}  // namespace ChapterProgress

void RegisterDungeonFloor::Start() {
  // Needs only the map unlocks, so the floor is recorded even when the flag store is missing and
  // the chapter rules are skipped.
  if (MapUnlocks* unlocks = MapNodeScenes::PartyUnlocks()) unlocks->UnlockDun(ChapterProgress::FloorScene(dungeon, floor));
  UnlockSomeDungeons();
}

void RegisterDungeonFloor::UnlockSomeDungeons() {
  Common::GameVariables* flags = WorldState();
  MapUnlocks* unlocks = MapNodeScenes::PartyUnlocks();
  if (flags && unlocks) ChapterProgress::UnlockSomeDungeons(dungeon, floor, *flags, *unlocks);
}

void RegisterMaps::Start() {
  const Common::GameVariables* flags = WorldState();
  MapUnlocks* unlocks = MapNodeScenes::PartyUnlocks();
  if (flags && unlocks) ChapterProgress::RegisterMaps(*flags, *unlocks);
}

void OptionalBoss::Start() {
  EnemyUnitInfo* enemy = boss.Get();
  if (!enemy) return;
  // Must come before the boss is activated below, and happens whether or not it was beaten.
  if (Common::GameVariables* flags = WorldState()) flags->ClearTempFlag(enemy->enemyId);
  const PlayerParty* party = RpgController::PlayerParty();
  const Bestiary* bestiary = party ? party->bestiary() : nullptr;
  // A missing party or bestiary counts as not beaten, which shows the sign and keeps the boss off.
  const bool beaten = bestiary && bestiary->IsEnemyKilled(enemy->enemyId);
  if (Engine::GameObject* s = sign.Get()) s->SetActive(!beaten);
  enemy->gameObject().SetActive(beaten);
}

}  // namespace Orv::Rpg
