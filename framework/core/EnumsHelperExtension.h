#pragma once
#include <string>
#include <type_traits>

namespace Orv::Common {

// One value of an enumeration with its name and, when it has one, its description text.
template <class E>
struct EnumText {
  E value;
  const char* name;
  const char* description = nullptr;
};

// Specialised for an enumeration whose values have texts:
//   template <> struct EnumTexts<Quality> {
//     static constexpr EnumText<Quality> entries[] = {{Quality::rare, "rare", "Rare"}, ...};
//   };
template <class E>
struct EnumTexts;

class EnumsHelperExtension {
 public:
  // The value's description, else its name; a value missing from the table gives its number.
  template <class E>
    requires std::is_enum_v<E>
  static std::string ToDescription(E value) {
    for (const auto& e : EnumTexts<E>::entries)
      if (e.value == value) return e.description ? e.description : e.name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
  }
};

}  // namespace Orv::Common
