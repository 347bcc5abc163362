#include "framework/menus/UIController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/HashIDs.h"

namespace Orv::Common {

using Engine::Animator;
using Engine::Vector3;

namespace {
constexpr const char* kInit = "Init";
// Messages the state hook sends to the panel's object.
constexpr const char* kOnShowMessage = "OnShow";
constexpr const char* kOnHideMessage = "OnHide";
bool IsZero(Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
}  // namespace

void UIController::Awake() {
  RegisterMessage(kOnShowMessage, [this] { OnShow(); });
  RegisterMessage(kOnHideMessage, [this] { OnHide(); });
}

Animator* UIController::animator() {
  if (!m_Animator) m_Animator = GetComponent<Animator>();
  return m_Animator.Get();
}

bool UIController::HasController() {
  Animator* a = animator();
  return a && a->controller();
}

bool UIController::isShow() {
  if (!HasController()) return gameObject().activeSelf();
  Animator* a = animator();
  return a->isActiveAndEnabled() && a->isInitialized() && a->GetBool(HashIDs::isShow);
}

void UIController::SetIsShow(bool value) {
  if (!HasController()) {
    gameObject().SetActive(value);
    if (value) OnShow();
    else OnHide();
    return;
  }
  Animator* a = animator();
  if (a->isInitialized() && a->isActiveAndEnabled()) a->SetBool(HashIDs::isShow, value);
}

bool UIController::isPlaying() {
  Animator* a = animator();
  if (!a || !a->isInitialized()) return false;
  Engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  if (!info.IsName(HashIDs::Show) && !info.IsName(HashIDs::Hide)) return false;
  return info.normalizedTime < 1.0f;
}

void UIController::Show() {
  bool wasActive = gameObject().activeSelf();
  gameObject().SetActive(true);
  SetIsShow(true);
  if (!wasActive && gameObject().activeInHierarchy()) {
    // Invisible for the frame in which the animator starts, so the first drawn frame is "Show".
    TrySaveScale();
    StartCoroutine(TryRevertScale());
  }
}

void UIController::Hide() {
  SetIsShow(false);
  // A panel just switched on is turned to "Show" by the hook when its animator enters "Init"; hidden
  // before that, it never showed and would come back up, so its hide ends at once.
  if (onHideAction == OnHideAction::None || !HasController()) return;
  Animator* a = animator();
  if (a->isInitialized() && a->isActiveAndEnabled() && a->GetCurrentAnimatorStateInfo(0).IsName(kInit)) OnHide();
}

void UIController::Show(std::function<void()> onShow) {
  ShowHideWithAction(true, std::move(onShow), m_DisposableOnShow, &UIController::Show);
}

void UIController::Hide(std::function<void()> onHide) {
  ShowHideWithAction(false, std::move(onHide), m_DisposableOnHide, &UIController::Hide);
}

void UIController::ShowHideWithAction(bool isShowAction, std::function<void()> onAction,
                                      std::vector<std::function<void()>>& onActionEvent,
                                      void (UIController::*action)()) {
  if (isShow() == isShowAction && !isPlaying()) {
    if (onAction) onAction();
    return;
  }
  if (onAction) onActionEvent.push_back(std::move(onAction));
  (this->*action)();
}

void UIController::RaiseOnce(std::vector<std::function<void()>>& disposable) {
  // Callbacks added while these run wait for the next end.
  auto due = std::move(disposable);
  disposable.clear();
  for (auto& fn : due) fn();
}

void UIController::OnShow() {
  Engine::Handle<UIController> self(this);
  m_OnShow.Invoke();
  if (self) RaiseOnce(m_DisposableOnShow);
}

void UIController::OnHide() {
  Engine::Handle<UIController> self(this);
  // A show asked for during the hide keeps the panel up.
  bool showAgain = HasController() && animator()->GetBool(HashIDs::isShow);
  if (!showAgain) {
    if (onHideAction == OnHideAction::Disable) gameObject().SetActive(false);
    else if (onHideAction == OnHideAction::Destory) Engine::Destroy(&gameObject());
  }
  m_OnHide.Invoke();
  if (self) RaiseOnce(m_DisposableOnHide);
}

void UIController::TrySaveScale() {
  Vector3 scale = transform().localScale();
  if (IsZero(scale)) return;
  m_TempSaveScale = scale;
  transform().SetLocalScale(Vector3(0.0f));
}

Engine::Routine UIController::TryRevertScale() {
  co_await Engine::WaitForEndOfFrame();
  RestoreScale();
}

void UIController::RestoreScale() {
  if (IsZero(m_TempSaveScale)) return;
  transform().SetLocalScale(m_TempSaveScale);
  m_TempSaveScale = Vector3(0.0f);
}

void UIController::OnDisable() {
  // Deactivation stops the restoring routine; without this a panel switched off in the frame it
  // was shown would keep a zero scale on every later show.
  RestoreScale();
}

// ---------------------------------------------------------------- state hook

UIController* UIControllerStateMachine::TryGetComponent(Engine::GameObject& object) {
  if (auto* c = object.GetComponent<UIController>()) return c;
  Engine::Log::Error("'" + object.name() + "' missing script: UIController");
  return nullptr;
}

void UIControllerStateMachine::OnStateEnter(Animator& animator, const Engine::AnimatorStateInfo& state, int) {
  normalizedTimes[state.name] = 0.0f;
  if (!state.IsName(kInit)) return;
  if (UIController* panel = TryGetComponent(animator.gameObject())) {
    // A panel that deactivates when hidden starts showing; one that stays active starts hidden.
    if (Animator* a = panel->animator())
      a->SetBool(HashIDs::isShow, panel->onHideAction != UIController::OnHideAction::None);
  }
}

void UIControllerStateMachine::OnStateUpdate(Animator& animator, const Engine::AnimatorStateInfo& state, int) {
  float& last = normalizedTimes[state.name];
  if (last < 1.0f && state.normalizedTime >= 1.0f) {
    if (UIController* panel = TryGetComponent(animator.gameObject())) {
      const char* message = state.IsName(HashIDs::Show) ? kOnShowMessage
                            : state.IsName(HashIDs::Hide) ? kOnHideMessage
                                                          : nullptr;
      if (message) {
        Engine::Handle<Engine::GameObject> target(animator.gameObject());
        panel->StartCoroutine([](Engine::Handle<Engine::GameObject> target, const char* message) -> Engine::Routine {
          co_await Engine::WaitForEndOfFrame();
          if (target) target->SendMessage(message);
        }(target, message));
      }
    }
  }
  last = state.normalizedTime;
}

}  // namespace Orv::Common
