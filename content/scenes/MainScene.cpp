#include "content/scenes/MainScene.h"

#include "content/scenes/BattleInterface.h"
#include "content/scenes/ShopInterface.h"
#include "content/scenes/Interface.h"

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/Loc.h"
#include "world/quests/QuestEventManager.h"

namespace Orv::Content {

namespace {
// What every screen is drawn with: the main camera, the sun, the interface's event system (it
// reads the menu actions) and the canvas the screens go on, with the game's name in a corner.
void BuildView() {
  using namespace Engine;
  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 3.0f, -8.0f});
  camera.transform().LookAt({0.0f, 0.0f, 0.0f});
  camera.AddComponent<Camera>();
  GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});

  CreateEventSystem();
  auto& canvasObject = CreateCanvas();
  auto& name = GameObject::Create("Version", &canvasObject.transform());
  auto& nameRect = name.AddComponent<RectTransform>();
  nameRect.anchorMin = nameRect.anchorMax = nameRect.pivot = {0.0f, 0.0f};
  nameRect.sizeDelta = {600.0f, 60.0f};
  nameRect.SetAnchoredPosition({30.0f, 20.0f});
  auto& label = name.AddComponent<Label>();
  label.text = "Vellora " + Application::Version();
  label.fontSize = 32.0f;
  label.color = {1.0f, 1.0f, 1.0f, 0.6f};
  BuildBattleInterface(canvasObject);
  BuildShopInterface(canvasObject);
}
}  // namespace

void BuildMainScene(Engine::Scene&) {
  auto& controllers = Engine::GameObject::Create("Controllers");
  controllers.SetTag("GameController");
  controllers.AddComponent<Common::Loc>().locTables = Engine::AssetDatabase::Main().All<Common::LocTable>();
  controllers.AddComponent<Rpg::QuestEventManager>();
  BuildView();
}

}  // namespace Orv::Content
