#include "rpg/services/RpgServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/Tags.h"

namespace Orv::Rpg {

RpgServices::RpgServices() : m_slots(std::make_shared<Slots>()) {}

RpgServices::Registration& RpgServices::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    Reset();
    m_slots = std::move(other.m_slots);
    m_provider = other.m_provider;
    other.m_provider = nullptr;
  }
  return *this;
}

RpgServices::Registration::~Registration() { Reset(); }

void RpgServices::Registration::Reset() {
  if (auto slots = m_slots.lock()) {
    if (slots->questEvents == m_provider) slots->questEvents = nullptr;
    if (slots->globalEvent == m_provider) slots->globalEvent = nullptr;
  }
  m_slots.reset();
  m_provider = nullptr;
}

RpgServices* RpgServices::Current() {
  return Engine::World::HasCurrent() ? &Engine::World::Current().System<RpgServices>() : nullptr;
}

RpgServices::Registration RpgServices::Provide(IQuestEvents& questEvents) {
  m_slots->questEvents = &questEvents;
  return Registration(m_slots, &questEvents);
}

RpgServices::Registration RpgServices::Provide(IGlobalEventFlag& globalEvent) {
  m_slots->globalEvent = &globalEvent;
  return Registration(m_slots, &globalEvent);
}

IQuestEvents* RpgServices::questEvents() const { return m_slots->questEvents; }
IGlobalEventFlag* RpgServices::globalEvent() const { return m_slots->globalEvent; }

namespace {
template <class I>
I* OnRootLevel() {
  if (!Engine::World::HasCurrent()) return nullptr;
  Engine::GameObject* root = Engine::GameObject::FindWithTag(Common::Tags::rootLevel);
  return root ? root->GetComponent<I>() : nullptr;
}

IQuestEvents* QuestHub() {
  RpgServices* services = RpgServices::Current();
  return services ? services->questEvents() : nullptr;
}
}  // namespace

ILevelRoot* RpgServices::LevelRoot() { return OnRootLevel<ILevelRoot>(); }
IBossRegistry* RpgServices::BossRegistry() { return OnRootLevel<IBossRegistry>(); }

void RpgServices::TriggerBattleWon() {
  if (IQuestEvents* hub = QuestHub()) hub->TriggerBattleWon();
}
void RpgServices::TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity) {
  if (IQuestEvents* hub = QuestHub()) hub->TriggerKillQuestEvent(enemyId, quantity);
}
void RpgServices::TriggerCollectQuestEvent(const Item* item, int32_t quantity) {
  if (IQuestEvents* hub = QuestHub()) hub->TriggerCollectQuestEvent(item, quantity);
}
void RpgServices::TriggerLevelUp(int32_t level) {
  if (IQuestEvents* hub = QuestHub()) hub->TriggerLevelUp(level);
}

bool RpgServices::InGlobalEvent() {
  RpgServices* services = Current();
  IGlobalEventFlag* flag = services ? services->globalEvent() : nullptr;
  return flag && flag->InGlobalEvent();
}

}  // namespace Orv::Rpg
