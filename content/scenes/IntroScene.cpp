/*
 * Registers scenes that tell a story as pictures over a plain background. Registration only stores
 * each story's description; the level, the canvas with its frames and the cutscene object are
 * built from it when the world runs the scene's callback. The level root stays inactive until the
 * cutscene is fully set up. A story either names the scene that follows or gets a watcher that
 * restarts the game when it is over.
 */
#include "content/scenes/IntroScene.h"

#include <string>
#include <vector>

#include "content/scenes/Interface.h"
#include "content/scenes/LevelParts.h"
#include "content/scenes/MenuParts.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tags.h"
#include "framework/menus/UIController.h"
#include "rpg/RpgController.h"
#include "rpg/data/RefTo.h"
#include "world/cutscene/Dialog.h"
#include "world/events/VnCutsceneEventInteraction.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr Vector4 kBackground{0.05f, 0.05f, 0.08f, 1.0f};

// Filled by position in RegisterStoryScenes, so the order of the fields matters. It holds bare
// pointers that the registered callback keeps, so the strings have to outlive the world, as
// literals do.
struct Story {
  const char* dialog;
  std::vector<const char*> frames;  // one picture per line of the story
  const char* music;
  const char* afterScene;  // empty: back to the title
};

// Sends the game back to its title once the story it sits beside has run to its end.
class TitleAfterStory : public Component {
 public:
  // The story is not running before it starts nor after it ends, and m_started tells the two
  // apart. Idle frames before the start do nothing, a running frame sets the flag, and the first
  // idle frame after that restarts the game.
  void Update() override {
    const auto* story = GetComponent<Rpg::VnCutsceneEventInteraction>();
    if (!story) return;
    if (story->IsRunning()) m_started = true;
    else if (m_started) {
      // Cleared before the restart, so that later frames can't ask for it again. If there is no
      // controller at that moment, the request is dropped and not repeated.
      m_started = false;
      if (Rpg::RpgController* controller = Rpg::RpgController::Instance()) controller->RestartGame();
    }
  }

 private:
  bool m_started = false;
};

void BuildStoryScene(const Story& told) {
  LevelOptions options;
  options.fieldMusic = AssetDatabase::Main().Get<AudioClip>(told.music);
  Rpg::SceneRoot& level = BuildLevelRoot(options);
  AddSpawn(level.transform(), "DefaultSpawn", {0.0f, 0.0f, 0.0f});
  AddGround(level.transform(), {0.0f, 0.0f, 0.0f}, {20.0f, 20.0f}, {0.2f, 0.18f, 0.25f, 1.0f});

  // The main scene's dialogue box tells the story over the pictures.
  auto& canvas = CreateLevelCanvas("StoryCanvas");
  auto& frames = MenuParts::Fill("Frames", canvas);
  auto& container = frames.AddComponent<Common::UIController>();
  MenuParts::Paint(MenuParts::Fill("BG_0", frames), kBackground);
  // The pictures are named L_0, L_1 and so on, in the order of the story's lines, so four frames
  // give L_0 to L_3. An added line needs its picture at the same place in the list.
  for (std::size_t i = 0; i < told.frames.size(); ++i) {
    // Square pictures, centred above the dialogue box.
    auto& frame = MenuParts::Element("L_" + std::to_string(i), frames, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.0f, 120.0f}, {640.0f, 640.0f});
    // White leaves the colours of the picture unchanged.
    MenuParts::Paint(frame, Vector4(1.0f)).sprite = told.frames[i];
  }

  auto& story = GameObject::Create(std::string(told.dialog), &level.transform());
  story.SetTag(Common::Tags::interactable);
  auto& cutscene = story.AddComponent<Rpg::VnCutsceneEventInteraction>();
  cutscene.eventType = Rpg::EventInteractionType::Auto;
  cutscene.dialog = Rpg::RefTo(AssetDatabase::Main().Get<Cutscene::Dialog>(told.dialog));
  cutscene.uIController = &container;
  cutscene.afterSceneDungeon = told.afterScene;
  // The watcher has to be on the same object as the cutscene, since it looks for it among its own
  // object's components.
  if (std::string(told.afterScene).empty()) story.AddComponent<TitleAfterStory>();
  // BuildLevelRoot returns the root switched off. It is woken only here, so that the cutscene
  // below it starts with its dialog, frames and next scene already set.
  level.gameObject().SetActive(true);
}

// The callback owns its copy of the story, so the scene can be built anew each time it is run.
void Register(World& world, const char* scene, Story story) {
  world.RegisterScene(scene, [story = std::move(story)](Scene&) { BuildStoryScene(story); });
}

}  // namespace

void RegisterStoryScenes(World& world) {
  Register(world, "Intro", {"Intro_Story", {"Story_Intro1", "Story_Intro2", "Story_Intro3", "Story_Title"}, "Music_Title", "Town"});
  Register(world, "End", {"End_Story", {"Story_End1", "Story_End2", "Story_End3", "Story_Title"}, "Music_Ending", ""});
  Register(world, "SecretEnd",
           {"SecretEnd_Story", {"Story_End1", "Story_Secret1", "Story_Secret2", "Story_Title"}, "Music_Ending", ""});
}

}  // namespace Orv::Content
