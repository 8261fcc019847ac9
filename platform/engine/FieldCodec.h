#pragma once
// How a field's value is read from level data and copied by Instantiate.
//
// `FieldCodec<T>` has two static functions:
//   bool Read(const Json& value, T& out, FieldReadContext& ctx)
//       decode `value` into `out`; on bad data call ctx.Fail("why") and return false
//   void Copy(const T& from, T& to, const FieldCopyContext& ctx)
//       copy for Instantiate; references go through ctx.Remap
// The engine provides codecs for bool, int, float, double, std::string,
// Vector2/3/4, Quaternion (Euler degrees [x,y,z] in data), Color ([r,g,b,a] or
// [r,g,b]), enums (by integer), Ref<Object>, Ref<Transform>, Ref<T> of any
// component type, Ref<T> of any asset type, and std::vector of any of these.
// Another layer teaches it a new value type by specialising FieldCodec in
// namespace Engine in its own header, included where the field is registered.
//
// References in data:
//   {"ref": "Root/Child"}     an object (or its component of the field's type)
//                             by path within the same file
//   {"prefab": "Cars/Car"}    a prefab template from Resources (Ref<Object>)
//   {"asset": "Levels"}       an asset by resource path (Ref<TextAsset>, clips…)
//   null                      none

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/EnumValues.h"
#include "platform/engine/NumberRange.h"
#include "platform/engine/Ref.h"

namespace Engine {

using Json = nlohmann::json;

class Object;
class Transform;
class Component;
class Asset;

/// What a codec may ask of the loader while reading a field.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  /// Records why the value is refused.
  virtual void Fail(std::string message) = 0;
  /// The object at `path` within the file being read, or nullptr (after Fail).
  virtual Object* ResolveObject(std::string_view path) = 0;
  /// A prefab template by resource path, or nullptr (after Fail).
  virtual Object* LoadPrefab(std::string_view path) = 0;
  /// An asset of `type` by resource path, or nullptr (after Fail).
  virtual Asset* LoadAsset(std::type_index type, std::string_view path) = 0;
};

/// What a codec may ask while copying a field for Instantiate.
class FieldCopyContext {
 public:
  virtual ~FieldCopyContext() = default;
  /// The copy of `original` if it lies in the copied hierarchy, else `original`.
  virtual Trackable* Remap(Trackable* original) const = 0;
};

template <class T, class Enable = void>
struct FieldCodec {
  static_assert(sizeof(T) == 0, "no FieldCodec for this field type; specialise Engine::FieldCodec");
};

namespace detail {
std::string JsonKind(const Json& v);
bool ReadNumber(const Json& v, double& out, FieldReadContext& ctx);
/// Reads a list of `minCount`..`count` numbers, each within [-bound, bound].
bool ReadFloats(const Json& v, float* out, int count, int minCount, FieldReadContext& ctx,
                double bound = LevelRange::kAny);
/// The refusal of a number outside [-bound, bound].
std::string OutOfBound(const Json& v, double bound);
/// Reads {"ref": path} / null into an object; false after Fail.
bool ReadObjectRef(const Json& v, Object*& out, bool allowPrefab, FieldReadContext& ctx);
Component* FindComponentOfType(Object& object, std::type_index type, bool (*isType)(Component*));
std::string TypeDisplayName(std::type_index type);
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_same_v<T, bool>>> {
  static bool Read(const Json& v, T& out, FieldReadContext& ctx) {
    if (!v.is_boolean()) {
      ctx.Fail("expected true or false, got " + detail::JsonKind(v));
      return false;
    }
    out = v.get<bool>();
    return true;
  }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& v, T& out, FieldReadContext& ctx) {
    double d;
    if (!detail::ReadNumber(v, d, ctx)) return false;
    if constexpr (std::is_integral_v<T>) {
      if (d != std::trunc(d)) {
        ctx.Fail("expected a whole number, got " + v.dump());
        return false;
      }
      // A count, index or seed: within the bound of every real field, and of the type.
      if (!IsWholeIn<T>(d) || !IsWithinBound(d, LevelRange::kAny)) {
        const double lo = std::max<double>(static_cast<double>(std::numeric_limits<T>::min()), -LevelRange::kAny);
        const double hi = std::min<double>(static_cast<double>(std::numeric_limits<T>::max()), LevelRange::kAny);
        ctx.Fail("expected a whole number from " + std::to_string(static_cast<long long>(lo)) + " to " +
                 std::to_string(static_cast<long long>(hi)) + ", got " + v.dump());
        return false;
      }
    } else if (!IsWithinBound(d, LevelRange::kAny)) {
      ctx.Fail(detail::OutOfBound(v, LevelRange::kAny));
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const Json& v, T& out, FieldReadContext& ctx) {
    static_assert(requires { EnumValues<T>::Holds(0); },
                  "an enum read from level data states its values beside its declaration (EnumValues.h)");
    std::underlying_type_t<T> n{};
    if (!FieldCodec<std::underlying_type_t<T>>::Read(v, n, ctx)) return false;
    if (!EnumValues<T>::Holds(static_cast<int>(n))) {
      ctx.Fail("expected " + EnumValues<T>::Stated() + ", got " + v.dump());
      return false;
    }
    out = static_cast<T>(n);
    return true;
  }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& v, std::string& out, FieldReadContext& ctx);
  static void Copy(const std::string& from, std::string& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vector2> {
  static bool Read(const Json& v, Vector2& out, FieldReadContext& ctx) { return detail::ReadFloats(v, &out.x, 2, 2, ctx); }
  static void Copy(const Vector2& from, Vector2& to, const FieldCopyContext&) { to = from; }
};
template <>
struct FieldCodec<Vector3> {
  static bool Read(const Json& v, Vector3& out, FieldReadContext& ctx) { return detail::ReadFloats(v, &out.x, 3, 3, ctx); }
  static void Copy(const Vector3& from, Vector3& to, const FieldCopyContext&) { to = from; }
};
template <>
struct FieldCodec<Vector4> {
  static bool Read(const Json& v, Vector4& out, FieldReadContext& ctx) { return detail::ReadFloats(v, &out.x, 4, 4, ctx); }
  static void Copy(const Vector4& from, Vector4& to, const FieldCopyContext&) { to = from; }
};
template <>
struct FieldCodec<Quaternion> {
  static bool Read(const Json& v, Quaternion& out, FieldReadContext& ctx);
  static void Copy(const Quaternion& from, Quaternion& to, const FieldCopyContext&) { to = from; }
};
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& v, Color& out, FieldReadContext& ctx);
  static void Copy(const Color& from, Color& to, const FieldCopyContext&) { to = from; }
};

/// Ref<Object>: a path in the file or a prefab template.
template <>
struct FieldCodec<Ref<Object>> {
  static bool Read(const Json& v, Ref<Object>& out, FieldReadContext& ctx);
  static void Copy(const Ref<Object>& from, Ref<Object>& to, const FieldCopyContext& ctx);
};

/// Ref<T> of a component type: the component of type T on the object at the path.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Read(const Json& v, Ref<T>& out, FieldReadContext& ctx) {
    Object* o = nullptr;
    if (!detail::ReadObjectRef(v, o, false, ctx)) return false;
    if (!o) {
      out = nullptr;
      return true;
    }
    Component* c = detail::FindComponentOfType(*o, typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    if (!c) {
      ctx.Fail("the object at \"" + v["ref"].template get<std::string>() + "\" has no " +
               detail::TypeDisplayName(typeid(T)));
      return false;
    }
    out = dynamic_cast<T*>(c);
    return true;
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const FieldCopyContext& ctx) {
    T* t = from.get();
    to = t ? dynamic_cast<T*>(static_cast<Component*>(ctx.Remap(t))) : nullptr;
  }
};

/// Ref<T> of an asset type: loaded by resource path.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static bool Read(const Json& v, Ref<T>& out, FieldReadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string()) {
      ctx.Fail("expected {\"asset\": \"path\"} or null, got " + detail::JsonKind(v));
      return false;
    }
    Asset* a = ctx.LoadAsset(typeid(T), v["asset"].template get<std::string>());
    if (!a) return false;
    out = static_cast<T*>(a);
    return true;
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& v, std::vector<T>& out, FieldReadContext& ctx) {
    if (!v.is_array()) {
      ctx.Fail("expected a list, got " + detail::JsonKind(v));
      return false;
    }
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      T item{};
      if (!FieldCodec<T>::Read(v[i], item, ctx)) return false;
      items[i] = std::move(item);
    }
    out = std::move(items);
    return true;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const FieldCopyContext& ctx) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
  }
};

}  // namespace Engine
