#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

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

inline std::string Join(const std::string& path, const char* name) {
  return path.empty() ? std::string(name) : path + "." + name;
}
inline std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
Json Encode(const T& v, const std::string& path, std::vector<std::string>& notes);

class Writer {
 public:
  Writer(std::string path, std::vector<std::string>& notes) : m_path(std::move(path)), m_notes(notes) {}
  Json out = Json::object();
  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = Encode(value, Join(m_path, name), m_notes);
  }

 private:
  std::string m_path;
  std::vector<std::string>& m_notes;
};

// A float or double that the file can hold: not-a-number is written as 0 and the infinities as
// the largest finite values, each noted, since JSON has no text for them.
template <class F>
Json EncodeReal(F value, const std::string& path, std::vector<std::string>& notes) {
  if (std::isnan(value)) {
    notes.push_back(path + ": not a number, written as 0");
    value = 0;
  } else if (std::isinf(value)) {
    notes.push_back(path + ": infinite, written as the largest number");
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
Json Encode(const T& v, const std::string& path, std::vector<std::string>& notes) {
  if constexpr (std::is_same_v<T, bool>) return Json(v);
  else if constexpr (std::is_enum_v<T>) return Json(static_cast<std::underlying_type_t<T>>(v));
  else if constexpr (std::is_integral_v<T>) return Json(v);
  else if constexpr (std::is_floating_point_v<T>) return EncodeReal(v, path, notes);
  else if constexpr (std::is_same_v<T, std::string>) return Json(v);
  else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (std::size_t i = 0; i < v.size(); ++i) a.push_back(Encode(v[i], Index(path, i), notes));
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

template <class T>
void Decode(const Json& j, T& v, const std::string& path, std::vector<std::string>& problems);

class Reader {
 public:
  Reader(const Json& j, std::string path, std::vector<std::string>& problems)
      : m_json(j), m_path(std::move(path)), m_problems(problems) {}
  template <class T>
  void operator()(const char* name, T& value) {
    auto it = m_json.find(name);
    if (it != m_json.end()) Decode(*it, value, Join(m_path, name), m_problems);
  }

 private:
  const Json& m_json;
  std::string m_path;
  std::vector<std::string>& m_problems;
};

inline void Expected(const std::string& path, const char* what, const Json& got, std::vector<std::string>& problems) {
  problems.push_back(path + ": expected " + what + ", got " + got.type_name());
}

template <class I>
void DecodeInt(const Json& j, I& v, const std::string& path, std::vector<std::string>& problems) {
  using L = std::numeric_limits<I>;
  if (!j.is_number_integer()) return Expected(path, "a whole number", j, problems);
  bool clamped = false;
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    clamped = u > static_cast<uint64_t>(L::max());
    v = clamped ? L::max() : static_cast<I>(u);
  } else {
    const auto s = j.get<int64_t>();
    clamped = s < static_cast<int64_t>(L::min()) || (s > 0 && static_cast<uint64_t>(s) > static_cast<uint64_t>(L::max()));
    v = s < static_cast<int64_t>(L::min()) ? L::min() : clamped ? L::max() : static_cast<I>(s);
  }
  if (clamped) problems.push_back(path + ": " + j.dump() + " is out of range, taken as " + std::to_string(v));
}

template <class F>
void DecodeReal(const Json& j, F& v, const std::string& path, std::vector<std::string>& problems) {
  if (j.is_null()) {
    problems.push_back(path + ": null, read as 0");
    v = 0;
    return;
  }
  if (!j.is_number()) return Expected(path, "a number", j, problems);
  const double d = j.get<double>();
  if constexpr (std::is_same_v<F, float>) {
    // Up to half a step above the largest float still rounds to it; beyond is out of range.
    constexpr double kLimit = 3.4028235677973366e38;
    if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
      v = static_cast<float>(d);
    } else {
      v = d > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
      if (!(std::fabs(d) < kLimit)) problems.push_back(path + ": " + j.dump() + " is out of range, taken as the largest number");
    }
  } else {
    if (std::isfinite(d)) v = d;
    else {
      v = d > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
      problems.push_back(path + ": out of range, taken as the largest number");
    }
  }
}

template <class T>
void Decode(const Json& j, T& v, const std::string& path, std::vector<std::string>& problems) {
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) v = j.get<bool>();
    else Expected(path, "true or false", j, problems);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw = static_cast<std::underlying_type_t<T>>(v);
    DecodeInt(j, raw, path, problems);
    v = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    DecodeInt(j, v, path, problems);
  } else if constexpr (std::is_floating_point_v<T>) {
    DecodeReal(j, v, path, problems);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) v = j.get<std::string>();
    else Expected(path, "a text", j, problems);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return Expected(path, "a list", j, problems);
    std::size_t n = j.size();
    if (n > kMaxListLength) {
      problems.push_back(path + ": " + std::to_string(n) + " entries, only the first " +
                         std::to_string(kMaxListLength) + " are read");
      n = kMaxListLength;
    }
    v.assign(n, typename T::value_type{});
    for (std::size_t i = 0; i < n; ++i) Decode(j[i], v[i], Index(path, i), problems);
  } else {
    if (!j.is_object()) return Expected(path, "an object", j, problems);
    Reader r(j, path, problems);
    v.Fields(r);
  }
}

}  // namespace Orv::Vellora::SaveJson
