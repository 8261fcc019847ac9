#pragma once
// Where the game goes next: the rules of the start scene and the next button
// share the random draw that takes over once the last level has been reached.
// Scene indices refer to the engine's scene list; index 0 is the start scene,
// 1 .. count-1 are the levels in playing order.

#include <vector>

namespace LevelChoice {

// A scene drawn uniformly from 0 .. count-2: the last level is never drawn and
// the start scene may be (it then draws again). Lists too short to draw from
// (fewer than three scenes) give level 1 when there is one, so a game with a
// single level replays it instead of bouncing off the start scene forever;
// -1 when the list holds no level at all.
int DrawIndex(int sceneCount);

// The scene the start scene loads for a saved "level" value: that level while it
// lies before the last one, else a draw. A saved value below 1 (never written by
// the game) counts as a fresh device and resumes level 1.
int StartIndex(int savedLevel, int sceneCount);

// `index` first, then the other levels nearest to it, the earlier one first at
// equal distance: where the start goes when the chosen scene cannot be loaded.
std::vector<int> NearestFirst(int index, int sceneCount);

}  // namespace LevelChoice
