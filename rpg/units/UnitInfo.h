#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Rpg {

// A unit's identity and display name.
class UnitInfo : public Engine::Component {
 public:
  virtual std::string GetName() const { return std::string(); }
};

class HeroUnitInfo : public UnitInfo {
 public:
  std::string actorName;  // also the speaker name in dialogue
  std::string heroID;     // the hero's key in the party and in the save file
  Engine::SpriteId battlePortrait;
  Engine::SpriteId menuPortrait;

  HeroUnitInfo() { DoesNotStep(); }
  std::string GetName() const override { return actorName; }
};

class EnemyUnitInfo : public UnitInfo {
 public:
  std::string enemyId;  // the bestiary key; for bosses also the world flag of their defeat
  Common::LocalizedText unitName;
  bool isBoss = false;
  bool isBossRespawnable = true;
  bool isSecondForm = false;
  bool excludeFromBestiary = false;

  std::string GetName() const override { return unitName.Value(); }
  // The sprite shown at "Sprite/Sprite" below the enemy; empty when there is none.
  Engine::SpriteId GetEnemySprite() const;
  // A defeated boss hides; every boss joins the floor's boss list.
  void Start() override;
};

}  // namespace Orv::Rpg
