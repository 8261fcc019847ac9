#pragma once
// The framework's announcement vocabulary. Values index the announcer's
// handler table, so they are fixed; only a few are announced by the framework
// itself (ConfigsLoaded, VipChanged, CoinAmountChanged), the rest are for game code.

namespace Kestrane {

enum class EventType : int {
  IapPurchased = 0,
  ProfileReloaded = 1,
  CharacterSkinChanged = 2,
  ThemeChanged = 3,
  CoinAmountChanged = 4,
  KeyAmountChanged = 5,
  LevelComplete = 6,
  RestartLevel = 7,
  VipChanged = 8,
  ConfigsLoaded = 9,
  AvaibleItem = 10,
  NewItem = 11,
  LevelPregressChanged = 12,
  ShowBackgroundGameplay = 13,
  BuyCharacter = 14,
};

/// Number of EventType values (the size of the handler table).
inline constexpr int kEventTypeCount = 15;

}  // namespace Kestrane
