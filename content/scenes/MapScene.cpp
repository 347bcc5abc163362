/*
 * Lays out the world map as a level: a root, rows of markers on a ground plane, and a camera above
 * them. The registry's destination list drives the layout, and the markers enter the menu's list
 * in the same order, so an index means the same destination in both. Without a list the map still
 * gets its menu, a narrow strip of ground and its camera.
 */
#include "content/scenes/MapScene.h"

#include <algorithm>
#include <vector>

#include "app/screens/MapMenuUI.h"
#include "content/scenes/LevelParts.h"
#include "content/scenes/ShellInterface.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/display/ShapeRenderer.h"
#include "rpg/data/RpgDatabase.h"
#include "world/map/ChapterProgress.h"
#include "world/map/MapNode.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr float kNodeGap = 18.0f;
constexpr std::size_t kColumns = 5;
constexpr float kRowGap = 16.0f;
constexpr float kZigZag = 6.0f;  // every other node stands a little north
constexpr Vector3 kCameraOffset{0.0f, 34.0f, -26.0f};
constexpr int kMapCameraPriority = 30;  // above every level camera

// Asks the running registry first and falls back to the first holder among the assets. The result
// is null when neither exists or the holder has no list, so the caller must check it.
const Rpg::MapNodeScenesDb* Destinations() {
  const Rpg::RpgDatabaseHolder* db = Rpg::RpgDatabase::DB();
  if (!db) {
    const auto all = AssetDatabase::Main().All<Rpg::RpgDatabaseHolder>();
    db = all.empty() ? nullptr : all.front();
  }
  return db ? db->mapNodeScenesDb.Get() : nullptr;
}

GameObject& Shape(const char* name, Transform& parent, PrimitiveType type, Vector3 at, Vector3 scale, Vector4 color) {
  auto& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalScale(scale);
  auto& shape = go.AddComponent<ShapeRenderer>();
  shape.shape = type;
  shape.color = color;
  return go;
}

// The node takes a world position, its markers local ones. All its fields are filled before it is
// switched on, because it reaches for its markers as it wakes.
Rpg::MapNodeSimple& Node(Transform& parent, const Rpg::MapNodeScene& scene, Vector3 at) {
  auto& go = GameObject::Create("Node " + scene.sceneName, &parent);
  go.SetActive(false);  // the node hides its markers as it wakes
  go.transform().SetPosition(at);
  auto& node = go.AddComponent<Rpg::MapNodeSimple>();
  node.sceneName = scene.sceneName;
  node.nodeObject =
      &Shape("Marker", go.transform(), PrimitiveType::Cylinder, {0.0f, 0.2f, 0.0f}, {3.0f, 0.2f, 3.0f}, {0.95f, 0.8f, 0.3f, 1.0f});
  node.enterEffect =
      &Shape("Reveal", go.transform(), PrimitiveType::Sphere, {0.0f, 1.5f, 0.0f}, Vector3(2.0f), {1.0f, 1.0f, 0.7f, 0.5f});
  node.selectObject =
      &Shape("Chosen", go.transform(), PrimitiveType::Cylinder, {0.0f, 0.1f, 0.0f}, {4.6f, 0.1f, 4.6f}, {0.95f, 0.95f, 1.0f, 1.0f});
  go.SetActive(true);
  return node;
}

}  // namespace

void BuildMapScene(Scene&) {
  LevelOptions options;
  options.cameraType = Common::TopDownCameraType::custom;
  options.fieldMusic = AssetDatabase::Main().Get<AudioClip>("Music_Map");
  Rpg::SceneRoot& level = BuildLevelRoot(options);
  Transform& root = level.transform();
  level.gameObject().AddComponent<Rpg::RegisterMaps>();

  Vellora::MapMenuUI& menu = BuildMapInterface();
  // Rows of markers west to east, the later rows north of the first, so the whole map stays in view.
  float width = kNodeGap * 2.0f;
  if (const Rpg::MapNodeScenesDb* destinations = Destinations()) {
    const auto& list = destinations->mapNodeScenes;
    // Fewer than five destinations make one shorter row. The lower bound of 1 still gives an empty
    // list one column of ground.
    const std::size_t columns = std::min<std::size_t>(std::max<std::size_t>(list.size(), 1), kColumns);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Centres the columns on zero: three of them stand at -18, 0 and 18.
      const float column = static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f;
      const float row = static_cast<float>(i / columns);
      // The shift north goes by list index, not by column. In rows of five, index 7 has column 0
      // and row 1, so it stands at x 0, z 16 + 6 = 22.
      const Vector3 at{column * kNodeGap, 0.0f, row * kRowGap + ((i % 2) ? kZigZag : 0.0f)};
      menu.mapNodeSimples.emplace_back(&Node(root, list[i], at));
    }
    // Five columns give 36 + 90 = 126, while their markers span only 72.
    width += kNodeGap * static_cast<float>(columns);
  }
  AddGround(root, {0.0f, 0.0f, 0.0f}, {width, 60.0f}, {0.32f, 0.5f, 0.3f, 1.0f});

  // The map's camera rides on the target the menu glides from marker to marker.
  auto& target = GameObject::Create("MapCameraTarget", &root);
  auto& camera = GameObject::Create("MapCamera", &target.transform());
  // Placed before it is turned, since LookAt aims from where the camera stands. As a child of the
  // target it keeps this view while the target moves.
  camera.transform().SetLocalPosition(kCameraOffset);
  camera.transform().LookAt(target.transform().position());
  camera.AddComponent<VirtualCamera>().priority = kMapCameraPriority;
  menu.camTarget = &target;
  level.gameObject().SetActive(true);
}

}  // namespace Orv::Content
