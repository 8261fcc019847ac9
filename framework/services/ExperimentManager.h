#pragma once
// Assigns the player to one arm of the A/B experiment, keeps the assignment
// per application version in the preference store under "Test_" followed by
// the version, reports it to analytics on every run in which it is made, and
// lets the debug menu switch arms for the current run.
//
// A plain object, not attached to any engine object: one instance per run
// (per world), made on first use.

#include <string>
#include <vector>

#include "framework/services/ExperimentType.h"

namespace Kestrane {

class ExperimentManager {
 public:
  /// The arms in draw order: Origin, then NewFeature.
  static const std::vector<ExperimentType>& Experiments();
  /// The arm in force for this run; makes the instance on first use.
  static ExperimentType ActiveExperiment();
  /// The experimental arm is in force; makes the instance on first use.
  static bool NewFeatureEnabled();
  /// Switches the arm for the rest of the run (the stored arm is kept for the
  /// next run) and reloads the gameplay scene.
  static void ChangeTest(ExperimentType experiment);

  /// The preference key of the current application version.
  static std::string Key();

  ExperimentManager();

 private:
  static ExperimentManager& Instance();
  ExperimentType _activeExperiment = ExperimentType::Origin;
};

}  // namespace Kestrane
