#pragma once
// Weak handles to things that can die.
//
// Every scene object, component and loaded asset derives from `Trackable` and
// so carries a life token: a small shared block that says whether its owner
// still exists, made when the first Ref to the owner is (most of a large level's
// objects never get one). `Ref<T>` holds the target's address together with that block,
// so code may keep a `Ref` across frames and simply test it: once the target
// has been removed (at the end-of-frame destruction, never before) the test is
// false and `get()` returns nullptr. A destroyed object compares equal to none.
//
// Everything runs on the main thread, so the block's count is not atomic.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

namespace detail {
struct LifeBlock {
  uint32_t refs = 1;   // the owner's token plus every Ref that points here
  bool alive = true;   // false once the owner is gone
};
inline void Retain(LifeBlock* b) { if (b) ++b->refs; }
inline void Release(LifeBlock* b) {
  if (b && --b->refs == 0) delete b;
}
}  // namespace detail

/// The owner's side of a life token: alive from construction to destruction.
class LifeToken {
 public:
  LifeToken() = default;
  ~LifeToken() {
    if (!block_) return;
    block_->alive = false;
    detail::Release(block_);
  }
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;
  /// The block shared with every Ref, made for the first.
  detail::LifeBlock* block() {
    if (!block_) block_ = new detail::LifeBlock;
    return block_;
  }

 private:
  detail::LifeBlock* block_ = nullptr;
};

/// Base of everything a Ref may point to: objects, components, assets.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;
  /// The life token shared with every Ref to this.
  LifeToken& lifeToken() { return token_; }

 private:
  LifeToken token_;
};

/// A weak handle; see the file comment. T may be incomplete where a Ref is only
/// stored, copied or tested; making one from a pointer needs T complete.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), block_(target ? BlockOf(target) : nullptr) { detail::Retain(block_); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), block_(other.block_) { detail::Retain(block_); }
  Ref(const Ref& other) : ptr_(other.ptr_), block_(other.block_) { detail::Retain(block_); }
  Ref(Ref&& other) noexcept : ptr_(other.ptr_), block_(other.block_) {
    other.ptr_ = nullptr;
    other.block_ = nullptr;
  }
  Ref& operator=(const Ref& other) {
    detail::Retain(other.block_);
    detail::Release(block_);
    ptr_ = other.ptr_;
    block_ = other.block_;
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      detail::Release(block_);
      ptr_ = other.ptr_;
      block_ = other.block_;
      other.ptr_ = nullptr;
      other.block_ = nullptr;
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  ~Ref() { detail::Release(block_); }

  /// The target, or nullptr once it has been destroyed (or was never set).
  T* get() const { return block_ && block_->alive ? ptr_ : nullptr; }
  /// True while the target exists.
  explicit operator bool() const { return block_ && block_->alive; }
  T* operator->() const {
    assert(get() && "Ref used after its target was destroyed");
    return ptr_;
  }
  T& operator*() const {
    assert(get() && "Ref used after its target was destroyed");
    return *ptr_;
  }
  void reset() {
    detail::Release(block_);
    ptr_ = nullptr;
    block_ = nullptr;
  }

  /// A destroyed target compares equal to none and to other dead refs.
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) { return a.get() == b.get(); }
  template <class U>
  friend bool operator==(const Ref& a, const U* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  static detail::LifeBlock* BlockOf(T* target) {
    return static_cast<Trackable*>(target)->lifeToken().block();
  }
  T* ptr_ = nullptr;
  detail::LifeBlock* block_ = nullptr;
};

}  // namespace Engine
