#pragma once
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Orv::Engine {

using Json = nlohmann::ordered_json;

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

namespace RecordIo {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

inline Json EncodeFloat(float f) {
  // Shortest text that reads back as the same float, so files show 0.1 rather than 0.100000001.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0.0;
  std::from_chars(buf, r.ptr, d);
  return Json(d);
}

class Writer {
 public:
  Json out = Json::object();
  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = Encode(value);
  }

  template <class T>
  static Json Encode(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return Json(v);
    else if constexpr (std::is_enum_v<T>) return Json(static_cast<std::underlying_type_t<T>>(v));
    else if constexpr (std::is_integral_v<T>) return Json(v);
    else if constexpr (std::is_same_v<T, float>) return EncodeFloat(v);
    else if constexpr (std::is_floating_point_v<T>) return Json(v);
    else if constexpr (std::is_same_v<T, std::string>) return Json(v);
    else if constexpr (std::is_base_of_v<AssetRefBase, T>) return v.empty() ? Json(nullptr) : Json(v.name());
    else if constexpr (std::is_same_v<T, Vector2>) return Json::array({EncodeFloat(v.x), EncodeFloat(v.y)});
    else if constexpr (std::is_same_v<T, Vector3>)
      return Json::array({EncodeFloat(v.x), EncodeFloat(v.y), EncodeFloat(v.z)});
    else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>)
      return Json::array({EncodeFloat(v.x), EncodeFloat(v.y), EncodeFloat(v.z), EncodeFloat(v.w)});
    else if constexpr (requires { v.has_value(); *v; }) return v ? Encode(*v) : Json(nullptr);
    else if constexpr (IsSharedPtr<T>::value) return v ? Encode(*v) : Json(nullptr);
    else if constexpr (requires { v.begin()->first; v.begin()->second; }) {
      Json o = Json::object();
      for (const auto& [k, x] : v) o[k] = Encode(x);
      return o;
    } else if constexpr (requires { v.begin(); v.size(); }) {
      Json a = Json::array();
      for (const auto& x : v) a.push_back(Encode(x));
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
      if (!j.is_number()) return Fail(path, "a number", j);
      double d = j.get<double>();
      // Narrowing a double beyond the float range is undefined: refuse it instead.
      if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        m_errors.push_back("field '" + path + "': " + j.dump() + " is out of range");
      else v = static_cast<T>(d);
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
        if (!j[i].is_number()) return Fail(path, "a list of numbers", j);
        double d = j[i].get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
          m_errors.push_back("field '" + path + "': " + j.dump() + " is out of range");
          return;
        }
        c[i] = static_cast<float>(d);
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

// Fills `record` from `j`; returns the problems found (empty when it read cleanly).
template <class T>
std::vector<std::string> FromJson(const Json& j, T& record) {
  std::vector<std::string> errors;
  JsonReader r(j, "", errors);
  r.Decode(j, record, "");
  return errors;
}

}  // namespace Orv::Engine
