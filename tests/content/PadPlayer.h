#pragma once
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "battle/unit/UnitBattleController.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/input/OrvInput.h"
#include "menus/battle/BattleCommandUI.h"
#include "menus/battle/BattleResultUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitStats.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"

namespace Orv::Testing {

// Plays the running game as a player with a pad would: the leader walks by the movement axes,
// turned to the main camera as the field reads them, and every battle is fought through the
// command menu (attack, first target) and its victory screen closed, by the submit button.
class PadPlayer {
 public:
  static constexpr float kFrame = 1.0f / 64.0f;

  PadPlayer(Engine::World& world, Engine::ScriptedInput& input) : m_world(world), m_input(input) {}

  void Frame(int n = 1) { Engine::Runner::RunFrames(m_world, n, kFrame); }
  void Press(int action) {
    m_input.Press(action);
    Frame(2);
  }

  template <class T>
  bool Shown() const {
    const T* screen = m_world.FindObjectOfType<T>(true);
    return screen && screen->gameObject().activeInHierarchy();
  }

  // One frame of a battle in progress, answering whatever screen waits. Counts the commands given.
  void BattleFrame() {
    Stick(0.0f, 0.0f);
    if (Shown<Rpg::BattleCommandMenu>()) {
      Press(Common::OrvInputAction::UISUBMIT);
      if (Shown<Rpg::BattleCommandTarget>()) Press(Common::OrvInputAction::UISUBMIT);
      ++commands;
    } else if (Shown<Rpg::BattleVictoryUI>()) {
      Frame(32);
      Press(Common::OrvInputAction::UISUBMIT);
      ++victories;
    } else if (Shown<Rpg::BattleDefeatUI>()) {
      defeated = true;
    }
    Frame();
  }

  static bool InBattle() {
    const auto* game = Rpg::RpgController::Instance();
    return game && game->inBattle;
  }
  // The enemies standing in the leader's battle, later forms that have come in included.
  static int LivingEnemies() {
    Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
    Engine::GameObject* leader = party ? party->GetLeader() : nullptr;
    const auto* unit = leader ? leader->GetComponent<Rpg::UnitBattleController>() : nullptr;
    const Rpg::BattlerList* side = unit ? unit->enemies() : nullptr;
    int living = 0;
    if (side)
      for (const auto& enemy : *side)
        if (const Rpg::UnitStats* stats = enemy ? enemy->GetUnitStats() : nullptr; stats && !stats->IsDead()) ++living;
    return living;
  }

  // Walks the leader to `target`, fighting whatever battle starts on the way, until it stands
  // within `near` of it or something else (a scene change) takes it. False at the frame cap or
  // after a defeat.
  bool WalkTo(Engine::Vector3 target, int maxFrames, float near = 1.5f) {
    for (int frame = 0; frame < maxFrames && !defeated; ++frame) {
      if (InBattle() || Shown<Rpg::BattleVictoryUI>()) {
        if (!m_fighting && onBattleStart) onBattleStart();
        m_fighting = true;
        if (onBattleFrame) onBattleFrame();
        BattleFrame();
        continue;
      }
      m_fighting = false;
      Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
      Engine::GameObject* leader = party ? party->GetLeader() : nullptr;
      const Engine::Camera* camera = Engine::Camera::main();
      if (!leader || !camera) return false;
      Engine::Vector3 to = target - leader->transform().position();
      to.y = 0.0f;
      if (std::sqrt(to.x * to.x + to.z * to.z) < near) {
        Stick(0.0f, 0.0f);
        return true;
      }
      Engine::Vector3 forward = camera->transform().forward();
      forward.y = 0.0f;
      const float f = std::sqrt(forward.x * forward.x + forward.z * forward.z);
      if (f < 1e-4f) return false;
      forward /= f;
      const Engine::Vector3 right(forward.z, 0.0f, -forward.x);
      const float d = std::sqrt(to.x * to.x + to.z * to.z);
      Stick((to.x * right.x + to.z * right.z) / d, (to.x * forward.x + to.z * forward.z) / d);
      Frame();
    }
    Stick(0.0f, 0.0f);
    return false;
  }

  // The cell centres from a built floor's start room to its end room, through open gates.
  static std::vector<Engine::Vector3> Route(const Rpg::DungeonGeneratorRuntime& floor) {
    std::vector<Engine::Vector3> route;
    if (!floor.dungeonGenerator) return route;
    const Rpg::Dungeon& maze = floor.dungeonGenerator->dungeon();
    const Rpg::DungeonData& data = maze.dungeonData();
    const Rpg::DungeonCell* start = maze.startCell();
    const Rpg::DungeonCell* end = maze.endCell();
    std::map<const Rpg::DungeonCell*, const Rpg::DungeonCell*> from{{start, nullptr}};
    std::deque<const Rpg::DungeonCell*> open{start};
    while (!open.empty() && !from.contains(end)) {
      const Rpg::DungeonCell* cell = open.front();
      open.pop_front();
      const std::pair<bool, Rpg::CellDirection> ways[] = {{cell->northOpen, Rpg::CellDirection::north},
                                                           {cell->southOpen, Rpg::CellDirection::south},
                                                           {cell->eastOpen, Rpg::CellDirection::east},
                                                           {cell->westOpen, Rpg::CellDirection::west}};
      for (const auto& [isOpen, dir] : ways) {
        const Rpg::DungeonCell* next = isOpen ? cell->GetNeighbor(dir) : nullptr;
        if (next && !from.contains(next)) {
          from[next] = cell;
          open.push_back(next);
        }
      }
    }
    for (const Rpg::DungeonCell* cell = from.contains(end) ? end : nullptr; cell; cell = from[cell])
      route.push_back({static_cast<float>(cell->x) * data.roomWidth, 0.0f, -static_cast<float>(cell->y) * data.roomHeight});
    std::reverse(route.begin(), route.end());
    return route;
  }

  int commands = 0;
  int victories = 0;
  bool defeated = false;
  // Called as each battle met on a walk begins, before its first command.
  std::function<void()> onBattleStart;
  // Called in each frame of a battle met on a walk, before the frame's answer.
  std::function<void()> onBattleFrame;

 private:
  void Stick(float h, float v) {
    m_input.SetAxis(Common::OrvInputAction::HORIZONTAL, h);
    m_input.SetAxis(Common::OrvInputAction::VERTICAL, v);
  }
  Engine::World& m_world;
  Engine::ScriptedInput& m_input;
  bool m_fighting = false;
};

}  // namespace Orv::Testing
