#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One fuzz target: a body that takes any bytes and must neither crash, hang, leak nor trip a
// sanitizer. A failed expectation is reported with Orv::Fuzz::Fail, which aborts.
//   ORV_FUZZ_TARGET(settings) { ... use `input` (std::string_view) ... }
// The name is also the folder of its seeds (corpus/<name>) and regressions (regressions/<name>).
namespace Orv::Fuzz {

using Body = void (*)(std::string_view input);

struct Target {
  const char* name;
  Body body;
};

bool Register(const char* name, Body body);
const std::vector<Target>& Targets();

// Runs one input through a target with the log silenced (what it logs is dropped).
void Run(const Target& target, std::string_view input);

// A folder of this process, made on first use and removed at exit; it is the persistent data
// folder while a body runs.
const std::filesystem::path& ScratchFolder();

[[noreturn]] void Fail(std::string_view what);
inline void Check(bool ok, std::string_view what) {
  if (!ok) Fail(what);
}

// Splits the input at a separator byte (lines, command-line words).
std::vector<std::string_view> Split(std::string_view input, char separator);

}  // namespace Orv::Fuzz

#define ORV_FUZZ_TARGET(NAME)                                                                  \
  static void OrvFuzzBody_##NAME(std::string_view input);                                      \
  [[maybe_unused]] static const bool kOrvFuzzRegistered_##NAME =                               \
      ::Orv::Fuzz::Register(#NAME, &OrvFuzzBody_##NAME);                                       \
  static void OrvFuzzBody_##NAME([[maybe_unused]] std::string_view input)
