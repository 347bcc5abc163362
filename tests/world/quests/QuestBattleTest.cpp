/*
 * Fights a whole battle on the arena and checks that its victory leaves the quest hub as one
 * battle-won event followed by one kill event per enemy, and that the tracker, fed by the same
 * hub, finishes a kill quest from them.
 */
#include <gtest/gtest.h>

#include "tests/battle/arena/ArenaFixture.h"
#include "tests/world/quests/QuestFixture.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;

namespace {

using Orv::Testing::Names;

// The quests on a party that fights on a real arena, so its victory raises the hub's events.
class QuestBattleTest : public Orv::Testing::ArenaFixture, public Orv::Testing::QuestPieces {
 public:
  QuestBattleTest() {
    AddTo(*this);
    Frame();
  }
};

TEST_F(QuestBattleTest, AWonBattleReachesTheHubAndAdvancesTheKillQuests) {
  Names heard;
  Connection won = hub->OnBattleWon.Add([&](int32_t n) { heard.push_back("won " + std::to_string(n)); });
  Connection kills = hub->OnKillQuestEvent.Add([&](const std::string& id, int32_t n) {
    heard.push_back("kill " + id + " " + std::to_string(n));
  });
  const Quest& slimes = Asset<Quest>("Slimes");  // kill 3 slimes, then turn in
  tracker->AddQuest(&slimes);
  Hero("A");
  auto& a = Enemy("Slime");
  auto& b = Enemy("Slime");
  auto& c = Enemy("Slime");
  StartBattle({&a, &b, &c});
  for (auto* enemy : {&a, &b, &c}) enemy->Kill();
  // The victory is reached by running frames, not by the Kill calls alone, so the world steps
  // until a victory screen is recorded; -1 means none came.
  ASSERT_NE(FramesUntil([&] { return !screens->victories.empty(); }), -1);

  EXPECT_EQ(heard, (Names{"won 1", "kill Slime 1", "kill Slime 1", "kill Slime 1"}));
  const auto slot = tracker->GetQuest(&slimes);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->questTaskProgress, std::vector<int32_t>{3});
  EXPECT_EQ(slot->status, QuestStatus::tasksCompleted);
}

}  // namespace
