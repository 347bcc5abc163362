/*
 * Builds the riverbank scenes and the arcade, and registers them with the world by name. Each
 * builder takes a level root, hangs ground, spawn points, doorways and things to use below it, and
 * switches the root on as its last step. Both river scenes run through one builder that looks up
 * its waters under the scene's own name. In the arcade, the throw line's interaction and the
 * basketball court share one set of throw controls, whose active flag decides which of them has
 * the player's input.
 */
#include "content/scenes/SideScenes.h"

#include <string>

#include "content/ContentTypes.h"
#include "content/scenes/BasketballScene.h"
#include "content/scenes/FishingScene.h"
#include "content/scenes/Interface.h"
#include "content/scenes/LevelParts.h"
#include "content/scenes/ShooterScenes.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "framework/input/OrvInput.h"
#include "world/events/EventInteraction.h"
#include "world/events/TreasureEventInteraction.h"
#include "world/level/SceneChangerTrigger.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr Vector3 kChestAt{-6.0f, 0.0f, 4.0f};
constexpr float kReach = 1.8f;  // how near the party comes to a chest or the throw line to use it
constexpr Vector3 kMapExitAt{-13.0f, 0.0f, -4.0f};
constexpr Vector3 kThrowLine{-0.4f, 0.0f, -2.0f};  // where the party stands to throw
constexpr Vector3 kCabinetAt{-8.0f, 0.0f, 6.0f};
constexpr Vector3 kTownDoorAt{-8.0f, 0.0f, -9.0f};

// `at` is the foot of the block. The box is centred on its transform, so it is raised by half its
// height: the cabinet, 2.4 high, gets its centre at y 1.2.
GameObject& Block(const std::string& name, Transform& parent, Vector3 at, Vector3 size, Vector4 color) {
  auto& go = GameObject::Create(name, &parent);
  go.transform().SetPosition(at + Vector3{0.0f, size.y * 0.5f, 0.0f});
  go.transform().SetLocalScale(size);
  go.AddComponent<ShapeRenderer>().color = color;
  return go;
}

// A volume the leader walks into, with `Changer` sending the party on.
template <class Changer>
Changer& Doorway(const std::string& name, Transform& parent, Vector3 at, Vector4 color) {
  // The pad is 0.2 high and the volume 20 times that, so the trigger is 4 units tall and reaches
  // from the pad's centre at 0.1 up to 2.1, high enough to meet a walking leader.
  GameObject& go = Block(name, parent, at, {2.0f, 0.2f, 2.0f}, color);
  auto& volume = go.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {1.0f, 20.0f, 1.0f};  // of the unit box the scale makes a flat pad
  return go.AddComponent<Changer>();
}

void Chest(Transform& parent, Vector3 at, const AssetRef<Rpg::LootTableData>& table) {
  auto& go = GameObject::Create("Chest", &parent);
  // Kept inactive until the loot table is set, so that the interaction does not start up without
  // its treasure.
  go.SetActive(false);
  go.SetTag(Common::Tags::treasure);
  go.transform().SetPosition(at + Vector3{0.0f, 0.5f, 0.0f});
  go.transform().SetLocalScale({1.4f, 1.0f, 1.1f});
  go.AddComponent<BoxCollider>();
  AddReach(go, kReach);
  go.AddComponent<ShapeRenderer>().color = {0.75f, 0.55f, 0.2f, 1.0f};
  go.AddComponent<Rpg::TreasureEventInteraction>().treasureData = table;
  go.SetActive(true);
}

void BuildWaters(const std::string& scene) {
  const auto* waters = AssetDatabase::Main().Get<FishingWaters>(scene);
  // Missing data is logged but does not stop the build: the level still gets its bank, spawns and
  // map exit, so the party can leave again. Just the chest and the fishing spot are left out.
  if (!waters) Log::Error(scene + ": no fishing waters '" + scene + "' in the data");
  LevelOptions options;
  if (waters) options.fieldMusic = waters->music.Get();
  Rpg::SceneRoot& level = BuildLevelRoot(options);
  Transform& root = level.transform();
  BuildRiverbank(root);
  for (const char* name : {"Default", "DefaultSpawn"}) AddSpawn(root, name, {0.0f, 0.0f, 0.0f});
  Doorway<Rpg::SceneMapChangerTrigger>("MapExit", root, kMapExitAt, {0.9f, 0.85f, 0.4f, 1.0f});
  if (waters) {
    if (waters->chest) Chest(root, kChestAt, waters->chest);
    BuildFishingSpot(*waters, CreateCanvas("FishingCanvas"));
  }
  level.gameObject().SetActive(true);
}

// The throw line: the interact action hands submit to the throw, so the field stands still
// while balls fly; cancel gives it back.
class BasketballStation : public Rpg::EventInteraction {
 public:
  // The station does not own the controls. It holds a handle and checks it at each use, since the
  // court may be gone.
  Handle<ThrowControls> controls;

  BasketballStation() { eventType = Rpg::EventInteractionType::ButtonPress; }
  std::string EventInteractionPrompt() const override { return "Throw"; }
  void RunInteraction() override {
    m_entered = true;
    if (auto* c = controls.Get()) c->active = true;
  }
  void FinishInteraction() override {
    if (auto* c = controls.Get()) c->active = false;
  }
  // Leaves the throw on cancel, but not while a ball is held. The frame after the start is
  // skipped: without that, the press that began the interaction could still count as a new one.
  void Update() override {
    const ThrowControls* c = controls.Get();
    if (!c || !c->active) return;
    // The press that started the throw is not its first submit, nor its cancel.
    if (m_entered) {
      m_entered = false;
      return;
    }
    if (!c->holding && Common::OrvInput::GetButtonDown(Common::OrvInputAction::UICANCEL)) Finish();
  }

 private:
  // Set by RunInteraction and cleared by the first Update that finds the controls active.
  bool m_entered = false;
};

void BuildArcade(Scene&) {
  LevelOptions options;
  options.cameraType = Common::TopDownCameraType::indoor;
  options.fieldMusic = AssetDatabase::Main().Get<AudioClip>("Music_Arcade");
  Rpg::SceneRoot& level = BuildLevelRoot(options);
  Transform& root = level.transform();
  AddGround(root, {0.0f, 0.0f, 0.0f}, {30.0f, 24.0f}, {0.3f, 0.22f, 0.35f, 1.0f});
  AddBounds(root, {0.0f, 0.0f, 0.0f}, {30.0f, 24.0f});
  // The door's pad covers z -10 to -8 and the spawn lies at z -6, so arrivals do not stand in the
  // trigger that would send them back to town.
  for (const char* name : {"Default", "DefaultSpawn"}) AddSpawn(root, name, kTownDoorAt + Vector3{0.0f, 0.0f, 3.0f});
  AddSpawn(root, "Qor", kCabinetAt + Vector3{0.0f, 0.0f, -4.0f}, 180.0f);

  ThrowControls& controls = BuildBasketballCourt(CreateCanvas("ArcadeCanvas"));
  // The court must not take input until the station's RunInteraction switches it on.
  controls.active = false;
  auto& line = Block("ThrowLine", root, kThrowLine, {1.6f, 0.05f, 1.6f}, {0.95f, 0.95f, 0.95f, 1.0f});
  line.SetTag(Common::Tags::interactable);
  line.AddComponent<BoxCollider>();
  AddReach(line, kReach);
  line.AddComponent<BasketballStation>().controls = controls;

  // The cabinet's front is at z 7, just where the seat's pad ends, so the party reaches the pad
  // without being blocked.
  Block("Cabinet", root, kCabinetAt + Vector3{0.0f, 0.0f, 1.5f}, {1.6f, 2.4f, 1.0f}, {0.2f, 0.3f, 0.8f, 1.0f});
  auto& play = Doorway<Rpg::SceneChangerTrigger>("CabinetSeat", root, kCabinetAt, {0.3f, 0.5f, 1.0f, 1.0f});
  play.sceneName = kShooterScene;
  play.generic = true;
  auto& town = Doorway<Rpg::SceneChangerTrigger>("TownDoor", root, kTownDoorAt, {0.9f, 0.85f, 0.4f, 1.0f});
  town.sceneName = "Town";
  // Must match the spawn of this name that the town scene adds outside the arcade's door.
  town.spawnName = "Arcade";
  level.gameObject().SetActive(true);
}

}  // namespace

void RegisterSideScenes(World& world) {
  // The name is copied into a string held by the callback, because the builder runs later, when
  // the world loads the scene. The same name picks the waters from the data.
  for (const char* scene : {"River_1", "Fishing"})
    world.RegisterScene(scene, [name = std::string(scene)](Scene&) { BuildWaters(name); });
  world.RegisterScene("Arcade", BuildArcade);
}

}  // namespace Orv::Content
