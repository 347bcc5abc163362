/*
 * Holds the steps a generator tool shares: choosing recipes, making pieces on several threads, and
 * turning the collected errors and folder problems into messages and an exit status.
 */
#include "tools/common/ToolRun.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iostream>
#include <thread>

namespace Orv::Tools {

std::vector<const Recipe*> ChooseRecipes(const std::vector<Recipe>& recipes, const std::vector<std::string>& only) {
  std::vector<const Recipe*> chosen;
  // The pointers refer into `recipes`, which must stay alive and unchanged while they are used.
  for (const auto& r : recipes)
    if (only.empty() || std::find(only.begin(), only.end(), r.id) != only.end()) chosen.push_back(&r);
  return chosen;
}

std::vector<std::string> MakeInParallel(std::size_t count, const std::function<void(std::size_t)>& make) {
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread, so the writes to errors[i] need no lock;
    // `make` itself must tolerate parallel calls.
    for (std::size_t i; (i = next++) < count;) {
      try {
        make(i);
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    }
  };
  // hardware_concurrency may return 0, hence the lower bound. The calling thread works too, so one
  // fewer is started.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return errors;
}

int FinishTool(const char* tool, const char* what, const ToolOptions& options, const OutputFolder& out,
               const std::vector<std::string>& errors) {
  for (const auto& e : errors) std::cerr << tool << ": " << e << "\n";
  for (const auto& p : out.problems()) std::cerr << tool << ": " << p << "\n";
  if (!errors.empty() || !out.problems().empty()) return 1;
  if (!options.list)
    std::cout << tool << ": " << out.made().size() << " " << what << " " << (options.check ? "match" : "up to date") << "\n";
  return 0;
}

}  // namespace Orv::Tools
