#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace Orv::Content {

// The pictures and sounds the data names, against the content folder: every sprite id an asset
// names is a sprite image (or a render texture) of the database, every sprite image's file
// exists, and every clip names a sound file that exists. One line per problem, naming the asset,
// the field and the id or file.
std::vector<std::string> CheckMedia(const Engine::AssetDatabase& db, const std::filesystem::path& contentRoot);

// Loads the game's data from the content folder into `db` and checks its media; every problem is
// in the log, and those of the media check are returned (the database keeps its own).
std::vector<std::string> LoadGameData(Engine::AssetDatabase& db, const std::filesystem::path& contentRoot);

}  // namespace Orv::Content
