#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/presentation/BossSound.h"
#include "battle/presentation/PlayerSound.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "rpg/data/RefTo.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeBattleUnit.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::PlainAbility;
using Orv::Testing::ScriptedRandom;

namespace {

class VoiceTest : public ::testing::Test {
 public:
  World world;
  GameObject& voiced = GameObject::Create("Voice");
  AudioSource& source = voiced.AddComponent<AudioSource>();

  AudioClipRef Clip(const std::string& name) {
    m_clips.push_back(std::make_unique<AudioClip>(name, 1.0f));
    return RefTo(m_clips.back().get());
  }
  AudioClipList Clips(std::initializer_list<const char*> names) {
    AudioClipList list;
    for (const char* n : names) list.push_back(Clip(n));
    return list;
  }
  // The clips played since the last call.
  std::vector<std::string> Played() {
    auto* recorder = AudioSystem::Current().Headless();
    std::vector<std::string> played;
    for (const std::string& call : recorder->Calls()) played.push_back(call.substr(call.rfind(' ') + 1));
    recorder->Clear();
    return played;
  }
  static std::unique_ptr<PlainAbility> Ability(AbilityType type, ElementType element = ElementType::none) {
    auto ability = std::make_unique<PlainAbility>();
    ability->abilityType = type;
    ability->elementType = element;
    return ability;
  }

  // A hero whose every line has one clip named after it; the elemental clips as asked.
  PlayerSound& Hero(bool fire, bool earth, bool heal = true) {
    Log::Capture quiet;
    auto& hero = voiced.AddComponent<PlayerSound>();
    hero.attack = Clips({"attack"});
    hero.hit = Clips({"hit"});
    hero.offense = Clips({"offense"});
    hero.defense = Clips({"defense"});
    if (heal) hero.heal = Clips({"heal"});
    hero.intro = Clips({"intro"});
    hero.victory = Clips({"victory"});
    hero.death = Clips({"death"});
    if (fire) hero.fire = Clip("fire");
    if (earth) hero.earth = Clip("earth");
    hero.ice = Clip("ice");
    return hero;
  }

 private:
  std::vector<std::unique_ptr<AudioClip>> m_clips;
};

TEST_F(VoiceTest, AHeroSpeaksByTheAbilitysTypeAndElement) {
  struct Case {
    AbilityType type;
    ElementType element;
    bool fireSet, earthSet, healSet;
    std::vector<std::string> played;
  };
  const Case cases[] = {
      {AbilityType::attack, ElementType::fire, true, true, true, {"attack"}},
      {AbilityType::buff, ElementType::none, true, true, true, {"defense"}},
      {AbilityType::heal, ElementType::none, true, true, true, {"heal"}},
      {AbilityType::heal, ElementType::none, true, true, false, {"defense"}},  // no heal lines
      {AbilityType::magic, ElementType::fire, true, true, true, {"fire"}},
      {AbilityType::magic, ElementType::fire, false, true, true, {"offense"}},  // fire unset
      {AbilityType::nerf, ElementType::earth, true, true, true, {"earth"}},
      {AbilityType::magic, ElementType::ice, true, true, true, {"ice"}},
      {AbilityType::magic, ElementType::lightning, true, true, true, {"offense"}},  // lightning unset
      {AbilityType::nerf, ElementType::water, true, true, true, {"offense"}},       // no clip for water
      {AbilityType::move, ElementType::fire, true, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.element));
    PlayerSound& hero = Hero(c.fireSet, c.earthSet, c.healSet);
    ScriptedRandom draws({0, 0});  // a one-clip list still draws its index
    const auto ability = Ability(c.type, c.element);
    hero.PlayAbility(ability.get());
    EXPECT_EQ(Played(), c.played);
    Destroy(&hero);
  }
}

TEST_F(VoiceTest, AHeroPlaysARandomLineOfEachMomentAndTheRareVictoryOnItsRoll) {
  Log::Capture quiet;  // the lines are filled after the hero woke
  auto& hero = voiced.AddComponent<PlayerSound>();
  hero.intro = Clips({"hello", "hi"});
  hero.hit = Clips({"ow"});
  hero.death = Clips({"argh"});
  hero.victory = Clips({"yes", "won"});
  hero.thanks = Clips({"thanks"});
  hero.victoryRare = Clip("rare");
  {
    // Intro index 1, hit, thanks, death; then two victories: the rare roll succeeds when the
    // chance (1) is at least the draw, so 1 wins and 2 loses (then victory index 1).
    ScriptedRandom draws({1, 0, 0, 0, 1, 2, 1});
    hero.PlayIntro();
    hero.PlayHit();
    hero.PlayThanks();
    hero.PlayDeath();
    hero.PlayVictory();  // roll 1 <= 1: the rare line
    hero.PlayVictory();  // roll 2: a victory line, index 1
    EXPECT_EQ(draws.Remaining(), 0u);
  }
  EXPECT_EQ(Played(), (std::vector<std::string>{"hi", "ow", "thanks", "argh", "rare", "won"}));
  // Without a rare line no roll is drawn.
  hero.victoryRare = {};
  ScriptedRandom draws({0});
  hero.PlayVictory();
  EXPECT_EQ(Played(), std::vector<std::string>{"yes"});
}

// The editor is expected to fill every hero's lines; an empty one is reported when the hero
// wakes and stays silent instead of failing the draw.
TEST_F(VoiceTest, AHeroWithEmptyLinesIsReportedAndStaysSilent) {
  Log::Capture log;
  auto& hero = voiced.AddComponent<PlayerSound>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerSound on 'Voice': 'intro' has no clips"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'offense' has no clips"));
  EXPECT_FALSE(log.Contains("'thanks'"));  // thanks and heal may be empty
  ScriptedRandom noDraws({});
  const auto magic = Ability(AbilityType::magic, ElementType::fire);
  hero.PlayIntro();
  hero.PlayHit();
  hero.PlayDeath();
  hero.PlayVictory();
  hero.PlayThanks();
  hero.PlayAbility(magic.get());
  hero.PlayAbility(nullptr);
  EXPECT_TRUE(Played().empty());
}

TEST_F(VoiceTest, ABossSpeaksAtFullLevelAndStaysSilentWithoutClips) {
  auto& boss = voiced.AddComponent<BossSound>();
  source.spatialBlend = 1.0f;
  {
    ScriptedRandom noDraws({});
    boss.PlayIntro();
    boss.PlayHit();
    boss.PlayDeath();
    boss.PlayThanks();
    boss.PlayVictory();
    const auto attack = Ability(AbilityType::attack);
    boss.PlayAbility(attack.get());
  }
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(source.spatialBlend, 1.0f);  // nothing played, nothing changed

  boss.intro = Clip("roar");
  boss.atk = Clips({"swing", "smash"});
  boss.hit = Clips({"grunt"});
  boss.dead = Clip("fall");
  ScriptedRandom draws({1, 0});
  boss.PlayIntro();
  EXPECT_EQ(source.spatialBlend, 0.0f);
  const auto magic = Ability(AbilityType::magic);
  boss.PlayAbility(magic.get());  // any ability: an attack line
  boss.PlayHit();
  boss.PlayThanks();  // a healed boss says nothing
  boss.PlayDeath();
  boss.PlayVictory();
  EXPECT_EQ(Played(), (std::vector<std::string>{"roar", "smash", "grunt", "fall"}));
}

}  // namespace
