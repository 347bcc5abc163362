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
#include "framework/core/Tags.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RefTo.h"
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

const CaveFloor* FloorOfLevel(World& world) {
  GameObject* root = world.FindWithTag(Common::Tags::rootLevel);
  return root ? root->GetComponent<CaveFloor>() : nullptr;
}

void Chest(Transform& room, const AssetRef<Rpg::LootTableData>& table) {
  auto& go = GameObject::Create("Chest", &room);
  go.SetActive(false);
  go.SetTag(Common::Tags::treasure);
  go.transform().SetLocalPosition(kChestAt + Vector3{0.0f, kChestSize * 0.35f, 0.0f});
  go.transform().SetLocalScale({kChestSize, kChestSize * 0.7f, kChestSize * 0.8f});
  go.AddComponent<BoxCollider>();
  go.AddComponent<ShapeRenderer>().color = {0.75f, 0.55f, 0.2f, 1.0f};
  auto& chest = go.AddComponent<Rpg::TreasureEventInteraction>();
  chest.treasureData = table;
  go.SetActive(true);
}

void Destination(Transform& room, const std::string& name) {
  auto& go = GameObject::Create("Destination " + name, &room);
  auto& volume = go.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {20.0f, 4.0f, 20.0f};
  volume.center = {0.0f, 2.0f, 0.0f};
  go.AddComponent<Rpg::DestinationQuestTrigger>().destinationTrigger = name;
}

// `dungeon` and `floorNumber` name a floor of the cave or the tower, which records itself as
// it is entered; the castle and the side areas have neither.
void BuildFloor(World& world, const std::string& scene, const std::string& dungeon, int floorNumber) {
  RegisterEnemyTemplates(world);
  const auto& db = AssetDatabase::Main();
  const auto* settings = db.Get<Rpg::DungeonData>(scene);
  const auto* content = db.Get<FloorContent>(scene + "Content");
  if (!settings) Log::Error(scene + ": no floor settings (DungeonData '" + scene + "')");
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
    for (const FloorBoss& boss : content->bosses)
      if (boss.inEndRoom) floor.endBosses.push_back(boss.enemy);
  }
  root.SetActive(true);
}

}  // namespace

std::string CaveFloorScene(int floor) { return "EvilCave_" + std::to_string(floor); }
std::string TowerFloorScene(int floor) { return "EvilTower_" + std::to_string(floor); }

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
  const int32_t index = section && section->cell ? std::max(section->cell->sRoomId, 0) : 0;
  if (static_cast<std::size_t>(index) < floor->chests.size() && floor->chests[index].Get())
    Chest(transform(), floor->chests[index]);
  if (index == 0)
    for (const auto& name : floor->questDestinations) Destination(transform(), name);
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
  m_guarded = !bosses.empty();
  door->SetActive(!m_guarded);
}

void FloorEnd::PointExit(GameObject& door) const {
  const CaveFloor* floor = FloorOfLevel(world());
  auto* changer = door.GetComponent<Rpg::SceneChangerTrigger>();
  if (!floor || !changer) return;
  const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  const Rpg::Bestiary* record = party ? party->bestiary() : nullptr;
  const bool secret = !floor->secretExitScene.empty() && record && record->IsCompleted();
  if (secret) changer->sceneName = floor->secretExitScene;
  else changer->sceneName = floor->exitScene.empty() ? Rpg::SceneMapChangerTrigger::MapScene : floor->exitScene;
  changer->spawnName = floor->exitSpawn;
}

bool FloorEnd::ExitOpen() const {
  for (const auto& boss : bosses)
    if (const GameObject* b = boss.Get(); b && b->activeInHierarchy()) return false;
  return true;
}

void FloorEnd::Update() {
  if (!m_guarded || !ExitOpen()) return;
  m_guarded = false;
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
      if (scene.starts_with(prefix)) {
        dungeon = road;
        number = std::stoi(scene.substr(prefix.size()));
      }
    }
    world.RegisterScene(scene, [&world, scene, dungeon, number](Scene&) { BuildFloor(world, scene, dungeon, number); });
  }
}

}  // namespace Orv::Content
