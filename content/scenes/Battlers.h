#pragma once
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "rpg/PlayerParty.h"

namespace Orv::Content {

// Units made from their data with every part a battler carries: identity, stats from the
// template, abilities, the battle AI with its fields, anchors over a capsule body, and the look.
// Problems of the data (an unknown AI field) go into `problems`, naming the unit.

// A hero (tagged "Player") wearing its weapon and accessories, in the party's hero list and, when
// it starts active, in its initial and active lists.
Engine::GameObject& BuildHero(const HeroPrefab& hero, Rpg::PlayerParty& party, Engine::Vector3 at,
                              std::vector<std::string>& problems);
// An enemy (tagged "Enemy") with its loot tables, at the floor's level unless its data fixes one.
Engine::GameObject& BuildEnemy(const EnemyPrefab& enemy, Engine::Vector3 at, std::vector<std::string>& problems);
// The same enemy made on an inactive object that exists already (a template's), with its
// picture on the child "Sprite/Sprite". A boss's next form is made the same way on a hidden
// object beside it, which the battle brings in when the form before it falls.
void MakeEnemy(Engine::GameObject& go, const EnemyPrefab& enemy, std::vector<std::string>& problems);

}  // namespace Orv::Content
