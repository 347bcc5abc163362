#include "content/scenes/MainScene.h"

#include <string>
#include <vector>

#include "app/achievements/AchievementManager.h"
#include "app/console/RpgConsole.h"
#include "app/save/Saver.h"
#include "app/startup/BuildControllers.h"
#include "app/startup/VelloraController.h"
#include "content/scenes/BattleInterface.h"
#include "content/scenes/Battlers.h"
#include "content/scenes/FieldEnemies.h"
#include "content/scenes/Interface.h"
#include "content/scenes/ShellInterface.h"
#include "content/scenes/ShopInterface.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tags.h"
#include "framework/game/ConsoleUI.h"
#include "framework/game/GameOptions.h"
#include "framework/game/GameToolbox.h"
#include "framework/scenes/SceneController.h"
#include "framework/scenes/ScreenFader.h"
#include "framework/scenes/ScreenSpaceUI.h"
#include "framework/services/AudioManager.h"
#include "framework/services/CameraController.h"
#include "framework/text/Loc.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/data/RpgValues.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitTechs.h"
#include "world/MapUnlocks.h"
#include "world/events/InteractionTrigger.h"
#include "world/field/PlayerFieldController.h"
#include "world/map/Minimap.h"
#include "world/quests/QuestEventManager.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Content {

using Engine::GameObject;

namespace {

// An interface element stretched over its parent.
GameObject& FullScreen(const char* name, GameObject& parent) {
  auto& go = GameObject::Create(name, &parent.transform());
  auto& rect = go.AddComponent<Engine::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  return go;
}

// The fader's states: "Normal" clears the screen and "Dark" covers it, each over half a second.
const Engine::AnimatorController& FaderGraph() {
  static const Engine::AnimatorController graph = [] {
    using namespace Engine;
    AnimatorController c;
    c.name = "ScreenFader";
    c.parameters = {{"FadeIn", AnimatorParameterType::Trigger}, {"FadeOut", AnimatorParameterType::Trigger}};
    auto alpha = [](float from, float to) { return AnimationCurve{"", "alpha", {{0.0f, {from}}, {1.0f, {to}}}}; };
    c.states = {{"Normal", 0.5f, false, 1.0f, {}, {}, {alpha(1.0f, 0.0f)}},
                {"Dark", 0.5f, false, 1.0f, {}, {}, {alpha(0.0f, 1.0f)}}};
    c.transitions = {{"Normal", "Dark", {{"FadeOut", ConditionMode::If, 0.0f}}, false, 1.0f},
                     {"Dark", "Normal", {{"FadeIn", ConditionMode::If, 0.0f}}, false, 1.0f}};
    return c;
  }();
  return graph;
}

// The parts of the game that stay for the whole run: the scene loader, the game layer's root with
// the saver and the settings, the build flavour, and the interface root with the screen fader and
// the loading sign. A reloaded main scene builds them again; the copies remove themselves.
void BuildKeptParts() {
  GameObject::Create("SceneController").AddComponent<Common::SceneController>();

  auto& vellora = GameObject::Create("VelloraController");
  auto& controller = vellora.AddComponent<Vellora::VelloraController>();
  vellora.AddComponent<Vellora::Saver>();
  controller.gameOptions = &vellora.AddComponent<Common::GameOptions>();

  GameObject::Create("ApiController").AddComponent<Api::ApiController>().android = kAndroidController;

  auto& root = CreateCanvas("ScreenSpaceUI");
  auto& ui = root.AddComponent<Common::ScreenSpaceUI>();
  auto& fader = FullScreen("ScreenFader", root);
  auto& cover = fader.AddComponent<Engine::Image>();
  cover.color = {0.0f, 0.0f, 0.0f, 0.0f};
  auto& faderAnimator = fader.AddComponent<Engine::Animator>();
  faderAnimator.SetController(&FaderGraph());
  fader.AddComponent<Common::ScreenFader>().image = &cover;
  auto& spinner = GameObject::Create("LoadingSpinner", &root.transform());
  auto& spinnerRect = spinner.AddComponent<Engine::RectTransform>();
  spinnerRect.anchorMin = spinnerRect.anchorMax = spinnerRect.pivot = {1.0f, 0.0f};
  spinnerRect.sizeDelta = {320.0f, 60.0f};
  spinnerRect.SetAnchoredPosition({-30.0f, 20.0f});
  auto& loading = spinner.AddComponent<Engine::Label>();
  loading.text = "Loading...";
  loading.fontSize = 32.0f;
  loading.alignment = Engine::Label::Alignment::Right;
  ui.loadingSpinner = &spinner;
}

// The controllers of the running game on "Controllers": texts, the toolbox with the world-state
// store, the running game's controller, the tuning values, options and registry from the data,
// the quest hub with the achievements listening to it, and the audio.
GameObject& BuildControllers() {
  auto& db = Engine::AssetDatabase::Main();
  auto& controllers = GameObject::Create("Controllers");
  controllers.SetTag(Common::Tags::gameController);
  controllers.AddComponent<Common::Loc>().locTables = db.All<Common::LocTable>();
  controllers.AddComponent<Common::GameVariables>();
  controllers.AddComponent<Common::GameToolbox>();
  controllers.AddComponent<Rpg::RpgController>();
  auto& values = controllers.AddComponent<Rpg::RpgValues>();
  if (const auto all = db.All<Rpg::RpgValuesAsset>(); !all.empty()) values.Set(all.front()->values);
  auto& options = controllers.AddComponent<Rpg::RpgOptions>();
  if (const auto all = db.All<Rpg::RpgOptionsAsset>(); !all.empty()) options.Set(all.front()->options);
  auto& registry = controllers.AddComponent<Rpg::RpgDatabase>();
  if (const auto all = db.All<Rpg::RpgDatabaseHolder>(); !all.empty()) registry.db = all.front();
  else Engine::Log::Error("MainScene: the data has no registry (RpgDatabaseHolder); the game knows no items");
  controllers.AddComponent<Rpg::QuestEventManager>();
  controllers.AddComponent<Vellora::AchievementManager>();

  auto& audio = GameObject::Create("AudioManager", &controllers.transform());
  auto& manager = audio.AddComponent<Common::AudioManager>();
  manager.musicAudioSource = &GameObject::Create("Music", &audio.transform()).AddComponent<Engine::AudioSource>();
  manager.effectsAudioSource = &GameObject::Create("Effects", &audio.transform()).AddComponent<Engine::AudioSource>();
  manager.musicAudioSource->mixerGroup = "Music";
  manager.effectsAudioSource->mixerGroup = "Effects";
  return controllers;
}

// The party and its records, with every hero of the data: a battler that also walks the field and
// learns on its tree.
Rpg::PlayerParty& BuildParty() {
  auto& partyObject = GameObject::Create("PlayerParty");
  partyObject.AddComponent<Rpg::Inventory>();
  auto& party = partyObject.AddComponent<Rpg::PlayerParty>();
  partyObject.AddComponent<Rpg::QuestTracker>();
  partyObject.AddComponent<Rpg::Bestiary>();
  partyObject.AddComponent<Rpg::MapUnlocks>();
  std::vector<std::string> problems;
  for (const HeroPrefab* prefab : Engine::AssetDatabase::Main().All<HeroPrefab>()) {
    GameObject& hero = BuildHero(*prefab, party, {0.0f, 0.0f, 0.0f}, problems);
    hero.AddComponent<Rpg::UnitTechs>().techTreeSlot.techTree = prefab->techTree;
    hero.AddComponent<Rpg::PlayerFieldController>().m_stayInWaitArea = prefab->stayInWaitArea;
    // Finds the chests, talks and spots whose reach the hero walks into; the field HUD's
    // interact button plays the nearest.
    hero.AddComponent<Rpg::InteractionTrigger>();
  }
  for (const auto& p : problems) Engine::Log::Error("MainScene: hero " + p);
  return party;
}

// The field camera rig the levels switch between, and the camera the brain drives.
void BuildCameras() {
  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 3.0f, -8.0f});
  camera.transform().LookAt({0.0f, 0.0f, 0.0f});
  camera.AddComponent<Engine::Camera>();
  GameObject::Create("Sun").AddComponent<Engine::Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});

  auto& rigObject = GameObject::Create("CameraRig");
  rigObject.SetTag("MainVirtualCam");
  auto& rig = rigObject.AddComponent<Common::CameraController>();
  auto cam = [&](const char* name, Engine::Vector3 offset) -> Engine::VirtualCamera& {
    auto& virtualCamera = GameObject::Create(name, &rigObject.transform()).AddComponent<Engine::VirtualCamera>();
    virtualCamera.followOffset = offset;
    return virtualCamera;
  };
  rig.outdoorCam = &cam("OutdoorCam", {0.0f, 9.0f, -10.0f});
  rig.indoorCam = &cam("IndoorCam", {0.0f, 7.0f, -7.0f});
  rig.roomCam = &cam("RoomCam", {0.0f, 11.0f, -6.0f});
  rig.groupCam = &cam("GroupCam", {0.0f, 10.0f, -10.0f});
  rig.zoomerOutdoorCam = &GameObject::Create("ZoomCam", &rigObject.transform()).AddComponent<Engine::BlendListCamera>();

  // The minimap's overhead camera, drawing into the field HUD's small or large view.
  const auto& db = Engine::AssetDatabase::Main();
  auto& minimapRig = GameObject::Create("MinimapRig");
  minimapRig.SetTag(Common::Tags::minimap);
  auto& overhead = GameObject::Create("MinimapCamera", &minimapRig.transform());
  overhead.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& view = overhead.AddComponent<Engine::Camera>();
  view.orthographic = true;
  view.targetTexture = db.Get<Engine::RenderTexture>(kMinimapSmall);
  auto& minimap = minimapRig.AddComponent<Rpg::Minimap>();
  minimap.minimapCamera = view;
  minimap.smallRenderTexture = Rpg::RefTo(db.Get<Engine::RenderTexture>(kMinimapSmall));
  minimap.largeRenderTexture = Rpg::RefTo(db.Get<Engine::RenderTexture>(kMinimapLarge));
}

// What every screen is drawn with: the interface's event system (it reads the menu actions), the
// canvas the screens go on with the build number in a corner, the shared and battle screens, the
// dialogue box, and the console's panel with its control and the game's commands.
void BuildView() {
  using namespace Engine;
  CreateEventSystem();
  auto& canvasObject = CreateCanvas();
  auto& name = GameObject::Create("Version", &canvasObject.transform());
  auto& nameRect = name.AddComponent<RectTransform>();
  nameRect.anchorMin = nameRect.anchorMax = nameRect.pivot = {0.0f, 0.0f};
  nameRect.sizeDelta = {600.0f, 60.0f};
  nameRect.SetAnchoredPosition({30.0f, 20.0f});
  auto& label = name.AddComponent<Label>();
  label.fontSize = 32.0f;
  label.color = {1.0f, 1.0f, 1.0f, 0.6f};
  name.AddComponent<Api::BuildNumber>().buildText = &label;
  BuildBattleInterface(canvasObject);
  BuildShellInterface(canvasObject);
  // Over the field and its HUD, under the shop's question dialog that a talk may open.
  BuildDialogBox(canvasObject);
  BuildShopInterface(canvasObject);

  auto& console = GameObject::Create("Console", &canvasObject.transform());
  auto& panel = FullScreen("ConsolePanel", console);
  panel.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.75f};
  auto& text = FullScreen("ConsoleText", panel).AddComponent<Label>();
  text.fontSize = 24.0f;
  auto& field = GameObject::Create("ConsoleInput", &panel.transform());
  auto& fieldRect = field.AddComponent<RectTransform>();
  fieldRect.anchorMin = {0.0f, 0.0f};
  fieldRect.anchorMax = {1.0f, 0.0f};
  fieldRect.pivot = {0.5f, 0.0f};
  fieldRect.sizeDelta = {0.0f, 48.0f};
  field.AddComponent<Label>().fontSize = 28.0f;
  auto& ui = console.AddComponent<Console::ConsoleUI>();
  ui.m_MainMenu = &panel;
  ui.m_ConsoleText = &text;
  ui.m_InputField = &field.AddComponent<InputField>();
  console.AddComponent<Console::ConsoleToggle>();
  console.AddComponent<Rpg::RpgConsole>();
  panel.SetActive(false);
}

}  // namespace

void BuildMainScene(Engine::Scene&) {
  // The registry names its enemies by template; the bestiary and the console read them before any
  // floor is built.
  RegisterEnemyTemplates(Engine::World::Current());
  BuildKeptParts();
  GameObject& controllers = BuildControllers();
  controllers.GetComponent<Rpg::RpgController>()->playerParty = &BuildParty();
  BuildCameras();
  BuildView();
}

void RegisterMainSceneParts(Engine::World& world) {
  world.RegisterPrefab(kAndroidController,
                       [](GameObject& go) { go.AddComponent<Api::AndroidController>().buildPrefix = "Vellora"; });
}

}  // namespace Orv::Content
