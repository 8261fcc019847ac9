/*
 * Picks one arm on first use and holds it in a single instance per world. The constructor reuses
 * the index stored for this application version or draws and stores a new one, then reports it.
 * ChangeTest alters only the arm in memory.
 */
#include "framework/services/ExperimentManager.h"

#include <fmt/format.h>

#include <memory>

#include "framework/services/Analytics.h"
#include "framework/services/SceneRequests.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace Kestrane {
namespace {

// The world's one instance, made on first use.
struct Slot {
  std::unique_ptr<ExperimentManager> instance;
};

}  // namespace

const std::vector<ExperimentType>& ExperimentManager::Experiments() {
  // The position in this list is what gets stored and reported, so reordering it would change the
  // meaning of saved assignments.
  static const std::vector<ExperimentType> experiments{ExperimentType::Origin, ExperimentType::NewFeature};
  return experiments;
}

std::string ExperimentManager::Key() { return "Test_" + Engine::Application::version(); }

ExperimentManager& ExperimentManager::Instance() {
  auto& slot = Engine::World::Require().Get<Slot>();
  if (!slot.instance) slot.instance = std::make_unique<ExperimentManager>();
  return *slot.instance;
}

ExperimentManager::ExperimentManager() {
  const std::string key = Key();
  const int count = static_cast<int>(Experiments().size());
  int index = Engine::PlayerPrefs::GetInt(key, -1);
  // The default of -1 makes a missing entry fail this range test too. With two arms, 0 and 1 are
  // kept, while -1 or 2 leads to a new draw.
  if (index < 0 || index >= count) {
    // Nothing stored for this version, or a value from another build: draw afresh.
    index = Engine::Random::Range(0, count);
    Engine::PlayerPrefs::SetInt(key, index);
  }
  _activeExperiment = Experiments()[index];
  // For version 1.2 and index 1 the event name is Test_1.2_1.
  Analytics::LogEvent(fmt::format("{0}_{1}", key, index));
}

ExperimentType ExperimentManager::ActiveExperiment() { return Instance()._activeExperiment; }

bool ExperimentManager::NewFeatureEnabled() { return ActiveExperiment() == ExperimentType::NewFeature; }

void ExperimentManager::ChangeTest(ExperimentType experiment) {
  Instance()._activeExperiment = experiment;
  SceneRequests::ReloadGameplay();
}

}  // namespace Kestrane
