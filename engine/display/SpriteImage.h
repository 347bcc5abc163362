#pragma once
#include <string>

#include "engine/core/Assets.h"

namespace Orv::Engine {

// A sprite id that names an image file: the data names pictures by id ("Icon_Potion") and one
// table says which file of the content folder each id shows, so that many ids may share a file.
class SpriteImage : public Asset {
 public:
  std::string file;  // relative to the content folder
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("file", file);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Engine
