/*
 * Draws the world for each camera and puts the main camera's picture in the window. Render calls
 * Collect once per frame to group shapes, particles and ground projectors into instanced batches,
 * and DrawCameras then draws those same batches for each camera. Within DrawScene opaque batches
 * come first, then translucent ones, then sprites, because the later steps test against depth they
 * do not write. The main camera normally draws offscreen, and Finish carries the result through
 * the colour and image effects to the window. Init must succeed first, and the GL context must be
 * current throughout, including in the destructor.
 */
#include "engine/desktop/SceneRenderer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/display/Display.h"
#include "engine/core/GameObject.h"
#include "engine/display/GroundProjector.h"
#include "engine/camera/ImageEffect.h"
#include "engine/core/Log.h"
#include "engine/display/ParticleSystem.h"
#include "engine/core/World.h"

namespace Orv::Engine::Desktop {

namespace {
// The mat4 takes four attribute locations, 3 to 6, which is why the colour sits at 7; BuildMeshes
// sets up the same numbers. The inverse transpose keeps normals perpendicular to their surface
// under uneven scaling.
constexpr const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * aModel * vec4(aPos, 1.0);
}
)";

// uLightDir is the way the light travels, hence the minus: a normal of (0, 1, 0) under light going
// (0, -1, 0) gives d = 1. Double-sided shapes use the absolute value, so their back is lit like
// the front.
constexpr const char* kShapeFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTex;
uniform int uUseTexture;
uniform int uDoubleSided;
out vec4 frag;
void main() {
  vec4 base = vColor;
  if (uUseTexture == 1) base *= texture(uTex, vUv);
  float d = dot(normalize(vNormal), -uLightDir);
  d = uDoubleSided == 1 ? abs(d) : max(d, 0.0);
  frag = vec4(base.rgb * (uAmbient + uLightColor * d), base.a);
}
)";

// There is no model matrix, since DrawSprites supplies corners already in world space.
constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uUseTexture;
out vec4 frag;
void main() {
  vec4 c = vColor;
  if (uUseTexture == 1) c *= texture(uTex, vUv);
  if (c.a <= 0.0) discard;
  frag = c;
}
)";

// Vertex numbers alone make one triangle: 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which become
// (-1,-1), (3,-1) and (-1,3) in clip space. That covers the whole screen, and vUv runs from 0 to 1
// over the visible part.
constexpr const char* kQuadVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

// Exposure counts in powers of two, so 1 doubles the brightness. Contrast turns about 0.5, and a
// saturation of 0 leaves only the luma. The vignette's r is 0 in the centre and 1 in the corners
// (0.7071 * 1.4142), with darkening from 0.35 outwards.
constexpr const char* kGradeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform float uVignette;
uniform vec4 uFilter;
out vec4 frag;
void main() {
  vec3 c = texture(uTex, vUv).rgb * exp2(uExposure) * uFilter.rgb;
  c = (c - 0.5) * uContrast + 0.5;
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(l), c, uSaturation);
  float r = length(vUv - 0.5) * 1.41421356;
  c *= 1.0 - uVignette * smoothstep(0.35, 1.0, r);
  frag = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// A fast approximate edge filter: blends along the edge direction found from the luma of the
// four diagonal neighbours.
constexpr const char* kFxaaFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uSpan;
out vec4 frag;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 nw = texture(uTex, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
  vec3 ne = texture(uTex, vUv + vec2(1.0, -1.0) * uTexel).rgb;
  vec3 sw = texture(uTex, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
  vec3 se = texture(uTex, vUv + vec2(1.0, 1.0) * uTexel).rgb;
  vec3 m = texture(uTex, vUv).rgb;
  float lNW = luma(nw), lNE = luma(ne), lSW = luma(sw), lSE = luma(se), lM = luma(m);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
  float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * rcpMin, vec2(-uSpan), vec2(uSpan)) * uTexel;
  vec3 a = 0.5 * (texture(uTex, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uTex, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uTex, vUv - dir * 0.5).rgb + texture(uTex, vUv + dir * 0.5).rgb);
  float lB = luma(b);
  frag = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

// The uEffect numbers must match EffectIndex. Strength blends from the untouched picture:
// inverting 0.2 at strength 0.5 gives 0.5, halfway to 0.8.
constexpr const char* kEffectFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform int uEffect;
uniform vec4 uColor;
uniform float uStrength;
out vec4 frag;
void main() {
  vec3 c = texture(uTex, vUv).rgb;
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  vec3 e = c;
  if (uEffect == 0) e = vec3(l);
  else if (uEffect == 1) e = 1.0 - c;
  else if (uEffect == 2) e = c * uColor.rgb;
  else if (uEffect == 3) e = vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)),
                                  dot(c, vec3(0.272, 0.534, 0.131)));
  frag = vec4(clamp(mix(c, e, uStrength), 0.0, 1.0), 1.0);
}
)";

// BuildMeshes describes this layout to GL through offsetof, and the members feed locations 0, 1
// and 2 of the shape shader.
struct Vertex {
  float p[3];
  float n[3];
  float uv[2];
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<unsigned> indices;
  // The corners must go round the edge in order, because the two triangles share the diagonal from
  // a to c. Indices start at `base`, so faces can be appended to a mesh that already has some.
  void Quad(Vertex a, Vertex b, Vertex c, Vertex d) {
    unsigned base = static_cast<unsigned>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

// A unit cube centred on the origin. Each face has its own four vertices, 24 in all, because a
// shared corner could not carry three different normals.
MeshData BoxMesh() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      // The other two axes span the face: for axis 0, u runs along Y and v along Z, and at(0, 0)
      // on the positive side is (0.5, -0.5, -0.5).
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      auto at = [&](float a, float b) {
        glm::vec3 p = n * 0.5f + u * (a - 0.5f) + v * (b - 0.5f);
        return Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {a, b}};
      };
      m.Quad(at(0, 0), at(1, 0), at(1, 1), at(0, 1));
    }
  return m;
}

// A surface of revolution about +Y: `profile` gives (radius, height, normal radial part,
// normal vertical part) for t in 0..1 from bottom to top.
template <class F>
void Revolve(MeshData& m, int rings, int segments, F profile, float v0 = 0.0f, float v1 = 1.0f) {
  // Offsetting by the existing vertices lets several surfaces share one mesh, as the three parts
  // of the capsule do.
  unsigned base = static_cast<unsigned>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    auto [radius, y, nr, ny] = profile(t);
    // The first column is repeated at the end so that the texture's u reaches 1 at the seam; 32
    // segments make 33 vertices per ring.
    for (int s = 0; s <= segments; ++s) {
      float a = 6.28318531f * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({{radius * c, y, radius * sn}, {nr * c, ny, nr * sn},
                            {static_cast<float>(s) / static_cast<float>(segments), v0 + (v1 - v0) * t}});
    }
  }
  unsigned row = static_cast<unsigned>(segments + 1);
  for (unsigned r = 0; r < static_cast<unsigned>(rings); ++r)
    for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
      // b is the vertex straight above a. With 32 segments, ring 1 starts at base + 33 and ring 2
      // at base + 66.
      unsigned a = base + r * row + s, b = a + row;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// A fan around a centre vertex. The rim is duplicated from the side wall because the cap needs a
// flat normal, and the radius of 0.5 matches the cylinder's.
void Cap(MeshData& m, float y, float ny, int segments) {
  unsigned centre = static_cast<unsigned>(m.vertices.size());
  m.vertices.push_back({{0.0f, y, 0.0f}, {0.0f, ny, 0.0f}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    float a = 6.28318531f * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0.0f, ny, 0.0f},
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// Builds each shape in its own local space; a type outside the cases gives an empty mesh.
MeshData ShapeMesh(PrimitiveType type) {
  MeshData m;
  constexpr int kSegments = 32;
  switch (type) {
    case PrimitiveType::Box: return BoxMesh();
    case PrimitiveType::Sphere:
      Revolve(m, 16, kSegments, [](float t) {
        // phi runs from -90 to 90 degrees, so the radius is 0 at both poles and 0.5 at t = 0.5. On
        // a unit sphere the normal is the same cosine and sine without the 0.5.
        float phi = 3.14159265f * (t - 0.5f);
        return std::tuple{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
      });
      return m;
    case PrimitiveType::Capsule:
      // Hemispheres of radius 0.5 on a cylinder from -0.5 to 0.5: two units tall in all.
      Revolve(m, 8, kSegments, [](float t) {
        // phi runs from -90 to 0 degrees here, taking y from -1 to -0.5, where the straight part
        // begins. The three parts share the texture's height as a quarter, a half and a quarter.
        float phi = 1.57079633f * (t - 1.0f);
        return std::tuple{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
      }, 0.0f, 0.25f);
      Revolve(m, 1, kSegments, [](float t) { return std::tuple{0.5f, -0.5f + t, 1.0f, 0.0f}; }, 0.25f, 0.75f);
      Revolve(m, 8, kSegments, [](float t) {
        float phi = 1.57079633f * t;
        return std::tuple{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
      }, 0.75f, 1.0f);
      return m;
    case PrimitiveType::Cylinder:
      Revolve(m, 1, kSegments, [](float t) { return std::tuple{0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f}; });
      Cap(m, -1.0f, -1.0f, kSegments);
      Cap(m, 1.0f, 1.0f, kSegments);
      return m;
    case PrimitiveType::Plane:
      // Ten units on a side; Collect divides by this 10 when it sizes ground projectors.
      m.Quad({{-5, 0, -5}, {0, 1, 0}, {0, 0}}, {{5, 0, -5}, {0, 1, 0}, {1, 0}}, {{5, 0, 5}, {0, 1, 0}, {1, 1}},
             {{-5, 0, 5}, {0, 1, 0}, {0, 1}});
      return m;
    case PrimitiveType::Quad:
      // The normal points along -Z, towards a viewer who looks along +Z.
      m.Quad({{-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0}}, {{0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0}},
             {{0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1}}, {{-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1}});
      return m;
  }
  return m;
}

// Read from right to left: scale, then turn, then move. Another order would scale or rotate the
// position as well.
glm::mat4 ModelMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
         glm::scale(glm::mat4(1.0f), t.lossyScale());
}

// The engine looks along +Z with +Y up (left-handed); OpenGL's eye space looks along -Z.
glm::mat4 ViewProjection(const Camera& c, float aspect) {
  const Transform& t = c.transform();
  // Moves the world to the camera, undoes the camera's turn and then flips Z: a point 5 units
  // ahead ends at z = -5, which OpenGL treats as in front. The flip also reverses triangle
  // winding.
  glm::mat4 view = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::mat4_cast(glm::inverse(t.rotation())) *
                   glm::translate(glm::mat4(1.0f), -t.position());
  glm::mat4 proj;
  if (c.orthographic) {
    // orthographicSize is half the visible height: 5 at an aspect of 2 shows 20 by 10 units.
    float h = c.orthographicSize;
    proj = glm::ortho(-h * aspect, h * aspect, -h, h, c.nearClipPlane, c.farClipPlane);
  } else {
    proj = glm::perspective(c.fieldOfView * Math::Deg2Rad, aspect, c.nearClipPlane, c.farClipPlane);
  }
  return proj * view;
}

// Names are compared exactly, including case. -1 makes Finish skip the effect and log it.
int EffectIndex(const std::string& name) {
  if (name == "Grayscale") return 0;
  if (name == "Invert") return 1;
  if (name == "Tint") return 2;
  if (name == "Sepia") return 3;
  return -1;
}
}  // namespace

QualitySettings QualitySettings::ForLevel(int level) {
  static constexpr int kSamples[] = {1, 2, 4, 8};
  // Levels outside the table use its ends: 2 gives 4 samples, while 9 gives 8.
  return {kSamples[std::clamp(level, 0, 3)]};
}

// Deletes only the names held directly; the render targets release theirs in their own
// destructors.
SceneRenderer::~SceneRenderer() {
  for (auto& m : m_meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
  }
  if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
  if (m_emptyVao) glDeleteVertexArrays(1, &m_emptyVao);
  if (m_spriteVbo) glDeleteBuffers(1, &m_spriteVbo);
  if (m_spriteVao) glDeleteVertexArrays(1, &m_spriteVao);
  for (GLuint p : {m_shapeProgram, m_spriteProgram, m_copyProgram, m_gradeProgram, m_fxaaProgram, m_effectProgram})
    if (p) glDeleteProgram(p);
}

bool SceneRenderer::Init(std::string* error) {
  m_shapeProgram = CompileProgram(kShapeVertex, kShapeFragment, "shapes");
  m_copyProgram = CompileProgram(kQuadVertex, kCopyFragment, "copy");
  m_gradeProgram = CompileProgram(kQuadVertex, kGradeFragment, "colour grade");
  m_fxaaProgram = CompileProgram(kQuadVertex, kFxaaFragment, "antialiasing");
  m_effectProgram = CompileProgram(kQuadVertex, kEffectFragment, "image effect");
  m_spriteProgram = CompileProgram(kSpriteVertex, kSpriteFragment, "sprites");
  // Tested after all the programs are compiled, so the log names each broken one. Those that did
  // build are left to the destructor.
  if (!m_shapeProgram || !m_copyProgram || !m_gradeProgram || !m_fxaaProgram || !m_effectProgram || !m_spriteProgram) {
    if (error) *error = "the scene shaders do not build";
    return false;
  }
  glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
  // A core profile draws nothing without a bound vertex array, even when the shader reads no
  // attributes, as in FullScreenPass.
  glGenVertexArrays(1, &m_emptyVao);
  // Must exist before BuildMeshes, because each mesh's vertex array records this buffer as the
  // source of its instance attributes.
  glGenBuffers(1, &m_instanceBuffer);
  BuildMeshes();
  glGenVertexArrays(1, &m_spriteVao);
  glGenBuffers(1, &m_spriteVbo);
  glBindVertexArray(m_spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_spriteVbo);
  glEnableVertexAttribArray(0);
  // The pointer call stores the buffer bound at this moment, so m_spriteVbo has to be bound first.
  // Locations 0 to 2 match the sprite vertex shader.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
  return true;
}

// The slot in m_meshes is the PrimitiveType value, which DrawScene uses as its index, so the
// enum's values have to run from 0 to 5.
void SceneRenderer::BuildMeshes() {
  for (int i = 0; i < 6; ++i) {
    MeshData data = ShapeMesh(static_cast<PrimitiveType>(i));
    Mesh& m = m_meshes[static_cast<std::size_t>(i)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &m.ebo);
    // The vertex array stores the index buffer binding, so this must happen while it is bound and
    // must not be undone before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.count = static_cast<GLsizei>(data.indices.size());
    // From here on the attribute pointers read the shared instance buffer instead of this mesh's
    // vertices.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(static_cast<GLuint>(3 + c));
      // A mat4 attribute is passed as four columns of 16 bytes: column 2 goes to location 5 at
      // offset 32 within the model.
      glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(float) * 4 * c));
      // A divisor of 1 advances the attribute once per instance; with 0 it would advance per
      // vertex.
      glVertexAttribDivisor(static_cast<GLuint>(3 + c), 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
  }
}

// Objects with the same shape, texture and transparency share a batch and so a single draw call.
// `index` finds batches quickly within this call only, since the sort at the end changes their
// positions.
void SceneRenderer::Collect(World& world, double time) {
  std::map<std::tuple<bool, int, std::string>, std::size_t> index;
  // Only the instances are dropped, so the batches keep their memory for the next frame. Batches
  // that stay empty are skipped in DrawScene.
  for (auto& b : m_batches) b.instances.clear();
  auto add = [&](PrimitiveType shape, const std::string& texture, const glm::mat4& model, Vector4 color) {
    // Transparency is part of the key because a whole batch is drawn either with blending or
    // without it.
    bool transparent = color.w < 0.999f;
    auto key = std::tuple{transparent, static_cast<int>(shape), texture};
    auto it = index.find(key);
    if (it == index.end()) {
      // Assumes a new batch at the end, which is where push_back puts it; a batch left from an
      // earlier frame corrects the index instead.
      it = index.emplace(key, m_batches.size()).first;
      auto found = std::find_if(m_batches.begin(), m_batches.end(), [&](const Batch& b) {
        return b.shape == shape && b.texture == texture && b.transparent == transparent;
      });
      if (found == m_batches.end()) m_batches.push_back({shape, texture, transparent, {}});
      else it->second = static_cast<std::size_t>(found - m_batches.begin());
    }
    Instance inst;
    // glm stores matrices column by column, the order in which the instance attributes read them.
    std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
    std::memcpy(inst.color, glm::value_ptr(color), sizeof inst.color);
    m_batches[it->second].instances.push_back(inst);
  };
  for (ShapeRenderer* r : world.FindObjectsOfType<ShapeRenderer>())
    add(r->shape, r->texture, ModelMatrix(r->transform()), r->color);
  // Particles: a small fountain of fading cubes while the system plays.
  for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
    if (!p->isPlaying()) continue;
    Vector3 origin = p->transform().position();
    constexpr int kCount = 16;
    for (int i = 0; i < kCount; ++i) {
      // The position follows from the time alone, so no particle state is kept. Each cube repeats
      // every two seconds, offset by a sixteenth of the cycle: cube 4 at time 1 has phase 0.5 +
      // 0.25 = 0.75.
      float phase = static_cast<float>(std::fmod(time * 0.5 + static_cast<double>(i) / kCount, 1.0));
      float a = 2.3999632f * static_cast<float>(i);
      Vector3 pos = origin + Vector3(std::cos(a) * 0.6f * phase, 1.5f * phase, std::sin(a) * 0.6f * phase);
      // Shrinks from 0.12 to 0.06 over the cycle, while the alpha below falls from 1 towards 0.1.
      float size = 0.12f * (1.0f - 0.5f * phase);
      add(PrimitiveType::Box, "", glm::translate(glm::mat4(1.0f), pos) * glm::scale(glm::mat4(1.0f), Vector3(size)),
          {1.0f, 0.75f, 0.35f, 1.0f - phase * 0.9f});
    }
  }
  // Ground projectors: a dark translucent square under the object.
  for (GroundProjector* g : world.FindObjectsOfType<GroundProjector>()) {
    // The plane mesh is 10 units wide, so an orthographicSize of 3 gives a scale of 0.6 and a
    // square 6 units across.
    float side = 2.0f * g->orthographicSize / 10.0f;
    Vector3 pos = g->transform().position();
    add(PrimitiveType::Plane, "", glm::translate(glm::mat4(1.0f), pos) * glm::scale(glm::mat4(1.0f), {side, 1.0f, side}),
        {0.0f, 0.0f, 0.0f, 0.45f});
  }
  // Putting opaque batches first lets DrawScene switch blending on once. This has to follow the
  // last `add`, whose stored indices it invalidates.
  std::stable_sort(m_batches.begin(), m_batches.end(),
                   [](const Batch& a, const Batch& b) { return !a.transparent && b.transparent; });
  m_sprites = world.FindObjectsOfType<SpriteRenderer>();
}

// Sorts the collected sprites for this camera, builds their corners in world space and draws
// neighbours with the same texture together. It runs once per camera, since both the order and the
// facing depend on the view.
void SceneRenderer::DrawSprites(const Camera& camera, const glm::mat4& viewProjection, RenderStats& stats) {
  if (m_sprites.empty()) return;
  const Transform& eye = camera.transform();
  const Vector3 eyePos = eye.position(), eyeForward = eye.forward();
  // The turn of a sprite facing this camera: the camera's own, or its turn about the vertical.
  Vector3 flat{eyeForward.x, 0.0f, eyeForward.z};
  if (glm::length(flat) < 1e-4f) flat = {eye.up().x, 0.0f, eye.up().z};  // looking straight down
  // When neither direction has a usable horizontal part, no turn is applied; normalising a vector
  // of almost no length would give invalid numbers.
  const Quaternion upright = glm::length(flat) < 1e-4f ? Quaternion(1, 0, 0, 0) : Math::LookRotation(glm::normalize(flat));

  struct Drawn {
    SpriteSortKey key;
    const SpriteRenderer* sprite;
    TextureInfo texture;
  };
  std::vector<Drawn> drawn;
  drawn.reserve(m_sprites.size());
  for (const SpriteRenderer* s : m_sprites) {
    if (s->color.w <= 0.0f) continue;
    const Vector3 pos = s->transform().position();
    // Parallel rays make depth along the view the right measure for an orthographic camera. For a
    // sprite at (3, 0, 4) seen from the origin along +Z, that gives 4, and the perspective
    // distance gives 5.
    const float distance = camera.orthographic ? glm::dot(pos - eyePos, eyeForward) : glm::length(pos - eyePos);
    drawn.push_back({{s->sortingLayer, s->sortingOrder, distance}, s, m_textures->Sprite(s->sprite)});
  }
  // A stable sort keeps sprites with equal keys in collection order.
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return DrawsBefore(a.key, b.key); });

  m_spriteVertices.clear();
  m_spriteRuns.clear();
  for (const Drawn& d : drawn) {
    const SpriteRenderer& s = *d.sprite;
    const Transform& t = s.transform();
    const Vector2 size = s.WorldSize({static_cast<float>(d.texture.width), static_cast<float>(d.texture.height)});
    const Quaternion turn = s.facing == SpriteRenderer::Facing::Camera          ? eye.rotation()
                            : s.facing == SpriteRenderer::Facing::CameraUpright ? upright
                                                                                : t.rotation();
    const Vector3 scale = t.lossyScale();
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(turn) *
                            glm::scale(glm::mat4(1.0f), {scale.x * size.x, scale.y * size.y, 1.0f});
    // The pivot is a fraction of the sprite and lands on the transform's position. A pivot of
    // (0.5, 0) gives x from -0.5 to 0.5 and y from 0 to 1, so the sprite stands on its position.
    const float x0 = -s.pivot.x, x1 = 1.0f - s.pivot.x, y0 = -s.pivot.y, y1 = 1.0f - s.pivot.y;
    // Flipping swaps texture coordinates only, so the rectangle and its pivot stay where they are.
    const float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = s.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    auto corner = [&](float x, float y, float u, float v) {
      const glm::vec4 p = model * glm::vec4(x, y, 0.0f, 1.0f);
      return SpriteVertex{{p.x, p.y, p.z}, {u, v}, {s.color.x, s.color.y, s.color.z, s.color.w}};
    };
    const SpriteVertex a = corner(x0, y0, u0, v0), b = corner(x1, y0, u1, v0), c = corner(x1, y1, u1, v1),
                       e = corner(x0, y1, u0, v1);
    // Only neighbours in the sorted order are joined, because regrouping by texture would break
    // that order: textures A, A, B, A make three runs.
    if (m_spriteRuns.empty() || m_spriteRuns.back().texture != d.texture.id)
      m_spriteRuns.push_back({d.texture.id, static_cast<GLint>(m_spriteVertices.size()), 0});
    // Two triangles, a-b-c and a-c-e; the run counts below depend on these six vertices per
    // sprite.
    m_spriteVertices.insert(m_spriteVertices.end(), {a, b, c, a, c, e});
    m_spriteRuns.back().count += 6;
  }
  if (m_spriteVertices.empty()) return;

  glEnable(GL_DEPTH_TEST);
  // Shapes already drawn still hide sprites, but sprites do not block each other, so the sort
  // alone decides which is on top.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m_spriteProgram);
  glUniformMatrix4fv(glGetUniformLocation(m_spriteProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(glGetUniformLocation(m_spriteProgram, "uTex"), 0);
  const GLint useTexture = glGetUniformLocation(m_spriteProgram, "uUseTexture");
  glBindVertexArray(m_spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_spriteVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_spriteVertices.size() * sizeof(SpriteVertex)),
               m_spriteVertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const SpriteRun& run : m_spriteRuns) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glUniform1i(useTexture, run.texture ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++stats.drawCalls;
    stats.instances += run.count / 6;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws into whichever framebuffer is bound, so the caller has to bind it first. It expects
// Collect to have filled the batches and sprites.
void SceneRenderer::DrawScene(const Camera& camera, int width, int height, RenderStats& stats) {
  const RenderSettings& settings = RenderSettings::Current();
  glViewport(0, 0, width, height);
  glClearColor(settings.backgroundColor.x, settings.backgroundColor.y, settings.backgroundColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // Culling has to stay off: the box faces do not all wind the same way, and the Z flip in the
  // view reverses winding as well.
  glDisable(GL_CULL_FACE);
  glUseProgram(m_shapeProgram);
  // The test avoids a division by zero when the height is 0.
  glm::mat4 vp = ViewProjection(camera, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
  glUniformMatrix4fv(glGetUniformLocation(m_shapeProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
  // Without a main light the light colour stays black and only the ambient light shows; the
  // direction still has length 1 for the shader.
  Vector3 dir{0.0f, -1.0f, 0.0f}, light{0.0f};
  if (const Light* l = Light::Main()) {
    dir = glm::normalize(l->transform().forward());
    light = Vector3(l->color) * l->intensity;
  }
  glUniform3fv(glGetUniformLocation(m_shapeProgram, "uLightDir"), 1, glm::value_ptr(dir));
  glUniform3fv(glGetUniformLocation(m_shapeProgram, "uLightColor"), 1, glm::value_ptr(light));
  Vector3 ambient(settings.ambientLight);
  glUniform3fv(glGetUniformLocation(m_shapeProgram, "uAmbient"), 1, glm::value_ptr(ambient));
  glUniform1i(glGetUniformLocation(m_shapeProgram, "uTex"), 0);
  const GLint useTexture = glGetUniformLocation(m_shapeProgram, "uUseTexture");
  const GLint doubleSided = glGetUniformLocation(m_shapeProgram, "uDoubleSided");
  bool blending = false;
  for (const Batch& b : m_batches) {
    if (b.instances.empty()) continue;
    // The batches are sorted, so everything after the first translucent one blends too. Depth
    // writes stop so that a translucent surface does not hide another one drawn after it.
    if (b.transparent && !blending) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    TextureInfo tex = m_textures->File(b.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glUniform1i(useTexture, tex ? 1 : 0);
    // Flat shapes can be seen from behind, where one-sided lighting would leave them with ambient
    // light only.
    glUniform1i(doubleSided, b.shape == PrimitiveType::Quad || b.shape == PrimitiveType::Plane ? 1 : 0);
    const Mesh& mesh = m_meshes[static_cast<std::size_t>(b.shape)];
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // All batches share this buffer, and each upload replaces the contents. The vertex arrays
    // refer to the buffer by name, so they read the new data without being set up again.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(Instance)), b.instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instances.size()));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(b.instances.size());
  }
  glBindVertexArray(0);
  // Restored because glClear obeys the depth mask: with writes still off, the next camera would
  // keep this one's depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Sprites come last, as they need the depth of the opaque shapes.
  DrawSprites(camera, vp, stats);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::Render(World& world, int width, int height, int qualityLevel, RenderStats& stats) {
  Collect(world, world.GameTime());
  DrawCameras(world, width, height, qualityLevel, stats);
  // The list holds plain pointers to components, so it is not kept beyond the frame in which they
  // were found.
  m_sprites.clear();
}

void SceneRenderer::DrawCameras(World& world, int width, int height, int qualityLevel, RenderStats& stats) {
  // Cameras that draw into render textures first, so that the interface can show them.
  for (Camera* c : world.FindObjectsOfType<Camera>()) {
    if (!c->targetTexture) continue;
    RenderTarget& target = m_textures->Target(*c->targetTexture);
    target.Bind();
    DrawScene(*c, target.width(), target.height(), stats);
  }
  Camera* main = Camera::main();
  // A main camera with a render texture was already drawn in the loop above, so the window only
  // gets the background colour.
  if (!main || main->targetTexture) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Vector4 bg = RenderSettings::Current().backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // The request is held to what the driver allows: level 3 asks for 8 samples and gets 4 where the
  // limit is 4. The inner max keeps the count at 1 or more.
  int samples = std::min(QualitySettings::ForLevel(qualityLevel).samples, std::max(1, m_maxSamples));
  // If an offscreen buffer cannot be made, the scene goes straight to the window, without
  // post-processing or image effects.
  if (!m_scene.Ensure(width, height, samples, true) || (samples > 1 && !m_resolved.Ensure(width, height, 1, false))) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawScene(*main, width, height, stats);
    return;
  }
  m_scene.Bind();
  DrawScene(*main, width, height, stats);
  // A multisampled buffer has no texture to read, so it is resolved before Finish samples the
  // picture.
  if (samples > 1) m_scene.BlitTo(&m_resolved, width, height);
  Finish(*main, width, height, stats);
}

// Runs one program over the whole output with `texture` as its input. The program's other uniforms
// must be set beforehand; they persist in the program object, so binding it again here does not
// lose them.
void SceneRenderer::FullScreenPass(GLuint program, GLuint texture, const RenderTarget* to, int width, int height,
                                   RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, to ? to->framebuffer() : 0);
  glViewport(0, 0, width, height);
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(glGetUniformLocation(program, "uTex"), 0);
  glBindVertexArray(m_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats.drawCalls;
}

void SceneRenderer::Finish(const Camera& camera, int width, int height, RenderStats& stats) {
  // No texture means that m_scene is multisampled and its resolved copy is the one to read.
  const RenderTarget& source = m_scene.texture() == 0 ? m_resolved : m_scene;
  // The passes, in order: colour grade and antialiasing while post-processing is on, then the
  // camera's image effects.
  struct Pass {
    // `setup` writes the uniforms of its own program and is called just before the pass. The
    // closures hold pointers to the profile and materials, which is enough because they all run
    // within this call.
    GLuint program;
    std::function<void()> setup;
  };
  std::vector<Pass> passes;
  if (camera.renderPostProcessing) {
    if (const PostProcessProfile* profile = PostProcessing::Current().profile)
      passes.push_back({m_gradeProgram, [this, profile] {
                          glUniform1f(glGetUniformLocation(m_gradeProgram, "uExposure"), profile->exposure);
                          glUniform1f(glGetUniformLocation(m_gradeProgram, "uContrast"), profile->contrast);
                          glUniform1f(glGetUniformLocation(m_gradeProgram, "uSaturation"), profile->saturation);
                          glUniform1f(glGetUniformLocation(m_gradeProgram, "uVignette"), profile->vignette);
                          glUniform4fv(glGetUniformLocation(m_gradeProgram, "uFilter"), 1,
                                       glm::value_ptr(profile->colorFilter));
                        }});
    if (camera.antialiasing != AntialiasingMode::None) {
      // The morphological mode searches twice as far along an edge.
      float span = camera.antialiasing == AntialiasingMode::SubpixelMorphological ? 16.0f : 8.0f;
      // The shader steps in texture coordinates, so one pixel is 1 / width across: 1/1920 for a
      // picture 1920 wide.
      passes.push_back({m_fxaaProgram, [this, span, width, height] {
                          glUniform2f(glGetUniformLocation(m_fxaaProgram, "uTexel"), 1.0f / static_cast<float>(width),
                                      1.0f / static_cast<float>(height));
                          glUniform1f(glGetUniformLocation(m_fxaaProgram, "uSpan"), span);
                        }});
    }
  }
  for (const ImageEffect* e : camera.GetComponents<ImageEffect>()) {
    if (!e->isActiveAndEnabled()) continue;
    const ImageEffectMaterial* m = e->EffectMaterial();
    if (!m) continue;
    int which = EffectIndex(m->effect);
    if (which < 0) {
      // Logged once per material name, as this code runs every frame.
      if (m_warnedEffects.insert(m->name).second)
        Log::Error("Image effect material '" + m->name + "' names the unknown effect '" + m->effect + "'");
      continue;
    }
    passes.push_back({m_effectProgram, [this, m, which] {
                        glUniform1i(glGetUniformLocation(m_effectProgram, "uEffect"), which);
                        glUniform4fv(glGetUniformLocation(m_effectProgram, "uColor"), 1, glm::value_ptr(m->color));
                        glUniform1f(glGetUniformLocation(m_effectProgram, "uStrength"), m->strength);
                      }});
  }
  // With nothing to apply, the picture is copied to the window at its own size.
  if (passes.empty()) {
    source.BlitTo(nullptr, width, height);
    return;
  }
  GLuint input = source.texture();
  for (std::size_t i = 0; i < passes.size(); ++i) {
    // The last pass goes to the window and the others alternate between two targets, so no pass
    // reads the texture it writes. Three passes write m_pingPong[0], m_pingPong[1] and then the
    // window.
    RenderTarget* out = i + 1 == passes.size() ? nullptr : &m_pingPong[i % 2];
    // Has to come before the pass binds its framebuffer and input texture, because re-creating a
    // target changes both bindings.
    if (out) out->Ensure(width, height, 1, false);
    // glUniform calls act on the program in use, so it must be active before `setup` runs.
    glUseProgram(passes[i].program);
    passes[i].setup();
    FullScreenPass(passes[i].program, input, out, width, height, stats);
    if (out) input = out->texture();
  }
}

}  // namespace Orv::Engine::Desktop
