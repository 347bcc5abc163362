/*
 * Files components by class id and objects by tag, inserting each in scan order so lookups need no
 * sorting. Freeing takes two steps: WillFree sets dirty flags, then Sweep erases the entries
 * marked as destroying. Sweep reads that mark through the stored pointers, so it must run before
 * the memory goes.
 */
#include "engine/core/ObjectIndex.h"

namespace Orv::Engine {

void ObjectIndex::AddComponent(Component& c) {
  const uint32_t type = c.m_classId;
  if (m_bucketOfType.size() <= type) m_bucketOfType.resize(type + 1, 0);
  // Zero means no bucket yet: if the first type seen has id 5, the table grows to six entries and
  // entry 5 becomes 1, for bucket 0.
  if (m_bucketOfType[type] == 0) {
    m_buckets.emplace_back();
    m_bucketOfType[type] = static_cast<uint32_t>(m_buckets.size());
  }
  const uint32_t bucket = m_bucketOfType[type] - 1;
  auto& items = m_buckets[bucket].items;
  // Usually the newest object's: at the end; a component added to an older object goes between.
  if (items.empty() || Before(items.back(), &c)) items.push_back(&c);
  else items.insert(std::upper_bound(items.begin(), items.end(), &c, Before), &c);
}

void ObjectIndex::AddTag(GameObject& go) {
  if (go.tag() == kUntagged) return;
  auto& list = m_tags[go.tag()];
  list.insert(std::upper_bound(list.begin(), list.end(), &go, BeforeObject), &go);
}

void ObjectIndex::RemoveTag(GameObject& go, std::string_view tag) {
  if (tag == kUntagged) return;
  auto it = m_tags.find(tag);
  if (it == m_tags.end()) return;
  auto& list = it->second;
  auto at = std::find(list.rbegin(), list.rend(), &go);  // retagging follows creation: look from the back
  // base() points one past a reverse iterator's element, hence the step before erasing.
  if (at != list.rend()) list.erase(std::next(at).base());
}

const std::vector<GameObject*>* ObjectIndex::Tagged(std::string_view tag) const {
  if (tag == kUntagged) return nullptr;
  static const std::vector<GameObject*> none;
  auto it = m_tags.find(tag);
  return it == m_tags.end() ? &none : &it->second;
}

void ObjectIndex::WillFree(const GameObject& go) {
  for (const auto& c : go.Components()) WillFree(*c);
  if (go.tag() != kUntagged) m_tagsDirty = true;
}

void ObjectIndex::Sweep() {
  for (auto& b : m_buckets) {
    if (!b.dirty) continue;
    b.dirty = false;
    std::erase_if(b.items, [](const Component* c) { return c->IsDestroying(); });
  }
  if (!m_tagsDirty) return;
  m_tagsDirty = false;
  for (auto& [tag, list] : m_tags) std::erase_if(list, [](const GameObject* go) { return go->IsDestroying(); });
}

}  // namespace Orv::Engine
