#pragma once

#include "framework/ui/OptimizedScrollViewY.h"

namespace Kestrane {

/// The debug menu's list of every level, one LevelButton per name of the level
/// list. Whenever it is shown it scrolls to the current level.
class LevelSelector : public OptimizedScrollViewY {
 public:
  void Start() override;
  void OnEnable() override;
};

}  // namespace Kestrane
