/*
 * Rethrows the exception in flight to read its message, then logs that with the callback's place.
 */
#include "platform/engine/Guard.h"

#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine::detail {

void ReportCallbackFailure(const Component& component, const char* callback) noexcept {
  std::string what = "an unknown failure";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  // Building the line may throw too, and an exception leaving a noexcept function ends the
  // program.
  try {
    Debug::LogError(what + " (in " + component.type().name + "." + callback + " of \"" + component.name() + "\")");
  } catch (...) {
  }
}

}  // namespace Engine::detail
