/*
 * Builds shader programs and manages offscreen framebuffers that are reallocated only when their
 * size, sample count or depth use changes. A target is used in the order Ensure, Bind, draw, and
 * then either BlitTo or a read of its texture. All of it needs a current GL context, and failures
 * go to the log and come back as 0 or false.
 */
#include "engine/desktop/Gl.h"

#include <vector>

#include "engine/core/Log.h"

namespace Orv::Engine::Desktop {

namespace {
GLuint Compile(GLenum type, const char* source, const std::string& name) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so the string built below ends properly even when the driver
    // reports no log.
    std::vector<char> text(static_cast<std::size_t>(len > 0 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    Log::Error("Shader '" + name + "' does not compile: " + std::string(text.data()));
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GLuint CompileProgram(const char* vertex, const char* fragment, const std::string& name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
  // Both stages are compiled before this test, so errors in both reach the log in one go.
  // Whichever succeeded is released here.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL keeps attached shaders until the program is deleted, so their names can be released right
  // after linking.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    Log::Error("Shader '" + name + "' does not link: " + std::string(text));
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// A match returns early and leaves the current binding alone, while a rebuild ends with the
// window's framebuffer bound. Callers therefore have to call Bind afterwards.
bool RenderTarget::Ensure(int width, int height, int samples, bool depth) {
  if (m_fbo && width == m_width && height == m_height && samples == m_samples && depth == m_hasDepth) return true;
  Destroy();
  m_width = width;
  m_height = height;
  m_samples = samples;
  m_hasDepth = depth;
  glGenFramebuffers(1, &m_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  // The multisampled colour lives in a renderbuffer, so texture() stays 0 for such a target;
  // SceneRenderer::Finish relies on that.
  if (samples > 1) {
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
  } else {
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    // Depth and colour need the same sample count, or the framebuffer is incomplete.
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Error("Offscreen buffer of " + std::to_string(width) + " x " + std::to_string(height) + " (" +
               std::to_string(samples) + " samples) is incomplete");
    // Clears m_fbo, so the next Ensure with the same size tries again instead of taking the early
    // return.
    Destroy();
  }
  return complete;
}

// The names are zeroed after deletion, so a second call does nothing.
void RenderTarget::Destroy() {
  if (m_texture) glDeleteTextures(1, &m_texture);
  if (m_colorBuffer) glDeleteRenderbuffers(1, &m_colorBuffer);
  if (m_depth) glDeleteRenderbuffers(1, &m_depth);
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  m_fbo = m_texture = m_colorBuffer = m_depth = 0;
  m_width = m_height = m_samples = 0;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glViewport(0, 0, m_width, m_height);
}

void RenderTarget::BlitTo(const RenderTarget* to, int toWidth, int toHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to ? to->m_fbo : 0);
  // Equal sizes copy pixel for pixel and other sizes are filtered. GL resolves a multisampled
  // source only when both rectangles have the same size.
  glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                    m_width == toWidth && m_height == toHeight ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Orv::Engine::Desktop
