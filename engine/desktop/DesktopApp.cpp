/*
 * Runs a world inside an SDL window with an OpenGL context: Open builds everything, Run or Frame
 * drives it, and Close takes it down in reverse. A frame polls events into the input backend,
 * brings the window in line with the display settings, steps the world, then draws the scene and
 * the canvases over it into the back buffer. Showing that buffer is a separate step, so a
 * screenshot can be read from it first. The input and audio backends belong to the world and are
 * only borrowed here, while their callbacks point back at objects this class owns; that is why
 * teardown order matters.
 */
#include "engine/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/CanvasRenderer.h"
#include "engine/desktop/Fonts.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/desktop/SdlAudio.h"
#include "engine/desktop/SdlInput.h"
#include "engine/desktop/Textures.h"

namespace Orv::Engine::Desktop {

namespace {
// Serves window creation only; ApplyDisplay translates the mode again for a window that already
// exists.
Uint32 WindowFlags(FullScreenMode mode) {
  switch (mode) {
    case FullScreenMode::ExclusiveFullScreen: return SDL_WINDOW_FULLSCREEN;
    case FullScreenMode::FullScreenWindow: return SDL_WINDOW_FULLSCREEN_DESKTOP;
    case FullScreenMode::MaximizedWindow: return SDL_WINDOW_MAXIMIZED | SDL_WINDOW_RESIZABLE;
    case FullScreenMode::Windowed: return SDL_WINDOW_RESIZABLE;
  }
  return SDL_WINDOW_RESIZABLE;
}

// The measuring function that Open replaced, kept so that Close can put it back. Being non-empty
// is also the sign that the replacement is in place.
std::function<Vector2(const Label&, float, float)> g_estimate;

// An SDL stream into memory, so that a picture is made whole before any of it reaches a file.
struct MemoryStream {
  std::string bytes;
  // May lie past the end of `bytes` after a seek; the next write then fills the gap with zeros.
  std::size_t position = 0;
};

MemoryStream& StreamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

// The callbacks capture nothing, since SDL takes plain function pointers, and find their stream
// through `data1`. The stream is borrowed and must outlive the returned object. Null when SDL
// cannot allocate one.
SDL_RWops* MemoryWriter(MemoryStream& stream) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &stream;
  rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(StreamOf(self).bytes.size()); };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    MemoryStream& m = StreamOf(self);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.position)
                                                : static_cast<Sint64>(m.bytes.size());
    // Compared this way round so that a negative offset is refused before the sum is made. At
    // position 10, a relative seek of -11 fails because -11 < -10, while -10 lands on 0.
    if (offset < -base) return SDL_SetError("seek before the start");
    m.position = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(m.position);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* from, size_t size, size_t count) -> size_t {
    MemoryStream& m = StreamOf(self);
    // The zero checks come first because the overflow check divides by `size`. Returning 0 tells
    // SDL that nothing was written.
    if (size == 0 || count == 0 || count > std::numeric_limits<std::size_t>::max() / size) return 0;
    const std::size_t n = size * count;
    if (n > std::numeric_limits<std::size_t>::max() - m.position) return 0;
    // Grows only, so going back to patch earlier bytes keeps what follows them. With 8 bytes
    // stored, writing 6 at position 4 makes the length 10.
    if (m.bytes.size() < m.position + n) m.bytes.resize(m.position + n);
    std::memcpy(m.bytes.data() + m.position, from, n);
    m.position += n;
    return count;
  };
  // Frees SDL's object alone; the collected bytes stay with the caller's stream.
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}
}  // namespace

std::array<uint8_t, 3> Pixels::At(int x, int yFromBottom) const {
  if (x < 0 || yFromBottom < 0 || x >= width || yFromBottom >= height) return {0, 0, 0};
  // Rows are stored from the top, so the height is flipped: in a 4 by 3 picture, At(1, 0) reads
  // row 2 and starts at byte (2 * 4 + 1) * 3 = 27.
  std::size_t i = (static_cast<std::size_t>(height - 1 - yFromBottom) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Only remembers the world, which must outlive this object because Close still reaches into its
// systems.
DesktopApp::DesktopApp(World& world) : m_world(&world) {}

DesktopApp::~DesktopApp() { Close(); }

// Runs from the destructor and from an Open that failed halfway, so each step checks whether its
// part was ever made, and the fields are cleared to make a second call harmless.
void DesktopApp::Close() {
  if (m_input) {
    m_input->CloseControllers();
    // The callback holds a bare pointer to the canvas renderer, and the input backend lives on in
    // the world, so it is cut before the renderer goes.
    m_input->pick = nullptr;
  }
  // The device closes before SDL does: the world gets its silent recorder back.
  if (m_audio) m_world->System<AudioSystem>().SetBackend(std::make_unique<HeadlessAudio>());
  // The installed measuring function points at m_fonts, so the former one returns before the fonts
  // are released.
  if (g_estimate) {
    Label::Measure() = g_estimate;
    g_estimate = nullptr;
  }
  // Users go before what they use: both renderers refer to the textures, and the canvas to the
  // fonts as well. All of it happens while the OpenGL context still exists.
  m_canvas.reset();
  m_scene.reset();
  m_fonts.reset();
  m_textures.reset();
  if (m_context) SDL_GL_DeleteContext(m_context);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_sdl) {
    IMG_Quit();
    SDL_Quit();
  }
  m_input = nullptr;
  m_audio = nullptr;
  m_context = nullptr;
  m_window = nullptr;
  m_sdl = false;
}

bool DesktopApp::Open(std::string* error) {
  // A refusal leaves nothing behind: no window stays up while the game runs headless.
  auto fail = [&](std::string why) {
    // The reason was copied into `why` before this call, so shutting SDL down cannot change its
    // text.
    Close();
    if (error) *error = std::move(why);
    return false;
  };
  // Without a runtime folder no compositor can be reached, and the Wayland client library would
  // say so on its own lines: leave Wayland out, so that "no display" stays one line.
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  // A WAYLAND_DISPLAY that starts with a slash is a full socket path and needs no runtime folder,
  // so Wayland stays in then. A driver chosen through SDL_VIDEODRIVER is left alone too.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR") && !(wayland && wayland[0] == '/')) {
    std::string drivers;
    for (int i = 0, n = SDL_GetNumVideoDrivers(); i < n; ++i)
      if (const char* name = SDL_GetVideoDriver(i); name && std::strcmp(name, "wayland") != 0)
        drivers += (drivers.empty() ? "" : ",") + std::string(name);
    // Has to be set before SDL_Init, which tries the listed drivers in order. For example,
    // "x11,wayland,dummy" becomes "x11,dummy".
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return fail(std::string("no display available (") + SDL_GetError() + ")");
  m_sdl = true;
  // SDL falls back to drawing nowhere when there is no screen; that is no display for the game
  // unless someone asked for that driver.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
    return fail("no display available");
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // These attributes take effect at window and context creation, so they must be set before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Display& display = m_world->System<Display>();
  // What the screen offers becomes the list a settings screen shows.
  std::vector<Resolution> modes;
  for (int i = 0, n = SDL_GetNumDisplayModes(0); i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    // A rate of 0 means SDL does not know it, and 60 stands in. Modes that differ only in pixel
    // format become equal here and are listed once.
    Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
    if (std::find(modes.begin(), modes.end(), r) == modes.end()) modes.push_back(r);
  }
  if (!modes.empty()) {
    // SDL lists the largest modes first; the game's list starts with the smallest.
    std::reverse(modes.begin(), modes.end());
    display.SetSupportedResolutions(modes);
  }
  const Resolution res = display.CurrentResolution();
  m_window = SDL_CreateWindow("Vellora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, res.width, res.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | WindowFlags(display.fullScreenMode()));
  if (!m_window) return fail(std::string("no window (") + SDL_GetError() + ")");
  m_context = SDL_GL_CreateContext(m_window);
  if (!m_context) return fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
  // The version is ten times the major number plus the minor, so 33 is 3.3. The query needs a
  // current context, which SDL_GL_CreateContext has just made.
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version()));

  m_textures = std::make_unique<Textures>();
  m_fonts = std::make_unique<Fonts>();
  m_scene = std::make_unique<SceneRenderer>(*m_textures);
  m_canvas = std::make_unique<CanvasRenderer>(*m_fonts, *m_textures);
  std::string why;
  // Stops at the first failure, so `why` holds that one's reason.
  if (!m_fonts->Init(&why) || !m_scene->Init(&why) || !m_canvas->Init(&why)) return fail(why);

  // Labels now measure with the real font.
  g_estimate = Label::Measure();
  Fonts* fonts = m_fonts.get();
  // Lays the text out at scale 1 and caps the height alone: text 130 high with a maximum of 100
  // measures 100, while the width is returned as laid out.
  Label::Measure() = [fonts](const Label& label, float maxWidth, float maxHeight) {
    TextLayout t = LayoutText(*fonts, label, maxWidth, 1.0f, false);
    return Vector2(t.size.x, std::min(t.size.y, maxHeight));
  };

  m_input = &m_world->System<InputSystem>().AddBackend<SdlInput>(m_world->System<InputSystem>());
  CanvasRenderer* canvas = m_canvas.get();
  m_input->pick = [canvas](Vector2 p) { return canvas->Pick(p); };
  SDL_StartTextInput();

  auto audio = std::make_unique<SdlAudio>();
  if (audio->Open(&why)) {
    // The pointer is taken before ownership moves to the world. If the device does not open, the
    // world keeps the backend it had.
    m_audio = audio.get();
    m_world->System<AudioSystem>().SetBackend(std::move(audio));
  } else {
    Log::Warning("Sound is off: " + why);
  }
  // Forced, because nothing has been applied to this window yet. It also writes to m_input and
  // m_textures, so both must exist by now.
  ApplyDisplay(true);
  m_frameStart = SDL_GetPerformanceCounter();
  return true;
}

// Compares the world's settings with m_applied and touches only what differs, which makes it cheap
// to call twice a frame. The real drawable size then flows back into the settings.
void DesktopApp::ApplyDisplay(bool force) {
  Display& display = m_world->System<Display>();
  const Resolution res = display.CurrentResolution();
  const FullScreenMode mode = display.fullScreenMode();
  if (force || mode != m_applied.mode) {
    SDL_SetWindowFullscreen(m_window, mode == FullScreenMode::ExclusiveFullScreen ? SDL_WINDOW_FULLSCREEN
                                      : mode == FullScreenMode::FullScreenWindow  ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                                                  : 0);
    if (mode == FullScreenMode::MaximizedWindow) SDL_MaximizeWindow(m_window);
    else if (mode == FullScreenMode::Windowed) SDL_RestoreWindow(m_window);
  }
  if (force || !(res == m_applied.resolution)) {
    if (mode == FullScreenMode::ExclusiveFullScreen) {
      SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, res.width, res.height, res.refreshRate, nullptr}, got;
      if (SDL_GetClosestDisplayMode(0, &want, &got)) SDL_SetWindowDisplayMode(m_window, &got);
    }
    // Only a plain window takes its size from the setting; in the other modes the size is read
    // back below.
    if (mode == FullScreenMode::Windowed) SDL_SetWindowSize(m_window, res.width, res.height);
  }
  if (force || display.vSyncCount() != m_applied.vSync) {
    // A driver may refuse an interval above 1, so a refused 2 is retried as 1.
    int interval = std::min(display.vSyncCount(), 1);
    if (SDL_GL_SetSwapInterval(display.vSyncCount()) != 0) SDL_GL_SetSwapInterval(interval);
  }
  if (force || display.QualityLevel() != m_applied.quality) m_textures->SetQuality(display.QualityLevel());
  // The drawable is what the game sees as the screen.
  SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
  // Keeps both sizes at 1 or more, so nothing that divides by them meets a zero.
  m_width = std::max(1, m_width);
  m_height = std::max(1, m_height);
  if (m_width != res.width || m_height != res.height) display.SetResolution(m_width, m_height, mode, res.refreshRate);
  // Read again after SetResolution, so that a size reported by the window is not mistaken on the
  // next call for a request to resize it.
  m_applied = {display.CurrentResolution(), mode, display.vSyncCount(), display.QualityLevel()};
  m_input->windowHeight = m_height;
}

bool DesktopApp::Frame(float seconds) {
  if (!m_window || m_closed) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The quit is only noted here; the remaining events are still drained, and the frame ends
    // before the world steps.
    if (e.type == SDL_QUIT) m_closed = true;
    else m_input->Queue(e);
  }
  if (m_closed || m_world->QuitRequested()) return false;
  ApplyDisplay(false);
  m_world->Step(seconds);
  if (m_audio) m_audio->Update();
  // Settings the game changed during the step take effect before this frame is drawn; the call
  // before the step lets the world see a window the player has resized.
  ApplyDisplay(false);
  Draw();
  // A quit asked for during the step still gets its frame drawn, but Run then stops without
  // counting or presenting it.
  return !m_world->QuitRequested();
}

void DesktopApp::Draw() {
  m_stats.Reset();
  // The font's count is a running total, so the frame's share is a difference: 120 before and 125
  // after gives 5.
  int before = m_fonts->GlyphsRasterized();
  Display& display = m_world->System<Display>();
  m_scene->Render(*m_world, m_width, m_height, display.QualityLevel(), m_stats);
  m_canvas->Render(*m_world, m_width, m_height, m_stats);
  m_stats.glyphsRasterized = m_fonts->GlyphsRasterized() - before;
}

int DesktopApp::Run(const DesktopOptions& options) {
  m_screenshotError.clear();
  bool shot = false;
  // Reports at most once: silent when no screenshot was asked for, when it was taken, or when a
  // failure is already recorded.
  auto missedScreenshot = [&](const std::string& why) {
    if (options.screenshot.empty() || shot || !m_screenshotError.empty()) return;
    m_screenshotError = "the screenshot '" + options.screenshot.string() + "' was not taken: " + why;
    Log::Error(m_screenshotError);
  };
  if (!m_window) {
    missedScreenshot("there is no window");
    return 0;
  }
  SDL_SetWindowTitle(m_window, options.title.c_str());
  int frames = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  float frame = 1.0f / 60.0f;  // the first frame's time, before there is a measured one
  // At least one frame, so that a run of no time still draws (and writes its screenshot).
  while (true) {
    std::optional<float> step = frame;
    if (options.nextFrame) step = options.nextFrame(frame);
    if (!step || !Frame(*step)) break;
    ++frames;
    // Measured in game time, not wall time. With `seconds` at 0 the first frame is already the
    // last.
    bool last_frame = options.seconds && m_world->GameTime() >= static_cast<double>(*options.seconds);
    if (last_frame && !options.screenshot.empty()) {
      // Must come before Present, since the back buffer's contents are undefined after a swap.
      shot = SaveScreenshot(options.screenshot, &m_screenshotError);
      if (!shot) Log::Error(m_screenshotError);
    }
    Present();
    Display& display = m_world->System<Display>();
    // Without vertical sync the target frame rate paces the loop.
    if (display.vSyncCount() == 0 && display.targetFrameRate() > 0) {
      // At a target of 60 a frame lasts 16.67 ms; after 10.2 ms of work, the 6.47 ms left are cut
      // to a delay of 6 whole milliseconds.
      double target = 1.0 / display.targetFrameRate();
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
    // Taken after the swap and the delay, so the next step covers the waiting too.
    uint64_t now = SDL_GetPerformanceCounter();
    frame = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    if (last_frame) break;
  }
  // Reached on a normal end as well, where it says nothing if the picture was handled. It speaks
  // up when the loop ended early or no time limit was set.
  missedScreenshot("the game ended before its time");
  return frames;
}

void DesktopApp::Present() {
  if (m_window) SDL_GL_SwapWindow(m_window);
}

Pixels DesktopApp::ReadPixels() const {
  Pixels p;
  p.width = m_width;
  p.height = m_height;
  p.rgb.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3);
  std::vector<uint8_t> rows(p.rgb.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Reads the buffer not yet shown, so the frame must be drawn and not yet presented.
  glReadBuffer(GL_BACK);
  // With the default alignment of 4, a row 5 pixels wide would take 16 bytes instead of 15 and
  // overrun the tightly packed buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  const std::size_t stride = static_cast<std::size_t>(m_width) * 3;
  // OpenGL returns the bottom row first; copying in reverse puts the top row first, as Pixels
  // expects.
  for (int y = 0; y < m_height; ++y)
    std::memcpy(&p.rgb[static_cast<std::size_t>(y) * stride],
                &rows[static_cast<std::size_t>(m_height - 1 - y) * stride], stride);
  return p;
}

bool DesktopApp::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
  Pixels p = ReadPixels();
  // The surface borrows the pixels in `p` without copying them, so `p` has to outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgb.data(), p.width, p.height, 24, p.width * 3,
                                                      SDL_PIXELFORMAT_RGB24);
  MemoryStream png;
  SDL_RWops* out = MemoryWriter(png);
  // The 0 tells SDL_image not to close the stream, which leaves freeing it to the code below,
  // whether saving worked or not.
  bool ok = s && out && IMG_SavePNG_RW(s, out, 0) == 0;
  std::string reason = ok ? "" : IMG_GetError();
  if (out) SDL_FreeRW(out);
  if (s) SDL_FreeSurface(s);
  // The file is the player's to name: a pipe, a device or a folder of that name is left alone.
  std::error_code ec;
  // With an error code this does not throw. A name that does not exist yet passes the check, and a
  // link is judged by what it points to.
  const auto status = std::filesystem::status(file, ec);
  if (ok && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    ok = false;
    reason = "it is not a regular file";
  }
  if (ok) {
    try {
      // Reached only with a complete PNG in memory, so a failed encoding leaves an existing file
      // untouched.
      Files::ReplaceDurably(file, png.bytes);
    } catch (const std::filesystem::filesystem_error& e) {
      ok = false;
      reason = e.what();
    }
  }
  if (!ok && error) *error = "the screenshot '" + file.string() + "' cannot be written: " + reason;
  return ok;
}

}  // namespace Orv::Engine::Desktop
