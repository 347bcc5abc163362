#pragma once
#include <epoxy/gl.h>

#include <string>

namespace Orv::Engine::Desktop {

// Compiles and links a shader program; 0 (and the compiler's words in the log) on failure.
GLuint CompileProgram(const char* vertex, const char* fragment, const std::string& name);

// An offscreen colour (and depth) buffer; with samples > 1 it is multisampled and must be
// resolved into a single-sampled target before it is read as a texture.
class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget() { Destroy(); }

  // Re-creates the buffers when the size or sample count differ; false when incomplete.
  bool Ensure(int width, int height, int samples, bool depth);
  void Destroy();
  void Bind() const;
  // Copies the colour into `to` (resolving samples); nullptr is the window.
  void BlitTo(const RenderTarget* to, int toWidth, int toHeight) const;

  GLuint framebuffer() const { return m_fbo; }
  GLuint texture() const { return m_texture; }
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  GLuint m_fbo = 0, m_texture = 0, m_colorBuffer = 0, m_depth = 0;
  int m_width = 0, m_height = 0, m_samples = 0;
  bool m_hasDepth = false;
};

// What one frame cost: draw calls issued, objects drawn, label layouts rebuilt and glyphs
// rasterised into the atlas.
struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int labelLayouts = 0;
  int glyphsRasterized = 0;
  void Reset() { *this = {}; }
};

}  // namespace Orv::Engine::Desktop
