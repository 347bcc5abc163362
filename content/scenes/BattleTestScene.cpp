/*
 * Sets up a playable battle arena and keeps it supplied with fights. BuildBattleTestScene makes
 * the running game, cameras, ground, arena spots, heroes and interface, then adds a BattleTestLoop
 * and gives it the arena, the party, the music and the floor's enemies. From then on the loop's
 * Update does the work: it waits out a pause, replaces the old gang with a new one, and on a later
 * frame hands that gang to the arena. One timer serves both the pause between battles and the wait
 * on the defeat screen, and problems found while building units are gathered and logged.
 */
#include "content/scenes/BattleTestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/arena/EnemyParty.h"
#include "content/ContentTypes.h"
#include "content/scenes/BattleInterface.h"
#include "content/scenes/Battlers.h"
#include "content/scenes/Interface.h"
#include "content/scenes/RunningGame.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "framework/services/CameraController.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr const char* kScene = "BattleTest";
constexpr const char* kFloor = "EvilCave_1Content";
constexpr float kPause = 1.0f;        // seconds in the field between two battles
constexpr float kDefeatWait = 9.0f;   // a lost battle's screen, then the scene starts over

// Starts one battle after another against the floor's enemies, two or three at a time; after a
// lost battle it loads the scene anew.
class BattleTestLoop : public Component {
 public:
  Handle<Rpg::BattleArena> arena;
  Handle<Rpg::PlayerParty> party;
  // Points at prefabs held by the asset database and owns none of them. An empty list keeps Update
  // from doing anything.
  std::vector<const EnemyPrefab*> enemies;
  Rpg::BattleArenaMusic music;

  void Update() override {
    Rpg::BattleArena* a = arena.Get();
    Rpg::PlayerParty* p = party.Get();
    if (!a || !p || enemies.empty()) return;
    m_timer += Time::deltaTime();
    if (a->inUse) {
      // Held at zero for as long as a battle runs, so the count starts fresh both on defeat and
      // when the arena becomes free. The key must match the arena's state name exactly, or a lost
      // battle never reloads the scene.
      if (a->stateMachine.GetKey() != "BattleDefeatState") m_timer = 0.0f;
      else if (m_timer >= kDefeatWait) world().LoadSceneAsync(kScene, LoadSceneMode::Single);
      return;
    }
    if (!m_gang.empty() && m_ready) {
      // Sent in once its members have had their first frame (their stats are made then).
      std::vector<GameObject*> gang;
      for (auto& member : m_gang)
        if (GameObject* o = member.Get()) gang.push_back(o);
      // Cleared before the battle starts so that a gang is sent in only once. If the arena does
      // not become busy, the gang is replaced after the usual pause.
      m_ready = false;
      ++m_battles;
      a->Battle(*p, gang, music);
      return;
    }
    if (m_timer < kPause) return;
    m_timer = 0.0f;
    // The last gang stays in the scene through the pause and goes only now. Members already
    // destroyed give a null handle and are passed over.
    for (auto& old : m_gang)
      if (GameObject* o = old.Get()) Destroy(o);
    m_gang.clear();
    std::vector<std::string> problems;
    // The battle count picks both size and members. With five enemies listed, battle 0 takes
    // numbers 0 and 1, battle 1 takes 1, 2 and 3, and battle 4 takes 4 and 0. The remainder also
    // lets a single listed enemy fill a whole gang.
    const std::size_t size = 2 + m_battles % 2;
    for (std::size_t i = 0; i < size; ++i) {
      const EnemyPrefab& enemy = *enemies[(m_battles + i) % enemies.size()];
      m_gang.emplace_back(&BuildEnemy(enemy, {static_cast<float>(i) * 2.0f - 2.0f, 0.0f, 12.0f}, problems));
    }
    for (const auto& problem : problems) Log::Error("BattleTest: " + problem);
    m_ready = true;
  }

 private:
  float m_timer = 0.0f;
  int m_battles = 0;
  bool m_ready = false;  // a new gang waits for its first frame
  std::vector<Handle<GameObject>> m_gang;
};

// A virtual camera at `at` looking at the arena's middle.
VirtualCamera& Shot(const char* name, Transform* parent, Vector3 at, Vector3 lookAt) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetPosition(at);
  // Must follow SetPosition, since the direction is worked out from where the camera stands.
  go.transform().LookAt(lookAt);
  return go.AddComponent<VirtualCamera>();
}

}  // namespace

void BuildBattleTestScene(Scene&) {
  Rpg::PlayerParty* party = &BuildRunningGame({"Potion", "Potion", "Potion", "Ether", "RevivalLeaf", "FireBomb"});

  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  auto& ground = GameObject::Create("Ground");
  // One unit high and centred at -0.5, the ground has its top at height 0, where the spots and the
  // units are placed.
  ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.transform().SetLocalScale({40.0f, 1.0f, 40.0f});
  ground.AddComponent<ShapeRenderer>().color = {0.3f, 0.32f, 0.28f, 1.0f};
  ground.AddComponent<BoxCollider>();

  // The field camera's rig, all of it looking at the arena; the arena's own camera is nearer.
  auto& rig = GameObject::Create("CameraRig");
  rig.SetTag(Common::Tags::mainVirtualCam);
  auto& cams = rig.AddComponent<Common::CameraController>();
  const Vector3 middle{0.0f, 1.0f, 0.0f};
  // All three shots are identical, so a change of camera type leaves the view as it is.
  cams.outdoorCam = &Shot("Outdoor", &rig.transform(), {0.0f, 9.0f, -15.0f}, middle);
  cams.indoorCam = &Shot("Indoor", &rig.transform(), {0.0f, 9.0f, -15.0f}, middle);
  cams.roomCam = &Shot("Room", &rig.transform(), {0.0f, 9.0f, -15.0f}, middle);
  cams.zoomerOutdoorCam = &GameObject::Create("Zoomer", &rig.transform()).AddComponent<BlendListCamera>();
  cams.SetCameraType(Common::TopDownCameraType::outdoor, false);

  auto& arenaObject = GameObject::Create("Arena");
  arenaObject.AddComponent<Rpg::Inventory>();
  arenaObject.AddComponent<Rpg::EnemyParty>();
  auto& arena = arenaObject.AddComponent<Rpg::BattleArena>();
  for (int i = 0; i < 4; ++i) {
    // Gives -4.5, -1.5, 1.5 and 4.5, a row centred on the arena, with heroes and enemies facing
    // each other 8 units apart.
    const float x = static_cast<float>(i) * 3.0f - 4.5f;
    arena.playerSpots.emplace_back(&GameObject::Create("HeroSpot", &arenaObject.transform()).transform());
    arena.playerSpots.back()->SetPosition({x, 0.0f, -4.0f});
    arena.enemySpots.emplace_back(&GameObject::Create("EnemySpot", &arenaObject.transform()).transform());
    arena.enemySpots.back()->SetPosition({x, 0.0f, 4.0f});
  }
  VirtualCamera& arenaCam = Shot("ArenaCam", &arenaObject.transform(), {0.0f, 7.0f, -12.0f}, middle);
  arenaCam.priority = 20;
  arena.cam = &arenaCam.gameObject();
  // Starts inactive, so the field rig provides the view until the arena's camera is switched on.
  arena.cam->SetActive(false);

  std::vector<std::string> problems;
  for (const auto* hero : AssetDatabase::Main().All<HeroPrefab>()) {
    if (!hero->startsActive) continue;
    // Spacing relies on the party list growing with each hero built: sizes 0, 1, 2 and 3 give -3,
    // -1, 1 and 3.
    const float x = static_cast<float>(party->initialParty.size()) * 2.0f - 3.0f;
    GameObject& made = BuildHero(*hero, *party, {x, 0.0f, -8.0f}, problems);
    // Every turn is the player's.
    made.GetComponent<Rpg::UnitStats>()->isAuto = false;
  }

  CreateEventSystem();
  auto& canvas = CreateCanvas();
  BuildBattleInterface(canvas);

  auto& loop = arenaObject.AddComponent<BattleTestLoop>();
  loop.arena = &arena;
  loop.party = party;
  if (const auto* floor = AssetDatabase::Main().Get<FloorContent>(kFloor)) {
    loop.music = floor->battleMusic;
    // Names that match no prefab are dropped. An enemy listed under several ranks is added each
    // time and so comes up more often.
    for (const auto& entry : floor->enemyRanks)
      if (const auto* enemy = AssetDatabase::Main().Get<EnemyPrefab>(entry.enemy)) loop.enemies.push_back(enemy);
  }
  // Reported because the scene would otherwise just stand still: without enemies the loop never
  // starts a battle.
  if (loop.enemies.empty()) problems.push_back(std::string(kFloor) + " names no enemy to fight");
  for (const auto& problem : problems) Log::Error("BattleTest: " + problem);
}

}  // namespace Orv::Content
