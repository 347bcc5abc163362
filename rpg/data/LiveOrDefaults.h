#pragma once
#include "engine/core/World.h"
#include "framework/core/Services.h"
#include "framework/core/Singleton.h"

namespace Orv::Rpg {

// A scene-wide settings component that its world's services hold while it is enabled, so the
// settings in force are one look-up away, whether or not a scene has them.
template <class T>
class LiveSettings : public Common::Singleton<T> {
 public:
  void OnEnable() override {
    m_provided = Common::Services::Of(this->world()).template Provide<T>(static_cast<T&>(*this));
  }
  void OnDisable() override { m_provided.Reset(); }

 private:
  Common::Services::Registration m_provided;
};

// The record of the live settings component T (which derives from Data; the latest enabled when
// there are several), else Data's defaults.
template <class T, class Data>
const Data& LiveOrDefaults() {
  static const Data defaults;
  const T* live = Common::Services::Find<T>();
  return live ? static_cast<const Data&>(*live) : defaults;
}

}  // namespace Orv::Rpg
