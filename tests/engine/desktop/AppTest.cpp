#include <SDL.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Application.h"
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

// A screenshot is written as saves are: onto a pipe without a reader or a folder, into a missing
// folder or onto a full disk it fails at once with its reason, touches nothing and leaves nothing
// behind, an older picture stays whole, and a run that ends before the picture was taken says so.
TEST_F(DesktopWorld, AScreenshotThatCannotBeWrittenIsReported) {
  namespace fs = std::filesystem;
  Orv::Testing::TempFolder folder;
  const fs::path pipe = folder.path() / "pipe.png", shot = folder.path() / "shot.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Desktop::DesktopOptions options;
  options.seconds = 0.0f;
  fs::create_directories(folder.path() / "folder.png");
  for (const fs::path& target : {pipe, folder.path() / "folder.png", folder.path() / "missing" / "shot.png"}) {
    options.screenshot = target;
    EXPECT_EQ(app->Run(options), 1);
    EXPECT_NE(app->ScreenshotError().find("the screenshot '" + target.string() + "' cannot be written"),
              std::string::npos)
        << app->ScreenshotError();
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_empty(folder.path() / "folder.png"));

  options.screenshot = shot;
  app->Run(options);
  ASSERT_EQ(app->ScreenshotError(), "");
  const auto size = fs::file_size(shot);
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = previous;
  full.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  app->Run(options);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_NE(app->ScreenshotError().find("cannot be written"), std::string::npos) << app->ScreenshotError();
  EXPECT_EQ(fs::file_size(shot), size) << "the older picture stays whole";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3)
      << "nothing but the pipe, the folder and the older picture";

  Application::Quit();
  options.seconds = 5.0f;
  EXPECT_EQ(app->Run(options), 0);  // the quit ends with this test's world
  EXPECT_NE(app->ScreenshotError().find("was not taken: the game ended before its time"), std::string::npos)
      << app->ScreenshotError();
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
