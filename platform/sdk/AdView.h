#pragma once
// The ad-mediation stand-in on screen, for runs in a window: the full-screen
// ad (a dark cover with its title, its countdown and a close button the
// person presses; a tap elsewhere on the ad counts as a click on it) and the
// banner strip along its edge of the screen. It draws over every canvas of the
// game and takes the presses that land on it, as a real ad does.
//
// While the view exists, the person in front of it closes full-screen ads;
// once it is gone the simulated viewer takes over again.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace Engine {
class Object;
class Text;
}  // namespace Engine

namespace Sdk {

class AdView : public Engine::Behaviour {
 public:
  /// Canvas order of the view: above the game's interface, below toasts.
  static constexpr int SortingOrder = 30000;

  /// Makes the view on a fresh object that survives scene loads.
  static AdView* Create();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// The full-screen cover (active while an ad is on screen).
  Engine::Object* cover() const { return _cover.get(); }
  /// The close button (active while closing is possible).
  Engine::Object* closeButton() const { return _close.get(); }
  /// The banner strip (active while a banner is displayed).
  Engine::Object* banner() const { return _banner.get(); }
  /// The labels the view writes.
  Engine::Text* title() const { return _title.get(); }
  Engine::Text* countdown() const { return _countdown.get(); }

 private:
  Engine::Ref<Engine::Object> _cover;
  Engine::Ref<Engine::Object> _close;
  Engine::Ref<Engine::Object> _banner;
  Engine::Ref<Engine::Text> _title;
  Engine::Ref<Engine::Text> _countdown;
  Engine::Ref<Engine::Text> _closeLabel;
  std::vector<Engine::Connection> _clicks;
};

}  // namespace Sdk
