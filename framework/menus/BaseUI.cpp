/*
 * Each call here switches m_UIHolder and does nothing without one; HideUI and DeactivateUI act
 * alike but can be overridden separately.
 */
#include "framework/menus/BaseUI.h"

namespace Orv::Common {

void BaseUI::Awake() {
  if (startHidden && m_UIHolder) m_UIHolder->SetActive(false);
}

void BaseUI::ShowUI() {
  if (m_UIHolder) m_UIHolder->SetActive(true);
}

void BaseUI::HideUI() {
  if (m_UIHolder) m_UIHolder->SetActive(false);
}

void BaseUI::DeactivateUI() {
  if (m_UIHolder) m_UIHolder->SetActive(false);
}

}  // namespace Orv::Common
