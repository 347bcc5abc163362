#include "rpg/data/RpgValues.h"

#include "engine/core/GameObject.h"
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

const RpgValuesData& RpgValues::Current() { return LiveOrDefaults<RpgValues, RpgValuesData>(); }

void RpgValuesAsset::Read(Engine::JsonReader& r) {
  Fields(r);
  values.dB_EnemyRanks.Validate("dB_EnemyRanks", r.errors());
}

Engine::Json RpgValuesAsset::Write() const {
  Engine::RecordIo::Writer w;
  const_cast<RpgValuesAsset*>(this)->Fields(w);
  return std::move(w.out);
}

}  // namespace Orv::Rpg
