#pragma once
// The start scene's behaviour: resumes the level the player reached, or picks
// one at random once the end of the scene list has been reached.

#include "platform/engine/Behaviour.h"

class MainMenu : public Engine::Behaviour {
 public:
  // Reads the saved "level" and loads that scene (see LevelChoice).
  void Start() override;
};
