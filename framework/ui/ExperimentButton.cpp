#include "framework/ui/ExperimentButton.h"

#include "framework/services/ExperimentManager.h"
#include "framework/ui/ExperimentSelector.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void ExperimentButton::Init(ExperimentType experiment, ExperimentSelector* selector) {
  _experiment = experiment;
  if (text) text->setText(std::string(ExperimentTypeName(experiment)));
  if (!button) return;
  Engine::Ref<ExperimentSelector> owner = selector;
  _click = button->onClick.Subscribe([experiment, owner] {
    ExperimentManager::ChangeTest(experiment);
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
