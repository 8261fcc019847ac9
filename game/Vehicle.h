#pragma once
// The player's vehicle in the vehicle levels. It rides under the drive
// control's vehicle parent and reacts to what its trigger volume meets: boxes
// show riding figures, a checkpoint turns the carried load into a money stack,
// a crossing car ends the level in a crash, the steps unload the stack, the
// "Ground" stretch rolls it home, turn zones play the turning animations.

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

class CamFollower;

class Vehicle : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::Object>> boxList;        // carried boxes released on a crash
  std::vector<Engine::Ref<Engine::Object>> listCharacter;  // riding figures, shown in order
  Engine::Ref<Engine::Transform> boxPlacement;             // parent of the carried items
  Engine::Ref<Engine::Transform> stockPlacement;           // parent of the money stack
  Engine::Ref<Engine::Transform> cameraPlacement;          // not used by the game
  std::vector<Engine::Ref<Engine::Object>> moneyPoint;     // money item templates (at least one)
  std::vector<Engine::Ref<Engine::Object>> listPassenger;  // not used by the game
  bool isOnce = false;                // the checkpoint being touched has been served
  bool isHit = false;                 // the stack was released after a crash
  Engine::Ref<Engine::Object> characterDrive;  // the driver figure
  bool isStep = false;                // unloading in progress
  bool isRun = false;                 // the unloading steps were reached
  Engine::Ref<Engine::Object> motoOfPlayer;    // the motorbike body
  float n = 0;                        // height added to each new money item
  float k = 0;                        // grows by 0.5 per converted item
  Engine::Ref<Engine::Object> cameraFollow;    // the camera carrying CamFollower
  std::vector<Engine::Ref<Engine::Rigidbody>> ragDoll;  // not used by the game
  bool isBox = false;                 // a box was collected and no crash happened since

  // The registered vehicle: the first live one wins; never cleared.
  static Engine::Ref<Vehicle> instance;

  void Awake() override;  // claims `instance`
  void Start() override;  // takes the animation controller of its object
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  // 0.1 s after a crash: the load and the money stack go to physics.
  void CheckingCarHit();

  // Unloading: the money stack slides along its own -Z at this speed, units/s.
  static constexpr float kUnloadSpeed = 3.8f;

 private:
  int indexCharacter = 0;  // next figure to show
  Engine::Vector3 hitPos{0, 0, 0};
  Engine::Vector3 camPos{0, 0, 0};
  Engine::Ref<Engine::Animator> animPlayer;
  bool isTurn = false;  // inside a turn zone
  FoundComponent<CamFollower> camera_;  // on cameraFollow, asked every frame of unloading

  void CollectBox(Engine::Object& box);
  void ConvertLoad(Engine::Object& checkpoint);
  void Crash();
  void BeginUnloading();
  void FinalStretch();
  void EnterTurn(const char* trigger);
  void UnloadStep();
};
