#include "content/scenes/MainScene.h"

#include "engine/GameObject.h"

namespace Orv::Content {

void BuildMainScene(Engine::Scene&) {
  auto& controllers = Engine::GameObject::Create("Controllers");
  controllers.SetTag("GameController");
}

}  // namespace Orv::Content
