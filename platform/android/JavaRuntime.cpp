/*
 * One process-wide map holds every registered class, and the static functions here are the way to
 * change or read it. Find hands out a copy, so a definition a caller already holds is unaffected
 * by later registrations. ScopedJavaClass is built on the same calls: its constructor keeps what
 * Register displaced and its destructor puts that back.
 */
#include "platform/android/JavaRuntime.h"

namespace Android {
namespace {

std::map<std::string, JavaClassDef, std::less<>>& Classes() {
  // Made on first use, so registrations from static initialisers in any order find it.
  static std::map<std::string, JavaClassDef, std::less<>> classes;
  return classes;
}

}  // namespace

std::optional<JavaClassDef> JavaRuntime::Register(std::string name, JavaClassDef def) {
  auto& classes = Classes();
  std::optional<JavaClassDef> previous;
  // Moved out before the assignment below overwrites the entry.
  if (auto found = classes.find(name); found != classes.end()) previous = std::move(found->second);
  classes[std::move(name)] = std::move(def);
  return previous;
}

void JavaRuntime::Unregister(std::string_view name) {
  auto& classes = Classes();
  if (auto found = classes.find(name); found != classes.end()) classes.erase(found);
}

std::optional<JavaClassDef> JavaRuntime::Find(std::string_view name) {
  auto& classes = Classes();
  auto found = classes.find(name);
  if (found == classes.end()) return std::nullopt;
  return found->second;
}

// _name is declared before _previous, so it is already set when Register receives a copy of it.
ScopedJavaClass::ScopedJavaClass(std::string name, JavaClassDef def)
    : _name(std::move(name)), _previous(JavaRuntime::Register(_name, std::move(def))) {}

ScopedJavaClass::~ScopedJavaClass() {
  // Nested replacements of one name must end in reverse order, as each restores what it found.
  if (_previous) {
    JavaRuntime::Register(_name, std::move(*_previous));
  } else {
    JavaRuntime::Unregister(_name);
  }
}

}  // namespace Android
