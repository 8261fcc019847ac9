// The pause in a run: the pause button and panels of the flow in use (the
// game's own PauseMenu, or the framework's pause popup behind PauseControl),
// made before the first scene on an object that survives scene loads. The
// panels show only when the player, a script or the window's focus asks for
// them, so a run without such input plays and ends as before.

#include "app/AppModule.h"
#include "framework/ui/PauseControl.h"
#include "game/PauseMenu.h"

namespace {

class PauseModule final : public App::AppModule {
 public:
  void Attach(Engine::World&, const App::RunSettings& settings) override {
    if (settings.flow == "framework") Kestrane::PauseControl::Create();
    else PauseMenu::Create();
  }
};

}  // namespace

STACKWAY_APP_MODULE(PauseModule)
