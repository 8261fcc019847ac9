/*
 * Sends the listed passengers walking once two conditions meet: the trigger callbacks have set
 * `pointBus`, and the drive control found in Start reports `isStop`. Update then asks each
 * passenger's EnemyMoveBus to move, every frame, until either condition ends.
 */
#include "game/BusStop.h"

#include "game/EnemyMoveBus.h"
#include "game/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"

Engine::Ref<BusStop> BusStop::Ins;

STACKWAY_REGISTER_TYPE(BusStop, "BusStop") {
  type.Field("listCharacterBus", &BusStop::listCharacterBus)
      .Field("gameManager", &BusStop::gameManager)
      .Field("pointBus", &BusStop::pointBus);
}

void BusStop::Awake() { Ins = this; }

void BusStop::Start() {
  Engine::Object* holder = Engine::Object::Find("GameManager");
  gameManager = holder ? holder->GetComponent<GameManager>() : nullptr;
  // Without a drive control Update returns early every frame, so nobody walks.
  if (!gameManager) Engine::Debug::LogWarning("bus stop '" + gameObject().name() + "' found no drive control named GameManager");
}

void BusStop::Update() {
  if (!gameManager || !gameManager->isStop || !pointBus) return;
  // Issued again every frame the bus stands here; an agent keeps the goal it has.
  if (walkers_.size() < listCharacterBus.size()) walkers_.resize(listCharacterBus.size());
  // Slot i caches the walker of passenger i. Empty references and objects without an EnemyMoveBus
  // are skipped.
  for (std::size_t i = 0; i < listCharacterBus.size(); ++i)
    if (Engine::Object* waiting = listCharacterBus[i].get())
      if (auto* walker = walkers_[i].On(*waiting)) walker->SetMove();
}

void BusStop::OnTriggerEnter(Engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) pointBus = true;
}

void BusStop::OnTriggerExit(Engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) pointBus = false;
}
