/*
 * Keeps a pause button on screen and maps keys and pad buttons to the pause popup. Create makes
 * the host object, Awake builds the button under it, and Update polls input and shows the button
 * while no popup is up.
 */
#include "framework/ui/PauseControl.h"

#include "framework/ui/PausePopup.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelKit.h"
#include "platform/ui/PauseScreens.h"

namespace Kestrane {

namespace {
constexpr int kButtonOrder = 90;  // over the gameplay scene, under the popup
}

PauseControl* PauseControl::Create() {
  Engine::Object* o = Engine::Object::Create("Pause Control");
  Engine::DontDestroyOnLoad(o);
  return o->AddComponent<PauseControl>();
}

void PauseControl::Awake() {
  Engine::Object* canvas = Engine::PanelKit::MakeCanvas("Pause Button Canvas", kButtonOrder);
  canvas->transform().SetParent(&transform(), false);
  _pauseButton = Engine::PanelKit::AddPauseButton(*canvas);
  _click = _pauseButton->onClick.Subscribe([] { PausePopup::Request(); });
}

void PauseControl::Start() { ApplySoundSwitches(); }

void PauseControl::Update() {
  using Engine::Input;
  using Engine::PadButton;
  PausePopup* shown = PausePopup::Shown();
  const bool toggle = Input::GetKeyDown(Engine::KeyCode::P) || Input::GetPadButtonDown(PadButton::Start);
  // The two branches exclude each other, so one press cannot both go back and reopen the popup. A
  // game paused with no popup up also brings it up.
  if (shown && (toggle || Input::GetPadButtonDown(PadButton::East))) shown->screens()->Back();
  else if (!shown && (toggle || Engine::GamePause::paused())) PausePopup::Request();
  // Asks for the popup again, since the lines above may have opened or closed it.
  _pauseButton->gameObject().SetActive(!PausePopup::Shown());
}

STACKWAY_REGISTER_TYPE(PauseControl, "Kestrane::PauseControl") {}

}  // namespace Kestrane
