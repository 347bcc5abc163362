#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "content/scenes/CaveFloors.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/display/ShapeRenderer.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "framework/services/AudioManager.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Inventory.h"
#include "tests/screens/SceneScreens.h"
#include "world/MapUnlocks.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/level/SceneRoot.h"

using namespace Orv;
using Engine::GameObject;

namespace {

// The road's levels in the screen tests' window beside the running game's controllers, a camera
// and the sun.
class RoadScreens : public Testing::GameWindow {
 protected:
  Rpg::PlayerParty* party = nullptr;

  void SetUp() override {
    UseRandom(3);
    ASSERT_NO_FATAL_FAILURE(OpenWindow({.input = false}));
    world.RegisterScene("RoadScreensGame", [this](Engine::Scene&) { BuildGame(); });
    ASSERT_NE(world.LoadSceneNow("RoadScreensGame", Engine::LoadSceneMode::Single), nullptr);
    Run();
  }
  void BuildGame() {
    const auto& db = Engine::AssetDatabase::Main();
    auto& controllers = GameObject::Create("Controllers");
    controllers.AddComponent<Common::GameVariables>();
    controllers.AddComponent<Common::GameToolbox>();
    auto& audio = controllers.AddComponent<Common::AudioManager>();
    audio.musicAudioSource = &GameObject::Create("Music", &controllers.transform()).AddComponent<Engine::AudioSource>();
    audio.effectsAudioSource = &GameObject::Create("Effects", &controllers.transform()).AddComponent<Engine::AudioSource>();
    controllers.AddComponent<Rpg::RpgValues>().Set(db.All<Rpg::RpgValuesAsset>().front()->values);
    controllers.AddComponent<Rpg::RpgDatabase>().db = db.All<Rpg::RpgDatabaseHolder>().front();
    auto& partyObject = GameObject::Create("Party");
    partyObject.AddComponent<Rpg::Inventory>();
    party = &partyObject.AddComponent<Rpg::PlayerParty>();
    partyObject.AddComponent<Rpg::MapUnlocks>();
    controllers.AddComponent<Rpg::RpgController>().playerParty = party;
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>();
    GameObject::Create("Sun").AddComponent<Engine::Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  }

  Rpg::SceneRoot& Enter(const std::string& scene) {
    EXPECT_NE(world.LoadSceneNow(scene, Engine::LoadSceneMode::Additive), nullptr) << scene;
    auto* level = world.FindWithTag(Common::Tags::rootLevel)->GetComponent<Rpg::SceneRoot>();
    Engine::Log::Capture quiet;
    level->ActivateLevel();
    Run(2);
    return *level;
  }
  // A camera of the level's own, looking at `target` from `offset` above and behind it.
  void LookAt(Engine::Vector3 target, Engine::Vector3 offset) {
    auto& go = GameObject::Create("ShotCam");
    go.transform().SetPosition(target + offset);
    go.transform().LookAt(target);
    go.AddComponent<Engine::VirtualCamera>().priority = 50;
    Run(2);
  }
  // The floor's end room seen from `offset` above and behind its one boss.
  Engine::Desktop::Pixels BossPicture(const std::string& scene, Engine::Vector3 offset, const std::string& name) {
    Rpg::SceneRoot& level = Enter(scene);
    auto* end = level.GetComponent<Rpg::DungeonGeneratorRuntime>()->GetEndRoom()->GetComponent<Content::FloorEnd>();
    EXPECT_EQ(end->bosses.size(), 1u);
    if (!end->bosses.empty()) LookAt(end->bosses[0]->transform().position(), offset);
    return Picture(name);
  }
  // How many pixels of the picture are close to the colour.
  static int Near(const Engine::Desktop::Pixels& p, Engine::Vector4 color, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < p.height; y += 4)
      for (int x = 0; x < p.width; x += 4) {
        const auto px = p.At(x, y);
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(px[c] - static_cast<int>(color[c] * 255.0f)) < tolerance;
        n += near;
      }
    return n;
  }
  static int Brighter(const Engine::Desktop::Pixels& p, int red, int green, int blue) {
    int n = 0;
    for (int y = 0; y < p.height; y += 4)
      for (int x = 0; x < p.width; x += 4) {
        const auto px = p.At(x, y);
        n += px[0] >= red && px[1] >= green && px[2] >= blue;
      }
    return n;
  }
};

// The town from above: its green square, the houses around it.
TEST_F(RoadScreens, TheTown) {
  Enter("Town");
  LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 26.0f, -26.0f});
  const auto p = Picture("road-town");
  EXPECT_GT(Brighter(p, 0, 90, 0), p.width * p.height / 16 / 4) << "the town's ground fills much of the view";
}

// Before the town's hall: the job board, the guide-book stand and the rug before it.
TEST_F(RoadScreens, TheTownsJobBoardAndGuideStand) {
  Enter("Town");
  LookAt({0.0f, 1.0f, 11.0f}, {0.0f, 5.0f, -9.0f});
  const auto p = Picture("road-town-notices");
  for (const char* name : {"Board", "GuideBooks", "GuideRug"}) {
    const GameObject* piece = GameObject::Find(name);
    ASSERT_NE(piece, nullptr) << name;
    EXPECT_GT(Near(p, piece->GetComponent<Engine::ShapeRenderer>()->color), 30) << name << " is in view";
  }
}

// The world map with the town's and the cave's markers shown and revealed.
TEST_F(RoadScreens, TheWorldMap) {
  auto* unlocks = party->GetComponent<Rpg::MapUnlocks>();
  unlocks->UnlockMap("Town");
  unlocks->UnlockMap("EvilCave");
  Common::GameToolbox::Variables().AddFlag("MAP_Town");
  Enter("Map");
  Run(64 * 2);  // the reveal a second after the map shows
  const auto p = Picture("road-map");
  EXPECT_GT(Brighter(p, 200, 170, 40), 20) << "the yellow node markers";
}

// A room of a cave floor from above, with its walls, its gates and a gang of its troops.
TEST_F(RoadScreens, ACaveFloor) {
  Rpg::SceneRoot& level = Enter(Content::CaveFloorScene(1));
  auto enemies = level.GetComponent<Rpg::DungeonTroops>()->FloorEnemies();
  ASSERT_FALSE(enemies.empty());
  LookAt(enemies[0]->transform().position(), {0.0f, 16.0f, -14.0f});
  const auto p = Picture("road-cave");
  EXPECT_GT(Brighter(p, 60, 50, 40), p.width * p.height / 16 / 4) << "the cave's floor";
}

// The tower's second floor from above its end room, the floor's boss before the exit.
TEST_F(RoadScreens, ATowerFloorWithItsBoss) {
  const auto p = BossPicture(Content::TowerFloorScene(2), {0.0f, 12.0f, -12.0f}, "road-tower");
  EXPECT_GT(Brighter(p, 60, 60, 60), p.width * p.height / 16 / 4) << "the tower's grey floor";
}

// The castle's last room: the last boss in her first form before the way to the ending.
TEST_F(RoadScreens, TheCastlesLastBoss) {
  const auto p = BossPicture("Castle", {0.0f, 8.0f, -9.0f}, "road-castle");
  EXPECT_GT(Brighter(p, 60, 60, 60), p.width * p.height / 16 / 8) << "the castle's floor";
}

// The riverbank with its pier, the water beyond and the rod's chest.
TEST_F(RoadScreens, TheRiverbank) {
  Enter("River_1");
  LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 12.0f, -14.0f});
  const auto p = Picture("road-river");
  EXPECT_GT(Near(p, {0.15f, 0.35f, 0.65f, 1.0f}, 60), p.width * p.height / 16 / 10) << "the river's blue";
}

// The pond of the map's fishing area, its pier and the water beyond.
TEST_F(RoadScreens, TheFishingPond) {
  Enter("Fishing");
  LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 12.0f, -14.0f});
  const auto p = Picture("road-fishing");
  EXPECT_GT(Near(p, {0.15f, 0.35f, 0.65f, 1.0f}, 60), p.width * p.height / 16 / 10) << "the pond's blue";
}

// Each side area's last hall from above its end room: its boss before the way back to the map.
TEST_F(RoadScreens, EachSideAreaWithItsBoss) {
  const std::pair<const char*, const char*> areas[] = {
      {"Cave_2", "road-side-cave"}, {"Grass_2", "road-grass"}, {"Lava_2", "road-lava"},
      {"Ruins_2", "road-ruins"},    {"Tunnel_2", "road-tunnel"}};
  for (const auto& [scene, name] : areas) {
    const auto p = BossPicture(scene, {0.0f, 12.0f, -12.0f}, name);
    EXPECT_GT(Brighter(p, 40, 40, 30), p.width * p.height / 16 / 4) << scene << ": the area's floor";
    world.Destroy(GameObject::Find("ShotCam"));
    world.UnloadSceneAsync(scene);
    Run(3);
  }
}

// The arcade room: the hoop and its backboard, the rack of balls, the cabinet and the score box.
TEST_F(RoadScreens, TheArcade) {
  Enter("Arcade");
  LookAt({0.0f, 1.0f, 1.0f}, {0.0f, 11.0f, -13.0f});
  const auto p = Picture("road-arcade");
  EXPECT_GT(Brighter(p, 200, 200, 200), 10) << "the white backboard and throw line";
}

}  // namespace
