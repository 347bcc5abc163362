/*
 * Sets up the objects a developer's scene needs to run the game, filling the controllers from the
 * asset database and handing the party its starting items before it wakes.
 */
#include "content/scenes/RunningGame.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "framework/services/AudioManager.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"

namespace Orv::Content {

using namespace Engine;

namespace {
// Returns the first asset of a type in the database's order, or null when there is none; further
// ones are ignored.
template <class T>
const T* First() {
  auto all = AssetDatabase::Main().All<T>();
  return all.empty() ? nullptr : all.front();
}
}  // namespace

Rpg::PlayerParty& BuildRunningGame(const std::vector<std::string>& startingItems) {
  auto& controllers = GameObject::Create("Controllers");
  controllers.SetTag("GameController");
  controllers.AddComponent<Common::GameVariables>();
  controllers.AddComponent<Common::GameToolbox>();
  auto& values = controllers.AddComponent<Rpg::RpgValues>();
  // Without such an asset the component keeps the values it was created with; the options below
  // work the same way.
  if (const auto* asset = First<Rpg::RpgValuesAsset>()) values.Set(asset->values);
  auto& options = controllers.AddComponent<Rpg::RpgOptions>();
  if (const auto* asset = First<Rpg::RpgOptionsAsset>()) options.Set(asset->options);
  controllers.AddComponent<Rpg::RpgDatabase>().db = First<Rpg::RpgDatabaseHolder>();

  auto& audioObject = GameObject::Create("Audio");
  auto& audio = audioObject.AddComponent<Common::AudioManager>();
  audio.musicAudioSource = &GameObject::Create("Music", &audioObject.transform()).AddComponent<AudioSource>();
  audio.effectsAudioSource = &GameObject::Create("Effects", &audioObject.transform()).AddComponent<AudioSource>();

  auto& partyObject = GameObject::Create("Party");
  partyObject.AddComponent<Rpg::Inventory>();
  auto& party = partyObject.AddComponent<Rpg::PlayerParty>();
  // Added after the party because it stores the party's address.
  controllers.AddComponent<Rpg::RpgController>().playerParty = &party;
  // What the party starts with (it takes it when it wakes). The registry has not woken yet, so
  // the items come from the asset database.
  for (const std::string& id : startingItems) {
    // An unknown id is logged and skipped, and the rest still go in. Repeated ids are not merged:
    // naming one item twice adds two slots.
    if (const auto* found = AssetDatabase::Main().Get<Rpg::Item>(id))
      party.initialInventorySlots.push_back(std::make_shared<Rpg::InventorySlot>(found));
    else Log::Error("the starting item '" + id + "' is not in the shipped data");
  }
  return party;
}

}  // namespace Orv::Content
