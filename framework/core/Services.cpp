/*
 * Keeps a per-world table of providers, where Add appends an entry and the returned Registration
 * removes it by id. Registrations hold the table weakly, so one that outlives it finds nothing to
 * erase.
 */
#include "framework/core/Services.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"

namespace Orv::Common {

Services::Registration::Registration(Registration&& other) noexcept
    : m_table(std::move(other.m_table)), m_type(other.m_type), m_id(std::exchange(other.m_id, 0)) {}

Services::Registration& Services::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // Withdraws the service held so far before taking over the other's.
    Reset();
    m_table = std::move(other.m_table);
    m_type = other.m_type;
    m_id = std::exchange(other.m_id, 0);
  }
  return *this;
}

void Services::Registration::Reset() {
  if (auto table = m_table.lock()) {
    auto& entries = table->byType[m_type];
    // Erasing keeps the remaining order, so the last entry is still the latest provider.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [this](const Entry& e) { return e.id == m_id; }),
                  entries.end());
  }
  m_table.reset();
  m_id = 0;
}

Services::Services() : m_table(std::make_shared<Table>()) {}

Services& Services::Of(Engine::World& world) { return world.System<Services>(); }

Services* Services::Current() { return Engine::World::HasCurrent() ? &Of(Engine::World::Current()) : nullptr; }

Services::Registration Services::Add(uint32_t type, void* service) {
  // Ids start at 1, leaving 0 to mean an empty Registration.
  const uint64_t id = ++m_table->lastId;
  if (m_table->byType.size() <= type) m_table->byType.resize(type + 1);
  m_table->byType[type].push_back({id, service});
  return Registration(m_table, type, id);
}

}  // namespace Orv::Common
