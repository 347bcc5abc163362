#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orv::Tools {

// A recipe that cannot be made; the text names the file, the recipe and the field.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One recipe as read from a recipe file: {"folder": "icons", "defaults": {...}, "recipes": [...]}.
// The recipe's own fields win over the file's defaults.
struct Recipe {
  std::string file;    // the recipe file, as given
  std::string folder;  // output sub-folder, from the file
  std::string id;      // unique within its folder; the output file's stem
  nlohmann::json fields;
  nlohmann::json defaults;

  std::string Where() const { return file + ": recipe '" + id + "'"; }
};

// Reads recipe files, and every *.json of a folder in name order. A file that cannot be read or
// parsed, or a recipe without an id, is an error in `errors`; the other recipes are still read.
std::vector<Recipe> LoadRecipes(const std::vector<std::filesystem::path>& paths, std::vector<std::string>& errors);
// The same for one document already in memory (`name` stands for its file in messages).
std::vector<Recipe> ParseRecipes(std::string_view text, const std::string& name, std::vector<std::string>& errors);

// Typed reads of an object's fields (a recipe's, or a part of one) over defaults, with range
// checks; each failure is a RecipeError naming the field. `Unused` lists the object's own fields
// that no read asked for (misspelt names).
class Fields {
 public:
  explicit Fields(const Recipe& recipe) : Fields(recipe.fields, recipe.defaults, recipe.Where()) {}
  Fields(const nlohmann::json& own, const nlohmann::json& defaults, std::string where);

  bool Has(std::string_view key) const;
  // The field's value from the recipe, else the defaults, else nullptr.
  const nlohmann::json* Get(std::string_view key);
  // A text of at most maxLength bytes.
  std::string String(std::string_view key, std::string fallback, std::size_t maxLength = 200);
  std::string Choice(std::string_view key, std::string fallback, const std::vector<std::string>& allowed);
  float Number(std::string_view key, float fallback, float lo, float hi);
  int Integer(std::string_view key, int fallback, int lo, int hi);
  bool Flag(std::string_view key, bool fallback);
  std::vector<float> Numbers(std::string_view key, std::vector<float> fallback, std::size_t minCount,
                             std::size_t maxCount, float lo, float hi);
  std::vector<std::string> Strings(std::string_view key, std::vector<std::string> fallback);
  std::vector<std::string> Unused() const;
  // Throws naming every unused field.
  void CheckAllUsed() const;

  [[noreturn]] void Fail(std::string_view key, const std::string& message) const;
  const std::string& where() const { return m_where; }

 private:
  const nlohmann::json& m_own;
  const nlohmann::json& m_defaults;
  std::string m_where;
  std::set<std::string, std::less<>> m_read;
};

// A float read from JSON that must be finite and within [lo, hi]; `what` names it in the error.
float CheckedNumber(const nlohmann::json& value, float lo, float hi, const std::string& what);

// A small deterministic generator (SplitMix64), seeded from a recipe so output never depends on
// the machine or the run.
class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed) {}
  uint64_t Next();
  float Float();  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Float(); }

 private:
  uint64_t m_state;
};

// A stable hash of a text (64-bit FNV-1a), for seeds named by ids.
uint64_t HashText(std::string_view text);

// The command line shared by the generators:
//   <tool> --out DIR [--check] [--list] [--only ID]... RECIPES...
// --check makes everything in memory and compares with what DIR holds (missing, different and
// stray files are reported, nothing written); --list prints each output path.
struct ToolOptions {
  std::filesystem::path out;
  std::vector<std::filesystem::path> recipes;
  std::vector<std::string> only;
  bool check = false;
  bool list = false;
  std::filesystem::path sheet;  // artgen: a contact sheet of every picture
};
// Parses argv; on a bad command line prints usage to stderr and returns false.
bool ParseToolOptions(int argc, char** argv, const char* usage, ToolOptions& options);

// Where generated files go, and the --check comparison. Keeps a list of every path made.
class OutputFolder {
 public:
  OutputFolder(std::filesystem::path root, bool check) : m_root(std::move(root)), m_check(check) {}
  // Writes `bytes` to root/relative unless the file already holds them; under --check only
  // compares. False (with a message in `problems`) when the path was made twice or differs.
  bool Put(const std::string& relative, const std::string& bytes);
  // Under --check: files with one of `extensions` in the folders written to that no recipe made.
  void FindStrays(const std::vector<std::string>& extensions);
  const std::vector<std::string>& problems() const { return m_problems; }
  const std::set<std::string>& made() const { return m_made; }

 private:
  std::filesystem::path m_root;
  bool m_check;
  std::set<std::string> m_made;
  std::vector<std::string> m_problems;
};

}  // namespace Orv::Tools
