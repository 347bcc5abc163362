// The libFuzzer entry of a fuzz program: it holds exactly one target.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& targets = Orv::Fuzz::Targets();
  if (targets.size() != 1) Orv::Fuzz::Fail("a fuzz program holds exactly one target");
  Orv::Fuzz::Run(targets.front(), std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
