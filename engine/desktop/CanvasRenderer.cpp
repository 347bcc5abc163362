/*
 * Draws a world's screen-space canvases over the default framebuffer with OpenGL, and tells which
 * object lies under a point. Render sorts the root canvases, and Walk goes down each one's
 * transforms, passing on opacity, clip and raycast blocking. DrawImage and DrawLabel append
 * triangles to one shared vertex list, which Flush sends when the sprite, atlas page or clip has
 * to change. Walk also records raycast targets in drawing order, so Pick answers from the latest
 * Render. Init must have succeeded before Render is called.
 */
#include "engine/desktop/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldAnchor.h"
#include "engine/core/World.h"

namespace Orv::Engine::Desktop {

namespace {
// Positions arrive in pixels from the bottom left: on a screen 800 wide, x = 400 lands at 0 and x
// = 800 at 1. The mode travels as a float, so it is rounded back to a whole number.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 tints the sprite, mode 1 takes only coverage from the atlas's red channel, anything else
// is plain colour. One program for all three lets images and text share a draw call.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uSprite;
uniform sampler2D uAtlas;
out vec4 frag;
void main() {
  if (vMode == 0) frag = texture(uSprite, vUv) * vColor;
  else if (vMode == 1) frag = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
  else frag = vColor;
}
)";

// Rectangles that do not meet give a size of 0, never a negative one: 0 to 10 against 20 to 30
// gives x = 20, width 0. Walk relies on this to skip what is clipped away.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The right and top edges are outside, so a point on an edge shared by two neighbours belongs to
// only one of them.
bool Contains(const Rect& r, Vector2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height; }
bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

}  // namespace

CanvasSpace CanvasSpace::For(const Canvas& canvas, int width, int height) {
  CanvasSpace s;
  Vector2 ref = canvas.referenceSize;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // The geometric mean of the two ratios: a 1920x1080 reference on a 3840x1080 screen gives sqrt(2
  // * 1), about 1.41. A reference without a positive area falls back to one unit per pixel.
  s.scale = ref.x > 0.0f && ref.y > 0.0f ? std::sqrt((w / ref.x) * (h / ref.y)) : 1.0f;
  s.size = {w / s.scale, h / s.scale};
  const RectTransform* rt = canvas.rectTransform();
  Vector3 pos = canvas.transform().position();
  Vector2 pivot = rt ? rt->pivot : Vector2(0.5f);
  // The canvas position is where its pivot sits, so stepping back by the pivot's share of the size
  // gives the bottom left corner that ToScreen measures from.
  s.origin = pos - Vector3(pivot.x * s.size.x, pivot.y * s.size.y, 0.0f);
  return s;
}

Rect CanvasSpace::ToScreen(const RectTransform& rt) const {
  Rect local = rt.rect();
  Vector3 scale = rt.transform().lossyScale();
  Vector3 p = rt.transform().position() - origin;
  float x0 = p.x + local.x * scale.x, y0 = p.y + local.y * scale.y;
  float x1 = x0 + local.width * scale.x, y1 = y0 + local.height * scale.y;
  // A negative scale turns the rectangle over; swapping keeps width and height from going
  // negative, as Intersect and Contains expect.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0 * this->scale, y0 * this->scale, (x1 - x0) * this->scale, (y1 - y0) * this->scale};
}

CanvasRenderer::~CanvasRenderer() {
  if (m_program) glDeleteProgram(m_program);
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
  if (m_white) glDeleteTextures(1, &m_white);
}

bool CanvasRenderer::Init(std::string* error) {
  m_program = CompileProgram(kVertex, kFragment, "interface");
  if (!m_program) {
    if (error) *error = "the interface shader does not build";
    return false;
  }
  glGenVertexArrays(1, &m_vao);
  glGenBuffers(1, &m_vbo);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  // Locations 0 to 3 must agree with kVertex and with the fields of Vertex. The vertex array
  // remembers this setup, so Flush only has to bind it.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, mode)));
  glBindVertexArray(0);
  // One white pixel stands in when a batch has no sprite or no atlas page. Its filters need no
  // mipmaps; the default minifying filter would leave the texture incomplete.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_white);
  glBindTexture(GL_TEXTURE_2D, m_white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void CanvasRenderer::Render(World& world, int width, int height, RenderStats& stats) {
  ++m_frame;
  m_width = width;
  m_height = height;
  m_targets.clear();
  m_viewports.clear();
  for (ScrollRect* s : world.FindObjectsOfType<ScrollRect>())
    if (RectTransform* vp = s->viewport.Get()) m_viewports.emplace_back(&vp->gameObject());

  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
    if (c->renderMode == Canvas::RenderMode::WorldSpace) continue;
    Transform* p = c->transform().parent();
    if (p && p->gameObject().GetComponentInParent<Canvas>()) continue;  // nested: drawn with its root
    canvases.push_back(c);
  }
  // Canvases of equal sortingOrder keep the order the search found them in, so they do not swap
  // places between frames.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that it adds up as coverage: drawing at 0.5 over an opaque pixel
  // gives 0.5 + 1 * 0.5 = 1, not 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(m_program);
  glUniform2f(glGetUniformLocation(m_program, "uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(glGetUniformLocation(m_program, "uSprite"), 0);
  glUniform1i(glGetUniformLocation(m_program, "uAtlas"), 1);
  const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  // Must match the scissor set below, since SetClip skips the GL call when the clip equals m_clip.
  m_clip = screen;
  glScissor(0, 0, width, height);
  for (Canvas* c : canvases) {
    CanvasSpace space = CanvasSpace::For(*c, width, height);
    c->Resize(space.size);
    Walk(c->gameObject(), space, 1.0f, screen, true, stats);
  }
  // No later state change would send the last batch.
  Flush(stats);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // A label that was not drawn this frame loses its layout too, and is laid out again when it
  // returns.
  std::erase_if(m_text, [this](const auto& e) { return !e.second.life->object || e.second.frame != m_frame; });
}

void CanvasRenderer::Walk(GameObject& go, const CanvasSpace& space, float alpha, Rect clip, bool blocks,
                          RenderStats& stats) {
  if (!go.activeInHierarchy()) return;
  if (auto* anchor = go.GetComponent<WorldAnchor>(); anchor && anchor->isActiveAndEnabled() && !anchor->visible()) return;
  float own = 1.0f;
  bool ignoreParents = false;
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    own *= g->alpha;
    ignoreParents = ignoreParents || g->ignoreParentGroups;
    blocks = blocks && g->blocksRaycasts;
  }
  // With 0.5 from the parents and 0.8 here the result is 0.4, or 0.8 when a group ignores its
  // parents.
  alpha = ignoreParents ? own : alpha * own;
  RectTransform* rt = go.GetComponent<RectTransform>();
  Rect r = rt ? space.ToScreen(*rt) : Rect{};
  // A scroll viewport clips itself and everything below it. The clip is passed by value, so
  // siblings keep theirs.
  if (rt && std::any_of(m_viewports.begin(), m_viewports.end(), [&](const Handle<GameObject>& v) { return v == &go; }))
    clip = Intersect(clip, r);
  if (rt && clip.width > 0.0f && clip.height > 0.0f) {
    // A fully transparent image is not drawn but can still be a raycast target.
    bool draw = alpha > 0.0f;
    if (draw) SetClip(clip, stats);
    for (const auto& c : go.Components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<Image*>(c)) {
        if (draw) DrawImage(*image, r, alpha, stats);
        if (image->raycastTarget && blocks) m_targets.push_back({&go, r, clip});
      } else if (auto* label = dynamic_cast<Label*>(c)) {
        if (draw) DrawLabel(*label, r, space.scale, alpha, stats);
      }
    }
  }
  // Children come after their parent's own graphics, so they are drawn on top and Pick finds them
  // first.
  for (Transform* child : go.transform().Children()) Walk(child->gameObject(), space, alpha, clip, blocks, stats);
}

void CanvasRenderer::DrawImage(const Image& image, const Rect& r, float alpha, RenderStats& stats) {
  Vector4 c = image.color * image.tint;
  c.w *= alpha;
  if (c.w <= 0.0f) return;
  TextureInfo tex = m_textures->Sprite(image.sprite);
  float mode = 0.0f;
  // Without a texture the image becomes a plain coloured quad, which samples nothing and so fits
  // into the batch whatever its sprite.
  if (tex) UseSprite(tex.id, stats);
  else mode = 2.0f;
  float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
  if (fill <= 0.0f) return;
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  // A full image of any fill method takes this path as a single quad. The texture is cut, not
  // squeezed: at fill 0.25 a width of 200 draws 50 pixels and u stops at 0.25.
  if (fill >= 1.0f || image.fillMethod == Image::FillMethod::Horizontal) {
    Quad(x0, y0, x0 + r.width * fill, y1, 0.0f, 0.0f, fill, 1.0f, c, mode);
  } else if (image.fillMethod == Image::FillMethod::Vertical) {
    Quad(x0, y0, x1, y0 + r.height * fill, 0.0f, 0.0f, 1.0f, fill, c, mode);
  } else {
    // Radial: clockwise from twelve o'clock, a fan of thin wedges out to the rectangle's edge.
    Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    Vector2 half{r.width * 0.5f, r.height * 0.5f};
    // Sine for x and cosine for y put angle 0 at the top and turn clockwise. The nearer side ends
    // the ray: with halves 50 and 30 at 45 degrees it stops 30 right and 30 up. The large constant
    // replaces a division by almost zero.
    auto edge = [&](float a) {
      Vector2 d{std::sin(a), std::cos(a)};
      float t = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                         std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
      return centre + d * t;
    };
    // A whole turn would take 64 wedges, so fill 0.25 takes 16; even the smallest fill gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(64.0f * fill)));
    const float total = 6.28318531f * fill;
    auto vertex = [&](Vector2 p) {
      float u = r.width > 0.0f ? (p.x - x0) / r.width : 0.0f, v = r.height > 0.0f ? (p.y - y0) / r.height : 0.0f;
      m_vertices.push_back({p.x, p.y, u, v, c.x, c.y, c.z, c.w, mode});
    };
    for (int i = 0; i < steps; ++i) {
      vertex(centre);
      vertex(edge(total * static_cast<float>(i) / static_cast<float>(steps)));
      vertex(edge(total * static_cast<float>(i + 1) / static_cast<float>(steps)));
    }
  }
}

void CanvasRenderer::DrawLabel(const Label& label, const Rect& r, float scale, float alpha, RenderStats& stats) {
  const LifeToken* key = label.Life().get();
  CachedText& cached = m_text[key];
  // Position, height and opacity are left out because they are applied below, so moving or fading
  // a label reuses its layout. A new entry has no life yet and never matches.
  const bool same = cached.life && cached.text == label.text && cached.font == label.font &&
                    cached.fontSize == label.fontSize && cached.width == r.width && cached.scale == scale &&
                    cached.color == label.color && cached.richText == label.richText &&
                    cached.alignment == label.alignment && cached.maxVisible == label.maxVisibleCharacters;
  if (!same) {
    cached = {label.Life(), label.text, label.font, label.fontSize, r.width, scale, label.color, label.richText,
              label.alignment, label.maxVisibleCharacters, m_frame, LayoutText(*m_fonts, label, r.width, scale, true)};
    ++stats.labelLayouts;
  }
  cached.frame = m_frame;
  // Glyphs go on whole pixels: a glyph drawn between pixels blurs under the atlas's filtering.
  const float spare = r.height - cached.layout.size.y;
  // With a height of 40 and text 25 high, 15 are spare: middle drops the text by 7, bottom by 15,
  // top by 0.
  const float drop = label.verticalAlignment == Label::VerticalAlignment::Middle ? std::floor(spare * 0.5f)
                     : label.verticalAlignment == Label::VerticalAlignment::Bottom ? spare
                                                                                   : 0.0f;
  const float left = std::round(r.x), top = std::round(r.y + r.height - drop);
  for (const GlyphQuad& q : cached.layout.quads) {
    UseAtlas(q.page, stats);
    // Fading works on a copy, as the cached quad must keep its colour for later frames.
    Vector4 c = q.color;
    c.w *= alpha;
    Quad(left + q.x0, top + q.y0, left + q.x1, top + q.y1, q.u0, q.v0, q.u1, q.v1, c, 1.0f);
  }
}

void CanvasRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Vector4 c,
                          float mode) {
  const Vertex a{x0, y0, u0, v0, c.x, c.y, c.z, c.w, mode}, b{x1, y0, u1, v0, c.x, c.y, c.z, c.w, mode},
      d{x1, y1, u1, v1, c.x, c.y, c.z, c.w, mode}, e{x0, y1, u0, v1, c.x, c.y, c.z, c.w, mode};
  // Two triangles that share the diagonal from a to d.
  m_vertices.insert(m_vertices.end(), {a, b, d, a, d, e});
}

void CanvasRenderer::UseSprite(GLuint texture, RenderStats& stats) {
  // Waiting vertices still need the old texture, so they go out before the switch. 0 means the
  // batch has no sprite yet and can take this one.
  if (m_sprite && m_sprite != texture) Flush(stats);
  m_sprite = texture;
}

void CanvasRenderer::UseAtlas(int page, RenderStats& stats) {
  // Sprite and page sit on separate texture units, so a batch can hold one of each; only a second
  // page forces a flush.
  if (m_page >= 0 && m_page != page) Flush(stats);
  m_page = page;
}

void CanvasRenderer::SetClip(const Rect& clip, RenderStats& stats) {
  if (SameRect(clip, m_clip)) return;
  // The scissor acts when triangles are drawn, not when they are queued, so waiting ones must go
  // out under the old clip.
  Flush(stats);
  m_clip = clip;
  glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
            static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
}

void CanvasRenderer::Flush(RenderStats& stats) {
  if (!m_vertices.empty()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_sprite ? m_sprite : m_white);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_page >= 0 ? m_fonts->PageTexture(m_page) : m_white);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
    m_vertices.clear();
  }
  // The next batch starts without a sprite or page. UseSprite and UseAtlas therefore store their
  // value after flushing, or it would be lost here.
  m_sprite = 0;
  m_page = -1;
}

GameObject* CanvasRenderer::Pick(Vector2 point) const {
  // Backwards, so the topmost image wins. The point uses the same bottom-left pixels as the
  // targets, and objects gone since the last Render are passed over.
  for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it)
    if (Contains(it->rect, point) && Contains(it->clip, point))
      if (GameObject* go = it->object.Get()) return go;
  return nullptr;
}

}  // namespace Orv::Engine::Desktop
