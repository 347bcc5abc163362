/*
 * Gives each test a uniquely named folder on disk and deletes it with its contents afterwards.
 */
#include "tests/support/engine/core/EngineFixtures.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace Orv::Testing {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  m_path = std::filesystem::temp_directory_path() /
           ("vellora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(rd()));
  std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
  // With an error code passed in, a failed removal is ignored instead of throwing from the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace Orv::Testing
