#pragma once
// The drive control: turns the player's hold and release into motion along the
// route. It never moves anything itself; it switches the spline follower of
// `vehicleParent` on and off, sets its direction and rotation offset, and
// publishes the drive flags the vehicle, bus and decorations read.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Object;
class Transform;
class SplineFollower;
}  // namespace Engine

class GameManager : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Object> newVehicle;        // template placed after a crash
  Engine::Ref<Engine::Transform> vehicleParent;  // carries the spline follower
  Engine::Vector3 hitPos{0, 0, 0};               // world position for a fresh vehicle
  bool isRun = false;                            // while true the per-frame rule does nothing
  int n = 0;                                     // vehicles placed by ClonePop
  bool isVehicleHitCar = false;                  // request to run ClonePop (level data)
  bool isOnce = false;                           // ClonePop has placed its vehicle
  bool isStart = false;                          // cleared by ClonePop

  // The registered drive control: the first live one wins; never cleared.
  static Engine::Ref<GameManager> instance;
  /// The registered drive control, or null while there is none.
  static GameManager* Current() { return instance.get(); }

  bool isStop = false;          // the player has let go
  bool checkStopPoint = false;  // the vehicle has come to rest after a release
  bool isUpRun = false;         // driving forward
  bool isBackRun = false;       // driving backward

  void Awake() override;   // claims `instance`
  void Start() override;   // follow switch off: stand until the first hold
  void Update() override;  // input to drive

  Engine::Routine StopMove1();  // stop after a hold longer than 0.5 s
  Engine::Routine StopMove2();  // stop after a shorter hold
  Engine::Routine ClonePop();   // a fresh vehicle at `hitPos`, 2.5 s on
  void VehiHitPos1();           // a fresh vehicle at `hitPos`, at once

  // The follower on `vehicleParent`, or none when the level data gives none.
  Engine::SplineFollower* follower() const;

 private:
  float time1 = 0;  // game time of the last primary-pointer press, s
  float time2 = 0;  // game time of the last forward release, s

  void SetFollow(bool on) const;
  // Both stop sequences: the follower goes off after this frame's rules.
  Engine::Routine StopAfterThisFrame();
  void StartStop(float heldSeconds);
};
