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
  const RpgValuesData defaults;
  const std::pair<const char*, float RpgValuesData::*> clocks[] = {{"tickInterval", &RpgValuesData::tickInterval},
                                                                   {"staMax", &RpgValuesData::staMax},
                                                                   {"statusTicksPerTurn", &RpgValuesData::statusTicksPerTurn}};
  for (const auto& [field, member] : clocks) {
    float& value = this->*member;
    if (std::isfinite(value) && value > 0.0f) continue;
    errors.push_back("field '" + std::string(field) + "': " + Common::NumberText(value) + " is not above 0; using " +
                     Common::NumberText(defaults.*member));
    value = defaults.*member;
  }
}

const RpgValuesData& RpgValues::Current() { return LiveOrDefaults<RpgValues, RpgValuesData>(); }

void RpgValuesAsset::Read(Engine::JsonReader& r) {
  Fields(r);
  values.dB_EnemyRanks.Validate("dB_EnemyRanks", r.errors());
  values.ValidateClocks(r.errors());
}

Engine::Json RpgValuesAsset::Write() const {
  Engine::RecordIo::Writer w;
  const_cast<RpgValuesAsset*>(this)->Fields(w);
  return std::move(w.out);
}

}  // namespace Orv::Rpg
