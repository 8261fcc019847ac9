#pragma once
// Gameplay: the framework's one full-screen scene. When it starts it waits for
// the boot sequence, then builds the level that the player profile points to
// from the level resources under itself, and takes the loading cover and the
// splash away. Every reload of the scene destroys the root with its level and
// builds a fresh one for the profile's current level.
//
// Choices where the level data gives nothing to play: an empty level list, a
// name without a level resource, a resource the loader refuses or one without
// its Level object log an error line saying which, show a message with a
// next-level button (LevelUnavailable.h) and uncover the screen, so the player
// is not left behind a spinning cover or before an empty screen. The run
// reports the level unbuilt, so it exits with 1.

#include <optional>
#include <string>

#include "framework/ui/Scene.h"
#include "platform/engine/Ref.h"

namespace Kestrane {

class Level;

class Gameplay : public Scene {
 public:
  enum class State : int { Init = 0, Play = 1, Win = 2, Lose = 3 };

  /// The most recently created gameplay root, or none before the first.
  static Gameplay* Instance();
  /// The built level, or none before the level loading has run.
  Kestrane::Level* Level() const;
  /// The level list's name of the built level ("5 - Market Crossing"); empty before it is built.
  const std::string& LevelName() const { return _levelName; }
  /// The current state; Init when the root is created.
  State CurrentState() const { return _state; }

  void Play() { ChangeState(State::Play); }
  void Win() { ChangeState(State::Win); }
  void Lose() { ChangeState(State::Lose); }

  /// The 0-based list index of profile level `level` in a list of `count` names:
  /// (level - 1) modulo count with a truncating remainder, so the list repeats
  /// after its last level. None when count is 0 or the remainder is negative.
  static std::optional<int> LevelIndex(int level, int count);

  /// Builds the profile's level under this root and uncovers the screen.
  void LoadLevel();

  /// The back key while no popup is up: the pause popup.
  void OnBackButtonPressed() override;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ChangeState(State newState);
  void EnterState(State state);
  void ExitState(State state);
  void StepState(State state);
  void UncoverScreen();
  /// Logs why no level is built, shows so on screen and reports it to the run.
  void Unavailable(int level, const std::string& why);

  State _state = State::Init;
  Engine::Ref<Kestrane::Level> _level;
  std::string _levelName;
  static Engine::Ref<Gameplay> _instance;
};

}  // namespace Kestrane
