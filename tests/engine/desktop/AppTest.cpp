#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/engine/desktop/DesktopFixture.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;
using Orv::Testing::DesktopWorld;

// A run of no game time still draws one frame and writes its screenshot.
TEST_F(DesktopWorld, AScreenshotRunOfNoTimeStillWritesThePicture) {
  Orv::Testing::TempFolder folder;
  Desktop::DesktopOptions options;
  options.seconds = 0.0f;
  options.screenshot = folder.path() / "shot.png";
  EXPECT_EQ(app->Run(options), 1);
  ASSERT_TRUE(std::filesystem::exists(options.screenshot));
  EXPECT_GT(std::filesystem::file_size(options.screenshot), 0u);
}

namespace {
// Sets or clears an environment variable for a scope.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvScope() {
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};
}  // namespace

// Without any display the app says so in its one reason, and nothing else is printed.
TEST(DesktopApp, WithoutADisplayOpeningFailsWithOneReasonAndNoOtherWords) {
  EnvScope display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), runtime("XDG_RUNTIME_DIR", nullptr),
      driver("SDL_VIDEODRIVER", nullptr);
  World world;
  std::string error;
  bool opened = true;
  Uint32 left = 0;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  {
    Desktop::DesktopApp app(world);
    opened = app.Open(&error);
    left = SDL_WasInit(0);
  }
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened);
  EXPECT_EQ(left, 0u) << "nothing of the window or SDL stays up while the game runs headless";
  EXPECT_EQ(error.rfind("no display available", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(out + err, "");
}
