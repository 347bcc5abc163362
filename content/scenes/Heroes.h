#pragma once
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "rpg/PlayerParty.h"

namespace Orv::Content {

// The animator graph the heroes play when the data has one: battle steps wait for its events.
inline constexpr const char* kHeroAnimator = "BattlerAnimator";

// Builds the party's hero of one data row below `parent`: who it is, its stats template and
// tree, its own abilities and starting weapon and accessories, the field and battle parts, its
// battle AI and a shape to show until it has a model. Problems with the row go into `problems`.
Engine::GameObject& BuildHero(const HeroPrefab& prefab, Rpg::PlayerParty& party, Engine::Transform& parent,
                              std::vector<std::string>& problems);

// Every hero of the data in the roster, in the data's order; those that start active form the
// new party.
void BuildHeroes(Rpg::PlayerParty& party, std::vector<std::string>& problems);

}  // namespace Orv::Content
