#pragma once
#include <string>

namespace Orv::Common {

// A text the player reads: a lookup key plus the English text. It is resolved on every read, so
// a change of language shows at the next read. An unset key is the empty key.
class LocalizedText {
 public:
  std::string key;
  std::string defaultValue;

  LocalizedText() = default;
  LocalizedText(std::string key, std::string defaultValue)
      : key(std::move(key)), defaultValue(std::move(defaultValue)) {}

  // The text for the current language: the English text in English, else the language's text,
  // falling back to the English text (with a warning) when nothing usable comes back.
  std::string Value() const;
  std::string ToString() const { return Value(); }

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("defaultValue", defaultValue);
  }
};

}  // namespace Orv::Common
