#pragma once

#include "framework/ui/OptimizedScrollItem.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Kestrane {

/// One entry of the level selector: "<number> - <name>"; a click jumps to that
/// level. The current level's button is not clickable.
class LevelButton : public OptimizedScrollItem {
 public:
  /// Level data: the label.
  Engine::Ref<Engine::Text> text;
  /// Level data: the button.
  Engine::Ref<Engine::Button> button;

  /// The 0-based list index this entry shows.
  int Index() const { return _index; }

  void Start() override;
  void OnVisible(int index) override;

 private:
  void OnClick();

  int _index = 0;
  Engine::Connection _click;
};

}  // namespace Kestrane
