#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"

using namespace Orv::Engine;

namespace {
// Restores the process-wide folders that a parse may change.
struct FolderGuard {
  std::filesystem::path data = Application::PersistentDataPath();
  std::filesystem::path content = Application::ContentPath();
  ~FolderGuard() {
    Application::SetPersistentDataPath(data);
    Application::SetContentPath(content);
  }
};

bool Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "vellora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return Application::ParseFolderOptions(static_cast<int>(argv.size()), argv.data(), &error);
}
}  // namespace

TEST(Application, FolderOptionsSetTheFoldersAndRefuseAnEmptyOne) {
  FolderGuard guard;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--data-dir", "/tmp/saves", "--content=/tmp/game", "--seconds", "2"}, error));
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/saves");
  EXPECT_EQ(Application::ContentPath(), "/tmp/game");
  ASSERT_TRUE(Parse({"--data-dir=/tmp/other"}, error));
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/other");

  for (const std::vector<std::string>& args : {std::vector<std::string>{"--data-dir"}, {"--data-dir="},
                                               {"--content", ""}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    error.clear();
    EXPECT_FALSE(Parse(args, error));
    EXPECT_NE(error.find("needs a folder"), std::string::npos) << error;
  }
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/other");
}
