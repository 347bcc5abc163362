#include "framework/core/Services.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"

namespace Orv::Common {

Services::Registration::Registration(Registration&& other) noexcept
    : m_table(std::move(other.m_table)), m_id(std::exchange(other.m_id, 0)) {}

Services::Registration& Services::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    Reset();
    m_table = std::move(other.m_table);
    m_id = std::exchange(other.m_id, 0);
  }
  return *this;
}

void Services::Registration::Reset() {
  if (auto table = m_table.lock()) {
    auto& entries = table->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [this](const Entry& e) { return e.id == m_id; }),
                  entries.end());
  }
  m_table.reset();
  m_id = 0;
}

Services::Services() : m_table(std::make_shared<Table>()) {}

Services& Services::Of(Engine::World& world) { return world.System<Services>(); }

Services* Services::Current() { return Engine::World::HasCurrent() ? &Of(Engine::World::Current()) : nullptr; }

Services::Registration Services::Add(TypeKey type, void* service) {
  const uint64_t id = ++m_table->lastId;
  m_table->entries.push_back({type, id, service});
  return Registration(m_table, id);
}

void* Services::Lookup(TypeKey type) const {
  const auto& entries = m_table->entries;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->type == type) return it->service;
  return nullptr;
}

}  // namespace Orv::Common
