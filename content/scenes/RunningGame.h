#pragma once
#include <string>
#include <vector>

namespace Orv::Rpg {
class PlayerParty;
}

namespace Orv::Content {

// The running game of a developer's scene: the "Controllers" object with the world store, the
// toolbox and the shipped tuning, options and registry, the audio manager, and the party with
// its inventory, which starts with `startingItems` (ids of the shipped items, one each).
Rpg::PlayerParty& BuildRunningGame(const std::vector<std::string>& startingItems);

}  // namespace Orv::Content
