// The pictures and sounds the content folder ships, read by the desktop front end's own readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/SdlAudio.h"
#include "engine/desktop/Textures.h"
#include "engine/display/SpriteImage.h"
#include "tests/engine/desktop/DesktopFixture.h"

using namespace Orv::Engine;

namespace {

// Files under content/<folder> with one of the extensions, relative to the content folder.
std::vector<std::string> Shipped(const char* folder, std::initializer_list<const char*> extensions) {
  std::vector<std::string> files;
  const auto root = Application::ContentPath();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
    for (const char* ext : extensions)
      if (entry.is_regular_file() && entry.path().extension() == ext)
        files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

using ShippedMedia = Orv::Testing::DesktopWorld;

TEST_F(ShippedMedia, EveryPictureLoadsAsATexture) {
  Desktop::Textures textures;
  Log::Capture log;
  const auto pictures = Shipped("art", {".png"});
  ASSERT_FALSE(pictures.empty());
  for (const auto& file : pictures) {
    const auto info = textures.File(file);
    EXPECT_TRUE(info) << file;
    EXPECT_GE(info.width, 8) << file;
    EXPECT_GE(info.height, 8) << file;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A sprite id that a sprite image names draws that image's file; many ids share one texture.
TEST_F(ShippedMedia, ASpriteImageIdDrawsItsFile) {
  for (const char* id : {"DesktopTestPotion", "DesktopTestElixir"}) {
    auto image = std::make_unique<SpriteImage>();
    image->name = id;
    image->file = "art/icons/potion.png";
    ASSERT_TRUE(AssetDatabase::Main().Add(std::move(image)));
  }
  Desktop::Textures textures;
  const auto file = textures.File("art/icons/potion.png");
  ASSERT_TRUE(file);
  EXPECT_EQ(textures.Sprite("DesktopTestPotion").id, file.id);
  EXPECT_EQ(textures.Sprite("DesktopTestElixir").id, file.id);
}

TEST(ShippedSound, EveryEffectAndPiecePlaysOnTheSoundDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  World world;
  auto backend = std::make_unique<Desktop::SdlAudio>();
  std::string error;
  ASSERT_TRUE(backend->Open(&error)) << error;
  Desktop::SdlAudio* device = backend.get();
  world.System<AudioSystem>().SetBackend(std::move(backend));
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  Log::Capture log;
  const auto sounds = Shipped("sound", {".wav", ".ogg"});
  ASSERT_FALSE(sounds.empty());
  for (const auto& file : sounds) {
    AudioClip clip{file, 1.0f};
    clip.soundFile = file;
    source.clip = &clip;
    // Every file plays as an effect (decoded whole); pieces also stream as music.
    source.mixerGroup = "Effects";
    source.Play();
    EXPECT_EQ(device->ChannelsPlaying(), 1) << file;
    source.Stop();
    if (file.ends_with(".ogg")) {
      source.mixerGroup = "Music";
      source.Play();
      EXPECT_TRUE(device->MusicPlaying()) << file;
      source.Stop();
    }
    source.clip = nullptr;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
