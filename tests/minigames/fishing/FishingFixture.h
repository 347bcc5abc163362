#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/core/Tags.h"
#include "framework/input/Command.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/OrvButton.h"
#include "minigames/fishing/FishEventInteraction.h"
#include "minigames/fishing/FishMinigame.h"
#include "minigames/fishing/FishUI.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/FishItemAttribute.h"
#include "rpg/items/Item.h"
#include "tests/support/framework/GameInputFixture.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeSceneRoot.h"
#include "tests/world/events/FieldFixture.h"

namespace Orv::Testing {

// A fishing spot in the field: the leader next to it, the level's wait area away to the east,
// the spot's minigame with its props and its screen, and the field's interact button; the
// player's actions come from a scripted input. The catch table holds one fish, set up by test.
class FishingFixture : public FieldFixture {
 public:
  using Size = Rpg::FishItemAttribute::FishSize;
  using Game = Fishing::FishMinigame;
  static constexpr Engine::Vector3 kSpotAt{1.5f, 0.0f, 0.0f};
  static constexpr Engine::Vector3 kWaitAt{20.0f, 0.0f, 0.0f};

  FishingFixture() : input(world.System<Engine::InputSystem>()), script(input.AddBackend<Engine::ScriptedInput>(input)) {
    AddGameInput(input);
    Common::ButtonSounds::Current().click = [] {};
    rod.name = "OldRod";
    rod.displayName = {"Items/OldRod", "Old Rod"};

    auto& root = Engine::GameObject::Create("Root");
    root.SetTag(Common::Tags::rootLevel);
    auto& levelRoot = root.AddComponent<FakeSceneRoot>();
    levelRoot.waitAreaAt = &Engine::GameObject::Create("WaitArea").transform();
    levelRoot.waitAreaAt->SetPosition(kWaitAt);

    spot = &Place<Fishing::FishEventInteraction>("Spot", kSpotAt);
    effect = &Engine::GameObject::Create("Sparkle", &spot->transform());
    spot->interactableEffect = effect;
    auto& gameObject = Engine::GameObject::Create("Minigame");
    auto prop = [&](const char* name) { return &Engine::GameObject::Create(name, &gameObject.transform()); };
    gameObject.SetActive(false);  // its props are linked before it wakes
    game = &gameObject.AddComponent<Game>();
    game->rodRequirement = Rpg::RefTo(&rod);
    game->dorvanFish = prop("Angler");
    game->bobber = prop("Bobber");
    game->smallFish = prop("SmallFish");
    game->medFish = prop("MediumFish");
    game->largeFish = prop("LargeFish");
    game->rareFish = prop("RareFish");
    game->mainFish = prop("Marker");
    game->camTarget = prop("View");
    game->victoryEmoji = prop("Joy");
    game->fishStart = &prop("LineStart")->transform();
    game->fishEnd = &prop("LineEnd")->transform();
    game->fishEnd->SetPosition({0.0f, 0.0f, 8.0f});
    spot->fishMinigame = game;

    auto& screen = Engine::GameObject::Create("FishScreen");
    screen.SetActive(false);
    ui = &screen.AddComponent<Fishing::FishUI>();
    ui->uiController = &screen.AddComponent<Common::UIController>();
    ui->reelButton = &Button("Reel", screen);
    ui->helpButton = &Button("Help", screen);
    ui->quitButton = &Button("Exit", screen);
    auto& bar = Engine::GameObject::Create("Tension", &screen.transform());
    bar.AddComponent<Engine::RectTransform>();
    ui->fishBar = &bar.AddComponent<Common::EnergyBar>();
    ui->fishTutorial = prop("HelpOverlay");
    ui->fishTutorial->SetActive(false);
    game->fishUI = ui;
    gameObject.SetActive(true);
    screen.SetActive(true);

    // The field's interact button, as the field's heads-up display has it.
    auto& hud = Engine::GameObject::Create("InteractButton");
    Button("Interact", hud).SetupButton(std::make_shared<Common::GenericButtonCommand>(
        std::string("Interact"), std::string("Interact"), [this] { PressInteract(); }, std::function<void()>{},
        std::string("Interact")));
    Frames();
  }

  // One fish of the given behaviour (none: a fish item without it) as the whole catch table.
  const Rpg::Item& Fish(const std::string& name, std::optional<Size> size, float strength = 5.0f, float agility = 5.0f,
                        bool isRare = false) {
    auto& item = *fishes.emplace_back(std::make_unique<Rpg::Item>());
    item.name = name;
    item.displayName = {"Items/" + name, name};
    if (size) {
      auto attribute = std::make_shared<Rpg::FishItemAttribute>();
      attribute->size = *size;
      attribute->strength = strength;
      attribute->agility = agility;
      item.AddAttribute(attribute);
    }
    Game::FishWeight entry;
    entry.fish = Rpg::RefTo(&item);
    entry.isRare = isRare;
    game->fishWeights = {entry};
    return item;
  }

  void GiveRod() { inventory->AddInventory(std::make_shared<Rpg::InventorySlot>(&rod), false); }
  void Press(const char* action) {
    script.Press(action);
    Frames();
  }
  // A press and a frame without it, so that the next press is a new one.
  void Tap(const char* action) {
    Press(action);
    Frames();
  }
  // From the interact press to the rod's first cast: two fades of 2 s.
  void StartFishing() {
    GiveRod();
    Press("Interact");
    Seconds(4.0f);
  }
  std::string State() const { return game->stateMachine.GetKey(); }
  // Frames until the minigame is in `state`, at most `limit`; the number taken, or -1.
  int FramesUntil(const char* state, int limit = 64 * 20) {
    for (int i = 0; i < limit; ++i) {
      if (State() == state) return i;
      Frames();
    }
    return State() == state ? limit : -1;
  }
  // Casts, then the fish bites after the drawn wait of `wait` seconds.
  void Bite(float wait = 3.0f) {
    random.Push(0.0);  // the roll over the one-entry table
    random.Push(wait);
    ASSERT_GE(FramesUntil(Game::STATE_BITE), 0);
    for (int i = 0; i < 64 * 9 && !game->bitePressNow; ++i) Frames();
    ASSERT_TRUE(game->bitePressNow);
  }
  std::vector<std::string> Timed() const {
    std::vector<std::string> out;
    for (const auto& [message, seconds] : popup->timed) out.push_back(message);
    return out;
  }

  Engine::InputSystem& input;
  Engine::ScriptedInput& script;
  ScriptedRandom random{};
  Rpg::Item rod;
  std::vector<std::unique_ptr<Rpg::Item>> fishes;
  Fishing::FishEventInteraction* spot = nullptr;
  Engine::GameObject* effect = nullptr;
  Game* game = nullptr;
  Fishing::FishUI* ui = nullptr;

 private:
  Common::OrvButton& Button(const char* name, Engine::GameObject& parent) {
    auto& go = Engine::GameObject::Create(name, &parent.transform());
    go.AddComponent<Engine::RectTransform>();
    go.AddComponent<Engine::Button>();
    return go.AddComponent<Common::OrvButton>();
  }
};

}  // namespace Orv::Testing
