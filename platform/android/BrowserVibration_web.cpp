// In the browser a vibration also shakes the phone itself, through the
// page's vibration call where the browser has one (Android's browsers do;
// others play only the stand-in's camera shake and log line).

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/android/Vibration.h"

namespace Android {
namespace {

EM_JS(void, VibratePage, (int milliseconds), {
  if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
    }
  }
});

// For the whole process, like the signal it listens to.
const Engine::Connection kFollowed =
    Vibration::Played().Subscribe([](const VibrationPulse& pulse) { VibratePage(pulse.milliseconds); });

}  // namespace
}  // namespace Android
