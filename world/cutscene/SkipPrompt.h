#pragma once
#include <functional>

namespace Orv::Cutscene {

// Asks "Skip Cutscene?" in the modal dialog. True when the question is up; false when it was
// dropped (no dialog, or another question open), and then neither answer will ever run.
bool AskSkipCutscene(std::function<void()> yes, std::function<void()> no);

}  // namespace Orv::Cutscene
