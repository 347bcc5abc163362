/*
 * Fills the asset database and then checks that the pictures and sounds its assets name can be
 * found. The sprite check works on each asset's written JSON, which SpriteIds walks recursively,
 * so an asset kind needs no code here as long as it uses the known field names. Problems gather as
 * text in one vector that is passed down by reference; none of them ends the check, so one run
 * reports them all.
 */
#include "content/Media.h"

#include <array>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/display/SpriteImage.h"

namespace Orv::Content {

using Engine::Json;

namespace {

// The fields by which the data kinds name a picture.
constexpr std::array<std::string_view, 6> kSpriteFields = {"icon",    "sprite",       "portrait",
                                                           "picture", "battlePortrait", "menuPortrait"};

bool IsSpriteField(const std::string& key) {
  for (auto field : kSpriteFields)
    if (key == field) return true;
  return false;
}

// The error_code overload answers false where the other would throw, so an unreadable path ends up
// as a problem line. A directory is false too.
bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// `path` only serves the message: key "moves", index 2 and key "icon" read as moves[2].icon.
void SpriteIds(const Json& j, const std::string& path, const Engine::AssetDatabase& db, const std::string& asset,
               std::vector<std::string>& problems) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string at = path.empty() ? it.key() : path + "." + it.key();
      if (IsSpriteField(it.key()) && it->is_string()) {
        const auto id = it->get<std::string>();
        // An empty id passes as "no picture".
        if (!id.empty() && !db.Get<Engine::SpriteImage>(id) && !db.Get<Engine::RenderTexture>(id))
          problems.push_back(asset + ": field '" + at + "' names the picture '" + id + "', which no sprite image is");
      } else {
        SpriteIds(*it, at, db, asset, problems);
      }
    }
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i)
      SpriteIds(j[i], path + "[" + std::to_string(i) + "]", db, asset, problems);
  }
}

}  // namespace

std::vector<std::string> CheckMedia(const Engine::AssetDatabase& db, const std::filesystem::path& contentRoot) {
  std::vector<std::string> problems;
  for (const auto* asset : db.All<Engine::Asset>()) SpriteIds(asset->Write(), "", db, asset->name, problems);
  for (const auto* image : db.All<Engine::SpriteImage>())
    if (image->file.empty() || !IsFile(contentRoot / image->file))
      problems.push_back("sprite image " + image->name + ": no picture file '" + image->file + "'");
  for (const auto* clip : db.All<Engine::AudioClip>())
    if (clip->soundFile.empty() || !IsFile(contentRoot / clip->soundFile))
      problems.push_back("clip " + clip->name + ": no sound file '" + clip->soundFile + "'");
  return problems;
}

std::vector<std::string> LoadGameData(Engine::AssetDatabase& db, const std::filesystem::path& contentRoot) {
  // Loading comes first because CheckMedia looks only at what the database already holds.
  db.LoadFolder(contentRoot / "data");
  auto problems = CheckMedia(db, contentRoot);
  for (const auto& problem : problems) Engine::Log::Error(problem);
  return problems;
}

}  // namespace Orv::Content
