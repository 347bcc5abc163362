#include "framework/core/FiniteStateAction.h"

namespace Orv::Common {

void FiniteStateAction::Finish(int32_t exitId) {
  for (const auto& t : m_Transition)
    if (t->GetExitId() == exitId) {
      // The handler may replace this state and run arbitrary code; read nothing of it afterwards.
      OnTranstitionState.Invoke(t->GetToKey());
      return;
    }
  OnTranstitionState.Invoke(std::string());
}

}  // namespace Orv::Common
