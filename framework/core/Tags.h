/*
 * Gives scene tags one compile-time spelling, so that a mistyped tag is a build error. Member
 * names start in lower case while their strings start with a capital, except NPC and UICamera,
 * which match exactly.
 */
#pragma once

namespace Orv::Common {

// Scene tag names shared by every subsystem.
struct Tags {
  // The string is what must match the scene data; renaming the member alone changes no tag, but
  // editing the string does.
  static constexpr const char* player = "Player";
  static constexpr const char* gameController = "GameController";
  static constexpr const char* enemy = "Enemy";
  static constexpr const char* enemySpawner = "EnemySpawner";
  static constexpr const char* ally = "Ally";
  static constexpr const char* spawnPoint = "SpawnPoint";
  static constexpr const char* playerUI = "PlayerUI";
  static constexpr const char* treasure = "Treasure";
  static constexpr const char* dungeonManager = "DungeonManager";
  static constexpr const char* NPC = "NPC";
  static constexpr const char* bullet = "Bullet";
  static constexpr const char* UICamera = "UICamera";
  static constexpr const char* minimap = "Minimap";
  static constexpr const char* minimapItem = "MinimapItem";
  static constexpr const char* mainCamera = "MainCamera";
  static constexpr const char* mainVirtualCam = "MainVirtualCam";
  static constexpr const char* mainTargetCam = "MainTargetCam";
  static constexpr const char* eventVirtualCam = "EventVirtualCam";
  static constexpr const char* interactable = "Interactable";
  static constexpr const char* rootLevel = "RootLevel";
};

}  // namespace Orv::Common
