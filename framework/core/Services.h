#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/TypeId.h"

namespace Orv::Engine {
class World;
}

namespace Orv::Common {

// The services of one world: for each interface that a library asks of a later one, who answers
// it now. The later library's component provides itself while it is enabled and keeps the
// registration, which withdraws it when dropped:
//
//   void OnEnable() override { m_provided = Services::Of(world()).Provide<IQuestEvents>(*this); }
//   void OnDisable() override { m_provided.Reset(); }
//
// The caller asks `Services::Find<IQuestEvents>()` and goes on without it when the answer is null.
// Several providers of one interface may be registered; the latest one still registered answers.
class Services {
  struct Table;

 public:
  // Move-only; dropping, resetting or assigning over it withdraws the service. It may outlive
  // the world (it then does nothing).
  class [[nodiscard]] Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Reset(); }
    void Reset();
    explicit operator bool() const { return m_id != 0; }

   private:
    friend class Services;
    Registration(std::weak_ptr<Table> table, uint32_t type, uint64_t id)
        : m_table(std::move(table)), m_type(type), m_id(id) {}
    std::weak_ptr<Table> m_table;
    uint32_t m_type = 0;
    uint64_t m_id = 0;
  };

  Services();

  // The services of `world` (made on first use).
  static Services& Of(Engine::World& world);
  // The current world's services; nullptr without a current world.
  static Services* Current();

  // Named explicitly (`Provide<IQuestEvents>(*this)`), so a component is registered under the
  // interface it serves, not its own type.
  template <class I>
  Registration Provide(std::type_identity_t<I>& service) {
    return Add(Engine::TypeId<I>(), &service);
  }
  template <class I>
  I* Get() const {
    const auto& byType = m_table->byType;
    const uint32_t type = Engine::TypeId<I>();
    return type < byType.size() && !byType[type].empty() ? static_cast<I*>(byType[type].back().service) : nullptr;
  }
  // The current world's provider of I; nullptr without a world or a provider.
  template <class I>
  static I* Find() {
    Services* services = Current();
    return services ? services->Get<I>() : nullptr;
  }

 private:
  struct Entry {
    uint64_t id;
    void* service;
  };
  struct Table {
    // By the interface's type number: its providers in order of provision, so an answer is one
    // index away (the settings are asked for many times a frame).
    std::vector<std::vector<Entry>> byType;
    uint64_t lastId = 0;
  };
  Registration Add(uint32_t type, void* service);

  std::shared_ptr<Table> m_table;
};

}  // namespace Orv::Common
