#include "game/LevelChoice.h"

#include "platform/engine/Random.h"

namespace LevelChoice {

int DrawIndex(int sceneCount) {
  if (sceneCount < 2) return -1;
  if (sceneCount == 2) return 1;
  return Engine::Random::Range(0, sceneCount - 1);
}

int StartIndex(int savedLevel, int sceneCount) {
  if (savedLevel < 1) savedLevel = 1;
  if (savedLevel < sceneCount - 1) return savedLevel;
  return DrawIndex(sceneCount);
}

std::vector<int> NearestFirst(int index, int sceneCount) {
  std::vector<int> order{index};
  // With index 3 of five scenes the order comes out as 3, 2, 4, 1.
  for (int d = 1; d < sceneCount; ++d)
    for (int level : {index - d, index + d})
      if (level >= 1 && level < sceneCount) order.push_back(level);
  return order;
}

}  // namespace LevelChoice
