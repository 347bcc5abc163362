/*
 * Registers a scene for each generated floor and builds it from two records found by the scene's
 * name: settings for the generator, and content for troops, chests, bosses and exit. The content
 * goes onto a CaveFloor component on the level root. The room pieces do the rest: when FloorShrine
 * or FloorEnd starts, it finds that component through the root's tag and places its own share in
 * its room, so the fields are filled before the root is switched on. FloorEnd then checks its
 * bosses on each update until none of them holds the exit shut.
 */
#include "content/scenes/CaveFloors.h"

#include <algorithm>

#include "content/ContentTypes.h"
#include "content/scenes/FieldEnemies.h"
#include "content/scenes/LevelParts.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/UnitInfo.h"
#include "world/dungeon/DungeonData.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/dungeon/RoomSection.h"
#include "world/events/TreasureEventInteraction.h"
#include "world/level/SceneChangerTrigger.h"
#include "world/map/ChapterProgress.h"
#include "world/quests/QuestTriggers.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr Vector3 kBossAt{0.0f, 0.1f, 3.0f};  // in the end room, between its gate and the exit
constexpr Vector3 kChestAt{0.0f, 0.0f, -6.0f};  // at the back of a special room
constexpr float kChestSize = 1.4f;
constexpr float kChestReach = 1.8f;
constexpr Vector3 kRematchAt{-4.0f, 0.1f, 3.0f};  // the first optional boss in a special room

// Null when the level has no tagged root or the root carries no CaveFloor; the callers then leave
// their room as it is.
const CaveFloor* FloorOfLevel(World& world) {
  GameObject* root = world.FindWithTag(Common::Tags::rootLevel);
  return root ? root->GetComponent<CaveFloor>() : nullptr;
}

void Chest(Transform& room, const AssetRef<Rpg::LootTableData>& table) {
  auto& go = GameObject::Create("Chest", &room);
  go.SetActive(false);
  go.SetTag(Common::Tags::treasure);
  // The box is 1.4 * 0.7 = 0.98 high, so its centre is lifted by half of that, 0.49, to rest it on
  // the floor.
  go.transform().SetLocalPosition(kChestAt + Vector3{0.0f, kChestSize * 0.35f, 0.0f});
  go.transform().SetLocalScale({kChestSize, kChestSize * 0.7f, kChestSize * 0.8f});
  go.AddComponent<BoxCollider>();
  go.AddComponent<ShapeRenderer>().color = {0.75f, 0.55f, 0.2f, 1.0f};
  AddReach(go, kChestReach);
  auto& chest = go.AddComponent<Rpg::TreasureEventInteraction>();
  chest.treasureData = table;
  go.SetActive(true);
}

void Destination(Transform& room, const std::string& name) {
  auto& go = GameObject::Create("Destination " + name, &room);
  auto& volume = go.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  // Reaches 10 units from the room's centre, just short of the walls' inner faces at 10.5, so
  // entering the room by any door soon touches it.
  volume.size = {20.0f, 4.0f, 20.0f};
  volume.center = {0.0f, 2.0f, 0.0f};
  go.AddComponent<Rpg::DestinationQuestTrigger>().destinationTrigger = name;
}

// `dungeon` and `floorNumber` name a floor of the cave or the tower, which records itself as
// it is entered; the castle and the side areas have neither.
// A rematch by the room's side wall: the boss, placed inactive so that the rematch's own check
// runs before it wakes, and its sign, a post with a board.
void Rematch(Transform& room, const std::string& enemy, Vector3 at) {
  GameObject* boss = World::Current().Instantiate(enemy, room.TransformPoint(at), room.rotation());
  auto* info = boss ? boss->GetComponent<Rpg::EnemyUnitInfo>() : nullptr;
  if (!info) {
    Log::Error("optional boss '" + enemy + "' has no enemy template");
    return;
  }
  // An enemy template switches its object on as its last step, so the boss has to be switched off
  // here, after it is made.
  boss->SetActive(false);
  auto& holder = GameObject::Create("Rematch " + enemy, &room);
  auto& sign = GameObject::Create("Sign", &holder.transform());
  sign.transform().SetPosition(room.TransformPoint(at));
  auto& board = GameObject::Create("Board", &sign.transform());
  board.transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
  board.transform().SetLocalScale({1.2f, 0.7f, 0.1f});
  board.AddComponent<ShapeRenderer>().color = {0.6f, 0.45f, 0.25f, 1.0f};
  auto& post = GameObject::Create("Post", &sign.transform());
  post.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  post.transform().SetLocalScale({0.15f, 1.0f, 0.15f});
  post.AddComponent<ShapeRenderer>().color = {0.45f, 0.3f, 0.15f, 1.0f};
  auto& rematch = holder.AddComponent<Rpg::OptionalBoss>();
  rematch.boss = info;
  rematch.sign = &sign;
}

void BuildFloor(World& world, const std::string& scene, const std::string& dungeon, int floorNumber) {
  // Bosses are instantiated by enemy name, so the templates must exist before the rooms start.
  // Later floors call this again, and names already registered are skipped.
  RegisterEnemyTemplates(world);
  const auto& db = AssetDatabase::Main();
  const auto* settings = db.Get<Rpg::DungeonData>(scene);
  const auto* content = db.Get<FloorContent>(scene + "Content");
  if (!settings) Log::Error(scene + ": no floor settings (DungeonData '" + scene + "')");
  // Missing content does not stop the build: the floor keeps the default level options and an
  // empty CaveFloor, which means no chests or bosses and an exit to the map.
  if (!content) Log::Error(scene + ": no floor content ('" + scene + "Content')");

  LevelOptions options;
  options.cameraType = Common::TopDownCameraType::indoor;
  if (content) {
    options.floorLevel = content->floorLevel;
    options.fieldMusic = content->fieldMusic.Get();
    options.battleMusic = content->battleMusic;
  }
  Rpg::SceneRoot& level = BuildLevelRoot(options);
  GameObject& root = level.gameObject();
  auto& generator = root.AddComponent<Rpg::DungeonGeneratorRuntime>();
  generator.dungeonData = Rpg::RefTo(settings);
  generator.dungeonName = scene;
  auto& troops = root.AddComponent<Rpg::DungeonTroops>();
  auto& floor = root.AddComponent<CaveFloor>();
  if (!dungeon.empty()) {
    auto& progress = root.AddComponent<Rpg::RegisterDungeonFloor>();
    progress.dungeon = dungeon;
    progress.floor = floorNumber;
    // The townsfolk's later errands are handed out here, once the one before has been paid.
    root.AddComponent<Rpg::QuestDungeonChecker>();
  }
  if (content) {
    troops.roomRank1 = content->roomRank1;
    troops.roomRank2 = content->roomRank2;
    troops.roomRank3 = content->roomRank3;
    troops.roomRank4 = content->roomRank4;
    troops.roomRank5 = content->roomRank5;
    troops.roomRank6 = content->roomRank6;
    troops.enemyRanks = content->enemyRanks;
    floor.exitScene = content->exitScene;
    floor.exitSpawn = content->exitSpawn;
    floor.secretExitScene = content->secretExitScene;
    floor.chests = content->chests;
    floor.questDestinations = content->questDestinations;
    floor.optionalBosses = content->optionalBosses;
    for (const FloorBoss& boss : content->bosses)
      if (boss.inEndRoom) floor.endBosses.push_back(boss.enemy);
  }
  root.SetActive(true);
}

}  // namespace

std::string CaveFloorScene(int floor) { return "EvilCave_" + std::to_string(floor); }
std::string TowerFloorScene(int floor) { return "EvilTower_" + std::to_string(floor); }

// Built on the first call and kept, so the reference stays valid. The names are 25 cave floors, 6
// tower floors, the castle, 2 caves and 4 areas of 3 scenes each: 46 in all.
const std::vector<std::string>& FloorScenes() {
  static const std::vector<std::string> scenes = [] {
    std::vector<std::string> out;
    for (int n = 1; n <= kCaveFloors; ++n) out.push_back(CaveFloorScene(n));
    for (int n = 1; n <= kTowerFloors; ++n) out.push_back(TowerFloorScene(n));
    out.emplace_back("Castle");
    out.insert(out.end(), {"Cave", "Cave_2"});
    // Each of these areas is entered at its own name and goes on through its two halls.
    for (const char* area : {"Grass", "Lava", "Ruins", "Tunnel"})
      for (const char* part : {"", "_1", "_2"}) out.push_back(std::string(area) + part);
    return out;
  }();
  return scenes;
}

void FloorShrine::Start() {
  const CaveFloor* floor = FloorOfLevel(world());
  if (!floor) return;
  const auto* section = GetComponent<Rpg::RoomSection>();
  // The room's id picks its chest. A piece without a section or cell, or with a negative id,
  // counts as room 0 and so also gets the quest volumes and rematches below.
  const int32_t index = section && section->cell ? std::max(section->cell->sRoomId, 0) : 0;
  if (static_cast<std::size_t>(index) < floor->chests.size() && floor->chests[index].Get())
    Chest(transform(), floor->chests[index]);
  if (index != 0) return;
  for (const auto& name : floor->questDestinations) Destination(transform(), name);
  // Rematches stand 4 units apart along the room's x axis: the first at -4, the second at 0, the
  // third at 4.
  for (std::size_t i = 0; i < floor->optionalBosses.size(); ++i)
    Rematch(transform(), floor->optionalBosses[i], kRematchAt + Vector3{4.0f * static_cast<float>(i), 0.0f, 0.0f});
}

void FloorEnd::Start() {
  const CaveFloor* floor = FloorOfLevel(world());
  GameObject* door = exit.Get();
  if (!floor || !door) return;
  PointExit(*door);
  for (const auto& name : floor->endBosses) {
    const Vector3 at = transform().TransformPoint(kBossAt);
    if (GameObject* boss = world().Instantiate(name, at, transform().rotation())) bosses.emplace_back(boss);
  }
  // Counts the bosses actually made, not the names listed: if none could be instantiated, the exit
  // is open from the start instead of waiting for a fight that cannot happen.
  m_guarded = !bosses.empty();
  door->SetActive(!m_guarded);
}

void FloorEnd::PointExit(GameObject& door) const {
  const CaveFloor* floor = FloorOfLevel(world());
  auto* changer = door.GetComponent<Rpg::SceneChangerTrigger>();
  if (!floor || !changer) return;
  const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  const Rpg::Bestiary* record = party ? party->bestiary() : nullptr;
  // The secret exit needs a scene name, a party with a bestiary and that bestiary complete.
  // Failing any of these, the ordinary exit is used, or the map if its name is empty. The spawn
  // name is the same either way.
  const bool secret = !floor->secretExitScene.empty() && record && record->IsCompleted();
  if (secret) changer->sceneName = floor->secretExitScene;
  else changer->sceneName = floor->exitScene.empty() ? Rpg::SceneMapChangerTrigger::MapScene : floor->exitScene;
  changer->spawnName = floor->exitSpawn;
}

namespace {
// Whether the boss's defeat is on record: a boss whose later forms fell stays in the field until
// its own fall is played out, and must not hold the exit shut meanwhile.
bool Defeated(const GameObject& boss) {
  const auto* info = boss.GetComponent<Rpg::EnemyUnitInfo>();
  const Rpg::RpgController* game = Rpg::RpgController::Instance();
  // During a battle, or without the toolbox that holds the flags, the answer is no, so a standing
  // boss keeps the exit shut until the battle is over.
  if (!info || !Common::GameToolbox::Instance() || (game && game->inBattle)) return false;
  const Common::GameVariables& flags = Common::GameToolbox::Variables();
  return info->isBossRespawnable ? flags.HasTempFlag(info->enemyId) : flags.HasFlag(info->enemyId);
}
}  // namespace

// A boss no longer counts once its object is gone, it is inactive, or its defeat is on record.
// With two bosses, one switched off and the other still standing but recorded as beaten, the exit
// opens.
bool FloorEnd::ExitOpen() const {
  for (const auto& boss : bosses)
    if (const GameObject* b = boss.Get(); b && b->activeInHierarchy() && !Defeated(*b)) return false;
  return true;
}

void FloorEnd::Update() {
  if (!m_guarded || !ExitOpen()) return;
  // Cleared first so that the opening runs once. A boss can still be standing here if only its
  // flag let the exit open, so it is switched off along with the others.
  m_guarded = false;
  for (const auto& boss : bosses)
    if (GameObject* b = boss.Get(); b && b->activeSelf()) b->SetActive(false);
  if (GameObject* door = exit.Get()) {
    PointExit(*door);  // the battle just won may have completed the bestiary
    door->SetActive(true);
  }
}

void RegisterFloors(World& world) {
  for (const std::string& scene : FloorScenes()) {
    std::string dungeon;
    int number = 0;
    for (const char* road : {Rpg::ChapterProgress::kCave, Rpg::ChapterProgress::kTower}) {
      const std::string prefix = std::string(road) + "_";
      // What follows the prefix becomes the floor number, so "12" gives 12; std::stoi throws if it
      // does not begin with a number. Scenes on neither road keep an empty name and 0, and
      // BuildFloor then adds no progress record.
      if (scene.starts_with(prefix)) {
        dungeon = road;
        number = std::stoi(scene.substr(prefix.size()));
      }
    }
    // The strings are captured by copy because the loop's own are gone when the scene is built;
    // the world is captured by reference and must outlive the registration.
    world.RegisterScene(scene, [&world, scene, dungeon, number](Scene&) { BuildFloor(world, scene, dungeon, number); });
  }
}

}  // namespace Orv::Content
