/*
 * Records a run of the game and replays it to see whether it ends the same way. A recording holds
 * the start files, the seed, the clock, the asks and what is needed to compare each frame's
 * Digest; a replay begins from the same values and performs the same asks. Both sides share Begin,
 * Perform, Digest and FilesLeft, so a change to what Digest mixes in makes existing recordings
 * differ. LayOut has to write the start files before the replayed game reads them. BeforeFrame
 * comes ahead of each world step, and Finish or Verdict after the last.
 */
#include "app/startup/PlayRecording.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>
#include <vector>

#include "app/save/Saver.h"
#include "app/startup/VelloraController.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/DateTime.h"
#include "framework/scenes/SceneController.h"
#include "framework/scenes/ScreenFader.h"
#include "engine/animation/Animator.h"
#include "framework/core/Tools.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Vellora {

namespace fs = std::filesystem;

namespace {
// Files bigger than this are no settings or slots of this game; they are neither kept nor read.
constexpr std::size_t kLargestFile = 64u << 20;

bool IsStartFile(const fs::path& relative) {
  const std::string text = relative.generic_string();
  // Only files directly in Save count: "Save/a.sav" passes, "Save/old/a.sav" has the parent
  // "Save/old" and does not. The generic form uses forward slashes on every platform, so recorded
  // names match between systems.
  return text == "settings.txt" || (relative.parent_path() == "Save" && relative.extension() == ".sav");
}

template <class F>
void EachStartFile(const fs::path& folder, F&& each) {
  // With an error code instead of exceptions, a folder that does not exist counts as empty:
  // opening it sets ec and the loop does not start. A fresh data folder without Save is therefore
  // fine.
  std::error_code ec;
  for (const fs::path& sub : {folder, folder / "Save"}) {
    for (fs::directory_iterator it(sub, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const fs::path relative = fs::relative(it->path(), folder, ec);
      if (!ec && IsStartFile(relative)) each(relative.generic_string(), it->path());
    }
  }
}

void Mix(uint64_t& h, uint64_t v) {
  // The old value of h takes part in the sum, so the order of the calls counts: the same values
  // mixed in another order give another digest.
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
// The bits are mixed, not the rounded value, so the smallest drift shows; 0.0 and -0.0 also count
// as different.
void Mix(uint64_t& h, float v) { Mix(h, static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
void Mix(uint64_t& h, std::string_view text) { Mix(h, Engine::InputRecording::Hash(text)); }

// Adds an active object, then its children in turn, to the placement chain of the digest: its
// local placement and number of children. An object's lanes are multiplied apart, so that each
// object adds a single multiply to the chain.
void MixPlacements(uint64_t& placed, const Engine::Transform& t) {
  // A switched-off object adds nothing itself, but its parent's childCount still includes it.
  if (!t.gameObject().activeInHierarchy()) return;
  // Puts a in the upper 32 bits and b in the lower: bits(1.0f, 0.0f) is 0x3F80000000000000. The
  // ten floats of a placement thus fit into five words.
  auto bits = [](float a, float b) {
    return static_cast<uint64_t>(std::bit_cast<uint32_t>(a)) << 32 | std::bit_cast<uint32_t>(b);
  };
  const Engine::Vector3 p = t.localPosition(), s = t.localScale();
  const Engine::Quaternion q = t.localRotation();
  // Each lane has its own multiplier, because with a plain exclusive or two equal lanes would
  // cancel out and swapped lanes would go unnoticed.
  const uint64_t lanes = bits(p.x, p.y) * 0x9E3779B97F4A7C15ull ^ bits(p.z, q.x) * 0xC2B2AE3D27D4EB4Full ^
                         bits(q.y, q.z) * 0x165667B19E3779F9ull ^ bits(q.w, s.x) * 0xD6E8FEB86659FD93ull ^
                         bits(s.y, s.z) * 0xFF51AFD7ED558CCDull ^ static_cast<uint64_t>(t.childCount());
  // A multiplication carries changes only towards the higher bits, so the shift first brings the
  // upper bits of lanes down. Multiplying after each object also makes the order of the objects
  // count.
  placed = (placed ^ lanes ^ (lanes >> 29)) * 0xBF58476D1CE4E5B9ull;
  for (const Engine::Transform* child : t.Children()) MixPlacements(placed, *child);
}

// The parts are views into words, so the text must outlive them. "load a" gives "load" and "a";
// extra blanks add no empty parts, and a text of blanks alone gives none. Slot and scene names in
// an ask must therefore contain no blank.
std::vector<std::string_view> Split(std::string_view words) {
  std::vector<std::string_view> out;
  while (!words.empty()) {
    const auto blank = words.find(' ');
    if (blank != 0) out.push_back(words.substr(0, blank));
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return out;
}
}  // namespace

PlayClock::PlayClock(Engine::World& world) : m_world(world) {
  // Before the input hook and every component, so that the whole frame reads one time.
  world.AddPhaseHook(
      Engine::FramePhase::BeginFrame,
      [this] {
        // Without a start the hook leaves the clock alone, as in ordinary play. With one, the time
        // is worked out from the start each frame and not added up: a start at 12:00:00, 90
        // seconds of unscaled time and 30 extra give 12:02:00.
        if (start)
          m_world.System<Common::LocalClock>().Set(
              Common::DateTime::FromTicks(*start).AddSeconds(m_world.UnscaledTime() + extraSeconds));
      },
      -200);
}

std::map<std::string, std::string> PlayRecording::ReadStartFiles(const fs::path& dataFolder) {
  // The map sorts by name, so the result does not depend on the order in which the directory lists
  // its files.
  std::map<std::string, std::string> files;
  EachStartFile(dataFolder, [&](const std::string& name, const fs::path& path) {
    try {
      files[name] = Engine::Files::ReadRegular(path, kLargestFile);
    } catch (const std::exception&) {
      // A file that cannot be read is one the run cannot read either.
    }
  });
  return files;
}

// The settings' screen size, rate and mode are the host's (the window's, or the headless
// display's), written back whenever the options are; a run judged in the window against one
// recorded headless, or the other way round, compares the settings without them.
std::string PlayRecording::SettingsAsCompared(const std::string& bytes) {
  // Parsing without exceptions turns broken text into a value that is no object, and such settings
  // are compared byte for byte.
  Engine::Json document = Engine::Json::parse(bytes, nullptr, false);
  if (!document.is_object()) return bytes;
  // Only keys that are there are set to 0, so a key present in one run and absent in the other
  // still counts as a difference. Writing the document out again also evens out its spacing.
  for (const char* key : {"resWidth", "resHeight", "resRefresh", "fullScreenMode"})
    if (document.contains(key)) document[key] = 0;
  return Engine::JsonText(document);
}

std::map<std::string, Engine::RecordedFile> PlayRecording::FilesLeft(const fs::path& dataFolder) {
  std::map<std::string, Engine::RecordedFile> left;
  for (const auto& [name, bytes] : ReadStartFiles(dataFolder)) {
    const std::string compared = name == "settings.txt" ? SettingsAsCompared(bytes) : bytes;
    // Size and hash stand for the contents, so a recording does not carry the final files
    // themselves.
    left[name] = {compared.size(), Engine::InputRecording::Hash(compared)};
  }
  return left;
}

bool PlayRecording::LayOut(const Engine::InputRecording& recording, const fs::path& dataFolder, std::string* error) {
  // Stops at the first failure and leaves the files written so far. Files already in the folder
  // are not removed, so a save left from elsewhere would be counted by FilesLeft and could fail
  // the verdict.
  for (const auto& [name, bytes] : recording.files) {
    const fs::path path = dataFolder / fs::path(name);
    try {
      // Save does not exist in a fresh folder, and the write needs its parent to be there.
      fs::create_directories(path.parent_path());
      Engine::Files::ReplaceDurably(path, bytes);
    } catch (const std::exception& e) {
      if (error) *error = "the recording's file '" + name + "' could not be written: " + e.what();
      return false;
    }
  }
  return true;
}

void PlayRecording::Begin(Engine::World& world, uint64_t seed, int64_t clock) {
  // A source set earlier is dropped before seeding, so that the run draws from the seeded numbers.
  Common::Tools::SetRandomSource(nullptr);
  Common::Tools::SeedRandom(seed);
  auto& playClock = world.System<PlayClock>();
  playClock.start = clock;
  playClock.extraSeconds = 0.0;
  // The hook sets the clock only when the next frame begins; code that asks for the time before
  // that must already get the recorded one.
  world.System<Common::LocalClock>().Set(Common::DateTime::FromTicks(clock).AddSeconds(world.UnscaledTime()));
}

uint64_t PlayRecording::Digest(Engine::World& world) {
  uint64_t h = 0;
  Mix(h, std::bit_cast<uint64_t>(world.GameTime()));
  Mix(h, world.ActiveScene() ? std::string_view(world.ActiveScene()->name()) : std::string_view());
  Mix(h, static_cast<uint64_t>(world.Objects().size()));
  // Every active object's local placement and number of children, scene by scene from the roots
  // down: what the objects' places in the world follow from, read without walking up the
  // hierarchy for each, and an inactive object's children not visited at all.
  uint64_t placed = 0x243F6A8885A308D3ull;
  std::vector<Engine::Scene*> scenes = world.LoadedScenes();
  // The persistent scene is added only when the list lacks it, or its objects would be mixed in
  // twice.
  if (std::find(scenes.begin(), scenes.end(), &world.PersistentScene()) == scenes.end())
    scenes.push_back(&world.PersistentScene());
  for (const Engine::Scene* scene : scenes) {
    for (const Engine::GameObject* root : scene->rootObjects()) MixPlacements(placed, root->transform());
    // The root count closes each scene, so moving an object from the end of one scene to the start
    // of the next changes the digest.
    placed = (placed ^ static_cast<uint64_t>(scene->rootCount())) * 0xBF58476D1CE4E5B9ull;
  }
  Mix(h, placed);
  if (const Rpg::RpgController* game = Rpg::RpgController::Instance()) {
    // The three flags take bits 0, 1 and 2: a battle with the main menu open gives 1 + 4 = 5.
    Mix(h, static_cast<uint64_t>(game->inBattle) | static_cast<uint64_t>(game->inEvent) << 1 |
               static_cast<uint64_t>(game->inMainMenu) << 2);
    if (const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty()) {
      Mix(h, party->sceneName);
      if (const Rpg::Inventory* bag = party->partyInventory.Get()) {
        Mix(h, bag->gold);
        // The bags are always taken in this order, so an entry moved from one bag to another
        // changes the digest although the total stays the same.
        for (const Rpg::InventoryBag* list : {&bag->consumables, &bag->equipments, &bag->bombs, &bag->components, &bag->keys})
          Mix(h, static_cast<uint64_t>(list->size()));
      }
    }
  }
  return h;
}

bool PlayRecording::Perform(Engine::World& world, std::string_view words, std::string* error) {
  const auto w = Split(words);
  auto fail = [&](const std::string& why) {
    if (error) *error = "the ask '" + std::string(words) + "' " + why;
    return false;
  };
  if (w.empty()) return fail("is empty");
  const std::string_view verb = w[0];
  // Handled before the game is looked up, because moving the clock needs no running game.
  if (verb == "later" && w.size() == 2) {
    double seconds = 0.0;
    const auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seconds);
    // The whole word must be a number: "5s" stops at the s and is refused. "inf" and "nan" do
    // parse, which is why the value is tested for being finite.
    if (ec != std::errc() || end != w[1].data() + w[1].size() || !std::isfinite(seconds) || seconds < 0.0)
      return fail("needs a number of seconds of 0 or more");
    auto& clock = world.System<PlayClock>();
    clock.extraSeconds += seconds;
    // The jump is kept in extraSeconds, since the hook works the time out anew each frame and
    // would undo a plain advance. Two asks of 60 seconds add up to 120.
    if (clock.start)
      world.System<Common::LocalClock>().Set(
          Common::DateTime::FromTicks(*clock.start).AddSeconds(world.UnscaledTime() + clock.extraSeconds));
    else
      world.System<Common::LocalClock>().Advance(seconds);
    return true;
  }
  VelloraController* shell = VelloraController::Instance();
  Rpg::RpgController* running = Rpg::RpgController::Instance();
  if (!shell || !running) return fail("finds no running game");
  // An exception becomes a failed ask with its message, so the caller can log it or keep it for
  // the verdict and go on.
  try {
    if (verb == "new-game" && w.size() == 1) {
      shell->NewGame();
    } else if (verb == "load" && w.size() == 2) {
      if (!shell->LoadGame(std::string(w[1]))) return fail("could not load the slot");
    } else if (verb == "save" && w.size() == 2) {
      if (!shell->saver) return fail("finds no saver");
      shell->saver->Save(std::string(w[1]));
    } else if (verb == "scene" && w.size() == 3) {
      running->ChangeScene(std::string(w[1]), std::string(w[2]));
    } else if (verb == "generic-scene" && w.size() == 2) {
      running->ChangeGenericScene(std::string(w[1]), true);
    } else if (verb == "restart" && w.size() == 1) {
      running->RestartGame();
    } else {
      return fail(
          "is not one the game knows (new-game, load SLOT, save SLOT, scene NAME SPAWN, generic-scene NAME, "
          "restart, later SECONDS)");
    }
  } catch (const std::exception& e) {
    return fail(std::string("failed: ") + e.what());
  }
  return true;
}

bool PlayRecording::TitleShows() {
  const Common::SceneController* loader = Common::SceneController::Instance();
  const Common::ScreenFader* fader = Common::ScreenFader::Instance();
  const Rpg::RpgController* running = Rpg::RpgController::Instance();
  // The fader must be back in "Normal" and no event may run: a title scene that is loaded but
  // still fading in does not count. Each pointer is tested before it is used.
  return loader && loader->IsLoaded("Title") && fader && fader->animator &&
         fader->animator->GetCurrentAnimatorStateInfo(0).IsName("Normal") && running && !running->inGlobalEvent &&
         !running->inEvent && VelloraController::Instance();
}

// ---------------------------------------------------------------- recording

namespace {
int64_t ClockNow(Engine::World& world) {
  const auto& clock = world.System<Common::LocalClock>();
  // When the game's clock is already fixed, the recording starts from that time and not from the
  // host's.
  return clock.fixed ? clock.fixed->ticks : Common::DateTime::Now().ticks;
}
}  // namespace

RecordedPlay::RecordedPlay(Engine::World& world, const fs::path& dataFolder, uint64_t seed, std::string start)
    : m_world(world), m_folder(dataFolder), m_recorder(world, m_recording, [&world] { return PlayRecording::Digest(world); }) {
  // The recorder was given m_recording before these fields are filled, so they are set in place.
  // The seed and clock stored are the very values passed to Begin below, as the replay will pass
  // them.
  m_recording.seed = seed;
  m_recording.clock = ClockNow(world);
  m_recording.start = std::move(start);
  // Read before the first frame, while the folder still holds what the run starts from.
  m_recording.files = PlayRecording::ReadStartFiles(dataFolder);
  // A run that starts at the title needs no ask, so BeforeFrame has nothing left to do.
  m_started = m_recording.start == "title";
  PlayRecording::Begin(world, seed, m_recording.clock);
}

void RecordedPlay::BeforeFrame() {
  if (m_started || !PlayRecording::TitleShows()) return;
  // Set before the ask, so that one that fails is logged once and not tried again every frame.
  m_started = true;
  std::string error;
  // "new" becomes "new-game"; any other start is a slot name, so "slot1" becomes "load slot1".
  if (!Ask(m_recording.start == "new" ? "new-game" : "load " + m_recording.start, &error)) Engine::Log::Error(error);
}

bool RecordedPlay::Ask(std::string words, std::string* error) {
  // Performed first and noted after: an ask the game refused does not enter the recording, so the
  // replay is not made to repeat it.
  if (!PlayRecording::Perform(m_world, words, error)) return false;
  m_recorder.Ask(std::move(words));
  return true;
}

const Engine::InputRecording& RecordedPlay::Finish() {
  // The recorder is closed first, then the files are read as the run left them.
  m_recorder.Finish();
  m_recording.results = PlayRecording::FilesLeft(m_folder);
  return m_recording;
}

// ---------------------------------------------------------------- replay

ReplayedPlay::ReplayedPlay(Engine::World& world, const Engine::InputRecording& recording, fs::path dataFolder)
    : m_world(world),
      m_recording(recording),
      m_folder(std::move(dataFolder)),
      m_replayer(world, recording, [&world] { return PlayRecording::Digest(world); }) {
  PlayRecording::Begin(world, recording.seed, recording.clock);
}

std::optional<float> ReplayedPlay::BeforeFrame() {
  for (const std::string& ask : m_replayer.DueAsks()) {
    std::string error;
    // The replay goes on after a failed ask but keeps only the first failure, since later ones may
    // merely follow from it. With no frame done yet the text says "before frame 1".
    if (!PlayRecording::Perform(m_world, ask, &error) && m_askFailed.empty())
      m_askFailed = "before frame " + std::to_string(m_replayer.FramesDone() + 1) + ", " + error;
  }
  // The frame's length comes after its asks, so they act on the state before the step, as they did
  // while recording. An empty result ends the replay.
  return m_replayer.NextFrameSeconds();
}

// Steps by the recorded frame lengths, not by real time, so the speed of the machine does not
// change the result.
void ReplayedPlay::RunHeadless() {
  while (const auto seconds = BeforeFrame()) m_world.Step(*seconds);
}

std::string ReplayedPlay::Verdict() {
  m_replayer.Finish();
  const int64_t total = m_recording.FrameCount();
  // The checks run from the broadest failure to the narrowest, and the first one found is the
  // answer; an empty text means the runs agree. A replay cut short is reported first, as its files
  // could not be expected to match.
  if (m_replayer.FramesDone() < total)
    return "the replay stopped after frame " + std::to_string(m_replayer.FramesDone()) + " of " + std::to_string(total);
  if (const auto frame = m_replayer.FirstDifference())
    return "the state differs from the recording's after frame " + std::to_string(*frame) +
           (m_askFailed.empty() ? "" : "; " + m_askFailed);
  if (!m_askFailed.empty()) return m_askFailed;
  const auto left = PlayRecording::FilesLeft(m_folder);
  // The files are compared both ways: this loop finds missing and changed ones, the next finds
  // those the recorded run did not leave.
  for (const auto& [name, file] : m_recording.results) {
    const auto found = left.find(name);
    if (found == left.end()) return "the run left no file '" + name + "'";
    if (found->second != file) return "the file '" + name + "' differs from the recorded run's";
  }
  for (const auto& [name, file] : left)
    if (!m_recording.results.contains(name)) return "the run left a file the recorded one did not: '" + name + "'";
  return "";
}

}  // namespace Orv::Vellora
