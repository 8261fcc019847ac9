#pragma once

#include "platform/engine/FieldCodec.h"

namespace Engine {

class Collider;

namespace detail {
// Tells the collider that one of its fields was written (Collider.cpp).
void ColliderFieldWritten(Collider& owner);
}  // namespace detail

// A public field of a collider that tells its collider when it is written, so that the
// physics looks again at the colliders whose fields were written and not at every
// collider each tick. It reads as its value; a part of it is changed by writing the whole
// (`box.size = {2, box.size->y, box.size->z}`).
template <class T>
class ColliderField {
 public:
  ColliderField(Collider& owner, T value) : owner_(&owner), value_(value) {}
  // A collider's field is part of that collider: copying one copies the value only.
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const T& value) {
    value_ = value;
    detail::ColliderFieldWritten(*owner_);
    return *this;
  }

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  Collider* owner_;
  T value_;
};

// Level data and copies: as the plain value.
template <class T>
struct FieldCodec<ColliderField<T>> {
  static bool Read(const Json& v, ColliderField<T>& out, FieldReadContext& ctx) {
    T value = out.get();
    if (!FieldCodec<T>::Read(v, value, ctx)) return false;
    out = value;
    return true;
  }
  static void Copy(const ColliderField<T>& from, ColliderField<T>& to, const FieldCopyContext&) { to = from; }
};

}  // namespace Engine
