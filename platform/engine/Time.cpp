/*
 * Answers every Time query from the frame clock of the world that World::Require() returns,
 * casting the clock's numbers to float on the way out.
 */
#include "platform/engine/Time.h"

#include "platform/engine/World.h"

namespace Engine {

namespace {
// Looked up anew on each call, so the static functions keep no clock of their own.
FrameClock& Clock() { return World::Require().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(Clock().time()); }
float Time::deltaTime() { return static_cast<float>(Clock().deltaTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(Clock().unscaledDeltaTime()); }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime()); }
float Time::smoothDeltaTime() { return static_cast<float>(Clock().smoothDeltaTime()); }
float Time::fixedDeltaTime() { return static_cast<float>(Clock().fixedDeltaTime()); }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime()); }
// A count below zero in the clock reads as 0 here: -1 gives 0, 5 stays 5.
int Time::frameCount() { return std::max(0, Clock().frameCount()); }
float Time::timeScale() { return static_cast<float>(Clock().timeScale()); }
void Time::setTimeScale(float scale) { Clock().setTimeScale(scale); }
float Time::maximumDeltaTime() { return static_cast<float>(Clock().maximumDeltaTime()); }

}  // namespace Engine
