#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/Record.h"

namespace Orv::Rpg {

// The kinds of a class family that data may name by a "type" field. A library registers its own
// kinds at start, so a family declared here grows without changes to this library.
template <class Base>
class KindRegistry {
 public:
  template <class T>
  static void Register(const std::string& typeName) {
    Factories()[typeName] = [] { return std::shared_ptr<Base>(std::make_shared<T>()); };
    Names()[std::type_index(typeid(T))] = typeName;
  }
  static bool Has(std::string_view typeName) { return Factories().count(std::string(typeName)) > 0; }
  // A new object of that kind; nullptr for a name nobody registered.
  static std::shared_ptr<Base> Make(std::string_view typeName) {
    auto it = Factories().find(std::string(typeName));
    return it == Factories().end() ? nullptr : it->second();
  }
  // The registered name of an object's kind; empty when its kind was never registered.
  static std::string NameOf(const Base& object) {
    auto it = Names().find(std::type_index(typeid(object)));
    return it == Names().end() ? std::string() : it->second;
  }

 private:
  static std::map<std::string, std::function<std::shared_ptr<Base>()>>& Factories() {
    static std::map<std::string, std::function<std::shared_ptr<Base>()>> factories;
    return factories;
  }
  static std::map<std::type_index, std::string>& Names() {
    static std::map<std::type_index, std::string> names;
    return names;
  }
};

// A shared member of a family, written in data as an object whose "type" names its kind:
//   {"type": "EquipmentItemAttribute", "maxLevel": 3}
// Base has the asset-style Read(JsonReader&) and Write(). An unknown or missing kind is an
// error naming the field, and leaves the entry empty.
template <class Base>
class Polymorphic {
 public:
  Polymorphic() = default;
  template <class T>
    requires std::is_convertible_v<T*, Base*>
  Polymorphic(std::shared_ptr<T> object) : m_object(std::move(object)) {}

  Base* get() const { return m_object.get(); }
  Base* operator->() const { return m_object.get(); }
  Base& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  const std::shared_ptr<Base>& shared() const { return m_object; }

  void ReadJson(const Engine::Json& j, const std::string& path, Engine::JsonReader& reader) {
    m_object.reset();
    if (!j.is_object()) return reader.Fail(path, "an object", j);
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
      reader.errors().push_back("field '" + path + ".type' is missing");
      return;
    }
    m_object = KindRegistry<Base>::Make(type->template get<std::string>());
    if (!m_object) {
      reader.errors().push_back("field '" + path + ".type': unknown kind '" + type->template get<std::string>() + "'");
      return;
    }
    Engine::JsonReader inner(j, path, reader.errors(), reader.refs());
    m_object->Read(inner);
  }

  Engine::Json WriteJson() const {
    if (!m_object) return Engine::Json(nullptr);
    Engine::Json out = Engine::Json::object();
    out["type"] = KindRegistry<Base>::NameOf(*m_object);
    const Engine::Json fields = m_object->Write();
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out;
  }

 private:
  std::shared_ptr<Base> m_object;
};

}  // namespace Orv::Rpg
