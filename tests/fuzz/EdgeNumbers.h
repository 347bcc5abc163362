#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonText.h"

// Edge numbers: mutating a document's text seldom lands on the values where arithmetic breaks,
// so a target may read its input as a base document and a list of edits that put such values
// into the document's numbers:
//   <base document> NUL <edits>
// Each edit is three bytes: which number of the document (two bytes, low first, counted in
// document order and taken modulo the count) and which edge value (modulo EdgeValues()). The
// mutator changes both the document and the edits; an input without a NUL byte is plain text.
namespace Orv::Fuzz {

// 0, ±1, the limits of 32- and 64-bit integers and one past them, the largest float either way,
// the smallest normal float, the smallest denormal and -0, floats as the game writes them.
const std::vector<Engine::Json>& EdgeValues();

// The text a target loads: the input itself when it holds no NUL byte; the base document as it
// stands when it is not JSON; else the base document with the edits made, as compact text.
std::string WithEdgeNumbers(std::string_view input);

}  // namespace Orv::Fuzz
