// The media check reports every picture or sound the data names and the content folder lacks.
#include <gtest/gtest.h>

#include <fstream>

#include "content/Content.h"
#include "content/Media.h"
#include "engine/core/World.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv;

// Runs the check on a real temporary folder holding one picture and one sound, against a small
// database that names those two and several that are absent.
TEST(MediaCheck, NamesEachMissingPictureAndSound) {
  Engine::World world;
  Content::RegisterContent(world);
  Testing::TempFolder content;
  std::filesystem::create_directories(content.path() / "art");
  // The contents are plain text, not image data, so a file passes here by existing, without having
  // to decode.
  std::ofstream(content.path() / "art" / "potion.png") << "png";
  std::ofstream(content.path() / "beep.wav") << "wav";
  Engine::AssetDatabase db;
  db.LoadText(R"({"assets": [
    {"type": "SpriteImage", "name": "Icon_Potion", "file": "art/potion.png"},
    {"type": "SpriteImage", "name": "Icon_Gone", "file": "art/gone.png"},
    {"type": "RenderTexture", "name": "Minimap"},
    {"type": "Item", "name": "Potion", "icon": "Icon_Potion"},
    {"type": "Item", "name": "Ether", "icon": "Icon_Ether"},
    {"type": "Item", "name": "Map", "icon": "Minimap"},
    {"type": "Item", "name": "none", "icon": ""},
    {"type": "AudioClip", "name": "Beep", "length": 1.0, "soundFile": "beep.wav"},
    {"type": "AudioClip", "name": "Quiet", "length": 1.0},
    {"type": "AudioClip", "name": "Lost", "length": 1.0, "soundFile": "lost.ogg"}]})",
              "media.json");
  // Icon_Ether names no asset, yet Errors() is expected to stay empty; reporting it is left to
  // CheckMedia.
  db.ResolveReferences();
  ASSERT_TRUE(db.Errors().empty());
  // The vectors are compared whole, so order counts and an extra message fails too. Ether comes
  // before Icon_Gone although the data lists it later. The render texture Minimap is accepted as
  // an icon.
  const std::vector<std::string> expected = {
      "Ether: field 'icon' names the picture 'Icon_Ether', which no sprite image is",
      "sprite image Icon_Gone: no picture file 'art/gone.png'",
      "clip Quiet: no sound file ''",
      "clip Lost: no sound file 'lost.ogg'",
  };
  EXPECT_EQ(Content::CheckMedia(db, content.path()), expected);
}
