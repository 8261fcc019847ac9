#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

/// The components of one kind that are enabled on active objects right now.
/// Components add themselves in OnEnable and leave in OnDisable, which the
/// engine always runs before one is destroyed, so the list never holds a
/// dead pointer and the renderer never walks the whole scene to find them.
template <class T>
class EnabledList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;  // in order of enabling
};

}  // namespace Engine
