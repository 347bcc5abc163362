#include "content/scenes/RoadScenes.h"

#include "content/scenes/ShellInterface.h"
#include "engine/core/GameObject.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "world/level/SceneRoot.h"

namespace Orv::Content {

using Engine::GameObject;

namespace {
// A level root with a wait area and dark ground, and no spawn: the heroes stay out of sight;
// the title menu on a canvas of its own.
void BuildTitleLevel(Engine::Scene&) {
  auto& root = GameObject::Create("Root");
  root.SetTag(Common::Tags::rootLevel);
  auto& level = root.AddComponent<Rpg::SceneRoot>();
  auto& wait = GameObject::Create("WaitArea", &root.transform());
  wait.transform().SetPosition({0.0f, 0.0f, -30.0f});
  level.waitAreaMarker = &wait.AddComponent<Rpg::WaitArea>();

  auto& floor = GameObject::Create("Ground", &root.transform());
  floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.transform().SetLocalScale({60.0f, 1.0f, 60.0f});
  floor.AddComponent<Engine::BoxCollider>();
  auto& look = floor.AddComponent<Engine::ShapeRenderer>();
  look.shape = Engine::PrimitiveType::Box;
  look.color = {0.1f, 0.1f, 0.15f, 1.0f};
  BuildTitleInterface();
}
}  // namespace

void RegisterRoadScenes(Engine::World& world) { world.RegisterScene("Title", BuildTitleLevel); }

}  // namespace Orv::Content
