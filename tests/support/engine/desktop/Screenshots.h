#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/desktop/DesktopApp.h"

namespace Orv::Testing {

// Writes the window's picture as <name>.png into the folder VELLORA_SCREENSHOT_DIR names
// (`make screenshots` names docs/); without it, nothing.
inline void KeepScreenshot(const Engine::Desktop::DesktopApp& app, const std::string& name) {
  const char* dir = std::getenv("VELLORA_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  std::string error;
  EXPECT_TRUE(app.SaveScreenshot(std::filesystem::path(dir) / (name + ".png"), &error)) << error;
}

}  // namespace Orv::Testing
