#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputRecording.h"

namespace Orv::Engine {
class World;
}

namespace Orv::Vellora {

// The game's side of input recordings (engine/input/InputRecording.h). A recorded run and its
// replay start alike: the game's random source from the recording's seed, the wall clock from its
// start moving on with the world's unscaled time (and what "later" asks add), the data folder
// holding the recording's files. Steps taken outside input are asks in these words:
//   new-game | load SLOT | save SLOT | scene NAME SPAWN | generic-scene NAME | restart | later SECONDS
class PlayRecording {
 public:
  // The files a run starts from and leaves, below the data folder: the settings and the slots.
  static std::map<std::string, std::string> ReadStartFiles(const std::filesystem::path& dataFolder);
  static std::map<std::string, Engine::RecordedFile> FilesLeft(const std::filesystem::path& dataFolder);
  // The settings file as a run's result is compared: without the host's screen fields.
  static std::string SettingsAsCompared(const std::string& bytes);
  // Writes the recording's files into an empty data folder. False, with the reason, when one
  // cannot be written.
  static bool LayOut(const Engine::InputRecording& recording, const std::filesystem::path& dataFolder,
                     std::string* error);

  // Seeds the random source and sets the world's wall clock going from `clock` (ticks).
  static void Begin(Engine::World& world, uint64_t seed, int64_t clock);
  // A digest of the running game: the frame's time, the scenes, every active object's local
  // placement and number of children from the scenes' roots down, the party's gold and bag, the
  // game mode.
  static uint64_t Digest(Engine::World& world);
  // The title is up and clear, the game waiting for the player's choice.
  static bool TitleShows();
  // Performs one ask; false, with the reason, for words it does not know or a game not running.
  static bool Perform(Engine::World& world, std::string_view words, std::string* error);
};

// A run being recorded: made before the main scene loads, so that the seed and the clock hold
// from the first frame; it starts a new game or loads the slot `start` names once the title shows
// ("title" leaves the start to the player) and records every ask.
class RecordedPlay {
 public:
  RecordedPlay(Engine::World& world, const std::filesystem::path& dataFolder, uint64_t seed, std::string start);
  // Before every frame (the start's ask, once the title shows).
  void BeforeFrame();
  // Performs the ask and records it when it was performed; false, with the reason, when not.
  bool Ask(std::string words, std::string* error = nullptr);
  // Ends the recording with the files the run left.
  const Engine::InputRecording& Finish();
  int64_t FramesDone() const { return m_recorder.FramesDone(); }

 private:
  Engine::World& m_world;
  std::filesystem::path m_folder;
  Engine::InputRecording m_recording;
  Engine::InputRecorder m_recorder;
  bool m_started = false;
};

// A recording played back into a world made as the recorded one was, over a data folder that
// LayOut filled; made before the main scene loads.
class ReplayedPlay {
 public:
  ReplayedPlay(Engine::World& world, const Engine::InputRecording& recording, std::filesystem::path dataFolder);
  // Performs the asks due and gives the next frame's time; nothing once the recording is done.
  std::optional<float> BeforeFrame();
  // Steps every recorded frame headless; Verdict after.
  void RunHeadless();
  int64_t FramesDone() const { return m_replayer.FramesDone(); }
  // Empty when the run went as recorded; else what differed first: the frame after which the state
  // differed, an ask that failed, the files left, a replay stopped short.
  std::string Verdict();

 private:
  Engine::World& m_world;
  const Engine::InputRecording& m_recording;
  std::filesystem::path m_folder;
  Engine::InputReplayer m_replayer;
  std::string m_askFailed;
};

// A world system: the wall clock of a recorded or replayed run.
class PlayClock {
 public:
  explicit PlayClock(Engine::World& world);
  std::optional<int64_t> start;  // ticks at unscaled time 0; none: the clock is left alone
  double extraSeconds = 0.0;

 private:
  Engine::World& m_world;
};

}  // namespace Orv::Vellora
