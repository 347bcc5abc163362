/*
 * Builds a playable fishing spot and a small test level around it. The test scene starts the
 * running game first, because the hero it places joins that game's party, then sets up the camera,
 * the bank, the level root, the leader and the interface. The canvas has to exist before the spot,
 * whose fishing screen goes on it. The spot, the minigame and the screen are separate objects
 * joined by references, and the minigame stays inactive until those are in place. Missing data
 * doesn't stop the build: it is collected and logged at the end.
 */
#include "content/scenes/FishingScene.h"

#include <string>
#include <tuple>
#include <vector>

#include "content/ContentTypes.h"
#include "content/scenes/Battlers.h"
#include "content/scenes/Interface.h"
#include "content/scenes/LevelParts.h"
#include "content/scenes/MenuParts.h"
#include "content/scenes/RunningGame.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/core/Tags.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "framework/services/CameraController.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/NotificationUI.h"
#include "minigames/fishing/FishEventInteraction.h"
#include "minigames/fishing/FishMinigame.h"
#include "minigames/fishing/FishUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitState.h"
#include "world/events/InteractionTrigger.h"
#include "world/level/SceneRoot.h"

namespace Orv::Content {

using namespace Engine;
using namespace MenuParts;

namespace {

// The spot stands where the pier begins: the pier is 5 long around z = 6.5, so it runs from z = 4
// to z = 9. The leader starts at z = 2.5, 1.5 from here and so already within kSpotReach.
constexpr Vector3 kSpotAt{0.0f, 0.0f, 4.0f};
constexpr float kSpotReach = 2.0f;
constexpr float kWalkSpeed = 4.0f;
constexpr const char* kTestWaters = "River_1";  // the river's spot and catches

// The field's part of the scene until the field controller and its interface take it: the leader
// walks by the movement axes, and the interact action plays the nearest interaction.
class FieldWalk : public Component {
 public:
  // Does nothing while the unit is in an event, so neither a step nor another interaction can
  // start during one. A missing UnitState counts as not being in an event, and a missing
  // InteractionTrigger only takes away the interact action.
  void Update() override {
    auto* body = GetComponent<CharacterController>();
    auto* finder = GetComponent<Rpg::InteractionTrigger>();
    auto* state = GetComponent<Rpg::UnitState>();
    if (!body || (state && state->inEvent())) return;
    const Vector3 move(Common::OrvInput::GetAxis(Common::OrvInputAction::HORIZONTAL), 0.0f,
                       Common::OrvInput::GetAxis(Common::OrvInputAction::VERTICAL));
    // Move takes the displacement of this frame, so both parts are scaled by the frame time. With
    // an axis fully pushed and a frame of 0.02 s the hero goes 0.08 along the ground and 0.01
    // down; the small steady drop keeps the body pressed to the ground.
    body->Move(move * (kWalkSpeed * Time::deltaTime()) + Vector3(0.0f, -0.5f * Time::deltaTime(), 0.0f));
    if (finder && Common::OrvInput::GetButtonDown(Common::OrvInputAction::INTERACT)) finder->Interact();
  }
};

// `at` is a world position even when a parent is given, while `size` is a local scale and so is
// the true size only below an unscaled parent. No collider is added here: callers that need one,
// such as the ground, add it themselves.
GameObject& Shape(const char* name, PrimitiveType type, Vector3 at, Vector3 size, Vector4 color, Transform* parent = nullptr) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetPosition(at);
  go.transform().SetLocalScale(size);
  auto& shape = go.AddComponent<ShapeRenderer>();
  shape.shape = type;
  shape.color = color;
  return go;
}

// The position is set before LookAt, since the direction to `lookAt` is worked out from where the
// object stands.
VirtualCamera& Shot(const char* name, Transform& parent, Vector3 at, Vector3 lookAt) {
  auto& go = GameObject::Create(name, &parent);
  go.transform().SetPosition(at);
  go.transform().LookAt(lookAt);
  return go.AddComponent<VirtualCamera>();
}

// The outdoor, indoor and room shots share one eye and one target, so the controller has a camera
// for each of those types while the view stays the same whichever is chosen. All of them are
// assigned before SetCameraType picks the first.
void BuildView() {
  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag(Common::Tags::mainCamera);
  camera.AddComponent<Camera>();
  GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  auto& rig = GameObject::Create("CameraRig");
  rig.SetTag(Common::Tags::mainVirtualCam);
  auto& cams = rig.AddComponent<Common::CameraController>();
  const Vector3 eye{0.0f, 7.0f, -7.0f}, middle{0.0f, 0.5f, 2.0f};
  cams.outdoorCam = &Shot("Outdoor", rig.transform(), eye, middle);
  cams.indoorCam = &Shot("Indoor", rig.transform(), eye, middle);
  cams.roomCam = &Shot("Room", rig.transform(), eye, middle);
  cams.zoomerOutdoorCam = &GameObject::Create("Zoomer", &rig.transform()).AddComponent<BlendListCamera>();
  cams.SetCameraType(Common::TopDownCameraType::outdoor, false);

}

// The minigame and its props at the end of the pier; the props start hidden.
Fishing::FishMinigame& BuildMinigame(const FishingWaters& waters) {
  auto& go = GameObject::Create("FishingGame");
  // Switched off before any component is added, so that the minigame doesn't wake half set up.
  // BuildFishingSpot switches it on once the screen is assigned as well.
  go.SetActive(false);
  Transform* at = &go.transform();
  auto& game = go.AddComponent<Fishing::FishMinigame>();
  game.spotName = waters.spotName;
  game.dorvanFish = &Shape("Angler", PrimitiveType::Capsule, {0.0f, 1.0f, 8.5f}, {0.7f, 1.0f, 0.7f}, {0.85f, 0.6f, 0.35f, 1.0f}, at);
  game.bobber = &Shape("Bobber", PrimitiveType::Sphere, {0.0f, 0.1f, 12.0f}, {0.25f, 0.25f, 0.25f}, {0.95f, 0.2f, 0.2f, 1.0f}, at);
  // The four fish are one sphere stretched in proportion to `size`: half as high and 1.6 times as
  // long as it is wide. The small one, at 0.3, becomes 0.3 by 0.15 by 0.48.
  auto fish = [&](const char* name, float size, Vector4 color) {
    return &Shape(name, PrimitiveType::Sphere, {0.0f, 0.15f, 12.3f}, {size, size * 0.5f, size * 1.6f}, color, at);
  };
  game.smallFish = fish("SmallFish", 0.3f, {0.75f, 0.78f, 0.82f, 1.0f});
  game.medFish = fish("MediumFish", 0.5f, {0.8f, 0.6f, 0.3f, 1.0f});
  game.largeFish = fish("LargeFish", 0.7f, {0.35f, 0.5f, 0.35f, 1.0f});
  game.rareFish = fish("RareFish", 0.6f, {0.95f, 0.95f, 0.8f, 1.0f});
  game.mainFish = &Shape("LineMarker", PrimitiveType::Sphere, {0.0f, 0.1f, 12.0f}, {0.2f, 0.2f, 0.2f}, {1.0f, 0.9f, 0.3f, 1.0f}, at);
  // The start and end of the line are bare transforms, from the bobber's place at z = 12 in to z =
  // 9, just in front of the angler at z = 8.5. Moving the bobber or the angler means moving these
  // too.
  game.fishStart = &GameObject::Create("LineStart", at).transform();
  game.fishStart->SetPosition({0.0f, 0.1f, 12.0f});
  game.fishEnd = &GameObject::Create("LineEnd", at).transform();
  game.fishEnd->SetPosition({0.0f, 0.6f, 9.0f});
  game.camTarget = &GameObject::Create("View", at);
  game.camTarget->transform().SetPosition({0.0f, 0.5f, 10.0f});
  game.victoryEmoji = &Shape("Joy", PrimitiveType::Sphere, {0.0f, 2.4f, 8.5f}, {0.4f, 0.4f, 0.4f}, {1.0f, 0.85f, 0.2f, 1.0f}, at);
  // Needs its own switch: the other props are hidden only through their inactive parent and appear
  // when that wakes, while this one has to stay hidden until it is shown by itself.
  game.victoryEmoji->SetActive(false);
  game.rodRequirement = waters.rod;
  for (const FishCatch& entry : waters.catches) {
    // A catch whose fish is not set is left out. The chances of the others are copied as they are
    // and not rescaled, so 60, 30 and 10 without the middle entry stay 60 and 10.
    if (!entry.fish) continue;
    Fishing::FishMinigame::FishWeight weight;
    weight.fish = entry.fish;
    weight.chance = entry.chance;
    weight.isRare = entry.isRare;
    game.fishWeights.push_back(weight);
  }
  return game;
}

// Places are measured from the bottom right corner of the parent, so a negative x moves the button
// inwards. Buttons are 220 wide: Reel at -380 and Exit at -140 leave a gap of 20 between them.
Common::OrvButton& ScreenButton(const std::string& name, GameObject& parent, Vector2 position) {
  GameObject& go = At(name, parent, {1.0f, 0.0f}, position, {220.0f, 64.0f});
  Paint(go, Colors::kRow);
  go.AddComponent<Button>();
  auto& button = go.AddComponent<Common::OrvButton>();
  button.mainText = TextAt("Label", go, {0.5f, 0.5f}, {0.0f, 0.0f}, {210.0f, 56.0f}, 34.0f, Label::Alignment::Center);
  return button;
}

// The fishing screen: the buttons at the bottom right, the tension gauge above them, the help.
Fishing::FishUI& BuildFishScreen(GameObject& canvas) {
  // FishUI sits on the holder and not on the panel below it, so hiding the panel leaves the
  // component's own object active.
  GameObject& holder = Fill("FishUI", canvas);
  auto& ui = holder.AddComponent<Fishing::FishUI>();
  Common::UIController& panel = Panel("FishPanel", holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
  GameObject& screen = panel.gameObject();
  // The panel covers the whole reference screen, so its image is made fully transparent to leave
  // the minigame visible behind the controls. The line relies on Panel having put an Image on the
  // object.
  screen.GetComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
  ui.uiController = panel;
  ui.reelButton = ScreenButton("Reel", screen, {-380.0f, 40.0f});
  ui.helpButton = ScreenButton("Help", screen, {-140.0f, 200.0f});
  ui.quitButton = ScreenButton("Exit", screen, {-140.0f, 40.0f});
  GameObject& gauge = At("Line", screen, {0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 40.0f});
  Paint(gauge, Colors::kPanel);
  // The gauge is 880 wide, so the marks placed below at -110 and 110 from its middle stand at 330
  // / 880 = 0.375 and 550 / 880 = 0.625 of its width. They are fixed offsets: a change of the
  // width here has to be carried over to them.
  ui.fishBar = Gauge("Tension", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 24.0f}, Colors::kStamina);
  // The limits of the line, a quarter of the gauge apart around its middle.
  for (float x : {-110.0f, 110.0f}) Paint(At("Limit", gauge, {0.5f, 0.5f}, {x, 0.0f}, {6.0f, 40.0f}), Colors::kCast);
  GameObject& help = At("HelpOverlay", screen, {0.5f, 0.5f}, {0.0f, 120.0f}, {1000.0f, 360.0f});
  Paint(help, Colors::kPanel);
  help.SetActive(false);
  Text(At("Text", help, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 320.0f}),
       "Wait for the bobber to dip, then Reel at once.\nKeep pressing Reel to hold the line between the red marks:\n"
       "too slow and the fish swims off, too fast and the line snaps.",
       34.0f, Label::Alignment::Center);
  ui.fishTutorial = &help;
  return ui;
}

void BuildDialogs(GameObject& canvas) {
  Fill("Menus", canvas).AddComponent<Common::MultiMenuController>();
  // The dialogs live on holders that stay on, so that they are found while their panels are hidden.
  auto& modal = Fill("ModalPanelUI", canvas).AddComponent<Common::ModalPanelUI>();
  Common::UIController& modalPanel = Panel("Question", modal.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 320.0f});
  GameObject& modalBox = modalPanel.gameObject();
  modal.uiController = modalPanel;
  modal.messageText = TextAt("Prompt", modalBox, {0.5f, 1.0f}, {0.0f, -30.0f}, {660.0f, 60.0f}, 40.0f, Label::Alignment::Center);
  // The answers are not laid out here: the menu gets an empty column and the name of the row
  // template to make its buttons from.
  auto& answers = RowColumn(modalBox, {90.0f, -110.0f}, kRowWidth).AddComponent<Common::SelectionMenu>();
  answers.buttonTemplate = kPlainRow;
  modal.menu = answers;

  BuildDialogBox(canvas);

  GameObject& holder = Fill("NotificationUI", canvas);
  auto& popup = holder.AddComponent<Rpg::NotificationUI>();
  Common::UIController& panel = Panel("Popup", holder, {0.5f, 1.0f}, {0.0f, -140.0f}, {900.0f, 160.0f});
  popup.uIController = panel;
  popup.statusText = TextAt("Status", panel.gameObject(), {0.5f, 1.0f}, {0.0f, -12.0f}, {860.0f, 40.0f}, 28.0f, Label::Alignment::Center);
  popup.mainText = TextAt("Main", panel.gameObject(), {0.5f, 0.5f}, {0.0f, -10.0f}, {860.0f, 60.0f}, 42.0f, Label::Alignment::Center);
  popup.infoText = TextAt("Info", panel.gameObject(), {0.5f, 0.0f}, {0.0f, 16.0f}, {860.0f, 36.0f}, 26.0f, Label::Alignment::Center);
}

}  // namespace

void BuildFishingTestScene(Scene&) {
  Rpg::PlayerParty& party = BuildRunningGame({"OldRod", "Potion"});
  BuildView();
  BuildRiverbank(GameObject::Create("Riverbank").transform());

  auto& root = GameObject::Create("Level");
  root.SetTag(Common::Tags::rootLevel);
  auto& wait = GameObject::Create("WaitArea", &root.transform());
  wait.transform().SetPosition({-12.0f, 0.0f, -4.0f});
  // The wait area lies inside the ground, which reaches from -15 to 15 in x and from -7 to 7 in z.
  root.AddComponent<Rpg::SceneRoot>().waitAreaMarker = &wait.AddComponent<Rpg::WaitArea>();

  std::vector<std::string> problems;
  const HeroPrefab* first = nullptr;
  // Takes the first hero in the data's order that starts active; later ones are passed over. With
  // none, the scene is still built, but without anyone to walk in it.
  for (const auto* hero : AssetDatabase::Main().All<HeroPrefab>())
    if (hero->startsActive && !first) first = hero;
  if (first) {
    GameObject& leader = BuildHero(*first, party, {0.0f, 0.0f, 2.5f}, problems);
    leader.AddComponent<Rigidbody>().isKinematic = true;  // the interaction volume moves with the hero
    // A trigger, so it detects interactions without blocking the walk. Its 1.5 around the hero
    // adds to the reach of the spot, and the two volumes meet before the hero's centre is inside
    // the spot's own.
    auto& volume = leader.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 1.5f;
    leader.AddComponent<Rpg::InteractionTrigger>();
    leader.AddComponent<FieldWalk>();
  } else {
    problems.emplace_back("no hero starts active");
  }

  CreateEventSystem();
  auto& canvas = CreateCanvas();
  if (const auto* waters = AssetDatabase::Main().Get<FishingWaters>(kTestWaters)) BuildFishingSpot(*waters, canvas);
  else problems.push_back(std::string("no fishing waters '") + kTestWaters + "' in the data");
  BuildDialogs(canvas);
  for (const auto& problem : problems) Log::Error("FishingTest: " + problem);
}

// Only the ground gets a collider; the river and the pier are given none. The ground box is 1
// thick around y = -0.5, which puts its top at y = 0, where the hero and the spot stand.
void BuildRiverbank(Transform& parent) {
  auto shape = [&](const char* name, Vector3 at, Vector3 size, Vector4 color) -> GameObject& {
    return Shape(name, PrimitiveType::Box, at, size, color, &parent);
  };
  GameObject& ground = shape("Ground", {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 14.0f}, {0.32f, 0.45f, 0.25f, 1.0f});
  ground.SetLayer(LayerMask::kLevel);
  ground.AddComponent<BoxCollider>();
  // The walls follow the edges of the ground, so the northern one has its inner face at z = 7,
  // where the water begins. The hero therefore can't walk out along the pier, which goes on to z =
  // 9.
  AddBounds(parent, {0.0f, 0.0f, 0.0f}, {30.0f, 14.0f});
  shape("River", {0.0f, -0.45f, 12.0f}, {30.0f, 1.0f, 10.0f}, {0.15f, 0.35f, 0.65f, 1.0f});
  shape("Pier", {0.0f, -0.3f, 6.5f}, {1.6f, 0.6f, 5.0f}, {0.5f, 0.36f, 0.22f, 1.0f});
}

Fishing::FishMinigame& BuildFishingSpot(const FishingWaters& waters, GameObject& canvas) {
  auto& spotObject = GameObject::Create("FishingSpot");
  spotObject.SetTag(Common::Tags::interactable);
  spotObject.transform().SetPosition(kSpotAt);
  spotObject.AddComponent<BoxCollider>();
  AddReach(spotObject, kSpotReach);
  auto& spot = spotObject.AddComponent<Fishing::FishEventInteraction>();
  // Has no parent, so its place is a world position: the spot's z of 4 plus 4 puts it at z = 8,
  // away from the object it belongs to.
  spot.interactableEffect = &Shape("Ripples", PrimitiveType::Cylinder, kSpotAt + Vector3(0.0f, 0.05f, 4.0f),
                                   {1.2f, 0.02f, 1.2f}, {0.7f, 0.9f, 1.0f, 1.0f});
  Fishing::FishMinigame& game = BuildMinigame(waters);
  spot.fishMinigame = game;
  game.fishUI = BuildFishScreen(canvas);
  // Has to come last: the minigame wakes here and by now has its props, its catches and its
  // screen.
  game.gameObject().SetActive(true);
  return game;
}

}  // namespace Orv::Content
