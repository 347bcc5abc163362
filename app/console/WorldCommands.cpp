// The console commands of places and the world's state: floors and destinations unlocked, world
// flags and numbers, the leader's speed and position, and scene changes.
#include <algorithm>
#include <stdexcept>

#include "app/console/ConsoleArgs.h"
#include "app/console/RpgCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tags.h"
#include "framework/text/NumberText.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/MapNodeScenesDb.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/units/UnitMoveStats.h"
#include "world/MapUnlocks.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

using namespace ConsoleArgs;
using Engine::GameObject;

namespace {

// The unlocks sit on the party's own object. A missing component throws, so callers can use the
// reference without a null test and stop before they have changed anything.
MapUnlocks& Unlocks() {
  auto* unlocks = Party().GetComponent<MapUnlocks>();
  if (!unlocks) throw std::runtime_error("the party has no map unlocks");
  return *unlocks;
}

// WorldState() may answer null while there is no store; turning that into an exception keeps the
// commands from reporting a value as set when nothing was written.
Common::GameVariables& Variables() {
  Common::GameVariables* variables = WorldState();
  if (!variables) throw std::runtime_error("the game has no world-state store");
  return *variables;
}

RpgController& Controller() {
  RpgController* controller = RpgController::Instance();
  if (!controller) throw std::runtime_error("no running game");
  return *controller;
}

// Why a scene cannot be entered, or nothing: it must be one of the game's levels, and the main
// scene is the game itself, not a level.
std::optional<std::string> NotALevel(const std::string& sceneName) {
  if (sceneName == "MainScene") return "[Error] MainScene is not a level";
  if (!Engine::World::Current().HasScene(sceneName)) return "[Error] No scene named '" + sceneName + "'";
  return std::nullopt;
}

// The leader, its character controller off while it is moved, to the first spawn point of that
// name.
std::string MoveLeaderTo(const char* spawnName, const char* answer) {
  // Battle and a missing leader are ruled out before the search, so a refused command leaves the
  // position as it was.
  if (InBattle()) return "[Error] Not in field";
  GameObject* leader = Leader();
  if (!leader) return "[Error] The party has no leader";
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Common::Tags::spawnPoint)) {
    const auto* point = go->GetComponent<Common::SpawnPoint>();
    // A tagged object without a SpawnPoint component is passed over, as is one with another name;
    // neither ends the search.
    if (!point || point->spawnName != spawnName) continue;
    auto* body = leader->GetComponent<Engine::CharacterController>();
    // A leader without a character controller is moved all the same, so both switches are guarded.
    // The position is set between them.
    if (body) body->SetEnabled(false);
    leader->transform().SetPosition(go->transform().position());
    if (body) body->SetEnabled(true);
    return answer;
  }
  return std::string("[Error] No spawn point named ") + spawnName;
}

}  // namespace

// The name is copied, not referenced, so the erase and the scene change use the same text even if
// the party's field changes meanwhile.
std::string DC_DungeonReseed::Execute(const Values&) {
  const std::string dungeon = Party().currentDungeon;
  if (auto refused = NotALevel(dungeon)) return *refused;
  // The floor's seed is kept under its name until the game is loaded; without it the floor draws
  // a fresh one as it is built.
  Variables().TempNums.erase(dungeon);
  // Comes after the erase: the floor looks for its seed while it is built, so with the old entry
  // still there it would be laid out as before.
  Controller().ChangeScene(dungeon, Common::SpawnPoint::STR_Default);
  return "Reseed Dungeon";
}

std::string DC_RpgUnlockEvilCave::Execute(const Values& values) {
  const std::string& which = Arg(values, 0, CommandUsage());
  MapUnlocks& unlocks = Unlocks();
  if (Is(which, "all")) {
    // Both ends count: with startFloor 1 and maxFloors 3 the names would end in _1, _2 and _3.
    for (int32_t floor = startFloor; floor <= maxFloors; ++floor)
      unlocks.UnlockDun(sceneNamePrefix + "_" + std::to_string(floor));
    return "Unlock Evil Cave all";
  }
  // Text that is no whole number gives an empty optional and unlocks nothing. A typed 7 unlocks
  // the prefix followed by _7, the same form of name the loop builds.
  const std::optional<int32_t> floor = Int(which);
  if (!floor) return "Error: Unlock Evil Cave bad param";
  unlocks.UnlockDun(sceneNamePrefix + "_" + std::to_string(*floor));
  return "Unlock Evil Cave " + std::to_string(*floor);
}

std::string DC_RpgUnlockMap::Execute(const Values& values) {
  const std::string& which = Arg(values, 0, CommandUsage());
  MapUnlocks& unlocks = Unlocks();
  if (!Is(which, "all")) {
    unlocks.UnlockMap(which);
    return "Unlock Map " + which;
  }
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  // A missing database or node table is taken as an empty list, so the loop has nothing to unlock.
  if (const MapNodeScenesDb* nodes = db ? db->mapNodeScenesDb.Get() : nullptr)
    for (const MapNodeScene& node : nodes->mapNodeScenes) unlocks.UnlockMap(node.sceneName);
  return "Unlock Map all";
}

std::string DC_SetFlagCondition::Execute(const Values& values) {
  const std::string& key = Arg(values, 0, "flag <key> <true|false>");
  const std::optional<bool> on = Bool(Arg(values, 1, "flag <key> <true|false>"));
  // An unreadable value leaves the store untouched; the answer then lacks the key and value that a
  // successful set repeats.
  if (!on) return "Flag Set";
  Variables().SetFlag(key, *on);
  return "Flag Set " + key + " = " + BoolText(*on);
}

std::string DC_SetNum::Execute(const Values& values) {
  const std::string& key = Arg(values, 0, "num <key> <integer>");
  const std::optional<int32_t> value = Int(Arg(values, 1, "num <key> <integer>"));
  if (!value) return "Num Set";
  Variables().SetNum(key, *value);
  return "Num Set " + key + " = " + std::to_string(*value);
}

std::string DC_Speed::Execute(const Values& values) {
  const std::optional<float> typed = Decimal(Arg(values, 0, "spd <number>"));
  // Text that is no number puts the factor at 1; numbers are held to 0 through 4, so 9 becomes 4
  // and -2 becomes 0.
  const float factor = typed ? std::clamp(*typed, 0.0f, 4.0f) : 1.0f;
  GameObject* leader = Leader();
  auto* move = leader ? leader->GetComponent<UnitMoveStats>() : nullptr;
  // One test covers both a party without a leader and a leader without UnitMoveStats.
  if (!move) return "[Error] The party has no leader that moves";
  move->mod = factor;
  return "Speed Move Mod: " + Common::NumberText(factor);
}

std::string DC_TeleportDungeon::Execute(const Values& values) {
  const std::string& scene = Arg(values, 0, CommandUsage());
  if (auto refused = NotALevel(scene)) return *refused;
  Controller().ChangeScene(scene, "default");
  return "Teleport dungeon " + scene;
}

std::string DC_TeleportGeneric::Execute(const Values& values) {
  const std::string& scene = Arg(values, 0, CommandUsage());
  if (auto refused = NotALevel(scene)) return *refused;
  Controller().ChangeGenericScene(scene, true);
  return "Teleport generic " + scene;
}

std::string DC_TpEnd::Execute(const Values&) { return MoveLeaderTo(Common::SpawnPoint::STR_End, "Teleport End"); }

std::string DC_TpStart::Execute(const Values&) {
  return MoveLeaderTo(Common::SpawnPoint::STR_Default, "Teleport Start");
}

}  // namespace Orv::Rpg
