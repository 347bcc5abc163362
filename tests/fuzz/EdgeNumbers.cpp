/*
 * Replaces chosen numbers of a JSON document with values from a fixed table, as directed by the
 * bytes after the first NUL. WithEdgeNumbers parses the base, collects pointers to its numbers,
 * overwrites some from EdgeValues and writes the document out again.
 */
#include "tests/fuzz/EdgeNumbers.h"

#include <cstdint>
#include <limits>

#include "engine/core/Record.h"

namespace Orv::Fuzz {

using Engine::Json;

const std::vector<Json>& EdgeValues() {
  using I32 = std::numeric_limits<int32_t>;
  using I64 = std::numeric_limits<int64_t>;
  using F = std::numeric_limits<float>;
  auto asWritten = [](float f) { return Engine::RecordIo::EncodeFloat(f); };
  // The position in this list is part of the input format: reordering or inserting entries changes
  // what stored inputs mean.
  static const std::vector<Json> values = {
      Json(0),
      Json(1),
      Json(-1),
      Json(I32::min()),
      Json(I32::max()),
      Json(static_cast<int64_t>(I32::max()) + 1),
      Json(I64::min()),
      Json(I64::max()),
      Json(std::numeric_limits<uint64_t>::max()),
      asWritten(F::max()),
      asWritten(-F::max()),
      asWritten(F::min()),
      asWritten(F::denorm_min()),
      asWritten(-0.0f),
  };
  return values;
}

std::string WithEdgeNumbers(std::string_view input) {
  const auto split = input.find('\0');
  if (split == std::string_view::npos) return std::string(input);
  const std::string_view base = input.substr(0, split);
  std::string_view edits = input.substr(split + 1);
  Json document = Json::parse(base, nullptr, false);
  if (document.is_discarded()) return std::string(base);

  // Every number of the document, in document order (iteratively: fuzzed documents nest deep).
  std::vector<Json*> numbers;
  std::vector<Json*> pending{&document};
  while (!pending.empty()) {
    Json* j = pending.back();
    pending.pop_back();
    // Children are pushed last to first so that the stack pops them in document order. The
    // pointers stay valid because the edits replace numbers in place and resize no container.
    if (j->is_number()) numbers.push_back(j);
    else if (j->is_structured())
      for (auto it = j->rbegin(); it != j->rend(); ++it) pending.push_back(&*it);
  }
  // Without this check, a document with no numbers would lead to a modulo by zero.
  if (!numbers.empty()) {
    const auto& values = EdgeValues();
    for (; edits.size() >= 3; edits.remove_prefix(3)) {
      // Bytes 04 01 give 4 + 256 = 260, which among three numbers picks index 2. The casts keep
      // bytes above 127 from turning negative.
      const auto at = static_cast<std::size_t>(static_cast<unsigned char>(edits[0]) |
                                               (static_cast<unsigned char>(edits[1]) << 8));
      *numbers[at % numbers.size()] = values[static_cast<unsigned char>(edits[2]) % values.size()];
    }
  }
  return Engine::JsonText(document);
}

}  // namespace Orv::Fuzz
