// Dungeon floor settings and tilesets: whatever a document holds, loading reports its problems
// and every floor either builds soundly or is refused with nothing left in the scene.
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/world/dungeon/FloorTestSupport.h"
#include "world/WorldTypes.h"
#include "world/dungeon/DungeonGenerator.h"

using namespace Orv;
using Orv::Fuzz::Check;

namespace {
// Floors far past the game's (the largest is 6 x 12) only make a run slow.
constexpr int32_t kLargestSide = 24;
}  // namespace

ORV_FUZZ_TARGET(dungeon_floors) {
  Engine::World world;
  Rpg::RegisterWorldTypes();
  Engine::AssetDatabase db;
  db.LoadText(input, "fuzz.json");
  db.ResolveReferences();
  for (const Rpg::DungeonData* data : db.All<Rpg::DungeonData>()) {
    if (data->width > kLargestSide || data->height > kLargestSide) continue;
    Rpg::Testing::PieceCreator creator;
    Rpg::DungeonGenerator generator;
    const bool built = generator.Generate(*data, creator);
    Check(creator.getSeedCalls <= Rpg::DungeonGenerator::kMaxAttempts, "more attempts than allowed");
    if (built) {
      Check(Rpg::Testing::FloorProblems(generator, *data).empty(), "a built floor breaks its promises");
      Engine::Destroy(&generator.GetRooms().front()->transform().parent()->gameObject());
    } else {
      Check(generator.GetRooms().empty() && !generator.error().empty(), "a refused floor keeps rooms or no reason");
      Check(Engine::GameObject::Find("Dungeon") == nullptr, "a refused floor leaves its root behind");
    }
    Engine::Runner::RunFrames(world, 1);
  }
}
