/*
 * Turns image files and render-texture assets into GL textures for drawing. Sprite resolves an id
 * and ends in either Target or File, and File keeps both its successes and its failures, so the
 * disk is read once per path. SetQuality refilters what is already loaded, while new files get the
 * current level as they load. The GL calls, including those in the destructor, need a current
 * context.
 */
#include "engine/desktop/Textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/display/SpriteImage.h"

namespace Orv::Engine::Desktop {

Textures::~Textures() {
  // Only file textures are deleted here; the render targets go with their unique_ptrs.
  for (auto& [path, info] : m_files)
    if (info.id) glDeleteTextures(1, &info.id);
}

TextureInfo Textures::File(const std::string& relativePath) {
  if (relativePath.empty()) return {};
  if (auto it = m_files.find(relativePath); it != m_files.end()) return it->second;
  // A failed path is not tried again during this object's life, even if the file appears later.
  if (m_failed.count(relativePath)) return {};
  const auto path = Application::ContentPath() / relativePath;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  // On a little-endian machine this packed format lies in memory as R, G, B, A bytes, which is
  // what GL_RGBA with GL_UNSIGNED_BYTE reads.
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Image '" + relativePath + "' cannot be read: " + std::string(IMG_GetError()));
    m_failed.insert(relativePath);
    return {};
  }
  TextureInfo info{0, rgba->w, rgba->h};
  glGenTextures(1, &info.id);
  glBindTexture(GL_TEXTURE_2D, info.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts row length in pixels, SDL's pitch in bytes, at 4 bytes a pixel. This covers rows
  // with padding at the end.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  // Image rows run top down; the renderers' texture coordinates run bottom up.
  std::vector<unsigned char> flipped(static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(rgba->h));
  // With 3 rows, row 0 of the copy takes row 2 of the image.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&flipped[static_cast<std::size_t>(y) * rgba->pitch],
                static_cast<unsigned char*>(rgba->pixels) + static_cast<std::size_t>(rgba->h - 1 - y) * rgba->pitch,
                static_cast<std::size_t>(rgba->pitch));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // Unpack state is global to the context, so it is reset to keep later uploads from using this
  // image's row length.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glGenerateMipmap(GL_TEXTURE_2D);
  SDL_FreeSurface(rgba);
  ApplyFilter(info.id);
  m_files[relativePath] = info;
  return info;
}

// The order decides when an id fits more than one kind: render texture, then sprite image, then
// plain file path.
TextureInfo Textures::Sprite(const std::string& id) {
  if (id.empty()) return {};
  if (const auto* rt = AssetDatabase::Main().Get<RenderTexture>(id)) {
    RenderTarget& t = Target(*rt);
    return {t.texture(), t.width(), t.height()};
  }
  if (const auto* image = AssetDatabase::Main().Get<SpriteImage>(id)) return File(image->file);
  return File(id);
}

// Targets are keyed by the asset's address, not its id. A width or height below 1 is raised to 1.
RenderTarget& Textures::Target(const RenderTexture& texture) {
  auto& slot = m_targets[&texture];
  if (!slot) slot = std::make_unique<RenderTarget>();
  slot->Ensure(std::max(1, texture.width), std::max(1, texture.height), 1, true);
  return *slot;
}

void Textures::SetQuality(int level) {
  if (level == m_quality) return;
  m_quality = level;
  for (auto& [path, info] : m_files) ApplyFilter(info.id);
}

void Textures::ApplyFilter(GLuint id) const {
  glBindTexture(GL_TEXTURE_2D, id);
  // Level 0 ignores the mipmaps, but File builds them at every level, so raising the quality later
  // needs no reload.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_quality <= 0 ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Below level 3 the value 1 is written explicitly, which turns anisotropy off again after a
  // higher level.
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, m_quality >= 3 ? 8.0f : 1.0f);
}

}  // namespace Orv::Engine::Desktop
