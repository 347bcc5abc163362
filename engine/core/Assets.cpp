/*
 * Loads data assets from JSON into a registry keyed by name and links them to each other. Text
 * passes from LoadFolder through LoadFile and LoadText to ReadAsset, which builds the object
 * through the factory found under its "type", so a type must be registered before its files are
 * read. References met on the way wait in m_pending until ResolveReferences binds them; a caller
 * of LoadFile or LoadText has to make that call itself. Failures go through Error, which logs and
 * records them, and loading carries on with the next asset or file.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <typeindex>

#include "engine/core/Log.h"

namespace Orv::Engine {

// A function-local static is built at first use, so types can be registered from static
// initializers in other source files, whatever order those run in.
std::map<std::string, AssetDatabase::Factory>& AssetDatabase::Types() {
  static std::map<std::string, Factory> types;
  return types;
}
std::map<std::type_index, std::string>& AssetDatabase::TypeNames() {
  static std::map<std::type_index, std::string> names;
  return names;
}
bool AssetDatabase::HasType(std::string_view typeName) { return Types().count(std::string(typeName)) > 0; }

std::vector<std::string> AssetDatabase::RegisteredTypes() {
  std::vector<std::string> names;
  for (const auto& entry : Types()) names.push_back(entry.first);
  return names;
}

// typeid gives the object's dynamic class and the lookup is exact: a subclass of a registered
// class yields an empty string unless it was registered too.
std::string AssetDatabase::TypeNameOf(const Asset& asset) {
  auto it = TypeNames().find(std::type_index(typeid(asset)));
  return it == TypeNames().end() ? std::string() : it->second;
}

AssetDatabase& AssetDatabase::Main() {
  static AssetDatabase db;
  return db;
}

void AssetDatabase::Error(std::string message) {
  Log::Error("Data: " + message);
  m_errors.push_back(std::move(message));
}

void AssetDatabase::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Error(folder.string() + ": not a folder");
    return;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration order is unspecified. Sorting fixes which of two assets with the same name
  // loads first and keeps it, and also the order that All() returns.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) LoadFile(f);
  ResolveReferences();
}

void AssetDatabase::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Error(file.string() + ": cannot be read");
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  LoadText(ss.str(), file.string());
}

void AssetDatabase::LoadText(std::string_view text, const std::string& file) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Error(file + ": not valid JSON");
    return;
  }
  if (!j.is_object()) {
    Error(file + ": expected an object");
    return;
  }
  // Default name for a file that holds a single asset: "items/sword.json" gives "sword".
  std::string stem = std::filesystem::path(file).stem().string();
  if (j.contains("assets")) {
    const Json& list = j["assets"];
    if (!list.is_array()) {
      Error(file + ": field 'assets': expected a list");
      return;
    }
    // List entries get an empty default name, so each must carry its own. A bad entry is reported
    // by its index, as in "assets[2]", and the ones after it are still read.
    for (size_t i = 0; i < list.size(); ++i)
      ReadAsset(list[i], file, "", file + ": assets[" + std::to_string(i) + "]");
  } else {
    ReadAsset(j, file, stem, file);
  }
}

void AssetDatabase::ReadAsset(const Json& j, const std::string& file, const std::string& defaultName,
                              const std::string& where) {
  if (!j.is_object()) {
    Error(where + ": expected an object");
    return;
  }
  auto typeIt = j.find("type");
  if (typeIt == j.end() || !typeIt->is_string()) {
    Error(where + ": field 'type' is missing");
    return;
  }
  std::string type = typeIt->get<std::string>();
  auto factory = Types().find(type);
  if (factory == Types().end()) {
    Error(where + ": field 'type': unknown type '" + type + "'");
    return;
  }
  std::string name = defaultName;
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  if (name.empty()) {
    Error(where + ": field 'name' is missing");
    return;
  }
  // Names are unique across all types, since they share one map; the asset that came first stays.
  if (m_assets.count(name)) {
    Error(where + ": field 'name': '" + name + "' is already taken by " + m_assets[name]->file);
    return;
  }
  auto asset = factory->second();
  asset->name = name;
  asset->file = file;
  std::vector<std::string> problems;
  Sink sink;
  // Pending entries point at reference fields of the asset being read. Moving the unique_ptr into
  // m_assets later leaves the asset at the same address, which m_order relies on as well.
  sink.list = &m_pending;
  sink.file = file + " (" + name + ")";
  JsonReader reader(j, "", problems, &sink);
  asset->Read(reader);
  // Field problems do not reject the asset: it is registered below with whatever Read left in it.
  for (auto& p : problems) Error(file + " (" + name + "): " + p);
  m_order.push_back(asset.get());
  m_assets[name] = std::move(asset);
}

// A refused asset is destroyed on return. An accepted one gets its CheckBound at the next
// ResolveReferences, but its references are not queued here for binding.
bool AssetDatabase::Add(std::unique_ptr<Asset> asset) {
  if (!asset || asset->name.empty() || m_assets.count(asset->name)) {
    Error("asset '" + (asset ? asset->name : std::string()) + "' cannot be added: no name or name taken");
    return false;
  }
  m_order.push_back(asset.get());
  m_assets[asset->name] = std::move(asset);
  return true;
}

void AssetDatabase::ResolveReferences() {
  for (auto& p : m_pending) {
    auto it = m_assets.find(p.ref->name());
    if (it == m_assets.end()) Error(p.where + ": no asset named '" + p.ref->name() + "'");
    else if (!p.ref->Bind(it->second.get()))
      Error(p.where + ": '" + p.ref->name() + "' is not of the expected type");
  }
  // A reference that failed to bind is not tried again by later calls, so it is reported once.
  m_pending.clear();
  // m_checked persists between calls: with 5 assets checked and 3 added since, only indices 5 to 7
  // run. CheckBound also runs on assets whose references failed to bind, so it must cope with
  // unbound ones.
  for (; m_checked < m_order.size(); ++m_checked) {
    const Asset* asset = m_order[m_checked];
    std::vector<std::string> problems;
    asset->CheckBound(problems);
    for (auto& p : problems) Error(asset->file + " (" + asset->name + "): " + p);
  }
}

}  // namespace Orv::Engine
