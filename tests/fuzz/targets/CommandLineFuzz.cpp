// The command line: words separated by NUL bytes. A run that is accepted lasts what it asks.
#include <cmath>
#include <climits>

#include "app/startup/RunOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Runner.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Orv::Fuzz::Check;

// Turns the input into an argc/argv pair, hands it to the folder options and then to the run
// options, and checks the accepted values or the reason for a refusal. The content path outlives
// the body, so it is saved before parsing and put back at the end.
ORV_FUZZ_TARGET(command_line) {
  std::vector<std::string> words{"vellora"};
  for (std::string_view w : Fuzz::Split(input, '\0')) {
    // The program name counts too, so at most 64 words of the input get in.
    if (words.size() > 64) break;
    words.emplace_back(w);
  }
  // These pointers lead into the strings of words, which must not grow from here on.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);

  const auto content = Engine::Application::ContentPath();
  std::string error;
  Vellora::RunOptions options;
  if (Engine::Application::ParseFolderOptions(argc, argv.data(), &error) &&
      Vellora::RunOptions::Parse(argc, argv.data(), options, &error)) {
    Check(std::isfinite(options.seconds) && options.seconds >= 0.0, "an accepted span is not a time");
    Check(std::ceil(options.seconds / Engine::Runner::kFrame) <= INT_MAX, "an accepted span cannot run whole");
    Check(!Engine::Application::PersistentDataPath().empty(), "an empty data folder was accepted");
  } else {
    Check(!error.empty(), "a refused command line says nothing");
  }
  Engine::Application::SetContentPath(content);
}
