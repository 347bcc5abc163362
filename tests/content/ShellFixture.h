#pragma once
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/save/Saver.h"
#include "app/startup/PlayRecording.h"
#include "app/startup/VelloraController.h"
#include "content/Content.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "framework/core/DateTime.h"
#include "framework/game/SaveHelper.h"
#include "framework/input/OrvInput.h"
#include "framework/scenes/SceneController.h"
#include "framework/scenes/ScreenFader.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/cutscene/DialogUI.h"
#include "tests/content/ShippedContent.h"
#include "tests/support/engine/core/EngineFixtures.h"
#include "world/MapUnlocks.h"

namespace Orv::Testing {

// The game as `vellora` runs it, headless: the shipped content, the main scene, a data folder of
// its own, the clock set, frames of 1/64 s. Everything is reached as the game reaches it, through
// the controllers' instances, since a load replaces the main scene's objects.
class ShellFixture : public ::testing::Test {
 public:
  ShellFixture() {
    Prepare(world, data.path());
    UseKeyboard();
  }
  // `make recordings` runs the play-through suites only, each test of which stores its recording.
  ~ShellFixture() override {
    if (RecordingDir() && !m_stored && !HasFailure())
      ADD_FAILURE() << "this play-through stores no recording: Record or RecordFromSlot at its start, SaveRecording at its end";
  }

  // A world made ready as `vellora` makes its own, over the data folder.
  static void Prepare(Engine::World& world, const std::filesystem::path& folder) {
    Engine::Application::SetPersistentDataPath(folder);
    world.System<Common::LocalClock>().Set(Common::DateTime::FromLocal(2026, 12, 18, 15, 4, 5));
    Testing::UseShippedContent(world);
    Content::ConfigureInput(world);
  }

  // Builds the main scene and runs until the title has loaded and shows; a recording from a slot
  // loads it then.
  void StartUp() {
    world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntilShown("Title", 600));
    if (m_recording) m_recording->BeforeFrame();
  }

  // Runs until `scene` is loaded, its level active and the screen clear again (a frame at least,
  // so that a change asked for has begun).
  bool RunUntilShown(const std::string& scene, int maxFrames) {
    Frames(1);
    return Engine::Runner::RunUntil(world, [&] { return Loader() && Loader()->IsLoaded(scene) && Shows(); }, maxFrames);
  }
  // As RunUntilShown, reading on through the dialogue box as a player does: a press of submit
  // every eighth of a second while it is open (the first shows a page whole, the next turns it).
  bool ReadUntilShown(const std::string& scene, int maxFrames) {
    Frames(1);
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (Loader() && Loader()->IsLoaded(scene) && Shows()) return true;
      const Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
      if (box && box->isEnabled && frame % 8 == 0) script->Press("UISubmit");
      Frames(1);
    }
    return Loader() && Loader()->IsLoaded(scene) && Shows();
  }
  // A new game from the title: the start scene's story is read on to the town. True once the town
  // shows after the start scene; `begun` runs right after the new game is asked for, `atIntro` as
  // the start scene finishes loading.
  bool NewGameToTown(const std::function<void()>& begun = {}, const std::function<void()>& atIntro = {}) {
    bool introLoaded = false;
    auto heard = Loader()->OnFinishedLoading.Add([&](const std::string& scene) {
      if (scene != "Intro") return;
      introLoaded = true;
      if (atIntro) atIntro();
    });
    Ask("new-game");
    if (begun) begun();
    return ReadUntilShown("Town", 1200) && introLoaded;
  }
  void Frames(int n) { Engine::Runner::RunFrames(world, n); }
  // The wall clock a minute on, so that each save is later than the one before.
  void Later() { Ask("later 60"); }

  // Records the play from here on (before StartUp): the seed, the clock, the data folder, every
  // frame's input and the steps taken through Ask. SaveRecording writes it.
  void Record(uint64_t seed) { m_recording = std::make_unique<Vellora::RecordedPlay>(world, data.path(), seed, "title"); }
  // The game quit and started again, as a player starts it with `--record FILE --start SLOT`, and
  // recorded from there: a new world over the data folder, which keeps only the settings and the
  // slot, the wall clock a minute on, the title up and the slot loading. What a test set up by
  // hand before (levels, tallies) reaches the recording only through that slot.
  void RecordFromSlot(const std::string& slot, uint64_t seed) {
    const auto& clock = world.System<Common::LocalClock>().fixed;
    const Common::DateTime now = clock ? clock->AddSeconds(60.0) : Common::DateTime::FromLocal(2026, 12, 18, 15, 4, 5);
    m_recording.reset();
    // The member is replaced in place, so that the tests' `world` names the new one.
    std::destroy_at(&world);
    std::construct_at(&world);
    const std::set<std::filesystem::path> kept{"settings.txt", std::filesystem::path("Save") / (slot + ".sav")};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
      if (entry.is_regular_file() && !kept.contains(std::filesystem::relative(entry.path(), data.path())))
        std::filesystem::remove(entry.path());
    ASSERT_TRUE(SlotExists(slot)) << "no slot '" << slot << "' to start from";
    Prepare(world, data.path());
    world.System<Common::LocalClock>().Set(now);
    UseKeyboard();
    m_recording = std::make_unique<Vellora::RecordedPlay>(world, data.path(), seed, slot);
    StartUp();
  }
  // A step outside input, in the words of PlayRecording.h, recorded while recording. Steps whose
  // screens are not built yet are taken this way, so that a replay takes them too.
  bool Ask(const std::string& words) {
    std::string error;
    const bool done = m_recording ? m_recording->Ask(words, &error) : Vellora::PlayRecording::Perform(world, words, &error);
    if (!done) ADD_FAILURE() << error;
    return done;
  }
  // Ends the recording. With VELLORA_RECORDING_DIR set (`make recordings`), writes it there as
  // <name>.rec, with the slots it left as readable JSON in <name>/ and the slots it started from
  // in <name>/start/, which the replay test replays and compares.
  const Engine::InputRecording& SaveRecording(const std::string& name) {
    const Engine::InputRecording& done = m_recording->Finish();
    if (const char* dir = RecordingDir()) {
      m_stored = true;
      const std::filesystem::path folder = std::filesystem::path(dir) / name;
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      Engine::Files::ReplaceDurably(folder.parent_path() / (name + ".rec"), done.Write());
      auto store = [](const std::filesystem::path& to, const std::map<std::string, std::string>& files) {
        for (const auto& [file, bytes] : files) {
          if (!file.ends_with(".sav")) continue;
          std::filesystem::create_directories(to);
          Engine::Files::ReplaceDurably(to / (std::filesystem::path(file).stem().string() + ".json"),
                                        Common::SaveHelper::XORry(bytes, Common::SaveHelper::SaveKey()));
        }
      };
      store(folder, Vellora::PlayRecording::ReadStartFiles(data.path()));
      store(folder / "start", done.files);
    }
    return done;
  }

  // The keyboard the tests press, on this world's input.
  void UseKeyboard() {
    auto& input = world.System<Engine::InputSystem>();
    script = &input.AddBackend<Engine::ScriptedInput>(input);
    script->UseDevice(Engine::ControllerType::Keyboard);
  }

  static Common::SceneController* Loader() { return Common::SceneController::Instance(); }
  static Vellora::VelloraController& Game() { return *Vellora::VelloraController::Instance(); }
  static Vellora::Saver& Saves() { return *Game().saver; }
  static Rpg::RpgController& Running() { return *Rpg::RpgController::Instance(); }
  static Rpg::PlayerParty& Party() { return *Rpg::RpgController::PlayerParty(); }
  static Rpg::MapUnlocks& Unlocks() { return *Party().gameObject().GetComponent<Rpg::MapUnlocks>(); }
  // The screen is clear and nothing holds the party.
  static bool Shows() {
    auto* fader = Common::ScreenFader::Instance();
    return fader && fader->animator->GetCurrentAnimatorStateInfo(0).IsName("Normal") && !Running().inGlobalEvent &&
           !Running().inEvent;
  }
  bool SlotExists(const std::string& slot) const { return std::filesystem::exists(data.path() / "Save" / (slot + ".sav")); }

  TempFolder data;
  Engine::World world;
  Engine::ScriptedInput* script = nullptr;  // the keyboard, pressed by the tests

 private:
  static const char* RecordingDir() {
    const char* dir = std::getenv("VELLORA_RECORDING_DIR");
    return dir && *dir ? dir : nullptr;
  }
  std::unique_ptr<Vellora::RecordedPlay> m_recording;
  bool m_stored = false;
};

}  // namespace Orv::Testing
