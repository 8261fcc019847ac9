/*
 * Polls two keys each frame and saves a numbered picture of the screen for each press. Both kinds
 * draw on one stored counter, so a number is not shared between them.
 */
#include "game/TakeScreenShot.h"

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"

STACKWAY_REGISTER_TYPE(TakeScreenShot, "TakeScreenShot") { type.Field("key", &TakeScreenShot::key); }

std::string TakeScreenShot::FileName(const std::string& kind, const std::string& resolution, int number) {
  return Engine::Application::productName() + kind + resolution + "-" + std::to_string(number) + ".png";
}

void TakeScreenShot::Update() {
  if (Engine::Input::GetKeyDown(Engine::KeyCode::G)) Capture("_ScreenShot-", 1);
  if (Engine::Input::GetKeyDown(Engine::KeyCode::H)) Capture("_HIGH_ScreenShot-", kHighSuperSize);
}

// The name carries the screen's size even for an enlarged picture: a 1080 by 1920 screen captured
// with superSize 5 is still named 1080X1920. The counter starts at 0 and moves on after the
// capture is requested.
void TakeScreenShot::Capture(const std::string& kind, int superSize) {
  using Engine::PlayerPrefs;
  resolution = std::to_string(Engine::Screen::width()) + "X" + std::to_string(Engine::Screen::height());
  const int number = PlayerPrefs::GetInt("number", 0);
  Engine::ScreenCapture::CaptureScreenshot(FileName(kind, resolution, number), superSize);
  PlayerPrefs::SetInt("number", number + 1);
  // Written at once: a run that ends abruptly must not reuse the number and overwrite a picture.
  PlayerPrefs::Save();
}
