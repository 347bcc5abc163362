/*
 * Loads state graphs from JSON whose actions name an audio clip, binds the names through the
 * database, then runs one graph to see that the binding reaches the running copy. The fixture
 * points a file-level journal at its own vector, and the action writes the clip's name there on
 * entering a state. Loading, ResolveReferences and running have to follow each other in that
 * order.
 */
#include <gtest/gtest.h>

#include "engine/EngineAssets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/script/StateGraph.h"

using namespace Orv::Engine;

// Assets of one engine library naming those of another, bound by the database.
namespace {
std::vector<std::string>* g_journal = nullptr;

// An action naming a data asset, as a music change does.
class MusicAction : public StateAction {
 public:
  AssetRef<AudioClip> music;
  template <class V>
  void Fields(V& v) {
    v("music", music);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override {
    if (g_journal) g_journal->push_back(music ? music->name : "none");
  }
};

struct EngineAssetsTest : ::testing::Test {
  std::vector<std::string> journal;
  void SetUp() override {
    g_journal = &journal;
    RegisterEngineAssetTypes();
  }
  void TearDown() override { g_journal = nullptr; }
};
}  // namespace

TEST_F(EngineAssetsTest, ActionsInDataReferToOtherAssets) {
  World world;
  Log::Capture log;
  StateAction::RegisterType<MusicAction>("MusicAction");
  AssetDatabase db;
  db.LoadText(R"({"assets": [
    {"type": "StateGraph", "name": "Show", "states": [{"name": "A", "actions": [{"type": "MusicAction", "music": "Fanfare"}]}]},
    {"type": "StateGraph", "name": "Broken", "states": [{"name": "A", "actions": [{"type": "MusicAction", "music": "Nope"}]}]},
    {"type": "AudioClip", "name": "Fanfare", "length": 3}]})",
              "show.json");
  // The clip stands after the graphs that name it in the text, so binding is a step of its own
  // after loading. "Nope" matches no asset and gives the single error.
  db.ResolveReferences();
  ASSERT_EQ(db.Errors().size(), 1u);
  EXPECT_NE(db.Errors()[0].find("field 'states[0].actions[0].music': no asset named 'Nope'"), std::string::npos)
      << db.Errors()[0];
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(db.Get<StateGraphAsset>("Show"));
  Runner::RunFrames(world, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Fanfare"})) << "the running copy keeps the bound reference";
}
