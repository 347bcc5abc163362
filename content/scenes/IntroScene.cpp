#include "content/scenes/IntroScene.h"

#include <array>
#include <string>

#include "content/scenes/Interface.h"
#include "content/scenes/LevelParts.h"
#include "content/scenes/MenuParts.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tags.h"
#include "framework/menus/UIController.h"
#include "rpg/data/RefTo.h"
#include "world/cutscene/Dialog.h"
#include "world/events/VnCutsceneEventInteraction.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr const char* kStory = "Intro_Story";
constexpr const char* kAfter = "Town";
// One picture per line of the story, over one background.
constexpr std::array<const char*, 4> kFrames = {"Story_Intro1", "Story_Intro2", "Story_Intro3", "Story_Title"};
constexpr Vector4 kBackground{0.05f, 0.05f, 0.08f, 1.0f};

}  // namespace

void BuildIntroScene(Scene&) {
  LevelOptions options;
  options.fieldMusic = AssetDatabase::Main().Get<AudioClip>("Music_Title");
  Rpg::SceneRoot& level = BuildLevelRoot(options);
  AddSpawn(level.transform(), "DefaultSpawn", {0.0f, 0.0f, 0.0f});
  AddGround(level.transform(), {0.0f, 0.0f, 0.0f}, {20.0f, 20.0f}, {0.2f, 0.18f, 0.25f, 1.0f});

  // The main scene's dialogue box tells the story over the pictures.
  auto& canvas = CreateLevelCanvas("StoryCanvas");
  auto& frames = MenuParts::Fill("Frames", canvas);
  auto& container = frames.AddComponent<Common::UIController>();
  MenuParts::Paint(MenuParts::Fill("BG_0", frames), kBackground);
  for (std::size_t i = 0; i < kFrames.size(); ++i) {
    // Square pictures, centred above the dialogue box.
    auto& frame = MenuParts::Element("L_" + std::to_string(i), frames, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.0f, 120.0f}, {640.0f, 640.0f});
    MenuParts::Paint(frame, Vector4(1.0f)).sprite = kFrames[i];
  }

  auto& story = GameObject::Create("IntroStory", &level.transform());
  story.SetTag(Common::Tags::interactable);
  auto& cutscene = story.AddComponent<Rpg::VnCutsceneEventInteraction>();
  cutscene.eventType = Rpg::EventInteractionType::Auto;
  cutscene.dialog = Rpg::RefTo(AssetDatabase::Main().Get<Cutscene::Dialog>(kStory));
  cutscene.uIController = &container;
  cutscene.afterSceneDungeon = kAfter;
  level.gameObject().SetActive(true);
}

}  // namespace Orv::Content
