/*
 * Spawns the shared battle effects and keeps the global tuning values usable. When a values asset
 * has been read, AfterRead checks its rank table and then its clock fields, adding each problem to
 * one list and repairing bad clocks in place. Current then hands out the live component's values
 * or the defaults.
 */
#include "rpg/data/RpgValues.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "framework/text/NumberText.h"
#include "rpg/data/LiveOrDefaults.h"

namespace Orv::Rpg {

namespace {
Engine::GameObject* Spawn(const std::string& effect, Engine::Vector3 position) {
  if (effect.empty()) return nullptr;
  return Engine::GameObject::Instantiate(effect, position, Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}
}  // namespace

Engine::GameObject* RpgDefaultAssets::SpawnIntro(Engine::Vector3 position) const { return Spawn(introEffect, position); }
Engine::GameObject* RpgDefaultAssets::SpawnBossIntro(Engine::Vector3 position) const {
  return Spawn(bossIntroEffect, position);
}
Engine::GameObject* RpgDefaultAssets::SpawnOutro(Engine::Vector3 position) const { return Spawn(outroEffect, position); }

void RpgValuesData::ValidateClocks(std::vector<std::string>& errors) {
  // A fresh instance carries the header's initial values, so the replacements below follow any
  // change made there.
  const RpgValuesData defaults;
  const struct {
    const char* field;
    float RpgValuesData::*member;
    float least;  // the smallest usable value; 0 is never usable
  } clocks[] = {{"tickInterval", &RpgValuesData::tickInterval, kMinTickInterval},
                {"staMax", &RpgValuesData::staMax, 0.0f},
                {"statusTicksPerTurn", &RpgValuesData::statusTicksPerTurn, 0.0f}};
  for (const auto& clock : clocks) {
    float& value = this->*clock.member;
    // NaN and infinity fail the first test. The test against 0 is still needed because two fields
    // have a least of 0, which a value of 0 would meet. A tickInterval of 0.0005 is positive but
    // below 0.001, so it is reported and becomes 0.02.
    if (std::isfinite(value) && value > 0.0f && value >= clock.least) continue;
    const std::string rule = clock.least > 0.0f ? "is below " + Common::NumberText(clock.least) : "is not above 0";
    errors.push_back("field '" + std::string(clock.field) + "': " + Common::NumberText(value) + " " + rule +
                     "; using " + Common::NumberText(defaults.*clock.member));
    value = defaults.*clock.member;
  }
}

const RpgValuesData& RpgValues::Current() { return LiveOrDefaults<RpgValues, RpgValuesData>(); }

void RpgValuesAsset::AfterRead(std::vector<std::string>& problems) {
  values.dB_EnemyRanks.Validate("dB_EnemyRanks", problems);
  values.ValidateClocks(problems);
}

}  // namespace Orv::Rpg
