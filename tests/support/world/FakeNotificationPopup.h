#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/core/Services.h"
#include "rpg/items/Item.h"
#include "rpg/items/InventorySlot.h"
#include "world/WorldServices.h"

namespace Orv::Testing {

// The interface's popup while enabled: what it showed, closed by hand as a confirm would.
class FakeNotificationPopup : public Engine::Component, public Rpg::INotificationPopup {
 public:
  std::vector<std::string> shown;                   // closed by confirm; a slot shows as "Received <item> x<quantity>"
  std::vector<std::pair<std::string, float>> timed;  // closed by their timer
  bool open = false;

  FakeNotificationPopup() { DoesNotStep(); }
  void OnEnable() override { m_provided = Common::Services::Of(world()).Provide<Rpg::INotificationPopup>(*this); }
  void OnDisable() override { m_provided.Reset(); }
  void SetNotification(const Rpg::InventorySlot& slot) override {
    shown.push_back("Received " + (slot.item ? slot.item->displayName.Value() : std::string("nothing")) + " x" +
                    std::to_string(slot.quantity));
    open = true;
  }
  void SetNotification(const std::string& message) override {
    shown.push_back(message);
    open = true;
  }
  void SetNotification(const std::string& message, float duration) override { timed.emplace_back(message, duration); }
  Engine::Connection AddClosedListener(std::function<void()> onClosed) override { return closed.Add(std::move(onClosed)); }
  void Confirm() {
    open = false;
    closed.Invoke();
  }

 private:
  Engine::Event<FakeNotificationPopup> closed;
  Common::Services::Registration m_provided;
};

}  // namespace Orv::Testing
