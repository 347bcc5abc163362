#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeId.h"

namespace Orv::Engine {

// What the world's finds look through instead of every object: objects by tag and components by
// their type, each list in the order a scan of the objects would meet them (objects by creation,
// then components in their object's order). "Untagged" is not indexed.
class ObjectIndex {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  void AddComponent(Component& c);
  void AddTag(GameObject& go);
  void RemoveTag(GameObject& go, std::string_view tag);
  // Before the world frees an object (with its components) or a single component: Sweep then
  // drops them from the lists.
  void WillFree(const GameObject& go);
  void WillFree(const Component& c) { m_buckets[m_bucketOfType[c.m_classId] - 1].dirty = true; }
  void Sweep();

  // The objects tagged `tag`, in creation order; nullptr for "Untagged".
  const std::vector<GameObject*>* Tagged(std::string_view tag) const;

  // Calls `visit(T&, Component&)` for each component that is a T (derived types included) in
  // scan order, until it returns true.
  template <class T, class F>
  void ForEach(F&& visit) const;

 private:
  struct Bucket {
    std::vector<Component*> items;  // all of one dynamic type, in scan order
    bool dirty = false;
  };
  static bool Before(const Component* a, const Component* b) {
    uint64_t ga = a->gameObject().CreationIndex(), gb = b->gameObject().CreationIndex();
    return ga != gb ? ga < gb : a->CreationIndex() < b->CreationIndex();
  }
  static bool BeforeObject(const GameObject* a, const GameObject* b) { return a->CreationIndex() < b->CreationIndex(); }
  // The buckets whose components are T's; each bucket is decided once per query type, from its
  // first component (an empty one waits until it has one).
  template <class T>
  const std::vector<uint32_t>& BucketsOf() const;

  std::vector<Bucket> m_buckets;
  std::vector<uint32_t> m_bucketOfType;  // by TypeId: the type's bucket + 1, or 0 for none yet
  struct Matches {
    std::vector<uint32_t> buckets;  // the buckets of T, ascending
    std::size_t decided = 0;        // buckets before this one are decided
    std::vector<uint32_t> undecided;  // buckets that were empty when they were looked at
  };
  // By TypeId of the query type; each in a block of its own, so a find made while visiting the
  // answer of another keeps that answer in place.
  mutable std::vector<std::unique_ptr<Matches>> m_matches;
  std::map<std::string, std::vector<GameObject*>, std::less<>> m_tags;
  bool m_tagsDirty = false;
};

template <class T>
const std::vector<uint32_t>& ObjectIndex::BucketsOf() const {
  const uint32_t id = TypeId<T>();
  if (m_matches.size() <= id) m_matches.resize(id + 1);
  if (!m_matches[id]) m_matches[id] = std::make_unique<Matches>();
  Matches& m = *m_matches[id];
  auto decide = [&](uint32_t i) {
    const auto& items = m_buckets[i].items;
    if (items.empty()) return false;
    if (Detail::As<T>(items.front())) m.buckets.insert(std::upper_bound(m.buckets.begin(), m.buckets.end(), i), i);
    return true;
  };
  std::erase_if(m.undecided, decide);
  for (; m.decided < m_buckets.size(); ++m.decided) {
    auto i = static_cast<uint32_t>(m.decided);
    if (!decide(i)) m.undecided.push_back(i);
  }
  return m.buckets;
}

template <class T, class F>
void ObjectIndex::ForEach(F&& visit) const {
  const auto& buckets = BucketsOf<T>();
  if (buckets.size() == 1) {
    for (Component* c : m_buckets[buckets.front()].items)
      if (visit(*Detail::As<T>(c), *c)) return;
    return;
  }
  // Several types: merge their lists in scan order.
  std::vector<std::pair<std::size_t, const std::vector<Component*>*>> heads;
  for (uint32_t b : buckets)
    if (!m_buckets[b].items.empty()) heads.emplace_back(0, &m_buckets[b].items);
  for (;;) {
    std::pair<std::size_t, const std::vector<Component*>*>* next = nullptr;
    for (auto& h : heads)
      if (h.first < h.second->size() && (!next || Before((*h.second)[h.first], (*next->second)[next->first])))
        next = &h;
    if (!next) return;
    Component* c = (*next->second)[next->first++];
    if (visit(*Detail::As<T>(c), *c)) return;
  }
}

}  // namespace Orv::Engine
