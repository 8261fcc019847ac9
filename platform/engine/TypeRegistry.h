#pragma once
// The reflection registry: every component type that level data may name,
// that Instantiate copies field by field, or whose methods are called by name.
//
// Each type registers in its own .cpp:
//
//   STACKWAY_REGISTER_TYPE(Vehicle, "Vehicle") {      // "Kestrane::GameManager" for framework types
//     type.Base<Behaviour>()                           // optional: inherit a registered base's entries
//         .Field("speed", &Vehicle::speed)
//         .Field("vehicleParent", &Vehicle::vehicleParent)
//         .Method("ActiveRagDoll", &Vehicle::ActiveRagDoll)   // void() members: delayed calls, buttons
//         .Routine("Crash", &Vehicle::Crash);                 // Routine() members: StartCoroutine by name
//   }
//
// The type name is exactly the class name with its namespace. Field value
// types are those FieldCodec knows (FieldCodec.h). Components that are added in
// code without registering still get an entry (no name lookup, no fields), so
// Instantiate can make them.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Routine.h"

namespace Engine {

class Component;

/// One registered public field.
struct FieldInfo {
  std::string name;
  /// Decodes level data into the field of `target`; false after ctx.Fail.
  std::function<bool(const Json&, Component& target, FieldReadContext&)> read;
  /// Copies the field from one component to another of the same type.
  std::function<void(const Component& from, Component& to, const FieldCopyContext&)> copy;
};

/// The registry's entry for one component type.
struct TypeInfo {
  std::string name;                 // the class name, namespace included
  std::type_index cppType = typeid(void);
  Component* (*create)() = nullptr;  // a fresh instance with its defaults
  const TypeInfo* base = nullptr;   // entries of this are inherited
  bool named = false;               // registered under `name` (found by level data)
  std::vector<FieldInfo> fields;
  std::vector<std::pair<std::string, std::function<void(Component&)>>> methods;
  std::vector<std::pair<std::string, std::function<Routine(Component&)>>> routines;

  /// Field, method or sequence by name, searching the base chain.
  const FieldInfo* FindField(std::string_view name) const;
  const std::function<void(Component&)>* FindMethod(std::string_view name) const;
  const std::function<Routine(Component&)>* FindRoutine(std::string_view name) const;
  /// Every field, bases first.
  std::vector<const FieldInfo*> AllFields() const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Inherits the fields, methods and sequences registered for B.
  template <class B>
  TypeBuilder& Base();
  /// A public field read from level data and copied by Instantiate.
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [member](const Json& v, Component& target, FieldReadContext& ctx) {
          return FieldCodec<M>::Read(v, static_cast<T&>(target).*member, ctx);
        },
        [member](const Component& from, Component& to, const FieldCopyContext& ctx) {
          FieldCodec<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
        }});
    return *this;
  }
  /// A void() member callable by name.
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*method)()) {
    info_.methods.emplace_back(std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); });
    return *this;
  }
  /// A timed sequence startable by name.
  template <class C>
  TypeBuilder& Routine(std::string name, Engine::Routine (C::*method)()) {
    info_.routines.emplace_back(std::move(name), [method](Component& c) { return (static_cast<T&>(c).*method)(); });
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  /// The type registered under `name`, or nullptr.
  static const TypeInfo* Find(std::string_view name);
  /// Every registered (named) type, sorted by name.
  static std::vector<const TypeInfo*> All();
  /// The entry of a C++ type, made on first use.
  static TypeInfo& InfoFor(std::type_index type, Component* (*create)());
  template <class T>
  static TypeInfo& InfoFor() {
    static TypeInfo& info = InfoFor(typeid(T), Create<T>());
    return info;
  }
  /// Registers T under `name` and fills its entry; returns true (for static init).
  template <class T>
  static bool Register(std::string name, void (*fill)(TypeBuilder<T>&)) {
    TypeInfo& info = InfoFor<T>();
    Name(info, std::move(name));
    TypeBuilder<T> builder(info);
    fill(builder);
    return true;
  }

 private:
  template <class T>
  static Component* (*Create())() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) return nullptr;
    else return [] { return static_cast<Component*>(new T()); };
  }
  static void Name(TypeInfo& info, std::string name);
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  info_.base = &TypeRegistry::InfoFor<B>();
  return *this;
}

/// Calls the registered void() method `name` of the component's type; logs an
/// error and returns false when there is none.
bool CallMethod(Component& component, std::string_view name);

}  // namespace Engine

#define STACKWAY_REG_CAT2(a, b) a##b
#define STACKWAY_REG_CAT(a, b) STACKWAY_REG_CAT2(a, b)
#define STACKWAY_REGISTER_TYPE_IMPL(Type, Name, id)                                                   \
  static void STACKWAY_REG_CAT(stackwayFill, id)(::Engine::TypeBuilder<Type> & type);                 \
  [[maybe_unused]] static const bool STACKWAY_REG_CAT(stackwayRegistered, id) =                       \
      ::Engine::TypeRegistry::Register<Type>(Name, &STACKWAY_REG_CAT(stackwayFill, id));              \
  static void STACKWAY_REG_CAT(stackwayFill, id)([[maybe_unused]] ::Engine::TypeBuilder<Type> & type)
/// Registers a component type; the braces that follow fill `type`.
#define STACKWAY_REGISTER_TYPE(Type, Name) STACKWAY_REGISTER_TYPE_IMPL(Type, Name, __COUNTER__)
