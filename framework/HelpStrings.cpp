/*
 * Builds its text table on first use; Entries() points into Table()'s static record, so the
 * pointers outlast the call.
 */
#include "framework/HelpStrings.h"

#include <vector>

namespace Orv::Common {

const HelpStrings::Data& HelpStrings::Table() {
  static const Data data;
  return data;
}

std::span<const TextTableEntry> HelpStrings::Entries() {
  static const std::vector<TextTableEntry> entries = {ORV_HELP_STRINGS(ORV_TEXT_ENTRY)};
  return entries;
}

}  // namespace Orv::Common
