#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/save/SaveFile.h"
#include "battle/arena/BattleArena.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/ui/EventSystem.h"
#include "framework/game/SaveHelper.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/scenes/SceneController.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitEquipment.h"
#include "world/cutscene/DialogUI.h"

namespace Orv::Testing {

// How many of each item the party holds: its bag and what its heroes wear.
using ItemCounts = std::unordered_map<const Rpg::Item*, int64_t>;

inline ItemCounts ItemsHeld(Rpg::PlayerParty& party, const Rpg::Inventory& bag) {
  ItemCounts held;
  for (const Rpg::InventoryBag* list : {&bag.consumables, &bag.equipments, &bag.bombs, &bag.components, &bag.keys})
    for (const auto& slot : *list)
      if (slot && slot->item.Get()) held[slot->item.Get()] += slot->quantity;
  for (const auto& hero : party.heroList)
    if (const auto* worn = hero ? hero->GetComponent<Rpg::UnitEquipment>() : nullptr)
      for (const Rpg::InventorySlotPtr* slot : worn->data.Slots())
        if (*slot && (*slot)->item.Get()) held[(*slot)->item.Get()] += (*slot)->quantity;
  return held;
}

// The checks of the monkey soak after every frame, over one life of the game (one world): no
// error logged, gold finite and not below 0, no item gone without a rule that took it, every
// save written reading back to itself, and no soft-lock.
class SoakWatch {
 public:
  // The game is stuck when nothing the player's input can change has changed for this long.
  static constexpr double kStuckSeconds = 60.0;

  explicit SoakWatch(Engine::World& world) : m_world(world) {}

  std::string AfterFrame() {
    for (const auto& line : m_log.Lines())
      if (line.level == Engine::LogLevel::Error) return "an error was logged: " + line.text;
    m_log.Clear();
    Follow();
    if (std::string fault = Items(); !fault.empty()) return fault;
    if (std::string fault = Saves(); !fault.empty()) return fault;
    const uint64_t reach = Reach();
    if (reach != m_reach) {
      m_reach = reach;
      m_since = m_world.UnscaledTime();
    } else if (m_world.UnscaledTime() - m_since > kStuckSeconds) {
      return "stuck: nothing the player can change changed for " + std::to_string(static_cast<int>(kStuckSeconds)) +
             " s of play";
    }
    return "";
  }

  // Pieces the rules took from the bag so far (used, sold, spent on crafting, put on a hero...).
  int64_t Taken() const { return m_takenAll; }

  // A save file the game wrote (renamed into place) this frame.
  void Written(const std::filesystem::path& file) {
    m_written.insert(file);
    ++m_saves;
  }

 private:
  // Listens to the pieces that a load replaces: the scene loader, the party and its bag.
  void Follow() {
    auto* loader = Common::SceneController::Instance();
    if (loader && m_loader.Get() != loader) {
      m_loader = loader;
      // Reloading the main scene is a new game or a loaded slot: the bag is filled anew. A level
      // loaded beside it keeps the party, so the count goes on across it.
      m_loads = loader->OnFinishedLoading.Add([this](const std::string& scene) {
        if (scene == Common::SceneController::kMainScene) m_fresh = true;
      });
    }
    Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
    if (party && m_party.Get() != party) {
      m_party = party;
      m_battles = party->OnBattleEnter.Add([this](Rpg::BattleArena& arena) { m_arena = &arena; });
    }
    Rpg::Inventory* bag = party ? party->partyInventory.Get() : nullptr;
    if (bag && m_bag.Get() != bag) {
      m_bag = bag;
      // A request for less than one still takes a whole piece that does not stack.
      m_removed = bag->OnItemRemoved.Add(
          [this](const Rpg::Item* item, int32_t n) {
            m_taken[item] += std::max<int64_t>(n, 1);
            m_takenAll += std::max<int64_t>(n, 1);
          });
      m_fresh = true;
    }
  }

  // Items are kept across scene loads: each item's count may fall only by what the rules took
  // (use, sale, crafting, reforging, equipping a piece...), which the bag reports as removals.
  std::string Items() {
    Rpg::PlayerParty* party = m_party.Get();
    Rpg::Inventory* bag = m_bag.Get();
    if (!party || !bag) return "";
    if (!std::isfinite(bag->gold) || bag->gold < 0.0f) return "the party's gold is " + std::to_string(bag->gold);
    ItemCounts held = ItemsHeld(*party, *bag);
    std::string fault;
    if (!std::exchange(m_fresh, false))
      for (const auto& [item, before] : m_held) {
        const auto now = held.find(item);
        const int64_t left = now == held.end() ? 0 : now->second;
        const auto taken = m_taken.find(item);
        const int64_t lost = before - (taken == m_taken.end() ? 0 : taken->second) - left;
        if (lost > 0 && fault.empty())
          fault = std::to_string(lost) + " of '" + item->id() + "' vanished from the party without a rule that took them";
      }
    m_taken.clear();
    m_held = std::move(held);
    return fault;
  }

  std::string Saves() {
    for (const std::filesystem::path& file : std::exchange(m_written, {})) {
      const std::string name = file.filename().string();
      const std::string text =
          Common::SaveHelper::XORry(Engine::Files::ReadRegular(file, 64u << 20), Common::SaveHelper::SaveKey());
      std::vector<std::string> problems;
      try {
        const Vellora::SaveFile read = Vellora::SaveFile::FromJsonText(text, problems);
        if (!problems.empty()) return "the save " + name + " reads back with problems: " + problems.front();
        if (read.ToJsonText() != text) return "the save " + name + " does not read back to itself";
      } catch (const std::exception& e) {
        return "the save " + name + " does not read back: " + e.what();
      }
    }
    return "";
  }

  // What the player's input can change: the scene, the open menus and the selected button, the
  // dialogue's page, the game's modes and the battle's state, where the player's characters
  // stand, gold, the items held and the saves written. Things that move on their own (roaming
  // enemies, animations, particles, water) are left out, so that a game whose world moves on
  // while no input gets through reads as still. Game time is left out too.
  uint64_t Reach() const {
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    auto text = [&mix](const std::string& s) { mix(Engine::InputRecording::Hash(s)); };
    text(m_world.ActiveScene() ? m_world.ActiveScene()->name() : "");
    if (const auto* menus = Common::MultiMenuController::Instance()) {
      mix(menus->breadcrumbs().size());
      for (const auto& crumb : menus->breadcrumbs()) mix(reinterpret_cast<uintptr_t>(crumb.Menu()));
    }
    if (const auto* events = Engine::EventSystem::current())
      mix(reinterpret_cast<uintptr_t>(events->currentSelectedGameObject()));
    if (const auto* box = Cutscene::DialogUI::Instance()) {
      mix(box->isEnabled);
      mix(box->messageIndex);
      mix(box->messages.size());
    }
    if (const auto* running = Rpg::RpgController::Instance())
      mix(uint64_t{running->inField} | uint64_t{running->inBattle} << 1 | uint64_t{running->inAnyMenu} << 2 |
          uint64_t{running->inEvent} << 3 | uint64_t{running->inGlobalEvent} << 4);
    if (const Rpg::BattleArena* arena = m_arena.Get(); arena && arena->inUse) text(arena->stateMachine.GetKey());
    // The heroes, and the pilot of the shooter, carry the player's tag.
    for (const Engine::GameObject* character : m_world.FindAllWithTag("Player")) {
      if (!character->activeInHierarchy()) continue;
      const Engine::Vector3 at = character->transform().position();
      mix(std::bit_cast<uint32_t>(at.x) ^ (uint64_t{std::bit_cast<uint32_t>(at.z)} << 32));
    }
    if (const Rpg::Inventory* bag = m_bag.Get()) mix(std::bit_cast<uint32_t>(bag->gold));
    uint64_t items = 0;  // a sum, so that the map's order does not count
    for (const auto& [item, n] : m_held)
      items += (reinterpret_cast<uintptr_t>(item) ^ static_cast<uint64_t>(n) << 48) * 0x9e3779b97f4a7c15ull;
    mix(items);
    mix(m_saves);
    return h;
  }

  Engine::World& m_world;
  Engine::Log::Capture m_log{true};
  uint64_t m_reach = 0;
  double m_since = 0.0;
  Engine::Handle<Common::SceneController> m_loader;
  Engine::Handle<Rpg::PlayerParty> m_party;
  Engine::Handle<Rpg::Inventory> m_bag;
  Engine::Handle<Rpg::BattleArena> m_arena;
  Engine::Connection m_loads, m_battles, m_removed;
  ItemCounts m_held, m_taken;
  bool m_fresh = true;
  std::set<std::filesystem::path> m_written;
  uint64_t m_saves = 0;
  int64_t m_takenAll = 0;
};

}  // namespace Orv::Testing
