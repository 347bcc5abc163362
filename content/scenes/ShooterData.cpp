/*
 * Checks the shooter's data assets and registers their types. Each CheckBound adds one readable
 * line per problem to the caller's list and carries on, so a single pass can report several; no
 * value is changed.
 */
#include "content/scenes/ShooterData.h"

namespace Orv::Content {

namespace {
void Positive(std::vector<std::string>& problems, const char* field, float value) {
  // The negated test also catches NaN, which a plain value <= 0 would let through.
  if (!(value > 0.0f)) problems.push_back(std::string("'") + field + "' must be above 0");
}
}  // namespace

void QorGameSettings::CheckBound(std::vector<std::string>& problems) const {
  Positive(problems, "cameraSize", cameraSize);
  Positive(problems, "shipSpeed", shipSpeed);
  Positive(problems, "shipMaxHp", shipMaxHp);
  Positive(problems, "shipRadius", shipRadius);
  Positive(problems, "gunCooldown", gunCooldown);
  Positive(problems, "effectSeconds", effectSeconds);
  if (!(fieldSize.x > 0.0f && fieldSize.y > 0.0f)) problems.push_back("'fieldSize' must be above 0 both ways");
}

void QorEnemyKind::CheckBound(std::vector<std::string>& problems) const {
  if (explosion != "small" && explosion != "medium" && explosion != "large")
    problems.push_back("'explosion' is '" + explosion + "'; it must be small, medium or large");
  Positive(problems, "hp", hp);
  Positive(problems, "radius", radius);
  for (const auto& spawn : deathSpawns)
    if (spawn.Get() == this) problems.push_back("'deathSpawns' names the kind itself, so its deaths would never end");
}

void QorLevelLayout::CheckBound(std::vector<std::string>& problems) const {
  Positive(problems, "speed", speed);
  // A layer with no copies is not built, so its width doesn't matter. A wrap of 0 falls back on
  // the picture's width, so one of the two has to be positive.
  for (const QorLayer* layer : {&far, &near})
    if (layer->copies > 0 && layer->loop && layer->wrap <= 0.0f && layer->look.size.x <= 0.0f)
      problems.push_back("a looping layer needs a width to wrap at");
  bool boss = false;
  // An entry whose kind did not resolve is passed over and can't count as the boss.
  for (const auto& p : enemies)
    if (const QorEnemyKind* kind = p.kind.Get(); kind && kind->finalBoss) boss = true;
  if (!boss && endX <= 0.0f) problems.push_back("the level has neither a final boss nor an end hook, so it never ends");
}

void RegisterShooterData() {
  Engine::AssetDatabase::RegisterType<QorGameSettings>("QorGameSettings");
  Engine::AssetDatabase::RegisterType<QorEnemyKind>("QorEnemyKind");
  // The data knows this type as QorLevel, not by its class name.
  Engine::AssetDatabase::RegisterType<QorLevelLayout>("QorLevel");
}

}  // namespace Orv::Content
