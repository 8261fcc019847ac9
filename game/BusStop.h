#pragma once
// A bus stop: while the bus stands inside the stop's trigger volume, every
// frame sends the stop's waiting passengers walking to their places at the bus.

#include <vector>

#include "game/FoundComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Collider;
class Object;
}  // namespace Engine

class EnemyMoveBus;
class GameManager;

class BusStop : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::Object>> listCharacterBus;  // waiting passengers, each with an EnemyMoveBus
  Engine::Ref<GameManager> gameManager;  // the drive control of the object named "GameManager"
  bool pointBus = false;                 // an object tagged "Player" is inside the volume

  // The registered stop: the last one created wins; nothing reads it.
  static Engine::Ref<BusStop> Ins;

  void Awake() override;   // takes `Ins`
  void Start() override;   // finds `gameManager`
  void Update() override;  // sends the passengers while the bus stands here
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  std::vector<FoundComponent<EnemyMoveBus>> walkers_;  // of listCharacterBus, in its order
};
