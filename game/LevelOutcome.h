#pragma once
// How the level being played stands, as the player sees it: which panel of the
// in-game interface is up. Scripts and the autoplay runner read it.

enum class LevelOutcome { Running, Success, Failure };

// The outcome shown by the registered in-game interface; Running without one.
LevelOutcome CurrentLevelOutcome();

// "running", "success" or "failure".
const char* LevelOutcomeName(LevelOutcome outcome);
