#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/desktop/Gl.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace Orv::Engine {
class World;
}

namespace Orv::Engine::Desktop {

class Textures;
class Fonts;
class SceneRenderer;
class CanvasRenderer;
class SdlInput;
class SdlAudio;

struct DesktopOptions {
  std::string title = "Vellora";
  // Stop after this much game time, one frame at least (and write the screenshot, when asked
  // for); none: run until the window closes or the game quits.
  std::optional<float> seconds;
  std::filesystem::path screenshot;
  // Asked before every frame with the wall clock's time for it: the time to step instead (a
  // replay gives its recorded times), or nothing to stop. None: the wall clock's time.
  std::function<std::optional<float>(float measured)> nextFrame;
};

// An RGB image read back from the window, rows from the top.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // The colour at a point counted from the bottom left, as the engine's screen points are.
  std::array<uint8_t, 3> At(int x, int yFromBottom) const;
};

// The game in a window: an SDL window with an OpenGL 3.3 core context, the scene and interface
// drawn every frame, device input and sound. It drives the world on the wall clock (the world
// cuts long frames itself) and follows the world's display settings: resolution, full-screen
// mode, vertical sync, target frame rate and quality level (scene multisampling 1, 2, 4 or 8
// and texture filtering from bilinear to anisotropic).
class DesktopApp {
 public:
  explicit DesktopApp(World& world);
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;
  ~DesktopApp();

  // Opens the window at the display's resolution and mode; false (with the reason) when there
  // is no display or no OpenGL 3.3. Sound is optional: without a device the game stays silent.
  bool Open(std::string* error);
  bool IsOpen() const { return m_window != nullptr; }

  // Runs until the window closes, the game quits or the options' game time has passed; the
  // number of frames run.
  int Run(const DesktopOptions& options);
  // Why the last run's screenshot was not written (logged as an error too); empty when it was,
  // or when none was asked for.
  const std::string& ScreenshotError() const { return m_screenshotError; }
  // One frame of `seconds`: events, the world's step, drawing, presenting. False once the window
  // was closed or the game quit.
  bool Frame(float seconds);

  // Shows the frame drawn last (waits for the drawing to finish).
  void Present();

  Pixels ReadPixels() const;
  // Writes the frame drawn last as a PNG the way saves are written (Files::ReplaceDurably): a
  // whole file or none, and only where no file or a regular one is. False, with the reason, when
  // it fails.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) const;

  const RenderStats& Stats() const { return m_stats; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  CanvasRenderer& Canvases() { return *m_canvas; }
  SdlInput& Input() { return *m_input; }
  SdlAudio* Audio() { return m_audio; }
  Fonts& FontAtlas() { return *m_fonts; }

 private:
  // Closes whatever is open: sound, controllers, the window and SDL.
  void Close();
  void ApplyDisplay(bool force);
  void Draw();

  World* m_world;
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  bool m_sdl = false;
  bool m_closed = false;
  int m_width = 0, m_height = 0;
  std::unique_ptr<Textures> m_textures;
  std::unique_ptr<Fonts> m_fonts;
  std::unique_ptr<SceneRenderer> m_scene;
  std::unique_ptr<CanvasRenderer> m_canvas;
  SdlInput* m_input = nullptr;  // owned by the world's input system
  SdlAudio* m_audio = nullptr;  // owned by the world's audio system
  RenderStats m_stats;
  struct Applied {
    Resolution resolution;
    FullScreenMode mode = FullScreenMode::Windowed;
    int vSync = -1;
    int quality = -1;
  } m_applied;
  uint64_t m_frameStart = 0;
  std::string m_screenshotError;
};

}  // namespace Orv::Engine::Desktop
