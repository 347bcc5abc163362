/*
 * Connects the game's content to the engine in two separate steps. RegisterContent makes the data
 * types known first, then gives the world its scenes and templates under the names they are looked
 * up by. ConfigureInput works on loaded data: it takes the input configuration from the main asset
 * database and applies it to the world's input system. It therefore needs that data to be loaded
 * before it is called.
 */
#include "content/Content.h"

#include "battle/BattleTypes.h"
#include "content/ContentTypes.h"
#include "content/scenes/BasketballScene.h"
#include "content/scenes/BattleTestScene.h"
#include "content/scenes/ShopTestScene.h"
#include "content/scenes/CaveFloors.h"
#include "content/scenes/DungeonBlocks.h"
#include "content/scenes/FishingScene.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/MenuParts.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/PartyMenuTestScene.h"
#include "content/scenes/RoadScenes.h"
#include "content/scenes/ShooterData.h"
#include "content/scenes/ShooterScenes.h"
#include "content/scenes/ShowcaseScene.h"
#include "content/scenes/SideScenes.h"
#include "content/scenes/TownScene.h"
#include "engine/core/Assets.h"
#include "engine/EngineAssets.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfiguration.h"
#include "framework/FrameworkTypes.h"
#include "rpg/data/RpgTypes.h"
#include "engine/core/Log.h"
#include "framework/text/Loc.h"
#include "minigames/basketball/UnitBasketballActions.h"
#include "minigames/shooter/QorShooterTypes.h"
#include "world/cutscene/CutsceneTypes.h"
#include "world/WorldTypes.h"

namespace Orv::Content {

// Loads no data itself. Data files name their types as text, so call this before loading files
// that use these types. The type registrations take no world, while the scene and template
// registrations apply only to the one passed in.
void RegisterContent(Engine::World& world) {
  Engine::RegisterEngineAssetTypes();
  Common::Loc::RegisterTypes();
  Common::RegisterFrameworkTypes();
  Rpg::RegisterRpgTypes();
  Rpg::RegisterBattleTypes();
  Cutscene::RegisterCutsceneTypes();
  Rpg::RegisterWorldTypes();
  RegisterContentTypes();
  Qor::RegisterShooterTypes();
  RegisterShooterData();
  Basketball::RegisterBasketballTypes();
  world.RegisterScene("MainScene", BuildMainScene);
  RegisterMainSceneParts(world);
  RegisterRoadScenes(world);
  world.RegisterScene("Showcase", BuildShowcaseScene);
  world.RegisterScene("BattleTest", BuildBattleTestScene);
  world.RegisterScene("ShopTest", BuildShopTestScene);
  world.RegisterScene("PartyMenuTest", BuildPartyMenuTestScene);
  RegisterStoryScenes(world);
  world.RegisterScene("Town", BuildTownScene);
  world.RegisterScene("Map", BuildMapScene);
  RegisterFloors(world);
  world.RegisterScene("FishingTest", BuildFishingTestScene);
  world.RegisterScene("BasketballTest", BuildBasketballTestScene);
  RegisterDungeonBlocks(world);
  RegisterShooterScenes(world);
  RegisterSideScenes(world);
  MenuParts::RegisterRows(world);
}

// The lookup is by asset name in the main database, so the error below also appears when the data
// folder has not been loaded yet.
bool ConfigureInput(Engine::World& world) {
  const auto* config = Engine::AssetDatabase::Main().Get<Engine::InputConfiguration>("InputConfiguration");
  if (!config) {
    Engine::Log::Error("content/data/input/InputConfiguration.json is missing: no key or pad bindings");
    return false;
  }
  // ApplyTo returns a collection, and only an empty one counts as success.
  return config->ApplyTo(world.System<Engine::InputSystem>()).empty();
}

}  // namespace Orv::Content
