#pragma once
// Per-frame work of other layers (physics, input, tweens, animators, audio,
// rendering) plugs into the frame loop as a System reached through the world:
//
//   class PhysicsWorld : public Engine::System {
//    public:
//     explicit PhysicsWorld(Engine::World&);            // or a default constructor
//     Engine::PhaseMask phases() const override { return Engine::PhaseBit(Engine::SystemPhase::FixedTick); }
//     void Run(Engine::SystemPhase phase) override;     // once per phase per frame (per tick for FixedTick)
//   };
//   auto& physics = world.Get<PhysicsWorld>();          // made and attached on first use
//
// Within a phase, systems run by ascending order(), then in order of creation.
// Systems are destroyed after every object, so components may still call into
// them from OnDisable/OnDestroy during teardown.

#include <cstdint>

namespace Engine {

/// Where in the frame a system runs (see World.h for the whole order).
enum class SystemPhase : uint8_t {
  FixedTick,      // each 0.02 s physics tick, after the behaviours' FixedUpdate
  SamplingInput,  // before Update
  AfterUpdate,    // after the due sequences and pending starts, before LateUpdate (tweens, animators, particles, audio)
  LateFrame,      // after LateUpdate
  Render,         // drawing and screen capture (the renderer skips it when headless)
  EndOfFrame,     // after the deferred destruction
  Count
};

using PhaseMask = uint32_t;
constexpr PhaseMask PhaseBit(SystemPhase p) { return PhaseMask(1) << static_cast<unsigned>(p); }

class System {
 public:
  virtual ~System() = default;
  /// The phases this system runs in; read once, when it is attached.
  virtual PhaseMask phases() const { return 0; }
  /// Order within a phase; lower runs first.
  virtual int order() const { return 0; }
  /// Runs the system's work for `phase`.
  virtual void Run(SystemPhase /*phase*/) {}
};

}  // namespace Engine
