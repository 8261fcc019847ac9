#pragma once

namespace Kestrane {

/// The arms of the A/B experiment.
enum class ExperimentType {
  Origin = 0,      ///< control arm
  NewFeature = 1,  ///< experimental arm
};

}  // namespace Kestrane
