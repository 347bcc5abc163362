#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Record.h"

namespace Orv::Engine {

// Base of every data asset. A file holds one asset (named by the file) or a list of them under
// "assets" (each named by its "name"); "type" picks the class. Subclasses list their fields:
//   template <class V> void Fields(V& v) { Base::Fields(v); v("power", power); }
//   ORV_ASSET_FIELDS()
class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
  std::string file;  // where it was read from, for messages
  virtual void Read(JsonReader& r) = 0;
  virtual Json Write() const = 0;
  // Checks of what was read (one line per problem), and mending of what cannot stand, right
  // after the fields are read.
  virtual void AfterRead(std::vector<std::string>& /*problems*/) {}
  // Checks that need the asset's references bound (what a referenced asset holds): one line per
  // problem. The database calls it once per asset, after binding the references read with it.
  virtual void CheckBound(std::vector<std::string>& /*problems*/) const {}
  template <class V>
  void Fields(V&) {}
};

#define ORV_ASSET_FIELDS()                                                      \
  void Read(::Orv::Engine::JsonReader& r) override {                           \
    Fields(r);                                                                 \
    AfterRead(r.errors());                                                     \
  }                                                                            \
  ::Orv::Engine::Json Write() const override {                                 \
    ::Orv::Engine::RecordIo::Writer w;                                         \
    const_cast<std::remove_cvref_t<decltype(*this)>*>(this)->Fields(w);         \
    return std::move(w.out);                                                   \
  }

// A reference to another asset by name, bound once every file has been read.
template <class T>
class AssetRef final : public AssetRefBase {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string n) { SetName(std::move(n)); }
  const T* Get() const { return static_cast<const T*>(m_target); }
  const T* operator->() const { return Get(); }
  const T& operator*() const { return *Get(); }
  explicit operator bool() const { return m_target != nullptr; }
  bool Bind(const Asset* asset) override {
    auto* t = dynamic_cast<const T*>(asset);
    if (!t) return false;
    m_target = t;
    return true;
  }
  const char* ExpectedType() const override { return typeid(T).name(); }
};

// The typed registry of data assets.
class AssetDatabase {
 public:
  using Factory = std::function<std::unique_ptr<Asset>()>;

  // Makes a class loadable under a type name ("Item", "LanguageTable", ...).
  template <class T>
  static void RegisterType(const std::string& typeName) {
    Types()[typeName] = [] { return std::unique_ptr<Asset>(new T()); };
    TypeNames()[std::type_index(typeid(T))] = typeName;
  }
  static bool HasType(std::string_view typeName);
  // Every type name registered so far, in name order.
  static std::vector<std::string> RegisteredTypes();
  // The type name the asset's class was registered under; empty when it never was.
  static std::string TypeNameOf(const Asset& asset);

  // Reads every .json file below `folder` (in path order), then binds references. Problems are
  // logged with file and field and kept in Errors(); everything else still loads.
  void LoadFolder(const std::filesystem::path& folder);
  void LoadFile(const std::filesystem::path& file);
  // Reads one asset document from text (tests, tools); `file` names it in messages.
  void LoadText(std::string_view text, const std::string& file);
  // Binds every reference read so far, then runs the bound checks of the assets read since the
  // last call; LoadFolder calls it.
  void ResolveReferences();

  // Adds an asset built in code; false (and an error) when the name is taken.
  bool Add(std::unique_ptr<Asset> asset);

  template <class T>
  const T* Get(std::string_view name) const {
    auto it = m_assets.find(std::string(name));
    return it == m_assets.end() ? nullptr : dynamic_cast<const T*>(it->second.get());
  }
  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> out;
    for (const auto& a : m_order)
      if (auto* t = dynamic_cast<const T*>(a)) out.push_back(t);
    return out;
  }
  std::size_t Count() const { return m_assets.size(); }
  const std::vector<std::string>& Errors() const { return m_errors; }

  // The game's own database, loaded at start.
  static AssetDatabase& Main();

 private:
  struct Pending {
    AssetRefBase* ref;
    std::string where;
  };
  struct Sink : RefSink {
    std::vector<Pending>* list;
    std::string file;
    void Defer(AssetRefBase& ref, const std::string& path) override { list->push_back({&ref, file + ": field '" + path + "'"}); }
  };
  void ReadAsset(const Json& j, const std::string& file, const std::string& defaultName, const std::string& where);
  void Error(std::string message);

  static std::map<std::string, Factory>& Types();
  static std::map<std::type_index, std::string>& TypeNames();

  std::map<std::string, std::unique_ptr<Asset>> m_assets;
  std::vector<const Asset*> m_order;
  std::vector<Pending> m_pending;
  std::vector<std::string> m_errors;
  std::size_t m_checked = 0;  // assets in m_order whose bound checks have run
};

}  // namespace Orv::Engine
