#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/desktop/Gl.h"
#include "engine/desktop/Textures.h"

namespace Orv::Engine {
class World;
class ImageEffectMaterial;
struct PostProcessProfile;
}  // namespace Orv::Engine

namespace Orv::Engine::Desktop {

// How the scene is drawn at a quality level: samples of the scene buffer and texture filtering.
struct QualitySettings {
  int samples = 4;
  static QualitySettings ForLevel(int level);
};

// Draws a world's shapes, particles, ground projectors and sprites from its cameras: every live
// camera with a render texture into that texture, then the main camera into the window through
// its post-processing and image effects. Objects that share a shape and an image go out in one
// instanced draw call; sprites after them, in their draw order, one call for each run of sprites
// that share an image.
class SceneRenderer {
 public:
  explicit SceneRenderer(Textures& textures) : m_textures(&textures) {}
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool Init(std::string* error);
  // Leaves the window's framebuffer bound with the scene drawn (or cleared) at width x height.
  void Render(World& world, int width, int height, int qualityLevel, RenderStats& stats);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
  };
  struct SpriteVertex {
    float p[3];
    float uv[2];
    float color[4];
  };
  struct SpriteRun {
    GLuint texture;
    GLint first;
    GLsizei count;
  };
  struct Batch {
    PrimitiveType shape;
    std::string texture;
    bool transparent;
    std::vector<Instance> instances;
  };

  void BuildMeshes();
  void Collect(World& world, double time);
  void DrawCameras(World& world, int width, int height, int qualityLevel, RenderStats& stats);
  void DrawScene(const Camera& camera, int width, int height, RenderStats& stats);
  void DrawSprites(const Camera& camera, const glm::mat4& viewProjection, RenderStats& stats);
  // Post-processing, antialiasing and image effects from m_resolved into the window.
  void Finish(const Camera& camera, int width, int height, RenderStats& stats);
  void FullScreenPass(GLuint program, GLuint texture, const RenderTarget* to, int width, int height,
                      RenderStats& stats);

  Textures* m_textures;
  std::array<Mesh, 6> m_meshes{};
  GLuint m_instanceBuffer = 0;
  GLuint m_shapeProgram = 0, m_copyProgram = 0, m_gradeProgram = 0, m_fxaaProgram = 0, m_effectProgram = 0;
  GLuint m_emptyVao = 0;
  GLuint m_spriteProgram = 0, m_spriteVao = 0, m_spriteVbo = 0;
  std::vector<Batch> m_batches;
  std::vector<SpriteRenderer*> m_sprites;  // this frame's, gathered by Collect
  std::vector<SpriteVertex> m_spriteVertices;
  std::vector<SpriteRun> m_spriteRuns;
  RenderTarget m_scene, m_resolved, m_pingPong[2];
  int m_maxSamples = 1;
  std::set<std::string> m_warnedEffects;
};

}  // namespace Orv::Engine::Desktop
