#pragma once
// How a vibration shows on the desktop in a window: the main camera shakes
// for the pulse's duration, harder for a higher amplitude. The offset is put on
// the camera after the after-all-updates rules and taken off again at the end
// of the frame, so only the drawn picture moves: camera rules never see it,
// and it draws on no random source, so replays stay exact. Headless runs have
// no picture and no shake.

#include "platform/engine/Ref.h"
#include "platform/engine/System.h"
#include "platform/engine/Math.h"

namespace Engine {
class Transform;
class World;
}  // namespace Engine

namespace Android {

struct VibrationPulse;

class VibrationShake : public Engine::System {
 public:
  explicit VibrationShake(Engine::World& world);

  Engine::PhaseMask phases() const override {
    return Engine::PhaseBit(Engine::SystemPhase::LateFrame) | Engine::PhaseBit(Engine::SystemPhase::EndOfFrame);
  }
  void Run(Engine::SystemPhase phase) override;

  /// Starts (or lengthens and strengthens) the shake for one pulse.
  void Start(const VibrationPulse& pulse);

  /// Largest offset, in world units, at full amplitude.
  static constexpr float kMaxOffset = 0.12f;

 private:
  bool _enabled;
  float _remaining = 0.0f;
  float _strength = 0.0f;  // 0..1
  Engine::Ref<Engine::Transform> _moved;
  Engine::Vector3 _restore{0.0f};  // the camera's own position while the offset is on
};

}  // namespace Android
