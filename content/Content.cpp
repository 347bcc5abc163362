#include "content/Content.h"

#include "content/scenes/MainScene.h"
#include "framework/FrameworkTypes.h"
#include "framework/text/Loc.h"
#include "rpg/data/RpgTypes.h"

namespace Orv::Content {

void RegisterContent(Engine::World& world) {
  Common::Loc::RegisterTypes();
  Common::RegisterFrameworkTypes();
  Rpg::RegisterRpgTypes();
  world.RegisterScene("MainScene", BuildMainScene);
}

}  // namespace Orv::Content
