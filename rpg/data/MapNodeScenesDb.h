#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Rpg {

// One world-map destination: the scene it enters (also its key in the party's map unlocks) and
// the name shown for it.
struct MapNodeScene {
  std::string sceneName;
  Common::LocalizedText displayName;

  template <class V>
  void Fields(V& v) {
    v("sceneName", sceneName);
    v("displayName", displayName);
  }
};

// The ordered destinations of the world-map menu (type "MapNodeScenesDb"); the registry holds the
// one in use.
class MapNodeScenesDb : public Engine::Asset {
 public:
  std::vector<MapNodeScene> mapNodeScenes;

  // The first destination whose scene name is `sceneName`; nullptr when none is.
  const MapNodeScene* Find(const std::string& sceneName) const {
    for (const MapNodeScene& scene : mapNodeScenes)
      if (scene.sceneName == sceneName) return &scene;
    return nullptr;
  }
  // Its display name in the current language; nothing when none is listed.
  std::optional<std::string> DisplayNameOf(const std::string& sceneName) const {
    const MapNodeScene* scene = Find(sceneName);
    return scene ? std::optional<std::string>(scene->displayName.Value()) : std::nullopt;
  }

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("mapNodeScenes", mapNodeScenes);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
