#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "framework/services/AudioManager.h"
#include "rpg/data/RefTo.h"
#include "rpg/data/RpgValues.h"
#include "rpg/units/UnitInfo.h"
#include "tests/support/battle/FakeBattler.h"
#include "tests/world/field/FieldMoveFixture.h"
#include "world/level/SceneRoot.h"

namespace Orv::Testing {

// A level to walk and fight in: the field of FieldMoveFixture with the camera rig, the audio
// manager on the headless recorder, the toolbox, a real level root on "RootLevel" (a "Default"
// spawn at (0, 1, 0), a wait area at (-20, 1, 0), two arenas far north, field and battle music,
// camera mode room) and the confirm actions that close a victory.
class LevelFixture : public FieldMoveFixture {
 public:
  LevelFixture() : rig(CameraRig()) {
    controllers->AddComponent<Common::GameVariables>();
    controllers->AddComponent<Common::GameToolbox>();
    using A = Common::OrvInputAction;
    for (auto [id, name] : {std::pair{A::UISUBMIT, "UISubmit"}, {A::UICANCEL, "UICancel"}, {A::MUISUBMIT, "MUISubmit"}})
      input.DefineAction({id, name, 0.0f});

    auto& audioObject = Engine::GameObject::Create("Audio");
    audio = &audioObject.AddComponent<Common::AudioManager>();
    audio->musicAudioSource = &Engine::GameObject::Create("Music", &audioObject.transform()).AddComponent<Engine::AudioSource>();
    audio->effectsAudioSource =
        &Engine::GameObject::Create("Effects", &audioObject.transform()).AddComponent<Engine::AudioSource>();
    values->defaultAssets.battleSoundEffect = Rpg::RefTo(&battleSound);

    auto& rootObject = Engine::GameObject::Create("Level");
    rootObject.SetTag(Common::Tags::rootLevel);
    level = &rootObject.AddComponent<Rpg::SceneRoot>();
    auto& wait = Engine::GameObject::Create("Wait");
    wait.transform().SetPosition({-20.0f, 1.0f, 0.0f});
    level->waitAreaMarker = &wait.AddComponent<Rpg::WaitArea>();
    level->fieldMusic = Rpg::RefTo(&fieldClip);
    level->battleArenaMusic.battleIntroMusic = Rpg::RefTo(&battleIntro);
    level->battleArenaMusic.battleMusic = Rpg::RefTo(&battleLoop);
    level->cameraType = Common::TopDownCameraType::room;
    first = &ArenaWithSpots("First", {0.0f, 0.0f, 100.0f});
    second = &ArenaWithSpots("Second", {0.0f, 0.0f, 200.0f});
    level->battleArenas = {first, second};
    SpawnPoint();
  }

  // A field hero that is also a battler.
  FakeBattler& FightingHero(const std::string& name, bool follows = false) {
    auto& hero = FieldHero(name, {0.0f, 1.0f, 0.0f}, follows);
    return hero.gameObject().AddComponent<FakeBattler>();
  }
  // A roaming enemy that is also a battler with 50 HP.
  FakeBattler& FightingEnemy(const std::string& name, Engine::Vector3 at, const Rpg::RoamTactic* tactic) {
    auto& enemy = FieldEnemy(name, at, tactic).gameObject();
    enemy.AddComponent<Rpg::EnemyUnitInfo>().enemyId = name;
    auto& stats = enemy.AddComponent<Rpg::UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxHp = stats.data.hp = 50.0f;
    return enemy.AddComponent<FakeBattler>();
  }

  // The audio calls since the last look ("play Music Clip", "oneshot Effects Clip").
  std::vector<std::string> Audio() {
    auto calls = Engine::AudioSystem::Current().Headless()->Calls();
    Engine::AudioSystem::Current().Headless()->Clear();
    return calls;
  }

  Common::CameraController& rig;
  Common::AudioManager* audio = nullptr;
  Rpg::SceneRoot* level = nullptr;
  Rpg::BattleArena* first = nullptr;
  Rpg::BattleArena* second = nullptr;
  Engine::AudioClip fieldClip{"Field", 30.0f};
  Engine::AudioClip battleSound{"BattleSound", 0.5f};
  Engine::AudioClip battleIntro{"BattleIntro", 1.0f};
  Engine::AudioClip battleLoop{"BattleLoop", 1.0f};
};

}  // namespace Orv::Testing
