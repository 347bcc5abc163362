#pragma once
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// Plain records list their fields once, in declared order, for both directions:
//   template <class V> void Fields(V& v) { v("battlesWon", battlesWon); v("kills", kills); }
// JsonWriter and JsonReader walk that list; ToJson and FromJson wrap them.
class JsonReader;
class AssetRefBase;
class Asset;

// Hooks for asset references, so that Record.h need not know the asset database.
struct RefSink {
  virtual ~RefSink() = default;
  virtual void Defer(AssetRefBase& ref, const std::string& path) = 0;
};

class AssetRefBase {
 public:
  const std::string& name() const { return m_name; }
  void SetName(std::string n) {
    m_name = std::move(n);
    m_target = nullptr;
  }
  bool empty() const { return m_name.empty(); }
  // Points the reference at `asset`; false when the asset is of the wrong type.
  virtual bool Bind(const Asset* asset) = 0;
  virtual const char* ExpectedType() const = 0;
  virtual ~AssetRefBase() = default;

 protected:
  std::string m_name;
  const void* m_target = nullptr;
};

// An enumeration field's last named value, given beside the field in the field list:
//   v("questType", questType, EnumRange{QuestType::SideQuest});
// Reading reports a value outside 0..last as a data error of the field; the value stays, and the
// rules treat it as none of the named ones. Writing ignores it.
template <class E>
  requires std::is_enum_v<E>
struct EnumRange {
  E last;
};
// Spelled out for compilers that do not yet deduce an aggregate's arguments.
template <class E>
EnumRange(E) -> EnumRange<E>;

namespace RecordIo {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Files hold finite numbers only: a value that is not a number is written as 0 and an infinity
// as the largest finite value of its type, with a warning, so that every file reads back.
template <class F>
F FiniteForWriting(F f, std::string_view field) {
  if (std::isfinite(f)) return f;
  const F written = std::isnan(f) ? F(0) : std::copysign(std::numeric_limits<F>::max(), f);
  Log::Warning("Record: field '" + std::string(field.empty() ? "?" : field) + "' holds " +
               (std::isnan(f) ? "no number; written as 0" : "an infinity; written as the largest finite value"));
  return written;
}

inline Json EncodeFloat(float f, std::string_view field = {}) {
  // The shortest text that reads back as the same float, so files show 0.1 rather than
  // 0.100000001; the JSON holds the double nearest that text, which prints as that same text.
  f = FiniteForWriting(f, field);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0.0;
  std::from_chars(buf, r.ptr, d);
  return Json(d);
}

// True when the shortest text of `f` reads as the double `d`.
inline bool ShortestTextReadsAs(float f, double d) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double read = 0.0;
  std::from_chars(buf, r.ptr, read);
  return read == d;
}

// The float a number read from a file stands for: the nearest one, as the text itself would
// round. A double just above the largest float (the shortest text of the largest float,
// 3.4028235e+38, reads as one) rounds down to it; from halfway to the next power of two on it
// would round to infinity, and is refused.
inline std::optional<float> NearestFloat(double d) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;
  const double size = std::fabs(d);
  if (size > kMax) {
    if (size < kRoundsToInfinity) return static_cast<float>(std::copysign(kMax, d));
    return std::nullopt;  // beyond the range, infinite or not a number
  }
  const float f = static_cast<float>(d);
  // A double exactly halfway between two floats rounds to the even one, yet the text it was read
  // from may have stood for the other: a float's shortest text can lie within half a double's
  // step of such a point (7.038531e-26 does). The float whose own text reads as `d` is meant.
  if (static_cast<double>(f) != d) {
    const float other = std::nextafter(f, static_cast<double>(f) < d ? std::numeric_limits<float>::infinity()
                                                                       : -std::numeric_limits<float>::infinity());
    if ((static_cast<double>(f) + static_cast<double>(other)) / 2.0 == d && ShortestTextReadsAs(other, d))
      return other;
  }
  return f;
}

// std::map with its plain order is sorted by key already; other maps and unordered sets are
// sorted when written, so that a file does not depend on hashing.
template <class T>
struct KeptSorted : std::false_type {};
template <class K, class V, class A>
struct KeptSorted<std::map<K, V, std::less<K>, A>> : std::true_type {};
template <class K, class V, class A>
struct KeptSorted<std::map<K, V, std::less<>, A>> : std::true_type {};

class Writer {
 public:
  Json out = Json::object();
  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = Encode(value, name);
  }
  template <class E>
  void operator()(const char* name, const E& value, EnumRange<E>) {
    (*this)(name, value);
  }

  // `field` names the member in warnings.
  template <class T>
  static Json Encode(const T& v, std::string_view field = {}) {
    if constexpr (std::is_same_v<T, bool>) return Json(v);
    else if constexpr (std::is_enum_v<T>) return Json(static_cast<std::underlying_type_t<T>>(v));
    else if constexpr (std::is_integral_v<T>) return Json(v);
    else if constexpr (std::is_same_v<T, float>) return EncodeFloat(v, field);
    else if constexpr (std::is_floating_point_v<T>) return Json(FiniteForWriting(v, field));
    else if constexpr (std::is_same_v<T, std::string>) return Json(v);
    else if constexpr (std::is_base_of_v<AssetRefBase, T>) return v.empty() ? Json(nullptr) : Json(v.name());
    else if constexpr (std::is_same_v<T, Vector2>)
      return Json::array({EncodeFloat(v.x, field), EncodeFloat(v.y, field)});
    else if constexpr (std::is_same_v<T, Vector3>)
      return Json::array({EncodeFloat(v.x, field), EncodeFloat(v.y, field), EncodeFloat(v.z, field)});
    else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>)
      return Json::array(
          {EncodeFloat(v.x, field), EncodeFloat(v.y, field), EncodeFloat(v.z, field), EncodeFloat(v.w, field)});
    else if constexpr (requires { v.has_value(); *v; }) return v ? Encode(*v, field) : Json(nullptr);
    else if constexpr (IsSharedPtr<T>::value) return v ? Encode(*v, field) : Json(nullptr);
    else if constexpr (requires { v.begin()->first; v.begin()->second; }) {
      Json o = Json::object();
      if constexpr (KeptSorted<T>::value) {
        for (const auto& [k, x] : v) o[k] = Encode(x, field);
      } else {
        std::vector<const typename T::value_type*> entries;
        for (const auto& entry : v) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) o[entry->first] = Encode(entry->second, field);
      }
      return o;
    } else if constexpr (requires { v.begin(); v.size(); }) {
      Json a = Json::array();
      for (const auto& x : v) a.push_back(Encode(x, field));
      if constexpr (requires { typename T::hasher; }) std::sort(a.begin(), a.end());
      return a;
    } else if constexpr (requires { v.WriteJson(); }) {
      return v.WriteJson();
    } else {
      Writer w;
      const_cast<T&>(v).Fields(w);
      return std::move(w.out);
    }
  }
};

}  // namespace RecordIo

// Reads a record's fields from JSON. A missing member keeps its default; a member of the wrong
// kind is an error naming its path; the reader goes on with the rest.
class JsonReader {
 public:
  JsonReader(const Json& j, std::string path, std::vector<std::string>& errors, RefSink* refs = nullptr)
      : m_json(j), m_path(std::move(path)), m_errors(errors), m_refs(refs) {}

  template <class T>
  void operator()(const char* name, T& value) {
    if (!m_json.is_object()) return;
    auto it = m_json.find(name);
    if (it == m_json.end()) return;
    Decode(*it, value, m_path.empty() ? std::string(name) : m_path + "." + name);
  }
  template <class E>
  void operator()(const char* name, E& value, EnumRange<E> range) {
    if (!Has(name)) return;
    (*this)(name, value);
    using Raw = std::underlying_type_t<E>;
    const auto raw = static_cast<int64_t>(static_cast<Raw>(value));
    const auto last = static_cast<int64_t>(static_cast<Raw>(range.last));
    if (raw < 0 || raw > last)
      m_errors.push_back("field '" + (m_path.empty() ? std::string(name) : m_path + "." + name) + "': " +
                         std::to_string(raw) + " is outside 0 to " + std::to_string(last));
  }
  bool Has(const char* name) const { return m_json.is_object() && m_json.contains(name); }
  const Json& json() const { return m_json; }
  const std::string& path() const { return m_path; }
  std::vector<std::string>& errors() { return m_errors; }
  RefSink* refs() const { return m_refs; }

  template <class T>
  void Decode(const Json& j, T& v, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) v = j.get<bool>();
      else Fail(path, "a true or false value", j);
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (DecodeInt(j, raw, path)) v = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
      DecodeInt(j, v, path);
    } else if constexpr (std::is_floating_point_v<T>) {
      DecodeFloat(j, v, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_string()) v = j.get<std::string>();
      else Fail(path, "a text", j);
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
      if (j.is_null()) v.SetName("");
      else if (!j.is_string()) Fail(path, "an asset name", j);
      else {
        v.SetName(j.get<std::string>());
        if (m_refs && !v.empty()) m_refs->Defer(v, path);
      }
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
      constexpr size_t n = std::is_same_v<T, Vector2> ? 2 : std::is_same_v<T, Vector3> ? 3 : 4;
      if (!j.is_array() || j.size() != n) return Fail(path, "a list of " + std::to_string(n) + " numbers", j);
      float c[4] = {};
      for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() && !j[i].is_null()) return Fail(path, "a list of numbers", j);
      }
      for (size_t i = 0; i < n; ++i) {
        if (!DecodeFloat(j[i], c[i], path + "[" + std::to_string(i) + "]")) return;
      }
      if constexpr (n == 2) v = T(c[0], c[1]);
      else if constexpr (n == 3) v = T(c[0], c[1], c[2]);
      else if constexpr (std::is_same_v<T, Quaternion>) v = Quaternion(c[3], c[0], c[1], c[2]);
      else v = T(c[0], c[1], c[2], c[3]);
    } else if constexpr (requires { v.has_value(); v.emplace(); }) {
      if (j.is_null()) v.reset();
      else {
        v.emplace();
        Decode(j, *v, path);
      }
    } else if constexpr (requires { v.begin()->first; v.begin()->second; v[std::string()]; }) {
      if (!j.is_object()) return Fail(path, "an object", j);
      v.clear();
      for (auto it = j.begin(); it != j.end(); ++it) Decode(it.value(), v[it.key()], path + "." + it.key());
    } else if constexpr (requires { v.resize(size_t{}); v[0]; }) {
      if (!j.is_array()) return Fail(path, "a list", j);
      v.clear();
      v.resize(j.size());  // decode in place: asset references keep their addresses
      for (size_t i = 0; i < j.size(); ++i) Decode(j[i], v[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (requires { std::tuple_size<T>::value; v[0]; }) {
      if (!j.is_array() || j.size() != v.size())
        return Fail(path, "a list of " + std::to_string(v.size()) + " values", j);
      for (size_t i = 0; i < v.size(); ++i) Decode(j[i], v[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (RecordIo::IsSharedPtr<T>::value) {
      // A shared record: null reads as none, anything else as a new object.
      if (j.is_null()) v.reset();
      else {
        auto fresh = std::make_shared<typename T::element_type>();
        Decode(j, *fresh, path);
        v = std::move(fresh);
      }
    } else if constexpr (requires { v.ReadJson(j, path, *this); }) {
      v.ReadJson(j, path, *this);  // a value with a JSON form of its own
    } else {
      if (!j.is_object()) return Fail(path, "an object", j);
      JsonReader inner(j, path, m_errors, m_refs);
      v.Fields(inner);
    }
  }

  void Fail(const std::string& path, const std::string& expected, const Json& got) {
    m_errors.push_back("field '" + path + "': expected " + expected + ", got " + std::string(got.type_name()));
  }

 private:
  // A number within the type's range, rounded to the nearest value. Null, which files of
  // earlier versions hold for a value that was not a number, reads as 0 and is reported.
  template <class F>
  bool DecodeFloat(const Json& j, F& v, const std::string& path) {
    if (j.is_null()) {
      v = F(0);
      m_errors.push_back("field '" + path + "': null read as 0");
      return true;
    }
    if (!j.is_number()) {
      Fail(path, "a number", j);
      return false;
    }
    const double d = j.get<double>();
    std::optional<F> read;
    if constexpr (std::is_same_v<F, float>) read = RecordIo::NearestFloat(d);
    else if (std::isfinite(d)) read = static_cast<F>(d);
    if (!read) {
      m_errors.push_back("field '" + path + "': " + j.dump() + " is out of range");
      return false;
    }
    v = *read;
    return true;
  }

  template <class I>
  bool DecodeInt(const Json& j, I& v, const std::string& path) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<I>::max())) {
          v = static_cast<I>(u);
          return true;
        }
      } else {
        auto s = j.get<int64_t>();
        if (s >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
            (s < 0 || static_cast<uint64_t>(s) <= static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
          v = static_cast<I>(s);
          return true;
        }
      }
      m_errors.push_back("field '" + path + "': " + j.dump() + " is out of range");
      return false;
    }
    Fail(path, "a whole number", j);
    return false;
  }

  const Json& m_json;
  std::string m_path;
  std::vector<std::string>& m_errors;
  RefSink* m_refs;
};

template <class T>
Json ToJson(const T& record) {
  return RecordIo::Writer::Encode(record);
}

// The record as text: compact for save files, indented for the settings file.
template <class T>
std::string ToJsonText(const T& record, JsonLayout layout = JsonLayout::Compact) {
  return JsonText(ToJson(record), layout);
}

// Fills `record` from `j`; returns the problems found (empty when it read cleanly).
template <class T>
std::vector<std::string> FromJson(const Json& j, T& record) {
  std::vector<std::string> errors;
  JsonReader r(j, "", errors);
  r.Decode(j, record, "");
  return errors;
}

}  // namespace Orv::Engine
