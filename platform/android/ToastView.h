#pragma once
// The toasts on screen, for runs in a window: a short dark label near the
// bottom of the screen, over everything, showing the device's current toast.
// It takes no presses, as a toast does not.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Object;
class Text;
}  // namespace Engine

namespace Android {

class ToastView : public Engine::Behaviour {
 public:
  /// Canvas order of the view: above every other canvas.
  static constexpr int SortingOrder = 32000;

  /// Makes the view on a fresh object that survives scene loads.
  static ToastView* Create();

  void Awake() override;
  void LateUpdate() override;

  /// The toast's panel (active while a toast shows) and its label.
  Engine::Object* panel() const { return _panel.get(); }
  Engine::Text* label() const { return _label.get(); }

 private:
  Engine::Ref<Engine::Object> _panel;
  Engine::Ref<Engine::Text> _label;
};

}  // namespace Android
