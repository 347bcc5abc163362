#include "content/scenes/MainScene.h"

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "framework/Loc.h"

namespace Orv::Content {

void BuildMainScene(Engine::Scene&) {
  auto& controllers = Engine::GameObject::Create("Controllers");
  controllers.SetTag("GameController");
  controllers.AddComponent<Common::Loc>().locTables = Engine::AssetDatabase::Main().All<Common::LocTable>();
}

}  // namespace Orv::Content
