#pragma once

// SlotFlags: a flag for each place of a list, taken in the order of the list. The physics
// flags the colliders to look at next tick by their place in its list: finding them costs
// a bit for each listed collider, and no sorting, however few are flagged.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class SlotFlags {
 public:
  void Set(std::size_t slot) {
    if (slot / 64 >= words_.size()) words_.resize(slot / 64 + 1, 0);
    words_[slot / 64] |= Bit(slot);
  }
  void Clear(std::size_t slot) {
    if (slot / 64 < words_.size()) words_[slot / 64] &= ~Bit(slot);
  }
  bool Test(std::size_t slot) const { return slot / 64 < words_.size() && (words_[slot / 64] & Bit(slot)) != 0; }
  // The list's last item took the place `to`: its flag goes with it, and `from` is clear.
  void Move(std::size_t from, std::size_t to) {
    const bool set = Test(from);
    Clear(from);
    if (set) Set(to);
    else Clear(to);
  }
  // Clears every flag, calling visit(slot) for each that was set, lowest first. A flag
  // set again while its slot is visited stays set for the next time.
  template <class Visit>
  void TakeEach(Visit visit) {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      std::uint64_t bits = words_[w];
      words_[w] = 0;
      while (bits) {
        visit(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        bits &= bits - 1;
      }
    }
  }
  void ClearAll() { words_.assign(words_.size(), 0); }

 private:
  static std::uint64_t Bit(std::size_t slot) { return std::uint64_t{1} << (slot % 64); }
  std::vector<std::uint64_t> words_;
};

}  // namespace Engine
