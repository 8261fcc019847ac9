/*
 * Forwards the static calls to the RandomSource of the current world, so callers share one
 * sequence and each draw or reseed changes what the others get next.
 */
#include "platform/engine/Random.h"

#include "platform/engine/RandomSource.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
RandomSource& Source() { return World::Require().Get<RandomSource>(); }
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
float Random::Range(float min, float max) { return Source().Range(min, max); }
float Random::value() { return Source().Value(); }
void Random::InitState(uint32_t seed) { Source().Seed(seed); }

}  // namespace Engine
