// Data assets of every type the game registers: load a document, play what plays (animator
// controllers, state graphs, sequences) for a few frames, and write every asset back out. The
// document is mutated text, or a base document with edge numbers put in (tests/fuzz/EdgeNumbers.h).
#include "content/Content.h"
#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/script/SequencePlayer.h"
#include "engine/script/StateGraph.h"
#include "engine/core/World.h"
#include "engine/input/InputConfiguration.h"
#include "tests/fuzz/EdgeNumbers.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using namespace Orv::Engine;

ORV_FUZZ_TARGET(data_assets) {
  World world;
  Content::RegisterContent(world);
  AssetDatabase db;
  db.LoadText(Fuzz::WithEdgeNumbers(input), "fuzz.json");
  db.ResolveReferences();

  for (const auto* controller : db.All<AnimatorController>())
    GameObject::Create("Animated").AddComponent<Animator>().SetController(controller);
  for (const auto* graph : db.All<StateGraphAsset>())
    GameObject::Create("Graph").AddComponent<StateGraph>().SetGraph(graph);
  for (const auto* sequence : db.All<SequenceAsset>()) {
    auto& player = GameObject::Create("Sequence").AddComponent<SequencePlayer>();
    player.sequence = sequence;
    player.Play();
  }
  for (const auto* config : db.All<InputConfiguration>()) config->ApplyTo(world.System<InputSystem>());
  Runner::RunFrames(world, 4);
  Runner::RunFrames(world, 2, world.maximumDeltaTime);

  // What an asset writes reads back as the same asset.
  for (const auto* asset : db.All<Asset>()) {
    Json written = asset->Write();
    written["type"] = AssetDatabase::TypeNameOf(*asset);
    written["name"] = asset->name;
    AssetDatabase again;
    again.LoadText(JsonText(written), asset->file);
    const Asset* back = again.Get<Asset>(asset->name);
    Fuzz::Check(back != nullptr, "a written asset does not load");
    Json rewritten = back->Write();
    rewritten["type"] = written["type"];
    rewritten["name"] = written["name"];
    Fuzz::Check(rewritten == written, "a written asset reads back as another");
  }
}
