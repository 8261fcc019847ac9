/*
 * Reaches a service's state through the current world's table, and builds the dotted type name.
 */
#include "framework/core/SingletonState.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/World.h"

namespace Kestrane {

SingletonState& SingletonState::ForType(std::type_index type) {
  return Engine::World::Require().Get<SingletonStates>().For(type);
}

std::string SingletonState::DottedName(const std::string& registered, std::type_index type) {
  std::string name = registered;
  if (name.empty()) {
    // An unregistered service still gets a readable name from the compiler.
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    name = status == 0 && demangled ? demangled.get() : type.name();
  }
  std::string dotted;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // compare clips at the end of the text, so a lone last ':' is copied unchanged; "A::B" becomes
    // "A.B".
    if (name.compare(i, 2, "::") == 0) {
      dotted.push_back('.');
      ++i;
    } else {
      dotted.push_back(name[i]);
    }
  }
  return dotted;
}

}  // namespace Kestrane
