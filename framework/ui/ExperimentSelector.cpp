/*
 * Fills the selector with one bound button per experiment and keeps the active one unclickable.
 * Start reuses the children already placed in the level data, copies the template for the rest,
 * and collects the buttons that Refresh later walks through. Refresh runs after this set-up and
 * again each time the panel is enabled, so a change made while it was hidden shows up.
 */
#include "framework/ui/ExperimentSelector.h"

#include "framework/services/ExperimentManager.h"
#include "framework/ui/ExperimentButton.h"
#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void ExperimentSelector::Start() {
  const auto& experiments = ExperimentManager::Experiments();
  _buttons.clear();
  _buttons.reserve(experiments.size());
  Engine::Transform& own = transform();
  // With two experiments and one child present, one copy is made. Without a template the existing
  // children have to do, and experiments beyond their number get no button.
  if (buttonTemplate) {
    while (own.childCount() < static_cast<int>(experiments.size()))
      Engine::Instantiate(buttonTemplate->gameObject(), &own);
  }
  for (size_t i = 0; i < experiments.size() && static_cast<int>(i) < own.childCount(); ++i) {
    auto* button = own.GetChild(static_cast<int>(i))->gameObject().GetComponent<ExperimentButton>();
    if (!button) {
      // A child without the component still uses up its index, so experiment i is left without a
      // button rather than moved to the next child.
      Engine::Debug::LogError(fmt::format("{}: child {} is not an experiment button", gameObject().name(), i));
      continue;
    }
    button->Init(experiments[i], this);
    _buttons.push_back(button);
  }
  Refresh();
}

// Harmless before Start has run: the button list is then empty.
void ExperimentSelector::OnEnable() { Refresh(); }

void ExperimentSelector::Refresh() {
  const ExperimentType active = ExperimentManager::ActiveExperiment();
  for (auto& button : _buttons)
    if (button) button->SetActive(button->Experiment() == active);
}

STACKWAY_REGISTER_TYPE(ExperimentSelector, "Kestrane::ExperimentSelector") {
  type.Field("buttonTemplate", &ExperimentSelector::buttonTemplate);
}

}  // namespace Kestrane
