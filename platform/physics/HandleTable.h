#pragma once

// HandleTable: finds a scene record by its handle with one index, for the lookups made
// for every body and collider every tick.
//
// Handles are issued in increasing order and never reused, so the table is a window of
// slots from the oldest live handle on: a slot is emptied when its record goes, and the
// empty slots at the front are given back once they are half the table, so a long
// session of loading and unloading levels does not grow it.
//
// A slot is a plain pointer, or a `std::unique_ptr` when the table owns its records (a
// record then goes with its slot).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

template <class T, class Slot = T*>
class HandleTable {
  static_assert(std::is_same_v<Slot, T*> || std::is_same_v<Slot, std::unique_ptr<T>>);

 public:
  // The record of `handle`, or nullptr when it is gone or was never issued.
  T* Find(std::uint32_t handle) const {
    if (handle < first_) return nullptr;
    const std::size_t i = handle - first_;
    if (i >= slots_.size()) return nullptr;
    if constexpr (std::is_pointer_v<Slot>) return slots_[i];
    else return slots_[i].get();
  }

  // Enters a record under a handle newer than every handle entered before.
  void Put(std::uint32_t handle, Slot record) {
    if (slots_.empty()) first_ = handle;
    const std::size_t i = handle - first_;
    if (slots_.size() <= i) slots_.resize(i + 1);
    slots_[i] = std::move(record);
  }

  // The handle of the oldest live record, 0 when none is live.
  std::uint32_t Oldest() const {
    return leadingEmpty_ < slots_.size() ? first_ + static_cast<std::uint32_t>(leadingEmpty_) : 0;
  }

  void Drop(std::uint32_t handle) {
    if (handle < first_ || handle - first_ >= slots_.size()) return;
    slots_[handle - first_] = nullptr;
    while (leadingEmpty_ < slots_.size() && !slots_[leadingEmpty_]) ++leadingEmpty_;
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    if (leadingEmpty_ >= slots_.size()) {
      slots_.clear();
      leadingEmpty_ = 0;
    } else if (2 * leadingEmpty_ >= slots_.size()) {
      slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(leadingEmpty_));
      first_ += static_cast<std::uint32_t>(leadingEmpty_);
      leadingEmpty_ = 0;
    }
  }

  // Slots held, live or empty (for tests).
  std::size_t capacity() const { return slots_.size(); }

 private:
  std::vector<Slot> slots_;
  std::uint32_t first_ = 0;       // the handle of slots_[0]
  std::size_t leadingEmpty_ = 0;  // empty slots at the front
};

}  // namespace Engine
