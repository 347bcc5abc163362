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
    if (slots->notifications == m_provider) slots->notifications = nullptr;
    if (slots->tutorials == m_provider) slots->tutorials = nullptr;
  }
  m_slots.reset();
  m_provider = nullptr;
}

RpgServices* RpgServices::Current() {
  return Engine::World::HasCurrent() ? &Engine::World::Current().System<RpgServices>() : nullptr;
}

RpgServices::Registration RpgServices::Provide(IQuestEvents& questEvents) { return Put(m_slots->questEvents, questEvents); }
RpgServices::Registration RpgServices::Provide(IGlobalEventFlag& globalEvent) { return Put(m_slots->globalEvent, globalEvent); }
RpgServices::Registration RpgServices::Provide(INotificationBox& notifications) {
  return Put(m_slots->notifications, notifications);
}
RpgServices::Registration RpgServices::Provide(ITutorialQueue& tutorials) { return Put(m_slots->tutorials, tutorials); }

IQuestEvents* RpgServices::questEvents() const { return m_slots->questEvents; }
IGlobalEventFlag* RpgServices::globalEvent() const { return m_slots->globalEvent; }
INotificationBox* RpgServices::notifications() const { return m_slots->notifications; }
ITutorialQueue* RpgServices::tutorials() const { return m_slots->tutorials; }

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
ISceneRoot* RpgServices::SceneRoot() { return OnRootLevel<ISceneRoot>(); }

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

void RpgServices::ShowNotification(const std::string& message) {
  RpgServices* services = Current();
  if (INotificationBox* box = services ? services->notifications() : nullptr) box->ShowNotification(message);
}

void RpgServices::RunTutorial(const std::string& key) {
  RpgServices* services = Current();
  if (ITutorialQueue* queue = services ? services->tutorials() : nullptr) queue->RunTutorial(key);
}

}  // namespace Orv::Rpg
