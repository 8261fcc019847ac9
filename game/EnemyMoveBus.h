#pragma once
// A passenger waiting at a bus stop. Its stop sends it walking to its place
// at the bus; a turning marker on the way glides it onto that place, and once
// it meets the bus ("PosBus") it has boarded: its agent stays off for good and
// it rides along with the bus.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace Engine

class EnemyMoveBus : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Transform> _destination;  // where the passenger walks to
  Engine::Ref<Engine::NavMeshAgent> navMesh;    // the agent on its object, taken before the first frame
  bool isCollider = false;                      // boarded; never cleared

  // Seconds of the glide onto `_destination` after a turning marker.
  static constexpr float kGlideSeconds = 0.5f;

  void Start() override;   // takes `navMesh`; own box collider becomes a trigger
  void Update() override;  // a boarded passenger's agent is switched off
  void OnTriggerEnter(Engine::Collider& other) override;

  // Points the agent at `_destination`; nothing without an agent.
  void SetMove();
};
