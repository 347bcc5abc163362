#include "content/scenes/MainScene.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "framework/text/Loc.h"

namespace Orv::Content {

void BuildMainScene(Engine::Scene&) {
  auto& controllers = Engine::GameObject::Create("Controllers");
  controllers.SetTag("GameController");
  controllers.AddComponent<Common::Loc>().locTables = Engine::AssetDatabase::Main().All<Common::LocTable>();
}

}  // namespace Orv::Content
