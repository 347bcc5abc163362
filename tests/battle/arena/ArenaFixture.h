#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/arena/BattleArena.h"
#include "battle/arena/EnemyParty.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/audio/Audio.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Services.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/services/AudioManager.h"
#include "framework/services/CameraController.h"
#include "rpg/Bestiary.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitSound.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/battle/FakeBattler.h"
#include "tests/support/rpg/FakeFieldEnemy.h"
#include "tests/support/rpg/PartyFixture.h"

namespace Orv::Testing {

// Records the voice lines asked of a unit.
class VoiceRecorder : public Rpg::UnitSound {
 public:
  std::vector<std::string> lines;
  void PlayIntro() override { lines.push_back("intro"); }
  void PlayVictory() override { lines.push_back("victory"); }
};

// The battle screens, recording what the battle asks of them.
class FakeBattleScreens : public Engine::Component,
                          public Rpg::IBattleATBUI,
                          public Rpg::IBattleVictoryUI,
                          public Rpg::IBattleDefeatUI {
 public:
  struct Victory {
    float exp;
    float gold;
    std::vector<std::string> loot;        // every slot of the loot inventory, in bag order
    std::vector<std::string> leftBehind;  // the refused ones
    std::vector<float> heroExpAtShow;      // the active heroes' EXP when the screen came up
  };
  std::vector<Victory> victories;
  int victoryCloses = 0;
  int defeats = 0;
  int atbRemovals = 0;
  std::vector<std::string>* journal = nullptr;
  std::function<std::vector<float>()> heroExp;

  FakeBattleScreens() { DoesNotStep(); }
  void OnEnable() override {
    Common::Services& services = Common::Services::Of(world());
    m_provided.clear();
    m_provided.push_back(services.Provide<Rpg::IBattleATBUI>(*this));
    m_provided.push_back(services.Provide<Rpg::IBattleVictoryUI>(*this));
    m_provided.push_back(services.Provide<Rpg::IBattleDefeatUI>(*this));
  }
  void OnDisable() override { m_provided.clear(); }
  void RemoveATB() override {
    ++atbRemovals;
    if (journal) journal->push_back("removeATB");
  }
  void ShowVictory(Rpg::BattleArena&, Rpg::Inventory& inventory, float exp, const Rpg::InventoryBag& leftBehind) override {
    Victory v{exp, inventory.gold, {}, {}, heroExp ? heroExp() : std::vector<float>{}};
    for (const auto& slot : inventory.GetInventorySlots()) v.loot.push_back(slot->item->name);
    for (const auto& slot : leftBehind) v.leftBehind.push_back(slot->item->name);
    victories.push_back(v);
    if (journal) journal->push_back("showVictory");
  }
  bool Close() override {
    ++victoryCloses;
    return true;
  }
  void ShowDefeat(Rpg::BattleArena&) override { ++defeats; }

 private:
  std::vector<Common::Services::Registration> m_provided;
};

// A party in a level with one arena (four hero and four enemy spots, a camera of its own and its
// enemy party), the toolbox with the world-state store, the field camera rig, the audio manager
// on the headless recorder, scripted input, the battle screens and the bestiary. Frames are
// 1/64 s, exact in binary.
class ArenaFixture : public PartyFixture {
 public:
  static constexpr float kFrame = Engine::Runner::kFrame;

  ArenaFixture() {
    controllers->AddComponent<Common::GameVariables>();
    toolbox = &controllers->AddComponent<Common::GameToolbox>();

    auto& rig = Engine::GameObject::Create("CameraRig");
    rig.SetTag(Common::Tags::mainVirtualCam);
    camera = &rig.AddComponent<Common::CameraController>();
    camera->outdoorCam = &Engine::GameObject::Create("Outdoor", &rig.transform()).AddComponent<Engine::VirtualCamera>();
    camera->indoorCam = &Engine::GameObject::Create("Indoor", &rig.transform()).AddComponent<Engine::VirtualCamera>();
    camera->roomCam = &Engine::GameObject::Create("Room", &rig.transform()).AddComponent<Engine::VirtualCamera>();
    camera->zoomerOutdoorCam =
        &Engine::GameObject::Create("Zoomer", &rig.transform()).AddComponent<Engine::BlendListCamera>();
    camera->SetCameraType(Common::TopDownCameraType::indoor, false);

    auto& audioObject = Engine::GameObject::Create("Audio");
    audio = &audioObject.AddComponent<Common::AudioManager>();
    audio->musicAudioSource = &Engine::GameObject::Create("Music", &audioObject.transform()).AddComponent<Engine::AudioSource>();
    audio->effectsAudioSource =
        &Engine::GameObject::Create("Effects", &audioObject.transform()).AddComponent<Engine::AudioSource>();
    audio->PlayFieldMusic(&fieldClip);
    music.battleIntroMusic = Rpg::RefTo(&battleIntro);
    music.battleMusic = Rpg::RefTo(&battleLoop);
    music.bossBattleIntroMusic = Rpg::RefTo(&bossIntro);
    music.bossBattleMusic = Rpg::RefTo(&bossLoop);
    music.defeatMusic = Rpg::RefTo(&defeatClip);
    music.victoryIntroMusic = Rpg::RefTo(&victoryIntro);
    music.victoryMusic = Rpg::RefTo(&victoryLoop);

    auto& inputSystem = world.System<Engine::InputSystem>();
    input = &inputSystem.AddBackend<Engine::ScriptedInput>(inputSystem);
    inputSystem.AddPlayer(0);
    using A = Common::OrvInputAction;
    for (auto [id, name] : {std::pair{A::UISUBMIT, "UISubmit"}, {A::UICANCEL, "UICancel"}, {A::MUISUBMIT, "MUISubmit"}})
      inputSystem.DefineAction({id, name, 0.0f});

    screens = &Engine::GameObject::Create("BattleUI").AddComponent<FakeBattleScreens>();
    screens->journal = &journal;
    screens->heroExp = [this] {
      std::vector<float> out;
      for (const auto& hero : party->activeParty) out.push_back(hero->GetComponent<Rpg::UnitStats>()->data.exp);
      return out;
    };
    bestiary = &party->gameObject().AddComponent<Rpg::Bestiary>();

    // The shared intro effects that joiners arrive with.
    values->defaultAssets.introEffect = "IntroFx";
    values->defaultAssets.bossIntroEffect = "BossIntroFx";
    world.RegisterPrefab("IntroFx", [](Engine::GameObject&) {});
    world.RegisterPrefab("BossIntroFx", [](Engine::GameObject&) {});

    arena = &MakeArena("Arena", {0.0f, 0.0f, 100.0f});
  }

  // An arena at `at` with spots one unit apart and its own enemy party.
  Rpg::BattleArena& MakeArena(const std::string& name, Engine::Vector3 at, int spots = 4) {
    return ArenaWithSpots(name, at, spots);
  }

  // An active hero with the given speed and the battler double.
  FakeBattler& Hero(const std::string& name, float spd = 10.0f) {
    Engine::GameObject& go = AddHero(name);
    go.SetTag("Player");
    go.GetComponent<Rpg::UnitStats>()->data.spd = spd;
    auto& unit = go.AddComponent<FakeBattler>();
    unit.journal = &journal;
    return unit;
  }

  struct EnemyOptions {
    float spd = 10.0f;
    float exp = 0.0f;
    float gold = 0.0f;
    bool boss = false;
    bool respawnable = true;
    bool fieldEnemy = true;
    bool hidden = false;  // built inactive, as a later form waits, so it never wakes
  };
  // A field enemy (tagged "Enemy") with its stats, identity and the battler double.
  FakeBattler& Enemy(const std::string& id, EnemyOptions o) {
    auto& go = Engine::GameObject::Create(id);
    if (o.hidden) go.SetActive(false);
    go.SetTag("Enemy");
    go.AddComponent<Rpg::UnitState>();
    auto& info = go.AddComponent<Rpg::EnemyUnitInfo>();
    info.enemyId = id;
    info.isBoss = o.boss;
    info.isBossRespawnable = o.respawnable;
    auto& stats = go.AddComponent<Rpg::UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxHp = stats.data.hp = 50.0f;
    stats.data.spd = o.spd;
    stats.data.exp = o.exp;
    stats.data.gold = o.gold;
    if (o.fieldEnemy) go.AddComponent<FakeFieldEnemy>();
    auto& unit = go.AddComponent<FakeBattler>();
    unit.journal = &journal;
    return unit;
  }
  FakeBattler& Enemy(const std::string& id) { return Enemy(id, EnemyOptions{}); }

  static std::vector<Engine::GameObject*> Objects(std::initializer_list<FakeBattler*> units) {
    std::vector<Engine::GameObject*> out;
    for (FakeBattler* u : units) out.push_back(&u->gameObject());
    return out;
  }
  void Fight(std::initializer_list<FakeBattler*> gang) { arena->Battle(*party, Objects(gang), music); }
  // A battle past its one-second opening: the tick state runs.
  void StartBattle(std::initializer_list<FakeBattler*> gang) {
    Fight(gang);
    Frame(64);
    ASSERT_EQ(State(), "BattleTickState");
  }

  void Frame(int frames = 1) { Engine::Runner::RunFrames(world, frames, kFrame); }
  // Frames until `done` holds (checked after each frame); -1 when it does not within `cap`.
  int FramesUntil(const std::function<bool()>& done, int cap = 2000) {
    for (int i = 1; i <= cap; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
  std::string State() const { return arena->stateMachine.GetKey(); }
  // The audio calls so far ("play Music Intro", "oneshot Effects Clip"), then forgotten.
  std::vector<std::string> Audio() {
    auto calls = Engine::AudioSystem::Current().Headless()->Calls();
    Engine::AudioSystem::Current().Headless()->Clear();
    return calls;
  }

  Common::GameToolbox* toolbox = nullptr;
  Common::CameraController* camera = nullptr;
  Common::AudioManager* audio = nullptr;
  Engine::ScriptedInput* input = nullptr;
  FakeBattleScreens* screens = nullptr;
  Rpg::Bestiary* bestiary = nullptr;
  // The party's kill record as (enemy id, kills), in the order the ids were first recorded.
  std::vector<std::pair<std::string, int32_t>> Kills() const {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& m : bestiary->monsters) out.emplace_back(m.enemyId, m.killed);
    return out;
  }
  Rpg::BattleArena* arena = nullptr;
  std::vector<std::string> journal;
  Engine::AudioClip fieldClip{"Field", 30.0f};
  Engine::AudioClip battleIntro{"BattleIntro", 1.0f}, battleLoop{"BattleLoop", 1.0f}, bossIntro{"BossIntro", 1.0f},
      bossLoop{"BossLoop", 1.0f}, defeatClip{"Defeat", 1.0f}, victoryIntro{"VictoryIntro", 1.0f},
      victoryLoop{"VictoryLoop", 1.0f};
  Rpg::BattleArenaMusic music;
};

}  // namespace Orv::Testing
