#pragma once

#include "framework/services/ExperimentType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Kestrane {

class ExperimentSelector;

/// One button of the experiment selector: labelled with the experiment's name, a
/// click makes that experiment active (which reloads the gameplay scene).
class ExperimentButton : public Engine::Behaviour {
 public:
  /// Level data: the label.
  Engine::Ref<Engine::Text> text;
  /// Level data: the button.
  Engine::Ref<Engine::Button> button;

  /// The experiment this button stands for.
  ExperimentType Experiment() const { return _experiment; }

  /// Binds the button to `experiment`; a click also hides `selector`.
  void Init(ExperimentType experiment, ExperimentSelector* selector);
  /// Greys the button out while `active` (the active experiment cannot be chosen again).
  void SetActive(bool active);

 private:
  ExperimentType _experiment{};
  Engine::Connection _click;
};

}  // namespace Kestrane
