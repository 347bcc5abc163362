#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace Orv::Engine {

class World;

// One action's value in one frame, clamped to -1..1 as the input system uses it.
struct RecordedAction {
  int player = 0;
  int action = 0;
  float value = 0.0f;
  bool operator==(const RecordedAction&) const = default;
};

// One window input of a frame (WindowInput), its object named by its place in the hierarchy:
// the loaded scene's index ("p" for the persistent scene), the root's index in it, then each
// child's index below ("1/0/3"); empty for none.
struct RecordedWindowInput {
  WindowInput::Kind kind = WindowInput::Kind::PointerOver;
  std::string target;
  int button = 0;
  float scrollX = 0.0f, scrollY = 0.0f;
  std::string text;
  bool operator==(const RecordedWindowInput&) const = default;
};

// The input of one frame: the real time it was stepped with, player 0's active controller (none
// before one was used), the non-zero action values by player and action, the keyboard's keys
// held (which the game also reads directly, as the console's Return), ascending, and the window
// input in the order it came.
struct RecordedFrame {
  static constexpr int kKeys = 512;  // key codes below this are recorded
  float seconds = 0.0f;
  std::optional<ControllerType> device;
  std::vector<RecordedAction> actions;
  std::vector<int> keys;
  std::vector<RecordedWindowInput> window;
  bool operator==(const RecordedFrame&) const = default;
};

// `count` frames in a row with the same input.
struct RecordedRun {
  int64_t count = 0;
  RecordedFrame frame;
};

// Something the host did outside input (a step a test asked of the game, the start of a new
// game) before the frame of that index ran, in the host's own words.
struct RecordedAsk {
  int64_t frame = 0;
  std::string words;
  bool operator==(const RecordedAsk&) const = default;
};

// A file as a run left it: its size and the hash of its bytes (InputRecording::Hash).
struct RecordedFile {
  uint64_t size = 0;
  uint64_t hash = 0;
  bool operator==(const RecordedFile&) const = default;
};

// A recorded run of play: what it started from (the random seed, the wall clock, the files of
// the data folder), what the host asked outside input, the input of every frame, a 16-bit digest
// of the host's state after every frame, and the files the run left. The file form is text, one
// item a line, floats in their shortest exact form, so that it replays bit for bit anywhere.
struct InputRecording {
  // Version 2 added the window input (and the game's digest changed with it): files of
  // version 1 are refused with a word to record them again.
  static constexpr int kVersion = 2;
  // A replay runs no longer than this, whatever a file says.
  static constexpr int64_t kMaxFrames = 1ll << 31;

  uint64_t seed = 0;
  int64_t clock = 0;  // the host's wall clock at the start (its own unit)
  std::string start;  // how the run began, in the host's words
  // Files of the data folder at the start, by their path below it ("Save/saveslot1.sav").
  std::map<std::string, std::string> files;
  std::vector<RecordedAsk> asks;
  std::vector<RecordedRun> runs;
  // digests[k]: the state after k frames, from 0 to FrameCount().
  std::vector<uint16_t> digests;
  std::map<std::string, RecordedFile> results;

  int64_t FrameCount() const;
  // Appends one frame, joining it to the last run when its input is the same.
  void AddFrame(RecordedFrame frame);

  std::string Write() const;
  // Reads the file form. False, with the line and what is wrong in `error`, for anything
  // malformed: an unknown version or item, a number out of its range, an ask out of order or past
  // the frames, a file path that leaves the data folder, more digests than frames, too many
  // frames. `out` is replaced only when the whole text reads.
  static bool Read(std::string_view text, InputRecording& out, std::string* error);

  // A path below a data folder: names of printable characters other than '\' and ':', joined by
  // '/', none empty, "." or "..".
  static bool IsPlainPath(std::string_view path);
  // 64-bit FNV-1a of the bytes.
  static uint64_t Hash(std::string_view bytes);
  // The 16 bits a digest keeps of a 64-bit state hash.
  static uint16_t Fold(uint64_t hash);

  // An object's place in the world's hierarchy as RecordedWindowInput names it, and back: empty,
  // and nullptr, for none (or a place that holds no object).
  static std::string PlaceOf(World& world, const GameObject* object);
  static GameObject* AtPlace(World& world, std::string_view place);
  // Whether the text is a place in that form.
  static bool IsPlace(std::string_view place);
};

// The state the digests are taken of: called once before every frame's game code runs and once
// at the end.
using StateDigest = std::function<uint64_t()>;

// Records what the player does in a world as it runs: every frame's actions, active controller and
// frame time, and a digest of the state before each frame. It taps the world's input system from
// construction to destruction; Finish takes the digest of the state at the end.
class InputRecorder final : public InputTap {
 public:
  InputRecorder(World& world, InputRecording& into, StateDigest digest = {});
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Records a step the host takes now, outside input, before the next frame.
  void Ask(std::string words);
  int64_t FramesDone() const { return m_done; }
  void Finish();

  void Actions(InputPlayer& player, std::map<int, float>& raw) override;
  void Window(std::vector<WindowInput>& inputs) override;
  void FrameDone(InputSystem& input) override;

 private:
  World& m_world;
  InputRecording& m_into;
  StateDigest m_digest;
  RecordedFrame m_frame;
  int64_t m_done = 0;
  bool m_finished = false;
};

// Plays a recording back into a world: the recorded actions, active controller and window input
// take the place of the devices' from construction to destruction, the recorded keys are held on
// the keyboard. The host steps the world with the recorded frame times (NextFrameSeconds) after
// performing the asks due (DueAsks); the digests are compared as the frames run, and Finish
// compares the last one. A recorded pointer input whose object is not there counts as a
// difference in that frame.
class InputReplayer final : public InputTap {
 public:
  InputReplayer(World& world, const InputRecording& recording, StateDigest digest = {});
  ~InputReplayer() override;
  InputReplayer(const InputReplayer&) = delete;
  InputReplayer& operator=(const InputReplayer&) = delete;

  // The real time of the next frame to step; nothing once every recorded frame has run.
  std::optional<float> NextFrameSeconds() const;
  // The asks recorded before the next frame, each given once.
  std::vector<std::string> DueAsks();
  int64_t FramesDone() const { return m_done; }
  // After how many frames the state first differed from the recording's digest; nothing while
  // it is the same (or the recording has no digests).
  std::optional<int64_t> FirstDifference() const { return m_firstDifference; }
  void Finish();

  void Actions(InputPlayer& player, std::map<int, float>& raw) override;
  void Window(std::vector<WindowInput>& inputs) override;
  void FrameDone(InputSystem& input) override;

 private:
  void Compare();
  // Holds the keys of the frame after `done` frames on the keyboard, from the next update.
  void HoldKeys(InputSystem& input, const RecordedFrame* before, const RecordedFrame* next);
  const RecordedFrame* FrameAt(std::size_t run, int64_t inRun, int64_t step) const;
  World& m_world;
  const InputRecording& m_recording;
  StateDigest m_digest;
  std::size_t m_run = 0;
  int64_t m_inRun = 0;
  int64_t m_done = 0;
  std::size_t m_ask = 0;
  std::optional<int64_t> m_firstDifference;
  bool m_finished = false;
};

}  // namespace Orv::Engine
