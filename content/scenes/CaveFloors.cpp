#include "content/scenes/CaveFloors.h"

#include "content/ContentTypes.h"
#include "content/scenes/FieldEnemies.h"
#include "content/scenes/LevelParts.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Tags.h"
#include "rpg/data/RefTo.h"
#include "world/dungeon/DungeonData.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/level/SceneChangerTrigger.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr Vector3 kBossAt{0.0f, 0.1f, 3.0f};  // in the end room, between its gate and the exit

void BuildCaveFloor(World& world, const std::string& scene) {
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
    for (const FloorBoss& boss : content->bosses)
      if (boss.inEndRoom) floor.endBosses.push_back(boss.enemy);
  }
  root.SetActive(true);
}

}  // namespace

std::string CaveFloorScene(int floor) { return "EvilCave_" + std::to_string(floor); }

void FloorEnd::Start() {
  GameObject* rootObject = world().FindWithTag(Common::Tags::rootLevel);
  const CaveFloor* floor = rootObject ? rootObject->GetComponent<CaveFloor>() : nullptr;
  GameObject* door = exit.Get();
  if (!floor || !door) return;
  if (auto* changer = door->GetComponent<Rpg::SceneChangerTrigger>()) {
    changer->sceneName = floor->exitScene.empty() ? Rpg::SceneMapChangerTrigger::MapScene : floor->exitScene;
    changer->spawnName = floor->exitSpawn;
  }
  for (const auto& name : floor->endBosses) {
    const Vector3 at = transform().TransformPoint(kBossAt);
    if (GameObject* boss = world().Instantiate(name, at, transform().rotation())) bosses.emplace_back(boss);
  }
  m_guarded = !bosses.empty();
  door->SetActive(!m_guarded);
}

bool FloorEnd::ExitOpen() const {
  for (const auto& boss : bosses)
    if (const GameObject* b = boss.Get(); b && b->activeInHierarchy()) return false;
  return true;
}

void FloorEnd::Update() {
  if (!m_guarded || !ExitOpen()) return;
  m_guarded = false;
  if (GameObject* door = exit.Get()) door->SetActive(true);
}

void RegisterCaveFloors(World& world) {
  for (int n = 1; n <= kCaveFloors; ++n) {
    const std::string scene = CaveFloorScene(n);
    world.RegisterScene(scene, [&world, scene](Scene&) { BuildCaveFloor(world, scene); });
  }
}

}  // namespace Orv::Content
