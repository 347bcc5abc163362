/*
 * Serves one lazily built text record, whose rows Entries() lists by address instead of copying
 * them.
 */
#include "framework/LocStrings.h"

#include <vector>

namespace Orv::Common {

const LocStrings::Data& LocStrings::Table() {
  static const Data data;
  return data;
}

std::span<const TextTableEntry> LocStrings::Entries() {
  static const std::vector<TextTableEntry> entries = {ORV_LOC_STRINGS(ORV_TEXT_ENTRY)};
  return entries;
}

}  // namespace Orv::Common
