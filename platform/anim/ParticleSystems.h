#pragma once

#include <cstdint>
#include "platform/engine/LiveList.h"
#include "platform/engine/System.h"

namespace Engine {

class ParticleSystem;

// Steps every live particle system once a frame, after the per-frame rules; a spent one
// is left out until it is played again.
class ParticleSystems : public System {
 public:
  PhaseMask phases() const override { return PhaseBit(SystemPhase::AfterUpdate); }
  int order() const override { return 60; }
  void Run(SystemPhase phase) override;

  // Joins a system that became live or was played; a second join is ignored.
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  // Seeds for systems that set none: the same sequence in every run of a world.
  std::uint32_t NextSeed() { return ++seeds_ * 2654435761u; }

 private:
  LiveList<ParticleSystem> systems_;
  std::uint32_t seeds_ = 0;
};

}  // namespace Engine
