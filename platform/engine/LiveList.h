#pragma once
// LiveList<T>: the components one system steps every frame, held weakly.
//
// A component joins when it becomes live and leaves when it stops; one that dies
// without leaving simply drops out, because the list holds `Ref`s. Stepping may
// change the list: a component that joins during a walk is stepped from the next
// walk on, and one that leaves during a walk leaves a hole that is cleared when the
// walk ends, so the walk never sees a container that moved under it. Items keep the
// order in which they joined.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

template <class T>
class LiveList {
 public:
  /// Joins `item` at the end; a second join of the same item is ignored.
  void Add(T& item) {
    if (std::none_of(items_.begin(), items_.end(), [&](const Ref<T>& r) { return r.get() == &item; }))
      items_.emplace_back(&item);
  }

  /// Leaves a hole where `item` stood; the next walk clears it.
  void Remove(T& item) {
    for (Ref<T>& r : items_)
      if (r.get() == &item) r = nullptr;
  }

  /// Calls `step(T&)` for every item live when the walk began, in joining order,
  /// then clears the holes.
  template <class F>
  void ForEach(F&& step) {
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n && i < items_.size(); ++i) {
      if (T* item = items_[i].get()) step(*item);
    }
    std::erase_if(items_, [](const Ref<T>& r) { return !r; });
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace Engine
