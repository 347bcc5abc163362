/*
 * Checks how display settings and particle systems react to changes, without drawing anything. A
 * World comes first in each test, since Display::Current and the created objects belong to it;
 * settings are read back straight after they are set.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/core/Log.h"
#include "engine/display/ParticleSystem.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

TEST(Display, SettingsApplyAtOnceAndRefuseNonsense) {
  World world;
  Log::Capture log;
  auto& d = Display::Current();
  d.SetSupportedResolutions({{1280, 720, 60}, {2560, 1440, 144}});
  d.SetResolution(2560, 1440, FullScreenMode::ExclusiveFullScreen, 144);
  EXPECT_EQ(d.CurrentResolution(), (Resolution{2560, 1440, 144}));
  EXPECT_EQ(d.fullScreenMode(), FullScreenMode::ExclusiveFullScreen);
  EXPECT_EQ(d.SupportedResolutions()[1].ToString(), "2560 x 1440 @ 144Hz");
  // The mode passed here differs from the current one, so the checks show that a bad width rejects
  // the whole call and not just the size.
  d.SetResolution(0, 720, FullScreenMode::Windowed);
  EXPECT_EQ(d.width(), 2560) << "refused";
  EXPECT_EQ(d.fullScreenMode(), FullScreenMode::ExclusiveFullScreen);

  d.SetQualityLevel(3);
  EXPECT_EQ(d.QualityLevel(), 3);
  d.SetQualityLevel(9);
  EXPECT_EQ(d.QualityLevel(), 3) << "clamped to the last level";
  d.SetQualityLevel(-1);
  EXPECT_EQ(d.QualityLevel(), 0);
  d.SetVSyncCount(7);
  EXPECT_EQ(d.vSyncCount(), 4);
  d.SetTargetFrameRate(144);
  EXPECT_EQ(d.targetFrameRate(), 144);
  d.SetPhone(true);
  EXPECT_TRUE(d.IsPhone());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Three values were clamped (9, -1 and 7), so at least one clamp gives no warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(Display::FullScreenModeNames().size(), 4u);
}

TEST(Display, EachWorldStartsFromTheDefaults) {
  {
    // The inner scope ends this world before the second begins. Both values set here differ from
    // the defaults, false and 2, so a leftover would show.
    World first;
    Display::Current().SetPhone(true);
    Display::Current().SetQualityLevel(0);
  }
  World second;
  EXPECT_FALSE(Display::Current().IsPhone());
  EXPECT_EQ(Display::Current().QualityLevel(), 2);
}

TEST(ParticleSystem, PlaysOnActivationAndStopsWhenDisabled) {
  World world;
  auto& go = GameObject::Create("sparkles");
  auto& fx = go.AddComponent<ParticleSystem>();
  EXPECT_TRUE(fx.isPlaying());
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_TRUE(fx.isPlaying()) << "plays again whenever its object activates";
  fx.SetEnabled(false);
  EXPECT_FALSE(fx.isPlaying());

  auto& quiet = GameObject::Create("dust").AddComponent<ParticleSystem>();
  quiet.playOnAwake = false;
  quiet.gameObject().SetActive(false);
  // Adding the component to an active object has already started it, before playOnAwake could be
  // cleared. Switching the object off and on stops it and gives the flag its first chance to
  // count.
  quiet.gameObject().SetActive(true);
  EXPECT_FALSE(quiet.isPlaying());
  quiet.Play();
  EXPECT_TRUE(quiet.isPlaying());
}
