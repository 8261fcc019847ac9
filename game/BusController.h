#pragma once
// The player's bus in the bus levels. It rides under the drive control's
// vehicle parent and reacts to what its trigger volume meets: boxes ride on
// the bus, a checkpoint turns them into a money stack, a crossing car ends the
// level in a crash, the steps unload the stack, bus-stop zones open the doors,
// turn zones play the turning animations. Unlike the vehicle it stays enabled
// after a crash, so the secondary button still restarts the level.

#include <vector>

#include "game/FoundComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
class Collider;
class Object;
class Rigidbody;
class Transform;
}  // namespace Engine

class BusController : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::Object>> boxList;  // carried boxes, in collection order
  Engine::Ref<Engine::Transform> boxPlacement;       // parent of the carried boxes
  Engine::Ref<Engine::Transform> stockPlacement;     // parent of the money stack
  Engine::Ref<Engine::Transform> cameraPlacement;    // not used by the game
  std::vector<Engine::Ref<Engine::Object>> moneyPoint;  // money item templates (at least one)
  bool isPickUp = false;   // inside a pick-up zone; the doors read it
  bool isOnce = false;     // the checkpoint being touched has been served
  bool isHit = false;      // the stack was released after a crash
  Engine::Ref<Engine::Object> characterBus;  // the driver figure, with its own animator
  bool isStep = false;     // unloading in progress
  int b = 0;               // door counter: 0 at start, 1 inside a pick-up zone, 2 after leaving one
  float n = 0;             // not used by the bus
  float k = 0;             // grows by 0.5 per converted item
  std::vector<Engine::Ref<Engine::Object>> listCharacter;          // passengers that go limp on a crash
  std::vector<Engine::Ref<Engine::Object>> listAnimatorCharacter;  // passengers animating while `isBox`
  std::vector<Engine::Ref<Engine::Rigidbody>> ragDoll;             // not used by the game
  bool isBox = false;      // passengers animate while true; true from the start, false after a crash

  // The registered bus: the first live one wins; never cleared.
  static Engine::Ref<BusController> instance;

  void Awake() override;   // claims `instance`
  void Start() override;   // b = 0, isBox = true, takes the animator of its object
  void Update() override;  // unloading, restart key, passengers' and own animation
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  // 0.1 s after a crash: the carried boxes and the money stack go to physics.
  void CheckingCarHit();

  // Unloading: the money stack slides along its own -Z at this speed, units/s.
  static constexpr float kUnloadSpeed = 3.8f;
  // Seconds from a car contact to the failure panel.
  static constexpr float kFailDelay = 1.6f;

 private:
  int indexCharacter = 0;  // boxes collected; nothing reads it
  Engine::Vector3 hitPos{0, 0, 0};
  Engine::Vector3 camPos{0, 0, 0};
  Engine::Ref<Engine::Animator> animPlayer;
  bool isTurn = false;  // inside a turn zone
  // The animators of listAnimatorCharacter, in its order, asked every frame.
  std::vector<FoundComponent<Engine::Animator>> passengerAnimators_;

  void CollectBox(Engine::Object& box);
  void ConvertLoad(Engine::Object& checkpoint);
  void Crash();
  void BeginUnloading();
  void EnterTurn(const char* trigger);
  void UnloadStep();
  void AnimatePassengers();
};
