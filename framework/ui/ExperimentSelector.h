#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Kestrane {

class ExperimentButton;

/// The debug menu's list of A/B experiments: one button per experiment, the
/// active one greyed out.
class ExperimentSelector : public Engine::Behaviour {
 public:
  /// Level data: the button copied for each missing one.
  Engine::Ref<ExperimentButton> buttonTemplate;

  /// Greys out the active experiment's button and makes the others clickable.
  void Refresh();

  void Start() override;
  void OnEnable() override;

 private:
  std::vector<Engine::Ref<ExperimentButton>> _buttons;
};

}  // namespace Kestrane
