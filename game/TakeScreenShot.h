#pragma once
// The screenshot keys: G saves the screen at its own size, H at five times
// each side, into the data folder as
//   <product name>_ScreenShot-<width>X<height>-<number>.png  (H: _HIGH_ScreenShot-)
// with a running number kept in the preference "number" across runs.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/input/KeyCode.h"

class TakeScreenShot : public Engine::Behaviour {
 public:
  Engine::KeyCode key = Engine::KeyCode::G;  // nothing reads it: the keys are G and H

  // Each side of a high screenshot is this many times the screen's.
  static constexpr int kHighSuperSize = 5;

  void Update() override;  // the two keys, G first

  // The file name for a kind ("_ScreenShot-" or "_HIGH_ScreenShot-"), the screen
  // size as "1080X1920" and a running number.
  static std::string FileName(const std::string& kind, const std::string& resolution, int number);

 private:
  std::string resolution;  // the last screen size written, as width "X" height

  void Capture(const std::string& kind, int superSize);
};
