/*
 * Turns JSON recipe files into Recipe records, gives typed and range-checked access to their
 * fields, and writes or compares the generated files. LoadRecipes gathers the files and
 * ParseRecipes splits each into recipes, both collecting messages rather than stopping at the
 * first. A Fields object then reads one recipe over its defaults, remembers which keys were asked
 * for and throws RecipeError on a bad value, so CheckAllUsed belongs after the last read.
 * OutputFolder records each path given to Put, and FindStrays relies on that record, so it has to
 * run after the Puts.
 */
#include "tools/common/Recipes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Orv::Tools {

namespace {

// Ids and folders become file names: letters, digits, '_' and '-' only ('/' between folders).
bool SafeName(std::string_view name, bool slashes) {
  if (name.empty() || name.size() > 100) return false;
  // Counts the characters since the last slash, so "a/b" passes while "/a", "a//b" and "a/" fail
  // on an empty segment.
  std::size_t segment = 0;
  for (char c : name) {
    if (c == '/' && slashes) {
      if (segment == 0) return false;
      segment = 0;
      continue;
    }
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    ++segment;
  }
  return segment > 0;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<Recipe> ParseRecipes(std::string_view text, const std::string& name, std::vector<std::string>& errors) {
  std::vector<Recipe> recipes;
  // With exceptions turned off, a syntax error gives a discarded value, which becomes a message
  // instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    errors.push_back(name + ": not valid JSON");
    return recipes;
  }
  if (!doc.is_object()) {
    errors.push_back(name + ": the file must be an object with \"folder\" and \"recipes\"");
    return recipes;
  }
  // An unknown field is reported but does not end the parse, so the recipes below still get their
  // own messages.
  for (const auto& [key, value] : doc.items())
    if (key != "folder" && key != "defaults" && key != "recipes")
      errors.push_back(name + ": unknown field '" + key + "' (fields: folder, defaults, recipes)");
  const auto folder = doc.find("folder");
  if (folder == doc.end() || !folder->is_string() || !SafeName(folder->get<std::string>(), true) ||
      folder->get<std::string>().find("..") != std::string::npos) {
    errors.push_back(name + ": \"folder\" must name an output folder (letters, digits, '_', '-', '/')");
    return recipes;
  }
  nlohmann::json defaults = nlohmann::json::object();
  if (const auto d = doc.find("defaults"); d != doc.end()) {
    if (!d->is_object()) {
      errors.push_back(name + ": \"defaults\" must be an object");
      return recipes;
    }
    defaults = *d;
  }
  const auto list = doc.find("recipes");
  if (list == doc.end() || !list->is_array()) {
    errors.push_back(name + ": \"recipes\" must be a list");
    return recipes;
  }
  std::set<std::string> ids;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& r = (*list)[i];
    const std::string at = name + ": recipe " + std::to_string(i + 1);
    if (!r.is_object()) {
      errors.push_back(at + " is not an object");
      continue;
    }
    const auto id = r.find("id");
    if (id == r.end() || !id->is_string() || !SafeName(id->get<std::string>(), false)) {
      errors.push_back(at + ": \"id\" must be a name of letters, digits, '_' and '-'");
      continue;
    }
    // The set covers this document only. Equal ids from two files show up later in
    // OutputFolder::Put, if they lead to the same path.
    if (!ids.insert(id->get<std::string>()).second) {
      errors.push_back(at + ": the id '" + id->get<std::string>() + "' is used twice");
      continue;
    }
    Recipe recipe{name, folder->get<std::string>(), id->get<std::string>(), r, defaults};
    // The id now lives in its own member. Left among the fields, it would be reported by
    // CheckAllUsed unless some read asked for it.
    recipe.fields.erase("id");
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

std::vector<Recipe> LoadRecipes(const std::vector<std::filesystem::path>& paths, std::vector<std::string>& errors) {
  std::vector<std::filesystem::path> files;
  for (const auto& path : paths) {
    std::error_code ec;
    // A path that does not exist is no directory either, so it goes to the else branch and
    // ReadFile reports it.
    if (std::filesystem::is_directory(path, ec)) {
      std::vector<std::filesystem::path> found;
      for (const auto& entry : std::filesystem::directory_iterator(path, ec))
        if (entry.path().extension() == ".json" && entry.is_regular_file()) found.push_back(entry.path());
      if (ec) errors.push_back(path.string() + ": cannot be listed");
      // Directory iteration has no defined order. Sorting within each folder fixes it, while the
      // folders and files keep the order they were given in.
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.push_back(path);
    }
  }
  std::vector<Recipe> all;
  for (const auto& file : files) {
    // Catching per file lets the remaining files load after one that cannot be read.
    try {
      auto some = ParseRecipes(ReadFile(file), file.string(), errors);
      for (auto& r : some) all.push_back(std::move(r));
    } catch (const RecipeError& e) {
      errors.push_back(e.what());
    }
  }
  return all;
}

// Both objects are held by reference, so they must outlive this Fields; a temporary passed here
// would dangle.
Fields::Fields(const nlohmann::json& own, const nlohmann::json& defaults, std::string where)
    : m_own(own), m_defaults(defaults), m_where(std::move(where)) {}

// Unlike Get, this does not mark the key as read, so a field that is only tested for still counts
// as unused.
bool Fields::Has(std::string_view key) const {
  const std::string k(key);
  return (m_own.is_object() && m_own.contains(k)) || (m_defaults.is_object() && m_defaults.contains(k));
}

const nlohmann::json* Fields::Get(std::string_view key) {
  const std::string k(key);
  // Recorded before the lookup, whichever object the value comes from. An explicit null in the
  // recipe counts as present: it hides the default and then fails the caller's type check.
  m_read.insert(k);
  if (m_own.is_object())
    if (auto it = m_own.find(k); it != m_own.end()) return &*it;
  if (m_defaults.is_object())
    if (auto it = m_defaults.find(k); it != m_defaults.end()) return &*it;
  return nullptr;
}

void Fields::Fail(std::string_view key, const std::string& message) const {
  throw RecipeError(m_where + ": field '" + std::string(key) + "': " + message);
}

// The fallback is returned as it is, without the length check; the limit applies to what the JSON
// holds.
std::string Fields::String(std::string_view key, std::string fallback, std::size_t maxLength) {
  const auto* v = Get(key);
  if (!v) return fallback;
  if (!v->is_string()) Fail(key, "must be a text");
  if (v->get_ref<const std::string&>().size() > maxLength)
    Fail(key, "must be at most " + std::to_string(maxLength) + " characters");
  return v->get<std::string>();
}

std::string Fields::Choice(std::string_view key, std::string fallback, const std::vector<std::string>& allowed) {
  // The fallback is held to the list as well. Passing one that is not allowed, such as "",
  // therefore makes the field mandatory.
  std::string value = String(key, std::move(fallback));
  if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return value;
  std::string list;
  for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
  Fail(key, "'" + value + "' is none of: " + list);
}

float CheckedNumber(const nlohmann::json& value, float lo, float hi, const std::string& what) {
  if (!value.is_number()) throw RecipeError(what + " must be a number");
  const double d = value.get<double>();
  // Checked as a double, before narrowing, so a value too large for a float is refused rather than
  // turned into infinity.
  if (!std::isfinite(d) || d < lo || d > hi) {
    std::ostringstream range;
    range << what << " must lie within [" << lo << ", " << hi << "]";
    throw RecipeError(range.str());
  }
  return static_cast<float>(d);
}

float Fields::Number(std::string_view key, float fallback, float lo, float hi) {
  const auto* v = Get(key);
  if (!v) return fallback;
  // CheckedNumber knows neither recipe nor field, so its message is caught and thrown again
  // through Fail, which adds both.
  try {
    return CheckedNumber(*v, lo, hi, "the value");
  } catch (const RecipeError& e) {
    Fail(key, e.what());
  }
}

int Fields::Integer(std::string_view key, int fallback, int lo, int hi) {
  const auto* v = Get(key);
  if (!v) return fallback;
  // The JSON type decides, not the value: 4 is accepted, 4.0 is not.
  if (!v->is_number_integer()) Fail(key, "must be a whole number");
  const auto n = v->get<int64_t>();
  // Compared in 64 bits before the cast, so 3000000000 is rejected instead of wrapping to a
  // negative int.
  if (n < lo || n > hi) Fail(key, "must lie within [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  return static_cast<int>(n);
}

bool Fields::Flag(std::string_view key, bool fallback) {
  const auto* v = Get(key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(key, "must be true or false");
  return v->get<bool>();
}

std::vector<float> Fields::Numbers(std::string_view key, std::vector<float> fallback, std::size_t minCount,
                                   std::size_t maxCount, float lo, float hi) {
  const auto* v = Get(key);
  if (!v) return fallback;
  // The count is checked for a given list only; a missing field returns the fallback whatever its
  // size, so an empty fallback can mean "not set".
  if (!v->is_array() || v->size() < minCount || v->size() > maxCount)
    Fail(key, "must be a list of " + std::to_string(minCount) +
                  (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  std::vector<float> out;
  try {
    for (std::size_t i = 0; i < v->size(); ++i)
      out.push_back(CheckedNumber((*v)[i], lo, hi, "entry " + std::to_string(i + 1)));
  } catch (const RecipeError& e) {
    Fail(key, e.what());
  }
  return out;
}

std::vector<std::string> Fields::Strings(std::string_view key, std::vector<std::string> fallback) {
  const auto* v = Get(key);
  if (!v) return fallback;
  // A single text is read as a list of one, so "Am" and ["Am"] mean the same.
  if (v->is_string()) return {v->get<std::string>()};
  if (!v->is_array()) Fail(key, "must be a text or a list of texts");
  std::vector<std::string> out;
  for (const auto& s : *v) {
    if (!s.is_string()) Fail(key, "must hold texts only");
    out.push_back(s.get<std::string>());
  }
  return out;
}

std::vector<std::string> Fields::Unused() const {
  std::vector<std::string> unused;
  // Only the recipe's own fields are examined. Defaults are shared by the whole file, and a recipe
  // may well have no use for some of them.
  if (m_own.is_object())
    for (const auto& [key, value] : m_own.items())
      if (!m_read.count(key)) unused.push_back(key);
  return unused;
}

void Fields::CheckAllUsed() const {
  const auto unused = Unused();
  if (unused.empty()) return;
  std::string list;
  for (const auto& u : unused) list += (list.empty() ? "'" : ", '") + u + "'";
  throw RecipeError(m_where + ": unknown field" + (unused.size() > 1 ? "s " : " ") + list);
}

// Each call advances the state by a fixed step and scrambles a copy of it, with unsigned
// wraparound. A value thus depends on the seed and the number of calls before it, and an added
// call shifts all later ones.
uint64_t Random::Next() {
  uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The largest result is
// 16777215/16777216, so rounding cannot reach 1.
float Random::Float() { return static_cast<float>(Next() >> 40) / 16777216.0f; }

uint64_t HashText(std::string_view text) {
  uint64_t h = 0xcbf29ce484222325ull;
  // Reading bytes as unsigned gives the same hash whether or not plain char is signed. Changing
  // this function changes the seeds derived from it.
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Fills `options` as it goes, so after a false return they may be partly set.
bool ParseToolOptions(int argc, char** argv, const char* usage, ToolOptions& options) {
  auto fail = [&](const std::string& why) {
    std::cerr << why << "\n" << usage;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i past the value it takes, even if that begins with a dash: "--out --list" names a
    // folder "--list".
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--check") {
      options.check = true;
    } else if (arg == "--list") {
      options.list = true;
    } else if (arg == "--out" || arg == "--only" || arg == "--sheet") {
      const char* v = value();
      if (!v) return fail(arg + " needs a value");
      if (arg == "--out") options.out = v;
      else if (arg == "--only") options.only.emplace_back(v);
      else options.sheet = v;
    } else if (arg == "--help" || arg == "-h") {
      // Help ends the process with success before the required arguments are checked.
      std::cout << usage;
      std::exit(0);
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option " + arg);
    } else {
      options.recipes.emplace_back(arg);
    }
  }
  if (options.out.empty()) return fail("--out is required");
  if (options.recipes.empty()) return fail("no recipe file or folder given");
  return true;
}

bool OutputFolder::Put(const std::string& relative, const std::string& bytes) {
  // Recorded before the file is touched, so a path that differs or cannot be written still counts
  // as made and is not also listed as a stray. The sets have no lock, so Put must not run on
  // several threads at once.
  if (!m_made.insert(relative).second) {
    m_problems.push_back(relative + ": made by two recipes");
    return false;
  }
  const auto path = m_root / relative;
  std::string existing;
  // Set only once the file was opened, so a missing file is still created when `bytes` is empty.
  bool same = false;
  if (std::ifstream in(path, std::ios::binary); in) {
    std::ostringstream text;
    text << in.rdbuf();
    existing = text.str();
    same = existing == bytes;
  }
  // An unchanged file is not rewritten and keeps its modification time.
  if (same) return true;
  if (m_check) {
    m_problems.push_back(relative + (std::filesystem::exists(path) ? ": differs from what its recipe makes"
                                                                   : ": missing (its recipe makes it)"));
    return false;
  }
  std::error_code ec;
  // A failure here needs no check of its own: the open below then fails and is reported as "cannot
  // be written".
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    m_problems.push_back(relative + ": cannot be written");
    return false;
  }
  return true;
}

void OutputFolder::FindStrays(const std::vector<std::string>& extensions) {
  std::set<std::filesystem::path> folders;
  // The folders come from the paths made, so a folder with no output from this run is not
  // searched, nor are subfolders of the ones that are.
  for (const auto& m : m_made) folders.insert(std::filesystem::path(m).parent_path());
  for (const auto& folder : folders) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_root / folder, ec)) {
      // The extension includes its dot, so callers pass ".wav", not "wav".
      const auto ext = entry.path().extension().string();
      if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
      // Joined with forward slashes on every platform, to match the relative paths given to Put.
      const auto relative = (folder / entry.path().filename()).generic_string();
      if (!m_made.count(relative)) m_problems.push_back(relative + ": no recipe makes it");
    }
  }
}

}  // namespace Orv::Tools
