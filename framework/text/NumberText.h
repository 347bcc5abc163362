#pragma once
#include <string>

namespace Orv::Common {

// Numbers as the interface writes them, the same in every process locale: a float in general
// form with at most seven significant digits and no trailing zeros (25, 12.5, 0.05), in exponent
// form (1E+07) from ten million up and below 0.0001; an integer in decimal.
std::string NumberText(float value);
std::string NumberText(int value);

}  // namespace Orv::Common
