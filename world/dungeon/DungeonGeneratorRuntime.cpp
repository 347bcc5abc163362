/*
 * Gives a floor its seed and has a DungeonGenerator build it, with the component itself serving as
 * the creator of pieces and seeds. Each newly drawn seed is written to the temporary numbers at
 * once, so a later visit finds it there. Awake settles the key for that store and must come before
 * any seed is read or written.
 */
#include "world/dungeon/DungeonGeneratorRuntime.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/MapUnlocks.h"

namespace Orv::Rpg {

namespace {
// Lets GetRooms return a reference while there is no generator.
const std::vector<Engine::Handle<RoomSection>> kNoRooms;

// The whole part of a float drawn from 0 to 999999, both ends included.
int32_t RandomSeed() { return static_cast<int32_t>(Common::Tools::Random(DungeonGeneratorRuntime::kMaxRandomSeed)); }
}  // namespace

void DungeonGeneratorRuntime::Awake() {
  if (dungeonName.empty() && dungeonData) dungeonName = dungeonData->name;
}

// Overwrites any seed already set, and has to run before Generate for the new one to shape the
// floor.
void DungeonGeneratorRuntime::Start() {
  if (!generateSeedOnStart) return;
  GenerateSeed();
  // A fresh floor: the rooms visited on an earlier one are not these.
  if (PlayerParty* party = RpgController::PlayerParty())
    if (auto* unlocks = party->GetComponent<MapUnlocks>()) unlocks->ClearDunUnlock(gameObject().scene().name());
}

// The old generator goes first, even when the settings are missing, so the getters no longer
// report an earlier floor. Its maze goes with it, which cuts the old cells from their neighbours.
bool DungeonGeneratorRuntime::Generate() {
  dungeonGenerator = std::make_unique<DungeonGenerator>();
  if (!dungeonData) {
    Engine::Log::Error("DungeonGeneratorRuntime on '" + gameObject().name() + "': no floor settings, so no floor is built");
    return false;
  }
  return dungeonGenerator->Generate(*dungeonData, *this);
}

const std::vector<Engine::Handle<RoomSection>>& DungeonGeneratorRuntime::GetRooms() const {
  return dungeonGenerator ? dungeonGenerator->GetRooms() : kNoRooms;
}
Engine::GameObject* DungeonGeneratorRuntime::GetStartRoom() const {
  return dungeonGenerator ? dungeonGenerator->GetStartRoom() : nullptr;
}
Engine::GameObject* DungeonGeneratorRuntime::GetEndRoom() const {
  return dungeonGenerator ? dungeonGenerator->GetEndRoom() : nullptr;
}

// A nullptr is passed on, and the generator turns it into a failed build.
Engine::GameObject* DungeonGeneratorRuntime::CreateRoom(const std::string& piece) {
  Engine::GameObject* copy = world().Instantiate(piece);
  if (copy) copy->SetName(piece);
  return copy;
}

// With 4711 stored on an earlier visit, a new component still at kNoSeed takes 4711 and keeps it
// in the field.
int32_t DungeonGeneratorRuntime::GetSeed() {
  if (seed != kNoSeed) return seed;
  auto& variables = Common::GameToolbox::Variables();
  if (variables.IsTempNumContains(dungeonName)) {
    seed = variables.GetTempNum(dungeonName);
    return seed;
  }
  GenerateSeed();
  return seed;
}

// Overwrites the stored seed too, so the next visit does not start from the one that failed.
int32_t DungeonGeneratorRuntime::GenerateNewSeed(const std::string&) {
  seed = RandomSeed();
  Store();
  return seed;
}

void DungeonGeneratorRuntime::GenerateSeed() {
  if (dungeonData && !dungeonData->validSeeds.empty())
    seed = Common::Tools::Roll(dungeonData->validSeeds);
  else
    seed = RandomSeed();
  Store();
}

void DungeonGeneratorRuntime::Store() { Common::GameToolbox::Variables().SetTempNum(dungeonName, seed); }

void DungeonNameDisplay::OnEnable() {
  if (dungeonText) dungeonText->text = RpgController::SceneNameToDungeonName(gameObject().scene().name());
}

}  // namespace Orv::Rpg
