/*
 * Gives animator names one spelling as compile-time C strings, so a mistyped name fails to compile
 * instead of silently missing at run time. The members are static constexpr and therefore
 * implicitly inline, so including the header in many sources still yields one definition of each.
 * The struct has no state and needs no instance.
 */
#pragma once

namespace Orv::Common {

// Animator parameter and state names shared by every subsystem; each holds its own name.
struct HashIDs {
  // These are plain pointers: compare them by content, since an equal literal elsewhere may have
  // another address.
  static constexpr const char* Speed = "Speed";
  static constexpr const char* HDir = "HDir";
  static constexpr const char* VDir = "VDir";
  static constexpr const char* Idle = "Idle";
  static constexpr const char* Attack = "Attack";
  static constexpr const char* AttackCrit = "AttackCrit";
  static constexpr const char* Magic = "Magic";
  static constexpr const char* MagicCrit = "MagicCrit";
  static constexpr const char* Hit = "Hit";
  static constexpr const char* Charge = "Charge";
  static constexpr const char* Buff = "Buff";
  static constexpr const char* Death = "Death";
  static constexpr const char* Alive = "Alive";
  static constexpr const char* Forward = "Forward";
  static constexpr const char* Back = "Back";
  static constexpr const char* Victory = "Victory";
  static constexpr const char* Treasure = "Treasure";
  static constexpr const char* Heal = "Heal";
  static constexpr const char* Open = "Open";
  static constexpr const char* Opened = "Opened";
  static constexpr const char* Close = "Close";
  static constexpr const char* Left = "Left";
  static constexpr const char* Right = "Right";
  static constexpr const char* FadeIn = "FadeIn";
  static constexpr const char* FadeOut = "FadeOut";
  static constexpr const char* In = "In";
  static constexpr const char* Out = "Out";
  static constexpr const char* BG = "BG";
  static constexpr const char* FG = "FG";
  // A separate string from BG; the lower-case prefix is part of the value, as in fIn.
  static constexpr const char* fBG = "fBG";
  static constexpr const char* fIn = "fIn";
  static constexpr const char* OutBack = "OutBack";
  // Distinct from Open and Opened; the three are not interchangeable.
  static constexpr const char* IsOpen = "IsOpen";
  static constexpr const char* InBattle = "InBattle";
  static constexpr const char* CurrentTurn = "CurrentTurn";
  static constexpr const char* Show = "Show";
  static constexpr const char* Hide = "Hide";
  // Starts with a lower-case letter, unlike IsOpen, and the string keeps that case.
  static constexpr const char* isShow = "isShow";
  static constexpr const char* Normal = "Normal";
  static constexpr const char* Crit = "Crit";
  static constexpr const char* Status = "Status";
};

}  // namespace Orv::Common
