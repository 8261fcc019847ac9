/*
 * Turns registered structs into JSON text and back, with an nlohmann ordered_json value as the
 * middle step. The STACKWAY_RECORD macro generates a StackwayRecordFields overload that pairs
 * member names with member pointers, and the recursive Write and Read templates walk those pairs.
 * Writing goes through ToJson, Write and Dump. Reading goes through Parse and then FromJsonValue,
 * which runs Read on a copy and moves it over the caller's record only on success. That copy is
 * needed because Read can stop with some members already changed.
 */
#pragma once
// The records utility: plain structs to compact JSON and back.
//
//   struct UserData { int level = 1; std::string name; std::vector<int> skins; };
//   STACKWAY_RECORD(UserData, level, name, skins)   // at namespace scope, in UserData's namespace
//
//   std::string text = Engine::JsonUtility::ToJson(data);   // {"level":1,"name":"","skins":[]}
//   std::optional<UserData> back = Engine::JsonUtility::FromJson<UserData>(text);
//
// Output is compact, members in declaration order, floats in their shortest
// exact form (0.1f writes 0.1). Reading ignores unknown keys and leaves missing
// members at their defaults; text that is not JSON, or a member of the wrong
// kind, makes the whole read fail (nullopt / false) and changes nothing.
//
// Member types: bool, integers, float, double, std::string, enums (as
// integers), Vector2/3/4 and Color (as {"x":..} / {"r":..} objects), other
// records, std::vector and std::map<std::string, T> of these.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/NumberRange.h"

namespace Engine {

using OrderedJson = nlohmann::ordered_json;

namespace detail {
// One entry of a record's member list. C is the owning struct and M the member's type; the name
// comes from a string literal in the macro, so the pointer stays valid for the whole run.
template <class C, class M>
struct RecordField {
  const char* name;
  M C::*member;
};
// Lets the macro write RecordField{name, pointer} and have both the owner and the member type
// deduced from the pointer.
template <class C, class M>
RecordField(const char*, M C::*) -> RecordField<C, M>;

// Holds when argument-dependent lookup finds a StackwayRecordFields overload for T, which is why
// the macro must stand in the type's own namespace, ahead of the first read or write. A struct
// derived from a record also matches through its base pointer, but then only the base's members
// are covered unless it declares its own list.
template <class T>
concept Record = requires(const T* t) { StackwayRecordFields(t); };

/// A float as the double of its shortest decimal form, so 0.1f writes 0.1.
double ShortestFloat(float f);

// The overloads are declared before any body because they call each other. Lookup for a
// std::vector or std::map argument does not search this namespace by itself, so a body would miss
// an overload declared after it.
template <class T>
void Write(const T& v, OrderedJson& out);
template <class T>
void Write(const std::vector<T>& v, OrderedJson& out);
template <class T>
void Write(const std::map<std::string, T>& v, OrderedJson& out);
// False means the JSON does not fit T. On false a record or float-vector `out` may be half filled,
// so callers that need all or nothing must pass a scratch value.
template <class T>
bool Read(const OrderedJson& j, T& out);
template <class T>
bool Read(const OrderedJson& j, std::vector<T>& out);
template <class T>
bool Read(const OrderedJson& j, std::map<std::string, T>& out);

// Picks the JSON form at compile time from T alone. Containers do not come here: their overloads
// are more specialised and win.
template <class T>
void Write(const T& v, OrderedJson& out) {
  // The float case has to precede the general arithmetic one: stored directly, 0.1f would widen to
  // a double that prints as 0.10000000149011612.
  if constexpr (std::is_same_v<T, bool>) out = v;
  else if constexpr (std::is_same_v<T, float>) out = ShortestFloat(v);
  else if constexpr (std::is_arithmetic_v<T>) out = v;
  else if constexpr (std::is_enum_v<T>) out = static_cast<std::underlying_type_t<T>>(v);
  else if constexpr (std::is_same_v<T, std::string>) out = v;
  else if constexpr (std::is_same_v<T, Vector2>) out = OrderedJson{{"x", ShortestFloat(v.x)}, {"y", ShortestFloat(v.y)}};
  else if constexpr (std::is_same_v<T, Vector3>)
    out = OrderedJson{{"x", ShortestFloat(v.x)}, {"y", ShortestFloat(v.y)}, {"z", ShortestFloat(v.z)}};
  else if constexpr (std::is_same_v<T, Vector4>)
    out = OrderedJson{{"x", ShortestFloat(v.x)}, {"y", ShortestFloat(v.y)}, {"z", ShortestFloat(v.z)}, {"w", ShortestFloat(v.w)}};
  else if constexpr (std::is_same_v<T, Color>)
    out = OrderedJson{{"r", ShortestFloat(v.r)}, {"g", ShortestFloat(v.g)}, {"b", ShortestFloat(v.b)}, {"a", ShortestFloat(v.a)}};
  else if constexpr (Record<T>) {
    // Assigning a fresh object also drops whatever `out` held before.
    out = OrderedJson::object();
    // The comma fold runs left to right and ordered_json keeps insertion order, so keys come out
    // in the order given to the macro. Indexing creates the key as null and Write then fills it.
    std::apply([&](auto... f) { ((Write(v.*(f.member), out[f.name])), ...); }, StackwayRecordFields(&v));
  } else {
    // The condition depends on T, so it fires only when this branch is instantiated for an
    // unsupported type, not whenever the header is included.
    static_assert(sizeof(T) == 0, "this member type has no JSON form");
  }
}

template <class T>
void Write(const std::vector<T>& v, OrderedJson& out) {
  // Makes an empty vector write [] instead of null, which Read would refuse as not an array.
  out = OrderedJson::array();
  for (const auto& item : v) {
    OrderedJson j;
    Write(item, j);
    out.push_back(std::move(j));
  }
}

template <class T>
void Write(const std::map<std::string, T>& v, OrderedJson& out) {
  // An empty map likewise writes {} and not null. Keys appear in the map's sorted order, not the
  // order they were added.
  out = OrderedJson::object();
  for (const auto& [k, item] : v) Write(item, out[k]);
}

// Fills the named float members of `out` from an object. A missing name keeps its value, so
// {"x":1} changes x alone. Members are set as they are met: {"x":1,"y":"a"} sets x and then
// returns false.
template <class T>
bool ReadFloatMembers(const OrderedJson& j, T& out, std::initializer_list<std::pair<const char*, float T::*>> members) {
  if (!j.is_object()) return false;
  for (auto& [name, m] : members)
    if (auto it = j.find(name); it != j.end()) {
      if (!it->is_number()) return false;
      out.*m = it->template get<float>();
    }
  return true;
}

// The counterpart of Write, choosing by T which JSON kinds are accepted. Branches that finish by
// themselves return directly; the others fall through to the final return true.
template <class T>
bool Read(const OrderedJson& j, T& out) {
  // Must come before the integral case, because bool counts as integral but std::in_range does not
  // accept it. The numbers 0 and 1 are not taken as booleans.
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // A whole number that fits; anything else is refused rather than wrapped.
    if (j.is_number_unsigned()) {
      // Unsigned is tested first because is_number_integer is true for unsigned values too, and
      // reading a huge one as int64 would wrap. For a uint8_t member 255 passes and 256 is
      // refused.
      const auto v = j.get<std::uint64_t>();
      if (!std::in_range<T>(v)) return false;
      out = static_cast<T>(v);
    } else if (j.is_number_integer()) {
      // Reached by values stored as signed, such as negatives. std::in_range compares by
      // mathematical value, so -1 is refused for an unsigned member instead of becoming its
      // maximum.
      const auto v = j.get<std::int64_t>();
      if (!std::in_range<T>(v)) return false;
      out = static_cast<T>(v);
    } else if (j.is_number()) {
      // nlohmann stores numbers written with a point or exponent, such as 3.0 or 1e3, as doubles.
      // The check precedes the cast because converting a double outside T's range is undefined.
      const double d = j.get<double>();
      if (!IsWholeIn<T>(d)) return false;
      out = static_cast<T>(d);
    } else {
      return false;
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    // Whole numbers are accepted too, so 2 reads as 2.0. The range is tested on the double, before
    // any narrowing to float.
    if (!j.is_number() || !IsWithin<T>(j.get<double>())) return false;
    out = j.get<T>();
  } else if constexpr (std::is_enum_v<T>) {
    // Goes through the underlying integer and so inherits its range check. With a uint8_t base 300
    // is refused, while 7 is stored even if no enumerator has that value.
    std::underlying_type_t<T> n{};
    if (!Read(j, n)) return false;
    out = static_cast<T>(n);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return ReadFloatMembers<Vector2>(j, out, {{"x", &Vector2::x}, {"y", &Vector2::y}});
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return ReadFloatMembers<Vector3>(j, out, {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}});
  } else if constexpr (std::is_same_v<T, Vector4>) {
    return ReadFloatMembers<Vector4>(j, out, {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}});
  } else if constexpr (std::is_same_v<T, Color>) {
    return ReadFloatMembers<Color>(j, out, {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}});
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return false;
    bool ok = true;
    // Once one member fails, `ok` short-circuits the rest. The contains test is required, since
    // indexing a const object with an absent key is not allowed. A key that is present with null
    // is not missing: it is read and fails for a number or string.
    std::apply(
        [&](auto... f) {
          ((ok = ok && (!j.contains(f.name) || Read(j[f.name], out.*(f.member)))), ...);
        },
        StackwayRecordFields(&out));
    return ok;
  } else {
    static_assert(sizeof(T) == 0, "this member type has no JSON form");
  }
  return true;
}

template <class T>
bool Read(const OrderedJson& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  // Built aside so that a bad element, as in [1,"a"] for ints, leaves `out` as it was.
  std::vector<T> items;
  items.reserve(j.size());
  for (const auto& e : j) {
    // Elements start from T's defaults, so members missing in an element do not inherit from the
    // old element at that index.
    T item{};
    if (!Read(e, item)) return false;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

template <class T>
bool Read(const OrderedJson& j, std::map<std::string, T>& out) {
  if (!j.is_object()) return false;
  std::map<std::string, T> items;
  for (auto& [k, e] : j.items()) {
    T item{};
    if (!Read(e, item)) return false;
    items.emplace(k, std::move(item));
  }
  // The whole map is replaced: keys that were in `out` but not in the JSON are gone, unlike
  // members of a nested record, which keep their values.
  out = std::move(items);
  return true;
}

std::string Dump(const OrderedJson& j);
std::optional<OrderedJson> Parse(std::string_view text);
}  // namespace detail

class JsonUtility {
 public:
  /// Compact JSON of a record, members in declaration order.
  template <class T>
  static std::string ToJson(const T& record) {
    OrderedJson j;
    detail::Write(record, j);
    return detail::Dump(j);
  }
  /// A record read from JSON; missing members keep their defaults.
  template <class T>
  static std::optional<T> FromJson(std::string_view text) {
    // T needs a default constructor, as its defaults stand in for absent members.
    T record{};
    if (!FromJsonOverwrite(text, record)) return std::nullopt;
    return record;
  }
  /// Reads into an existing record; on failure it is left unchanged.
  template <class T>
  static bool FromJsonOverwrite(std::string_view text, T& record) {
    std::optional<OrderedJson> j = detail::Parse(text);
    // A failed parse ends here, before the record is touched.
    return j && FromJsonValue(*j, record);
  }
  /// The parsed form of a text (the same bounded reader), for callers that
  /// mend a value before reading a record from it; none when it is not JSON.
  static std::optional<OrderedJson> Parse(std::string_view text) { return detail::Parse(text); }
  /// Reads a parsed object into an existing record; on failure it is left unchanged.
  template <class T>
  static bool FromJsonValue(const OrderedJson& j, T& record) {
    // The top level has to be an object, so [1,2] is refused even when T is a vector.
    if (!j.is_object()) return false;
    // Starts from the current record, not from T's defaults, so absent members keep what the
    // caller had. Without the copy, {"level":5,"name":3} would change level before name failed.
    T copy = record;
    if (!detail::Read(j, copy)) return false;
    record = std::move(copy);
    return true;
  }
};

}  // namespace Engine

// Yields its 49th argument. NARGS puts the members ahead of 48 down to 1, so the count slides into
// that place: with three members, the 49th argument is the 46th of the countdown, which is 3.
#define STACKWAY_RECORD_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, n, ...) n
#define STACKWAY_RECORD_NARGS(...) STACKWAY_RECORD_NARGS_(__VA_ARGS__, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
// Ends the chain without a trailing comma.
#define STACKWAY_RECORD_MAP_1(f, x) f(x)
// Applies f to the first member and hands the rest to the next lower macro, so MAP_3(f, a, b, c)
// becomes f(a), f(b), f(c). Each count needs its own macro because a macro does not expand again
// inside itself.
#define STACKWAY_RECORD_MAP_2(f, x, ...) f(x), STACKWAY_RECORD_MAP_1(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_3(f, x, ...) f(x), STACKWAY_RECORD_MAP_2(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_4(f, x, ...) f(x), STACKWAY_RECORD_MAP_3(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_5(f, x, ...) f(x), STACKWAY_RECORD_MAP_4(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_6(f, x, ...) f(x), STACKWAY_RECORD_MAP_5(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_7(f, x, ...) f(x), STACKWAY_RECORD_MAP_6(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_8(f, x, ...) f(x), STACKWAY_RECORD_MAP_7(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_9(f, x, ...) f(x), STACKWAY_RECORD_MAP_8(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_10(f, x, ...) f(x), STACKWAY_RECORD_MAP_9(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_11(f, x, ...) f(x), STACKWAY_RECORD_MAP_10(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_12(f, x, ...) f(x), STACKWAY_RECORD_MAP_11(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_13(f, x, ...) f(x), STACKWAY_RECORD_MAP_12(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_14(f, x, ...) f(x), STACKWAY_RECORD_MAP_13(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_15(f, x, ...) f(x), STACKWAY_RECORD_MAP_14(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_16(f, x, ...) f(x), STACKWAY_RECORD_MAP_15(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_17(f, x, ...) f(x), STACKWAY_RECORD_MAP_16(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_18(f, x, ...) f(x), STACKWAY_RECORD_MAP_17(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_19(f, x, ...) f(x), STACKWAY_RECORD_MAP_18(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_20(f, x, ...) f(x), STACKWAY_RECORD_MAP_19(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_21(f, x, ...) f(x), STACKWAY_RECORD_MAP_20(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_22(f, x, ...) f(x), STACKWAY_RECORD_MAP_21(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_23(f, x, ...) f(x), STACKWAY_RECORD_MAP_22(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_24(f, x, ...) f(x), STACKWAY_RECORD_MAP_23(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_25(f, x, ...) f(x), STACKWAY_RECORD_MAP_24(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_26(f, x, ...) f(x), STACKWAY_RECORD_MAP_25(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_27(f, x, ...) f(x), STACKWAY_RECORD_MAP_26(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_28(f, x, ...) f(x), STACKWAY_RECORD_MAP_27(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_29(f, x, ...) f(x), STACKWAY_RECORD_MAP_28(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_30(f, x, ...) f(x), STACKWAY_RECORD_MAP_29(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_31(f, x, ...) f(x), STACKWAY_RECORD_MAP_30(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_32(f, x, ...) f(x), STACKWAY_RECORD_MAP_31(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_33(f, x, ...) f(x), STACKWAY_RECORD_MAP_32(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_34(f, x, ...) f(x), STACKWAY_RECORD_MAP_33(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_35(f, x, ...) f(x), STACKWAY_RECORD_MAP_34(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_36(f, x, ...) f(x), STACKWAY_RECORD_MAP_35(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_37(f, x, ...) f(x), STACKWAY_RECORD_MAP_36(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_38(f, x, ...) f(x), STACKWAY_RECORD_MAP_37(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_39(f, x, ...) f(x), STACKWAY_RECORD_MAP_38(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_40(f, x, ...) f(x), STACKWAY_RECORD_MAP_39(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_41(f, x, ...) f(x), STACKWAY_RECORD_MAP_40(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_42(f, x, ...) f(x), STACKWAY_RECORD_MAP_41(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_43(f, x, ...) f(x), STACKWAY_RECORD_MAP_42(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_44(f, x, ...) f(x), STACKWAY_RECORD_MAP_43(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_45(f, x, ...) f(x), STACKWAY_RECORD_MAP_44(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_46(f, x, ...) f(x), STACKWAY_RECORD_MAP_45(f, __VA_ARGS__)
#define STACKWAY_RECORD_MAP_47(f, x, ...) f(x), STACKWAY_RECORD_MAP_46(f, __VA_ARGS__)
// The upper limit of members per record. Raising it takes a new MAP macro, one more parameter in
// NARGS_ and one more number in NARGS.
#define STACKWAY_RECORD_MAP_48(f, x, ...) f(x), STACKWAY_RECORD_MAP_47(f, __VA_ARGS__)
#define STACKWAY_RECORD_CAT2(a, b) a##b
// The extra layer expands NARGS to its number first; ## alone would paste the unexpanded name.
#define STACKWAY_RECORD_CAT(a, b) STACKWAY_RECORD_CAT2(a, b)
// The member's identifier becomes the JSON key, so renaming a member changes the stored format.
// StackwayRecordType is the alias set up inside the generated function, as only the member name
// arrives here.
#define STACKWAY_RECORD_FIELD(f) ::Engine::detail::RecordField{#f, &StackwayRecordType::f}
/// Declares the members of a record, in order (see the file comment).
#define STACKWAY_RECORD(Type, ...)                                                    \
  [[maybe_unused]] inline auto StackwayRecordFields(const Type*) {                    \
    using StackwayRecordType = Type;                                                  \
    return std::make_tuple(STACKWAY_RECORD_CAT(STACKWAY_RECORD_MAP_, STACKWAY_RECORD_NARGS(__VA_ARGS__))( \
        STACKWAY_RECORD_FIELD, __VA_ARGS__));                                         \
  }
