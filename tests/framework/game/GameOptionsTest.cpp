/*
 * Checks how GameOptions loads, repairs, applies and saves the settings, which are kept as JSON in
 * a text file. The Options fixture points the application's data path at a temporary folder, so a
 * test can write the file itself, load it and then compare the options' data, the running game and
 * the file. Loading fixes bad values, pushes the result into display and mixer and leaves a sound
 * file behind. Saving goes the other way and collects the values from the running game, so a value
 * that was never applied would be lost. Further tests cover the conversions between stored numbers
 * and levels, quality effects or button glyphs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImageEffect.h"
#include "engine/display/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "framework/game/GameOptions.h"
#include "framework/game/GameToolbox.h"
#include "framework/widgets/OrvButton.h"
#include "framework/input/OrvInput.h"
#include "framework/game/SaveHelper.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;
using Orv::Common::GameOptions;
using Orv::Common::GameOptionsData;

namespace {
// The folder is declared before the world and so outlives it. The data path is set after the
// component has been created but before a test loads or saves.
struct Options {
  Orv::Testing::TempFolder temp;
  World world;
  GameOptions& options;
  Options() : options(GameObject::Create("Options").AddComponent<GameOptions>()) {
    Application::SetPersistentDataPath(temp.path());
  }
  std::filesystem::path file() const { return temp.path() / "settings.txt"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // options read it.
  void Write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
  Json Read() const { return Json::parse(Orv::Common::SaveHelper::ReadTextFile(file())); }
};
// An unknown name fails the test but does not end it, since EXPECT_TRUE goes on.
float Level(const char* name) {
  float v = 1.0f;
  EXPECT_TRUE(AudioMixer::Main().GetFloat(name, v));
  return v;
}
}  // namespace

TEST(GameOptions, FirstStartWritesTheRunningGameInMemberOrder) {
  Options o;
  Display::Current().SetResolution(1600, 900, FullScreenMode::Windowed, 75);
  Display::Current().SetQualityLevel(3);
  Display::Current().SetTargetFrameRate(60);
  AudioMixer::Main().SetFloat("Effects", -12.0f);
  o.options.LoadGameSettings();

  Json j = o.Read();
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"resWidth", "resHeight", "resRefresh", "resScreen", "fullScreenMode",
                                             "quality", "vsync", "ao", "targetFramerate", "musicVolume",
                                             "effectsVolume", "ambientVolume", "voiceVolume", "inputDisplayValue",
                                             "keyboardLayout", "controllerLayout", "mouseHold"}));
  EXPECT_EQ(j["resWidth"], 1600);
  EXPECT_EQ(j["resRefresh"], 75);
  // 3 is the stored number of the windowed mode set above.
  EXPECT_EQ(j["fullScreenMode"], 3);
  EXPECT_EQ(j["quality"], 3);
  EXPECT_EQ(j["musicVolume"], 10);
  EXPECT_EQ(j["effectsVolume"], 3);
  EXPECT_EQ(j["resScreen"], 0);
  EXPECT_NE(Orv::Common::SaveHelper::ReadTextFile(o.file()).find("\n  \"resHeight\": 900,"), std::string::npos)
      << "indented";
}

TEST(GameOptions, SavedVolumesGoBackIntoTheMixerSoTheNextSaveKeepsThem) {
  Options o;
  GameOptionsData saved;
  saved.musicVolume = 4;
  saved.effectsVolume = 0;
  saved.ambientVolume = 7;
  saved.voiceVolume = 10;
  saved.quality = 1;
  o.Write(ToJson(saved).dump(2));
  o.options.LoadGameSettings();
  // Step 4 is four tenths of full amplitude: 20 * log10(0.4) is about -7.96 dB. Step 0 has no
  // finite logarithm and gets the floor of -80 dB.
  EXPECT_FLOAT_EQ(Level("Music"), -7.958f);
  EXPECT_FLOAT_EQ(Level("Effects"), -80.0f);
  // Saving reads the volumes back from the mixer. If loading had not put them there, the mixer's
  // own levels would overwrite the player's choice in the file.
  o.options.SaveGameSettings();
  Json j = o.Read();
  EXPECT_EQ(j["musicVolume"], 4);
  EXPECT_EQ(j["effectsVolume"], 0);
  EXPECT_EQ(j["ambientVolume"], 7);
}

TEST(GameOptions, BadFilesNeverStopStartUpAndAreReplacedBySoundOnes) {
  // The first three texts are unusable as a whole and end with the fallback, music 10 and quality
  // 2. After that each member is judged on its own: 99999999999 does not fit an int, so quality
  // falls back to 2 while music keeps its 5. A member that is absent from a valid object becomes
  // 0, not the fallback.
  struct Case {
    const char* name;
    const char* text;
    float music;  // what the record ends with
    int quality;
  } cases[] = {
      {"not JSON", "{\"musicVolume\": 3,", 10, 2},
      {"not an object", "[1, 2, 3]", 10, 2},
      {"empty", "", 10, 2},
      {"wrong kinds", R"({"musicVolume": "loud", "quality": 1.5, "vsync": 1})", 10, 2},
      {"out of range", R"({"musicVolume": 42, "effectsVolume": -3, "quality": 1})", 10, 1},
      {"huge integer", R"({"quality": 99999999999, "musicVolume": 5})", 5, 2},
      {"missing members stay 0", R"({"quality": 0})", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.Write(c.text);
    Log::Capture log;
    o.options.LoadGameSettings();
    EXPECT_FLOAT_EQ(o.options.data.musicVolume, c.music);
    EXPECT_EQ(o.options.data.quality, c.quality);
    EXPECT_EQ(Display::Current().QualityLevel(), c.quality) << "applied";
    GameOptionsData reread;
    // FromJson returns the problems it found, so an empty result means that nothing in the
    // rewritten file needs repair.
    EXPECT_TRUE(FromJson(o.Read(), reread).empty()) << "the file on disk is sound again";
    EXPECT_EQ(reread.musicVolume, c.music);
    // Only this row need not log anything: its one member is valid, and absent ones are simply 0.
    if (std::string(c.name) != "missing members stay 0") {
      EXPECT_GT(log.Lines().size(), 0u);
    }
  }
}

TEST(GameOptions, OutOfRangeVolumesAreClamped) {
  Options o;
  o.Write(R"({"musicVolume": 42, "effectsVolume": -3, "voiceVolume": 6.5})");
  Log::Capture log;
  o.options.LoadGameSettings();
  EXPECT_EQ(o.options.data.musicVolume, 10.0f);
  EXPECT_EQ(o.options.data.effectsVolume, 0.0f);
  EXPECT_EQ(o.options.data.voiceVolume, 6.5f);
  // The record keeps 6.5, but the mixer gets the level of step 6, as the fraction is dropped. Step
  // 7 would be -3.098 dB.
  EXPECT_FLOAT_EQ(Level("Voice"), -4.436f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "musicVolume"));
}

TEST(GameOptions, VolumeStepsAndLevels) {
  World world;
  auto& options = GameObject::Create("Options").AddComponent<GameOptions>();
  // A step is a tenth of full amplitude, rounded: -12 dB is 10^(-12/20), about 0.251, which makes
  // 2.5 tenths and so step 3. -80 dB and below give 0, and levels above 0 dB stay at 10.
  struct Case {
    float dB;
    float step;
  } cases[] = {{-80.0f, 0}, {-120.0f, 0}, {-12.0f, 3}, {-19.999f, 1}, {-20.0f, 1}, {0.0f, 10}, {6.0f, 10}};
  for (const auto& c : cases) {
    AudioMixer::Main().SetFloat("Music", c.dB);
    EXPECT_EQ(options.GetVolume("Music"), c.step) << c.dB;
  }
  // A name that was given no level reads as full volume.
  EXPECT_EQ(options.GetVolume("Crowd"), 10.0f);
  options.SetVolume("Music", 7.9f);
  EXPECT_FLOAT_EQ(Level("Music"), -3.098f);
  // SetVolume throws where loading clamps, so values from a file have to be brought into range
  // before they are applied.
  EXPECT_THROW(options.SetVolume("Music", 11.0f), std::out_of_range);
  EXPECT_THROW(options.SetVolume("Music", -1.0f), std::out_of_range);
}

TEST(GameOptions, QualityDecidesPostProcessingAndAntialiasing) {
  Options o;
  auto& camObject = GameObject::Create("Camera");
  camObject.SetTag("MainCamera");
  auto& cam = camObject.AddComponent<Camera>();
  // Post-processing starts at quality 2; between 2 and 3 only the kind of antialiasing changes.
  struct Case {
    int quality;
    bool post;
    AntialiasingMode aa;
  } cases[] = {{0, false, AntialiasingMode::None},
               {1, false, AntialiasingMode::None},
               {2, true, AntialiasingMode::FastApproximate},
               {3, true, AntialiasingMode::SubpixelMorphological}};
  for (const auto& c : cases) {
    o.options.data.quality = c.quality;
    o.options.data.musicVolume = 10;
    o.options.ApplySettings();
    EXPECT_EQ(cam.renderPostProcessing, c.post) << c.quality;
    EXPECT_EQ(cam.antialiasing, c.aa) << c.quality;
  }
}

// The scene's profile is the one post-processing cameras apply once the options wake.
TEST(GameOptions, ItsPostProcessingProfileIsTheScenes) {
  World world;
  PostProcessProfile warm;
  auto& holder = GameObject::Create("Options");
  // While the object is inactive the component does not wake, so the profile can be set first and
  // is still unset for the cameras below.
  holder.SetActive(false);
  holder.AddComponent<GameOptions>().postProcessProfile = &warm;
  EXPECT_EQ(PostProcessing::Current().profile, nullptr);
  holder.SetActive(true);
  EXPECT_EQ(PostProcessing::Current().profile, &warm);
}

TEST(GameOptions, GlyphChoiceTable) {
  using Orv::Common::InputDisplay;
  struct Case {
    int stored;
    InputDisplay display;
  } cases[] = {{0, InputDisplay::Auto},        {1, InputDisplay::Xbox},  {2, InputDisplay::Playstation},
               {3, InputDisplay::Nintendo},    {4, InputDisplay::Steam}, {9, InputDisplay::Auto},
               {-1, InputDisplay::Auto}};
  // Numbers outside 0 to 4, such as 9 and -1, are read as Auto.
  for (const auto& c : cases) EXPECT_EQ(GameOptions::IntToInputDisplay(c.stored), c.display) << c.stored;
  // Keyboard and Mouse have no number of their own. They are stored as 0 and come back as Auto.
  for (auto d : {InputDisplay::Auto, InputDisplay::Keyboard, InputDisplay::Mouse})
    EXPECT_EQ(GameOptions::InputDisplayToInt(d), 0);
  EXPECT_EQ(GameOptions::InputDisplayToInt(InputDisplay::Steam), 4);
}

TEST(GameOptions, InputSettingsAreSavedAndApplied) {
  using namespace Orv::Common;
  Options o;
  OrvInput::inputDisplay() = InputDisplay::Playstation;
  OrvButton::GLOBAL_HOLD() = false;
  // Saving takes both values from the running input state, not from what the options' data held
  // before.
  o.options.SaveGameSettings();
  EXPECT_EQ(o.Read()["inputDisplayValue"], 2);
  EXPECT_EQ(o.Read()["mouseHold"], 0);

  // The new values differ from the saved ones, so the checks below cannot pass on what is left
  // from the first half.
  o.options.data.inputDisplayValue = 3;
  o.options.data.mouseHold = 1;
  o.options.ApplySettings();
  EXPECT_EQ(OrvInput::inputDisplay(), InputDisplay::Nintendo);
  EXPECT_TRUE(OrvButton::GLOBAL_HOLD());
}

TEST(GameOptions, ToolboxRunsTheInputStartUp) {
  World world;
  // Cleared first, so that a hook set earlier cannot make the check pass.
  Orv::Engine::CameraInput::AxisHook() = nullptr;
  GameObject::Create("Toolbox").AddComponent<Orv::Common::GameToolbox>();
  EXPECT_TRUE(static_cast<bool>(Orv::Engine::CameraInput::AxisHook())) << "the camera rig reads the game's input";
}

// Whole numbers no screen could write are put back in range, in memory and in the file; a
// choice the game reads as its default is stored as that default.
TEST(GameOptions, OutOfRangeWholeNumbersAreClampedAndRewritten) {
  Options o;
  o.Write(R"({"resWidth": -5, "resHeight": 99999, "resRefresh": -1, "resScreen": 7, "fullScreenMode": 77,
              "quality": 99, "vsync": -5, "ao": -2, "targetFramerate": -7, "musicVolume": 5,
              "inputDisplayValue": 9, "keyboardLayout": 42, "controllerLayout": -1, "mouseHold": 2})");
  Log::Capture log;
  o.options.LoadGameSettings();
  // Sizes, modes and quality go to the nearest bound: 99999 becomes 16384 and 77 becomes 3. The
  // lowest frame rate is -1, so -7 ends there and not at 0. The input choices go to their default
  // 0 instead: 9 does not become 4, and a mouseHold of 2 does not become 1.
  struct Case {
    const char* member;
    int value;
  } cases[] = {{"resWidth", 0},       {"resHeight", 16384},      {"resRefresh", 0},       {"resScreen", 2},
               {"fullScreenMode", 3}, {"quality", 3},            {"vsync", 0},            {"ao", 0},
               {"targetFramerate", -1}, {"inputDisplayValue", 0}, {"keyboardLayout", 0}, {"controllerLayout", 0},
               {"mouseHold", 0}};
  Json memory = ToJson(o.options.data), file = o.Read();
  for (const auto& c : cases) {
    EXPECT_EQ(memory[c.member], c.value) << c.member;
    EXPECT_EQ(file[c.member], c.value) << c.member << " in the file";
    // The quotes belong to the searched text, so a short name such as 'ao' cannot match inside
    // another word.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("'") + c.member + "'")) << c.member;
  }
  EXPECT_EQ(file["musicVolume"], 5) << "sound members stay";
  EXPECT_EQ(Display::Current().QualityLevel(), 3);
  EXPECT_EQ(Display::Current().vSyncCount(), 0);
}

// A settings file that is a pipe, a link to an endless device or far too large is a bad file
// like any other: start-up does not wait or read it whole, and a sound file takes its place.
TEST(GameOptions, SettingsThatAreNotASmallRegularFileFallBack) {
  // Opening a pipe without a writer normally blocks, and /dev/zero never ends, so the loader has
  // to look at the kind of file before it reads. The huge file holds valid JSON with quality 1; a
  // loader that ignored the size would end with 1 instead of the running game's 2.
  for (const char* kind : {"pipe", "device", "huge"}) {
    SCOPED_TRACE(kind);
    Options o;
    std::string k = kind;
    if (k == "pipe") {
      ASSERT_EQ(::mkfifo(o.file().c_str(), 0600), 0);
    }
    if (k == "device") std::filesystem::create_symlink("/dev/zero", o.file());
    if (k == "huge") o.Write("{\"quality\": 1, \"x\": \"" + std::string(Orv::Common::SaveHelper::kMaxSettingsBytes, 'x') + "\"}");
    Display::Current().SetQualityLevel(2);
    Log::Capture log;
    o.options.LoadGameSettings();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read")) << kind;
    EXPECT_EQ(o.options.data.quality, 2) << "the running game's settings";
    // symlink_status does not follow links, so this also proves that the link itself was replaced
    // and not written through.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(o.file())));
    EXPECT_EQ(o.Read()["quality"], 2);
  }
}
