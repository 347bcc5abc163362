#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "world/events/DialogEventInteraction.h"

namespace Orv::Content {

// The first talk of `talks` (in order) that may play now: every required flag set, none of the
// blocking ones; nullptr when none may.
const TownTalk* NextTownTalk(const std::vector<const TownTalk*>& talks,
                             const std::function<bool(const std::string&)>& hasFlag);

// The town's talks: on entering the town, the first talk its flags allow plays in the dialogue
// box; once heard it sets its flags and hands out its quests.
class TownTalks : public Rpg::DialogEventInteraction {
 public:
  std::vector<Engine::AssetRef<TownTalk>> talks;
  Engine::AssetRef<TownTalk> playing;

  TownTalks() { eventType = Rpg::EventInteractionType::Auto; }
  bool VerifyConditions() override;
  void FinishInteraction() override;
};

// "Town": a level root with the spawn points "Default", "DefaultSpawn" and "Portal" (where the
// world map sets the party down), the six shops "shop1" ... "shop6" (each an inventory whose
// stock is rolled from the data's table of that name), the inn, a few houses, the town's talks,
// and the town menu on the town's canvas, which offers the chapter's shop and inn.
void BuildTownScene(Engine::Scene& scene);

}  // namespace Orv::Content
