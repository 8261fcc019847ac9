#pragma once
// A passenger waiting at a bus stop. Its stop sends it walking to its place
// at the bus; a turning marker on the way glides it onto that place, and once
// it meets the bus ("PosBus") it has boarded: its agent stays off for good and
// it rides along with the bus while the bus drives. It rides by keeping its
// place on the bus rather than as the bus's child: a crashed bus goes to the
// physics, and a solid passenger carried inside it would keep shoving it on.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace Engine

class BusController;

class EnemyMoveBus : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Transform> _destination;  // where the passenger walks to
  Engine::Ref<Engine::NavMeshAgent> navMesh;    // the agent on its object, taken before the first frame
  bool isCollider = false;                      // boarded; never cleared

  // Seconds of the glide onto `_destination` after a turning marker.
  static constexpr float kGlideSeconds = 0.5f;

  void Start() override;   // takes `navMesh`; own box collider becomes a trigger
  void Update() override;      // a boarded passenger's agent is switched off
  void LateUpdate() override;  // a boarded passenger keeps its place on the moving bus
  void OnTriggerEnter(Engine::Collider& other) override;

  // Points the agent at `_destination`; nothing without an agent.
  void SetMove();

 private:
  Engine::Ref<Engine::Transform> seat_;   // the "PosBus" object it boarded at
  Engine::Ref<BusController> carrier_;    // the bus above that object, if any
  Engine::Vector3 seatPosition_{0, 0, 0};  // its place in the seat's frame
  Engine::Quaternion seatRotation_{1, 0, 0, 0};

  void Board(Engine::Transform& seat);
  // Until the bus crashes; with no bus above the seat, as long as the seat exists.
  bool Riding() const;
};
