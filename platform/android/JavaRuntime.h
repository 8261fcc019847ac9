#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android/JavaObject.h"

namespace Android {

/// What a desktop stand-in offers under one class name.
struct JavaClassDef {
  /// Static fields, read each time they are asked for (so a setting can change).
  std::map<std::string, std::function<JavaValue()>, std::less<>> staticFields;
  /// Static methods.
  std::map<std::string, JavaObject::Method, std::less<>> staticMethods;
};

/// The table of classes the desktop bridge knows. Stand-ins register their
/// classes from static initialisers in their own .cpp files.
class JavaRuntime {
public:
  /// Adds or replaces the class `name`; returns what it replaced, if anything.
  static std::optional<JavaClassDef> Register(std::string name, JavaClassDef def);
  /// Removes the class `name`.
  static void Unregister(std::string_view name);
  /// The class `name`, if registered.
  static std::optional<JavaClassDef> Find(std::string_view name);
};

/// Replaces a class for the lifetime of this object (tests swap in failing or
/// recording stand-ins) and puts the previous one back afterwards.
class ScopedJavaClass {
public:
  ScopedJavaClass(std::string name, JavaClassDef def);
  ~ScopedJavaClass();
  ScopedJavaClass(const ScopedJavaClass&) = delete;
  ScopedJavaClass& operator=(const ScopedJavaClass&) = delete;

private:
  std::string _name;
  std::optional<JavaClassDef> _previous;
};

}  // namespace Android
