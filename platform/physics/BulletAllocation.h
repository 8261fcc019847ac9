#pragma once

// How Bullet's memory is taken from the heap.
//
// Bullet asks for every block with an alignment (16 bytes, now and then more). Its own
// answer asks malloc for the size plus a pointer plus the alignment less one, and keeps
// malloc's pointer in front of the block: 24 to 32 bytes more on each block, six blocks
// for every static box of a level. malloc already aligns its blocks for any fundamental
// type, 16 bytes on the platforms we build for, so these ask it for the size alone and
// turn to aligned_alloc only for larger alignments.
//
// The physics installs them in Bullet before the program starts (BulletScene.cpp): a
// block must be freed by the functions that made it, and Bullet objects may be made
// before the first scene is (a test's collision configuration kept in a static).
// Physics layer only; single-threaded like Bullet's use here.

#include <cstddef>

namespace Engine::BulletDetail {

// A block of `size` bytes aligned to `alignment` (a power of two), zeroed as Bullet's
// own answer zeroes it; nullptr when the heap has no room.
void* AllocateAligned(std::size_t size, int alignment);
// Frees a block made by AllocateAligned; nullptr is ignored.
void FreeAligned(void* block);

}  // namespace Engine::BulletDetail
