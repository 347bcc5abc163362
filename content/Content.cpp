#include "content/Content.h"

#include "content/scenes/MainScene.h"

namespace Orv::Content {

void RegisterContent(Engine::World& world) { world.RegisterScene("MainScene", BuildMainScene); }

}  // namespace Orv::Content
