#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/Recipes.h"

namespace Orv::Tools {

// The recipes `only` names, or every one when it names none, in their order.
std::vector<const Recipe*> ChooseRecipes(const std::vector<Recipe>& recipes, const std::vector<std::string>& only);

// Calls make(i) for each i below count on up to eight threads. What make(i) throws becomes the
// i-th text (empty where it made its piece), so the results never depend on the machine.
std::vector<std::string> MakeInParallel(std::size_t count, const std::function<void(std::size_t)>& make);

// Prints each error as "<tool>: <error>" and, unless listing, how many `what` the output folder
// made or matched; the tool's exit status.
int FinishTool(const char* tool, const char* what, const ToolOptions& options, const OutputFolder& out,
               const std::vector<std::string>& errors);

}  // namespace Orv::Tools
