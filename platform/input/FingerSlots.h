#pragma once
// Fingers as the program counts them: a backend's own finger ids (SDL's, the
// browser's) mapped to the slots 0..4 that touches are reported in. A new
// finger takes the lowest free slot; a lifted finger frees its slot; a sixth
// finger on the screen is not followed.

#include <array>
#include <cstdint>

namespace Engine {

class FingerSlots {
 public:
  static constexpr int kSlots = 5;

  /// The slot of `finger`; with `create`, a free slot for a new finger. -1 when
  /// the finger is unknown (and not created) or every slot is taken.
  int Slot(std::int64_t finger, bool create) {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (used_[i] && ids_[i] == finger) return static_cast<int>(i);
    if (!create) return -1;
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (!used_[i]) {
        used_[i] = true;
        ids_[i] = finger;
        return static_cast<int>(i);
      }
    return -1;
  }
  /// The finger of `slot` was lifted or its touch canceled.
  void Free(int slot) {
    if (slot >= 0 && slot < kSlots) used_[static_cast<std::size_t>(slot)] = false;
  }
  void Clear() { used_.fill(false); }

 private:
  std::array<std::int64_t, kSlots> ids_{};
  std::array<bool, kSlots> used_{};
};

}  // namespace Engine
