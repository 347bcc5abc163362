#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Record.h"

namespace Orv::Engine {

// The range the rules keep a number field to. A record lists such a field in its Fields with
//   RangedField(v, "quantity", quantity, Range{1, 999});
// in place of v("quantity", quantity): writers and other visitors see a plain field, and
// JsonReader reads a value beyond the range (for a list of numbers, each one) as the nearest end,
// with a problem naming the field ("field 'quantity': 0 is below 1; read as 1"). So a data asset
// names its file, asset and field, and a save edited by hand is clamped and logged by its loader.
// A reader of another form takes the range itself by an operator()(name, value, Range).
template <class N>
struct Range {
  N lo;
  N hi;
};
template <class N>
Range(N, N) -> Range<N>;

namespace RecordIo {

// Sets a value beyond the range to its nearest end, with a problem that begins with `where`.
template <class T, class N>
void KeepInRange(T& value, Range<N> range, const std::string& where, std::vector<std::string>& problems) {
  const T lo = static_cast<T>(range.lo), hi = static_cast<T>(range.hi);
  if (value >= lo && value <= hi) return;
  const T kept = value < lo ? lo : hi;
  const std::string bound = JsonText(Writer::Encode(kept));
  problems.push_back(where + ": " + JsonText(Writer::Encode(value)) + " is " +
                     (value < lo ? "below " : "above ") + bound + "; read as " + bound);
  value = kept;
}

}  // namespace RecordIo

template <class V, class T, class N>
void RangedField(V& v, const char* name, T& value, Range<N> range) {
  if constexpr (requires { v(name, value, range); }) {
    v(name, value, range);
  } else if constexpr (std::is_same_v<V, JsonReader>) {
    v(name, value);
    if (!v.Has(name)) return;
    const std::string path = v.path().empty() ? std::string(name) : v.path() + "." + name;
    if constexpr (requires { value.size(); value[0]; }) {
      for (std::size_t i = 0; i < value.size(); ++i)
        RecordIo::KeepInRange(value[i], range, "field '" + path + "[" + std::to_string(i) + "]'", v.errors());
    } else {
      RecordIo::KeepInRange(value, range, "field '" + path + "'", v.errors());
    }
  } else {
    v(name, value);
  }
}

}  // namespace Orv::Engine
