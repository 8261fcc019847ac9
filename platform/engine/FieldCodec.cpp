/*
 * Turns JSON values into field values and words the refusals. The codecs at the end lean on the
 * detail helpers: Quaternion and Color on ReadFloats, Ref<Object> on ReadObjectRef. A false return
 * means the reason has been recorded, by Fail here or by the context itself when a path does not
 * resolve, so callers pass false on without a second message.
 */
#include "platform/engine/FieldCodec.h"

#include "platform/engine/Object.h"

namespace Engine {
namespace detail {

std::string JsonKind(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "the text " + v.dump();
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + v.dump();
    default: return "an unreadable value";
  }
}

// JSON true and false are not numbers here and are refused. Whole numbers come out as double too,
// so callers test range and fraction on one type.
bool ReadNumber(const Json& v, double& out, FieldReadContext& ctx) {
  if (!v.is_number()) {
    ctx.Fail("expected a number, got " + JsonKind(v));
    return false;
  }
  out = v.get<double>();
  return true;
}

std::string OutOfBound(const Json& v, double bound) {
  // Cast to a whole number for the text: a bound of 1000 reads "1000", where std::to_string of the
  // double gives "1000.000000".
  const std::string b = std::to_string(static_cast<long long>(bound));
  return "expected a number from -" + b + " to " + b + ", got " + v.dump();
}

// Items are stored as they pass, so a failure at item 2 leaves items 0 and 1 already overwritten;
// a caller that must keep its old value reads into a local first.
bool ReadFloats(const Json& v, float* out, int count, int minCount, FieldReadContext& ctx, double bound) {
  if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > count) {
    ctx.Fail("expected a list of " + std::to_string(count) + " numbers, got " +
             (v.is_array() ? "a list of " + std::to_string(v.size()) : JsonKind(v)));
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) {
      ctx.Fail("expected a list of " + std::to_string(count) + " numbers, item " + std::to_string(i) + " is " +
               JsonKind(v[i]));
      return false;
    }
    const double d = v[i].get<double>();
    // Tested as double, before the narrowing to float can round the value.
    if (!IsWithinBound(d, bound)) {
      ctx.Fail("item " + std::to_string(i) + ": " + OutOfBound(v[i], bound));
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  return true;
}

bool ReadObjectRef(const Json& v, Object*& out, bool allowPrefab, FieldReadContext& ctx) {
  // A null result stands for "no object" and for failure alike; the return value tells them apart.
  out = nullptr;
  if (v.is_null()) return true;
  if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
    out = ctx.ResolveObject(v["ref"].get<std::string>());
    return out != nullptr;
  }
  if (allowPrefab && v.is_object() && v.size() == 1 && v.contains("prefab") && v["prefab"].is_string()) {
    out = ctx.LoadPrefab(v["prefab"].get<std::string>());
    return out != nullptr;
  }
  ctx.Fail(std::string("expected {\"ref\": \"path\"}") + (allowPrefab ? ", {\"prefab\": \"path\"}" : "") +
           " or null, got " + JsonKind(v));
  return false;
}

Component* FindComponentOfType(Object& object, std::type_index, bool (*isType)(Component*)) {
  for (auto& c : object.components())
    if (isType(c.get())) return c.get();
  return nullptr;
}

}  // namespace detail

bool FieldCodec<std::string>::Read(const Json& v, std::string& out, FieldReadContext& ctx) {
  if (!v.is_string()) {
    ctx.Fail("expected a text, got " + detail::JsonKind(v));
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool FieldCodec<Quaternion>::Read(const Json& v, Quaternion& out, FieldReadContext& ctx) {
  Vector3 e;
  if (!detail::ReadFloats(v, &e.x, 3, 3, ctx)) return false;
  out = Euler(e);
  return true;
}

bool FieldCodec<Color>::Read(const Json& v, Color& out, FieldReadContext& ctx) {
  // Alpha is preset: [1, 0, 0] fills three items and leaves the fourth at 1.
  float c[4] = {0, 0, 0, 1};
  if (!detail::ReadFloats(v, c, 4, 3, ctx)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool FieldCodec<Ref<Object>>::Read(const Json& v, Ref<Object>& out, FieldReadContext& ctx) {
  Object* o = nullptr;
  if (!detail::ReadObjectRef(v, o, true, ctx)) return false;
  out = o;
  return true;
}

void FieldCodec<Ref<Object>>::Copy(const Ref<Object>& from, Ref<Object>& to, const FieldCopyContext& ctx) {
  Object* o = from.get();
  // A target inside the copied hierarchy becomes its copy; one outside it stays shared with the
  // original.
  to = o ? static_cast<Object*>(ctx.Remap(o)) : nullptr;
}

}  // namespace Engine
