#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/LocTable.h"
#include "framework/core/Singleton.h"

namespace Orv::Common {

// What went wrong in a load, or nothing when it worked.
using LocError = std::optional<std::string>;

// Holds the current language and its texts. One lives in the main scene and is found on first
// use; without one every text reads as English.
class Loc : public Singleton<Loc> {
 public:
  static constexpr std::string_view KEY_LABEL = "Key";  // header of the key column in LoadFile
  static constexpr char TRIM_CHARS[] = {'"'};  // stripped from both ends of a LoadFile cell

  // Language tables, searched in order; the first whose langName matches wins.
  std::vector<const LocTable*> locTables;
  // The current language's texts by exact key.
  std::map<std::string, std::string, std::less<>> locTableValues;

  Loc() { DoesNotStep(); }
  void Awake() override { m_Language = std::string(kEnglish); }

  static void RegisterTypes();

  static const std::string& Language();
  // Switches language and loads its table (even when the name is already current). On failure
  // the previous language and texts stay, and the error says why.
  static LocError SetLanguage(std::string language);
  // The current text of `key`, or the key itself when there is none (or it is empty).
  static std::string Get(std::string_view key);

  // Rebuilds the texts from the current language's table; on failure the old texts stay.
  LocError LoadLanguage();
  // Adds the texts of the shipped file Localization/<filename>.csv under "<filename>.<key>".
  // Rows added before a failure stay.
  LocError LoadFile(std::string_view filename);

  static constexpr std::string_view kEnglish = "English";

 private:
  std::string m_Language = std::string(kEnglish);
};

}  // namespace Orv::Common
