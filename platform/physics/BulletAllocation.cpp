/*
 * Small alignments are served by calloc and larger ones by aligned_alloc plus memset, so free can
 * release both kinds.
 */
#include "platform/physics/BulletAllocation.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Engine::BulletDetail {

void* AllocateAligned(std::size_t size, int alignment) {
  const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : 1;
  if (align <= alignof(std::max_align_t)) return std::calloc(1, size ? size : 1);
  // Rounding up below would wrap for sizes this close to SIZE_MAX.
  if (size > SIZE_MAX - align) return nullptr;
  // aligned_alloc takes whole multiples of the alignment only.
  const std::size_t rounded = (size + align - 1) / align * align;
  // Size 20 at alignment 32 rounds to 32; size 0 still takes one unit.
  void* block = std::aligned_alloc(align, rounded ? rounded : align);
  if (block) std::memset(block, 0, rounded);
  return block;
}

void FreeAligned(void* block) { std::free(block); }

}  // namespace Engine::BulletDetail
