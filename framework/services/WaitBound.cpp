/*
 * Measures a wait on the engine's real-time clock: Start stores the current reading, and Expired
 * compares the time since with the bound.
 */
#include "framework/services/WaitBound.h"

#include "framework/services/ValueText.h"
#include "platform/engine/Time.h"

namespace Kestrane {

void WaitBound::Start() { _start = Engine::Time::realtimeSinceStartup(); }

bool WaitBound::Expired() const {
  return _start && Engine::Time::realtimeSinceStartup() - *_start >= _seconds;
}

std::string WaitBound::Text() const { return ValueText::FormatNumber(_seconds) + " s"; }

}  // namespace Kestrane
