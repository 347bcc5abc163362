#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Orv::Engine {

class GameObject;
class World;
class SceneManager;

// A loaded scene: a name and its ordered root objects.
class Scene {
 public:
  const std::string& name() const { return m_name; }
  bool isLoaded() const { return m_loaded; }
  const std::vector<GameObject*>& rootObjects() const { return m_roots; }
  int rootCount() const { return static_cast<int>(m_roots.size()); }
  uint64_t id() const { return m_id; }

 private:
  friend class World;
  friend class SceneManager;
  friend class Transform;
  friend class GameObject;
  std::string m_name;
  uint64_t m_id = 0;
  bool m_loaded = false;
  bool m_unloading = false;
  std::vector<GameObject*> m_roots;
};

enum class LoadSceneMode { Single, Additive };

// An asynchronous scene load or unload. `error` is set when it failed; it is done either way.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0.0f;
  std::string error;
  std::string sceneName;
  Event<SceneManager, AsyncOperation&> completed;  // raised by the scene manager as it completes
  bool failed() const { return !error.empty(); }
};

using SceneBuilder = std::function<void(Scene&)>;
using PrefabBuilder = std::function<void(GameObject& root)>;

}  // namespace Orv::Engine
