/*
 * Serves translated texts from one map that two loaders fill. SetLanguage stores the new name and
 * calls LoadLanguage, which replaces the whole map with the matching table; LoadFile adds the rows
 * of a CSV file to the same map; Get reads it. Because LoadLanguage replaces the map, texts added
 * by LoadFile are gone after a successful switch and have to be loaded again for the new language.
 */
#include "framework/text/Loc.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Orv::Common {

namespace {

// A static string, so Language can return a reference even when no Loc exists.
const std::string& English() {
  static const std::string english(Loc::kEnglish);
  return english;
}

// Cuts a line at every comma followed, to the end of the line, by an even number of double
// quotes, so commas inside a quoted cell stay in it. An empty line gives one empty cell.
std::vector<std::string_view> SplitCells(std::string_view line) {
  size_t quotesAfter = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    // In the line a,"b,c",d the count starts at 2. The first comma sees 2 and cuts, the one after
    // b sees 1 and stays in the cell, and the one after the closing quote sees 0 and cuts, giving
    // three cells.
    if (line[i] == '"') --quotesAfter;
    else if (line[i] == ',' && quotesAfter % 2 == 0) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.push_back(line.substr(start));
  return cells;
}

// Drops surrounding quotes, then every backslash.
std::string CleanCell(std::string_view cell) {
  // TRIM_CHARS has no terminating zero, so its length must be passed.
  std::string_view trim(Loc::TRIM_CHARS, std::size(Loc::TRIM_CHARS));
  size_t first = cell.find_first_not_of(trim);
  if (first == std::string_view::npos) return {};
  cell = cell.substr(first, cell.find_last_not_of(trim) - first + 1);
  std::string out;
  out.reserve(cell.size());
  for (char c : cell)
    if (c != '\\') out.push_back(c);
  return out;
}

// Lines end at a line feed, a carriage return, or both; a final line end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
    // A carriage return followed by a line feed counts as one line end. Blank lines are kept as
    // empty entries, so an index plus one is the line number used in error messages.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

// Searches from the right, so the last of several equal labels wins. The result is 0 when the
// label is absent, which selects the first column. Labels are compared as written, with any
// quotes.
size_t LastColumnOf(const std::vector<std::string_view>& header, std::string_view label) {
  for (size_t i = header.size(); i-- > 0;)
    if (header[i] == label) return i;
  return 0;
}

LocError Fail(std::string message) {
  Engine::Log::Error("Loc: " + message);
  return message;
}

}  // namespace

void Loc::RegisterTypes() {
  Engine::AssetDatabase::RegisterType<LocTable>("LocTable");
  Engine::AssetDatabase::RegisterType<LocLib>("LocLib");
}

const std::string& Loc::Language() {
  Loc* loc = Instance();
  return loc ? loc->m_Language : English();
}

LocError Loc::SetLanguage(std::string language) {
  Loc* loc = Instance();
  if (!loc) return Fail("cannot switch to '" + language + "': no Loc in the loaded scenes");
  // The new name must be in place before LoadLanguage, which searches by m_Language; the old one
  // is kept to put back on failure.
  std::string previous = std::exchange(loc->m_Language, std::move(language));
  LocError error = loc->LoadLanguage();
  if (error) loc->m_Language = std::move(previous);
  return error;
}

std::string Loc::Get(std::string_view key) {
  Loc* loc = Instance();
  if (loc) {
    auto it = loc->locTableValues.find(key);
    if (it != loc->locTableValues.end() && !it->second.empty()) return it->second;
  }
  return std::string(key);
}

LocError Loc::LoadLanguage() {
  auto table = std::find_if(locTables.begin(), locTables.end(),
                            [&](const LocTable* t) { return t && t->langName == m_Language; });
  if (table == locTables.end()) {
    // Having no table for a language is not an error: the map is emptied and Get answers with the
    // keys.
    locTableValues.clear();
    return std::nullopt;
  }
  const LocTable& t = **table;
  // Filled aside and moved in at the end, so a bad row leaves the current texts untouched.
  std::map<std::string, std::string, std::less<>> values;
  for (size_t i = 0; i < t.locValues.size(); ++i) {
    const LocVal& row = t.locValues[i];
    std::string where = "language table '" + t.name + "' (" + t.file + ") row " + std::to_string(i);
    if (!row.key) return Fail(where + " has no key");
    if (!values.emplace(*row.key, row.val.value_or("")).second)
      return Fail(where + ": key '" + *row.key + "' appears twice");
  }
  locTableValues = std::move(values);
  return std::nullopt;
}

LocError Loc::LoadFile(std::string_view filename) {
  std::string resource = "Localization/" + std::string(filename);
  std::ifstream in(Engine::Application::ContentPath() / (resource + ".csv"), std::ios::binary);
  if (!in) return Fail("Missing file: " + resource);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);  // byte-order mark of UTF-8 editors

  std::vector<std::string_view> lines = SplitLines(body);
  if (lines.empty()) return std::nullopt;
  std::vector<std::string_view> header = SplitCells(lines[0]);
  size_t keyColumn = LastColumnOf(header, KEY_LABEL);
  size_t langColumn = LastColumnOf(header, m_Language);

  for (size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string_view> cells = SplitCells(lines[n]);
    // Judged by the first cell, whichever column holds the key. SplitCells returns at least one
    // cell, so the index is valid.
    if (cells[0].empty()) continue;
    std::string where = resource + " line " + std::to_string(n + 1);
    // With the key in column 0 and the language in column 2, a row needs at least 3 cells.
    if (cells.size() <= std::max(keyColumn, langColumn))
      return Fail(where + ": " + std::to_string(cells.size()) + " cells, the key and language columns need " +
                  std::to_string(std::max(keyColumn, langColumn) + 1));
    std::string keyText = CleanCell(cells[keyColumn]);
    // A bare empty cell falls back to the key text. A cell holding just two quotes is not empty
    // here, becomes an empty value after CleanCell, and makes Get return the full key.
    std::string value = cells[langColumn].empty() ? keyText : CleanCell(cells[langColumn]);
    // The file name keeps equal keys of different files apart: "Potion" in the file "Items" is
    // stored as "Items.Potion".
    std::string key = std::string(filename) + "." + keyText;
    if (!locTableValues.emplace(key, std::move(value)).second)
      return Fail(where + ": key '" + key + "' is already present");
  }
  return std::nullopt;
}

}  // namespace Orv::Common
