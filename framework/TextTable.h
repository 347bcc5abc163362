#pragma once
#include <span>

#include "framework/LocalizedText.h"

// Building blocks of the fixed text tables. A table lists its rows once as an X-macro of
// (field, key, English text); its class holds them in one private record built on first use, so
// reading any entry builds them all, in row order, and none depends on static start-up order:
//
//   class Words {
//     struct Data { WORD_ROWS(ORV_TEXT_MEMBER) };
//     static const Data& Table();                       // a function-local static in the .cpp
//    public:
//     WORD_ROWS(ORV_TEXT_ACCESSOR)
//     static std::span<const Orv::Common::TextTableEntry> Entries();
//   };

namespace Orv::Common {

// One row of a table, with its field name (checks and translators' exports read these).
struct TextTableEntry {
  const char* field;
  const LocalizedText* text;
};

}  // namespace Orv::Common

#define ORV_TEXT_MEMBER(field, key, text) const ::Orv::Common::LocalizedText field{key, text};
#define ORV_TEXT_ACCESSOR(field, key, text) \
  static const ::Orv::Common::LocalizedText& field() { return Table().field; }
#define ORV_TEXT_ENTRY(field, key, text) ::Orv::Common::TextTableEntry{#field, &Table().field},
