#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/desktop/Gl.h"

namespace Orv::Engine::Desktop {

struct TextureInfo {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return id != 0; }
};

// Every texture the renderers draw with: image files of the content folder, loaded once, and the
// offscreen images of render-texture assets. A sprite id names a render texture asset of the
// main database, a sprite image asset (its file) or an image file relative to the content folder.
class Textures {
 public:
  Textures() = default;
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;
  ~Textures();

  // A missing or unreadable file gives an empty texture (and one error in the log).
  TextureInfo File(const std::string& relativePath);
  TextureInfo Sprite(const std::string& id);
  // The offscreen buffer of a render texture asset, made at its size on first use.
  RenderTarget& Target(const RenderTexture& texture);
  bool HasTarget(const RenderTexture& texture) const { return m_targets.count(&texture) > 0; }

  // Filtering by quality level: 0 bilinear, 1 and 2 trilinear, 3 and above anisotropic too.
  void SetQuality(int level);

 private:
  void ApplyFilter(GLuint id) const;
  std::map<std::string, TextureInfo> m_files;
  std::set<std::string> m_failed;
  std::map<const RenderTexture*, std::unique_ptr<RenderTarget>> m_targets;
  int m_quality = 2;
};

}  // namespace Orv::Engine::Desktop
