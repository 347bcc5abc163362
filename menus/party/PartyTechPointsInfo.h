#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Orv::Rpg {

class PlayerParty;

// The badge of unspent tech points on a menu button: the whole active party's (floored sum) or
// one active place's. Hidden at 0; outside a menu, showing it also starts the level-up tutorial.
// Redrawn whenever it is enabled and when it is set.
class PartyTechPointsInfo : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> pointsText;
  Engine::Handle<Engine::GameObject> holder;
  bool inMenu = true;
  bool isAll = true;
  int32_t index = 0;

  PartyTechPointsInfo() { DoesNotStep(); }
  void OnEnable() override { RefreshInfo(); }

  void SetAll();
  void SetIndex(int32_t index);
  void RefreshInfo();

  // The points the badge counts for the party.
  static float Points(const PlayerParty& party, bool isAll, int32_t index);
};

}  // namespace Orv::Rpg
