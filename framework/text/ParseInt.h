#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Orv::Common {

// A whole number typed by the player, read in the game's culture: optional surrounding blanks,
// an optional sign and decimal digits that fit in 32 bits. Anything else is no number.
std::optional<int32_t> TryParseInt32(std::string_view text);

}  // namespace Orv::Common
