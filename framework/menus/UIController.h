#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Orv::Common {

// The animated show and hide of a panel. The animator plays a graph with the bool "isShow" and
// the states "Init", "Show" and "Hide"; the state hook UIControllerStateMachine reports the end
// of "Show" and "Hide", and the panel then raises its events and deactivates or destroys itself.
// A panel whose animator has no controller shows and hides by plain activation, at once.
class UIController : public Engine::Component {
 public:
  // "Destory" is the name the scene data uses.
  enum class OnHideAction { None = 0, Disable = 1, Destory = 2 };

  UIController() { DoesNotStep(); }

  OnHideAction onHideAction = OnHideAction::Disable;

  virtual void Show();
  virtual void Hide();
  // The end of a show or a hide (sent by the state hook, or at once without a controller).
  virtual void OnShow();
  virtual void OnHide();
  // The callback runs once the animation has ended, or at once when already there and idle.
  void Show(std::function<void()> onShow);
  void Hide(std::function<void()> onHide);

  bool isShow();
  void SetIsShow(bool value);
  // A "Show" or "Hide" state is still playing its first pass.
  bool isPlaying();
  Engine::Animator* animator();

  // Raised at the end of every show and every hide.
  Engine::Event<UIController>& onShow() { return m_OnShow; }
  Engine::Event<UIController>& onHide() { return m_OnHide; }

  void Awake() override;
  void OnDisable() override;

 private:
  bool HasController();
  void ShowHideWithAction(bool isShowAction, std::function<void()> onAction, std::vector<std::function<void()>>& onActionEvent,
                          void (UIController::*action)());
  void TrySaveScale();
  Engine::Routine TryRevertScale();
  void RestoreScale();
  static void RaiseOnce(std::vector<std::function<void()>>& disposable);

  Engine::Event<UIController> m_OnShow;
  Engine::Event<UIController> m_OnHide;
  // One-shot callbacks of Show(fn) / Hide(fn), run once at the end of the transition.
  std::vector<std::function<void()>> m_DisposableOnShow;
  std::vector<std::function<void()>> m_DisposableOnHide;
  Engine::Handle<Engine::Animator> m_Animator;
  Engine::Vector3 m_TempSaveScale{0.0f};
};

// Animator state hook of panel graphs (registered by RegisterFrameworkTypes): starts a panel
// shown or hidden from "Init" and tells it at the end of the frame in which "Show" or "Hide"
// completes its first pass.
class UIControllerStateMachine : public Engine::AnimatorStateHook {
 public:
  static constexpr const char* kName = "UIControllerStateMachine";

  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;

  // The component, or nullptr with an error naming the object.
  static UIController* TryGetComponent(Engine::GameObject& object);

 private:
  std::map<std::string, float> normalizedTimes;
};

}  // namespace Orv::Common
