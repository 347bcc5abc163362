#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Record.h"

namespace Orv::Rpg {

// Reports an enumeration value read outside 0..last as a data error of the field; the value
// stays, and the rules treat it as none of the named ones.
template <class E>
void CheckEnumRange(Engine::JsonReader& r, const char* field, E value, E last) {
  const auto raw = static_cast<int32_t>(value);
  if (raw < 0 || raw > static_cast<int32_t>(last))
    r.errors().push_back(std::string("field '") + field + "': " + std::to_string(raw) + " is outside 0 to " +
                         std::to_string(static_cast<int32_t>(last)));
}

}  // namespace Orv::Rpg
