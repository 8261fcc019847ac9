/*
 * Ties one button to one experiment. The selector calls Init to set the label and click handler,
 * then SetActive whenever it marks the active experiment. A click switches the experiment first
 * and hides the selector afterwards.
 */
#include "framework/ui/ExperimentButton.h"

#include "framework/services/ExperimentManager.h"
#include "framework/ui/ExperimentSelector.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

namespace {

// The experiment's name as ExperimentType declares it.
std::string_view ExperimentName(ExperimentType experiment) {
  // With no default case, compilers can warn when a new experiment lacks a name here; a value
  // outside the enum falls through to "Unknown".
  switch (experiment) {
    case ExperimentType::Origin: return "Origin";
    case ExperimentType::NewFeature: return "NewFeature";
  }
  return "Unknown";
}

}  // namespace

void ExperimentButton::Init(ExperimentType experiment, ExperimentSelector* selector) {
  // Stored before the button check, since the selector compares this value even for an entry
  // without a button.
  _experiment = experiment;
  if (text) text->setText(std::string(ExperimentName(experiment)));
  if (!button) return;
  Engine::Ref<ExperimentSelector> owner = selector;
  _click = button->onClick.Subscribe([experiment, owner] {
    ExperimentManager::ChangeTest(experiment);
    // The reference is checked at click time, as the selector may be gone by then.
    if (owner) owner->gameObject().SetActive(false);
  });
}

void ExperimentButton::SetActive(bool active) {
  if (button) button->setInteractable(!active);
}

STACKWAY_REGISTER_TYPE(ExperimentButton, "Kestrane::ExperimentButton") {
  type.Field("text", &ExperimentButton::text).Field("button", &ExperimentButton::button);
}

}  // namespace Kestrane
