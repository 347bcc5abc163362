#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Orv::Engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;  // hertz
  // The text a settings screen lists: "1920 x 1080 @ 60Hz".
  std::string ToString() const;
  bool operator==(const Resolution&) const = default;
};

// How the game window takes the screen; the numbers are the values the settings file stores.
enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

// Screen and quality settings of the current world. Headless, every value is plain state that a
// test can set; each change applies at once.
class Display {
 public:
  static Display& Current();

  // ---- Quality ----
  const std::vector<std::string>& QualityNames() const { return m_qualityNames; }
  void SetQualityNames(std::vector<std::string> names);
  int QualityLevel() const { return m_quality; }
  // Out-of-range levels are clamped to the list, with a warning.
  void SetQualityLevel(int level);
  int vSyncCount() const { return m_vSync; }
  void SetVSyncCount(int count);  // 0 (off) to 4
  int targetFrameRate() const { return m_targetFrameRate; }
  void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }  // -1: the platform's own pace

  // ---- Screen ----
  const std::vector<Resolution>& SupportedResolutions() const { return m_resolutions; }
  void SetSupportedResolutions(std::vector<Resolution> list) { m_resolutions = std::move(list); }
  Resolution CurrentResolution() const { return m_current; }
  // Sizes of zero or less are refused with an error.
  void SetResolution(int width, int height, FullScreenMode mode, int refreshRate = 60);
  FullScreenMode fullScreenMode() const { return m_mode; }
  void SetFullScreenMode(FullScreenMode mode) { m_mode = mode; }
  static const std::vector<std::string>& FullScreenModeNames();
  int width() const { return m_current.width; }
  int height() const { return m_current.height; }

  bool IsPhone() const { return m_phone; }
  void SetPhone(bool phone) { m_phone = phone; }

 private:
  std::vector<std::string> m_qualityNames{"Low", "Medium", "High", "Ultra"};
  int m_quality = 2;
  int m_vSync = 1;
  int m_targetFrameRate = -1;
  std::vector<Resolution> m_resolutions{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
  Resolution m_current{1920, 1080, 60};
  FullScreenMode m_mode = FullScreenMode::FullScreenWindow;
  bool m_phone = false;
};

}  // namespace Orv::Engine
