#pragma once
#include <span>
#include <vector>

#include "framework/text/LocalizedText.h"

// Building blocks of the fixed text tables. A table lists its rows once as an X-macro of
// (field, key, English text); its class holds them in one private record built on first use, so
// reading any entry builds them all, in row order, and none depends on static start-up order:
//
//   class Words {
//     struct Data { WORD_ROWS(ORV_TEXT_MEMBER) };
//     static const Data& Table();
//    public:
//     WORD_ROWS(ORV_TEXT_ACCESSOR)
//     static std::span<const Orv::Common::TextTableEntry> Entries();
//   };
//   ORV_TEXT_TABLE_DEFINE(Words, WORD_ROWS)                 // in the .cpp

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

// Defines Table() (a function-local static) and Entries() of a table class.
#define ORV_TEXT_TABLE_DEFINE(Class, ROWS)                                                     \
  const Class::Data& Class::Table() {                                                          \
    static const Data data;                                                                    \
    return data;                                                                               \
  }                                                                                            \
  std::span<const ::Orv::Common::TextTableEntry> Class::Entries() {                            \
    static const std::vector<::Orv::Common::TextTableEntry> entries = {ROWS(ORV_TEXT_ENTRY)}; \
    return entries;                                                                            \
  }
