#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldRange.h"
#include "engine/core/Record.h"

namespace Orv::Vellora::SaveJson {

using Json = Engine::Json;

// The save file's JSON form of plain records (their `Fields` lists): members in listed order,
// enumerations as their integers, 64-bit integers as integers, floats in the shortest text that
// reads back as the same float. Nothing depends on the locale.
//
// Reading never throws on a member: a member of the wrong kind, an integer outside its type and
// a number beyond the float range are problems (named by path) and take the nearest sound value
// (the record's own value for a wrong kind, the range's end for a number outside it).

// Where a member sits ("unitSaveData[0].unitStatsData.hp"), spelled out only for a note.
struct Path {
  const Path* parent = nullptr;
  const char* name = nullptr;
  std::size_t index = 0;  // the entry of a list when `name` is null

  Path Member(const char* n) const { return {this, n, 0}; }
  Path Entry(std::size_t i) const { return {this, nullptr, i}; }
  std::string Text() const {
    if (!parent) return name ? std::string(name) : std::string();
    std::string head = parent->Text();
    if (!name) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(name) : head + "." + name;
  }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
Json Encode(const T& v, const Path& path, std::vector<std::string>& notes);

class Writer {
 public:
  Writer(const Path& path, std::vector<std::string>& notes) : m_path(path), m_notes(notes) {}
  Json out = Json::object();
  template <class T>
  void operator()(const char* name, const T& value) {
    // A record lists each name once, so the member goes on the end without a search.
    out.get_ref<Json::object_t&>().Json::object_t::Container::emplace_back(name,
                                                                           Encode(value, m_path.Member(name), m_notes));
  }

 private:
  const Path& m_path;
  std::vector<std::string>& m_notes;
};

// A float or double that the file can hold: not-a-number is written as 0 and the infinities as
// the largest finite values, each noted, since JSON has no text for them.
template <class F>
Json EncodeReal(F value, const Path& path, std::vector<std::string>& notes) {
  if (std::isnan(value)) {
    notes.push_back(path.Text() + ": not a number, written as 0");
    value = 0;
  } else if (std::isinf(value)) {
    notes.push_back(path.Text() + ": infinite, written as the largest number");
    value = value > 0 ? std::numeric_limits<F>::max() : std::numeric_limits<F>::lowest();
  }
  if constexpr (std::is_same_v<F, float>) {
    // The double nearest the float's shortest text prints as that same text.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    return Json(d);
  } else {
    return Json(static_cast<double>(value));
  }
}

template <class T>
Json Encode(const T& v, const Path& path, std::vector<std::string>& notes) {
  if constexpr (std::is_same_v<T, bool>) return Json(v);
  else if constexpr (std::is_enum_v<T>) return Json(static_cast<std::underlying_type_t<T>>(v));
  else if constexpr (std::is_integral_v<T>) return Json(v);
  else if constexpr (std::is_floating_point_v<T>) return EncodeReal(v, path, notes);
  else if constexpr (std::is_same_v<T, std::string>) return Json(v);
  else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    auto& entries = a.get_ref<Json::array_t&>();
    entries.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) entries.push_back(Encode(v[i], path.Entry(i), notes));
    return a;
  } else {
    Writer w(path, notes);
    const_cast<T&>(v).Fields(w);
    return std::move(w.out);
  }
}

// ---- Reading ----

// Far more than any game gathers, so a broken file cannot ask for gigabytes of records.
inline constexpr std::size_t kMaxListLength = 100000;

// The text as a flat list of the parser's events, checked as JSON whole before any record is
// read: no tree is built, and a member is found by walking its record's names.
class Tokens {
 public:
  enum class Kind : uint8_t { Null, Bool, Int, Uint, Float, String, Key, Object, EndObject, Array, EndArray };
  struct Token {
    Kind kind = Kind::Null;
    bool flag = false;
    uint32_t size = 0;  // a text's length; a list's entries
    union {
      int64_t i;
      uint64_t u;
      double d;
      uint32_t text;  // a text's place in the pool
      uint32_t span;  // a container's tokens, its end included
    };
    Token() : i(0) {}
    explicit Token(Kind k) : kind(k), i(0) {}
  };

  // SaveFileError-like failures are the caller's: false, with the parser's reason.
  bool Read(std::string_view json, std::string& error);
  const Token& operator[](std::size_t at) const { return m_tokens[at]; }
  std::size_t Count() const { return m_tokens.size(); }
  std::string_view Text(const Token& t) const { return std::string_view(m_pool).substr(t.text, t.size); }
  // The token after the value that starts at `at`.
  std::size_t After(std::size_t at) const {
    const Token& t = m_tokens[at];
    return t.kind == Kind::Object || t.kind == Kind::Array ? at + t.span : at + 1;
  }
  static const char* KindName(Kind kind);

 private:
  friend class TokenSax;
  std::vector<Token> m_tokens;
  std::string m_pool;
};

inline const char* Tokens::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Int:
    case Kind::Uint:
    case Kind::Float: return "number";
    case Kind::String:
    case Kind::Key: return "string";
    case Kind::Object:
    case Kind::EndObject: return "object";
    default: return "array";
  }
}

// Decodes the value at `at` into `v`.
template <class T>
void Decode(const Tokens& t, std::size_t at, T& v, const Path& path, std::vector<std::string>& problems);

class Reader {
 public:
  Reader(const Tokens& t, std::size_t value, const Path& path, std::vector<std::string>& problems)
      : m_tokens(t), m_value(value), m_path(path), m_problems(problems) {}
  bool found = false;
  template <class T>
  void operator()(const char* name, T& value) {
    if (found || m_tokens.Text(m_tokens[m_value - 1]) != name) return;
    found = true;
    Decode(m_tokens, m_value, value, m_path.Member(name), m_problems);
  }
  // A field with the range the rules keep it to (Engine::RangedField): beyond it, the nearest end.
  template <class T, class N>
  void operator()(const char* name, T& value, Engine::Range<N> range) {
    if (found) return;
    (*this)(name, value);
    if (!found) return;
    const Path path = m_path.Member(name);
    if constexpr (requires { value.size(); value[0]; }) {
      for (std::size_t i = 0; i < value.size(); ++i)
        Engine::RecordIo::KeepInRange(value[i], range, path.Entry(i).Text(), m_problems);
    } else {
      Engine::RecordIo::KeepInRange(value, range, path.Text(), m_problems);
    }
  }

 private:
  const Tokens& m_tokens;
  std::size_t m_value;  // the member's value; its key is the token before
  const Path& m_path;
  std::vector<std::string>& m_problems;
};

inline void Expected(const Path& path, const char* what, Tokens::Kind got, std::vector<std::string>& problems) {
  problems.push_back(path.Text() + ": expected " + what + ", got " + Tokens::KindName(got));
}

template <class I>
void DecodeInt(const Tokens::Token& t, I& v, const Path& path, std::vector<std::string>& problems) {
  using L = std::numeric_limits<I>;
  bool clamped = false;
  std::string text;
  if (t.kind == Tokens::Kind::Uint) {
    clamped = t.u > static_cast<uint64_t>(L::max());
    v = clamped ? L::max() : static_cast<I>(t.u);
    if (clamped) text = std::to_string(t.u);
  } else if (t.kind == Tokens::Kind::Int) {
    clamped = t.i < static_cast<int64_t>(L::min()) ||
              (t.i > 0 && static_cast<uint64_t>(t.i) > static_cast<uint64_t>(L::max()));
    v = t.i < static_cast<int64_t>(L::min()) ? L::min() : clamped ? L::max() : static_cast<I>(t.i);
    if (clamped) text = std::to_string(t.i);
  } else {
    return Expected(path, "a whole number", t.kind, problems);
  }
  if (clamped) problems.push_back(path.Text() + ": " + text + " is out of range, taken as " + std::to_string(v));
}

template <class F>
void DecodeReal(const Tokens::Token& t, F& v, const Path& path, std::vector<std::string>& problems) {
  using K = Tokens::Kind;
  if (t.kind == K::Null) {
    problems.push_back(path.Text() + ": null, read as 0");
    v = 0;
    return;
  }
  if (t.kind != K::Int && t.kind != K::Uint && t.kind != K::Float) return Expected(path, "a number", t.kind, problems);
  const double d = t.kind == K::Int ? static_cast<double>(t.i) : t.kind == K::Uint ? static_cast<double>(t.u) : t.d;
  if constexpr (std::is_same_v<F, float>) {
    // Up to half a step above the largest float still rounds to it; beyond is out of range.
    constexpr double kLimit = 3.4028235677973366e38;
    if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
      v = static_cast<float>(d);
    } else {
      v = d > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
      if (!(std::fabs(d) < kLimit))
        problems.push_back(path.Text() + ": " + Json(d).dump() + " is out of range, taken as the largest number");
    }
  } else {
    if (std::isfinite(d)) {
      v = d;
    } else {
      v = d > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
      problems.push_back(path.Text() + ": out of range, taken as the largest number");
    }
  }
}

template <class T>
void Decode(const Tokens& tokens, std::size_t at, T& v, const Path& path, std::vector<std::string>& problems) {
  using K = Tokens::Kind;
  const Tokens::Token& t = tokens[at];
  if constexpr (std::is_same_v<T, bool>) {
    if (t.kind == K::Bool) v = t.flag;
    else Expected(path, "true or false", t.kind, problems);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw = static_cast<std::underlying_type_t<T>>(v);
    DecodeInt(t, raw, path, problems);
    v = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    DecodeInt(t, v, path, problems);
  } else if constexpr (std::is_floating_point_v<T>) {
    DecodeReal(t, v, path, problems);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (t.kind == K::String) v = tokens.Text(t);
    else Expected(path, "a text", t.kind, problems);
  } else if constexpr (IsVector<T>::value) {
    if (t.kind != K::Array) return Expected(path, "a list", t.kind, problems);
    std::size_t n = t.size;
    if (n > kMaxListLength) {
      problems.push_back(path.Text() + ": " + std::to_string(n) + " entries, only the first " +
                         std::to_string(kMaxListLength) + " are read");
      n = kMaxListLength;
    }
    v.assign(n, typename T::value_type{});
    std::size_t entry = at + 1;
    for (std::size_t i = 0; i < n; ++i, entry = tokens.After(entry)) Decode(tokens, entry, v[i], path.Entry(i), problems);
  } else {
    if (t.kind != K::Object) return Expected(path, "an object", t.kind, problems);
    // Members in any order; a repeated one is read again, so the last counts.
    for (std::size_t key = at + 1; tokens[key].kind == K::Key; key = tokens.After(key + 1)) {
      Reader r(tokens, key + 1, path, problems);
      v.Fields(r);
    }
  }
}

// Collects the parser's events; containers learn their sizes when they close.
class TokenSax : public nlohmann::json_sax<Json> {
 public:
  explicit TokenSax(Tokens& t) : m_t(t) {}
  std::string error;

  bool null() override { return Push(Tokens::Token(Tokens::Kind::Null)); }
  bool boolean(bool b) override {
    Tokens::Token t(Tokens::Kind::Bool);
    t.flag = b;
    return Push(t);
  }
  bool number_integer(number_integer_t n) override {
    Tokens::Token t(Tokens::Kind::Int);
    t.i = n;
    return Push(t);
  }
  bool number_unsigned(number_unsigned_t n) override {
    Tokens::Token t(Tokens::Kind::Uint);
    t.u = n;
    return Push(t);
  }
  bool number_float(number_float_t n, const string_t&) override {
    Tokens::Token t(Tokens::Kind::Float);
    t.d = n;
    return Push(t);
  }
  bool string(string_t& s) override { return PushText(Tokens::Kind::String, s); }
  bool key(string_t& s) override { return PushText(Tokens::Kind::Key, s); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(Tokens::Kind::Object); }
  bool end_object() override { return Close(Tokens::Kind::EndObject); }
  bool start_array(std::size_t) override { return Open(Tokens::Kind::Array); }
  bool end_array() override { return Close(Tokens::Kind::EndArray); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  bool Push(const Tokens::Token& t) {
    if (!m_open.empty() && m_t.m_tokens[m_open.back()].kind == Tokens::Kind::Array) ++m_t.m_tokens[m_open.back()].size;
    m_t.m_tokens.push_back(t);
    return true;
  }
  bool PushText(Tokens::Kind kind, const std::string& s) {
    Tokens::Token t(kind);
    t.text = static_cast<uint32_t>(m_t.m_pool.size());
    t.size = static_cast<uint32_t>(s.size());
    m_t.m_pool += s;
    if (kind == Tokens::Kind::Key) {
      m_t.m_tokens.push_back(t);
      return true;
    }
    return Push(t);
  }
  bool Open(Tokens::Kind kind) {
    Push(Tokens::Token(kind));
    m_open.push_back(m_t.m_tokens.size() - 1);
    return true;
  }
  bool Close(Tokens::Kind kind) {
    m_t.m_tokens.push_back(Tokens::Token(kind));
    m_t.m_tokens[m_open.back()].span = static_cast<uint32_t>(m_t.m_tokens.size() - m_open.back());
    m_open.pop_back();
    return true;
  }

  Tokens& m_t;
  std::vector<std::size_t> m_open;
};

inline bool Tokens::Read(std::string_view json, std::string& error) {
  m_tokens.clear();
  m_pool.clear();
  m_tokens.reserve(json.size() / 8);
  m_pool.reserve(json.size() / 4);
  TokenSax sax(*this);
  if (Json::sax_parse(json.begin(), json.end(), &sax)) return true;
  error = sax.error;
  return false;
}

}  // namespace Orv::Vellora::SaveJson
