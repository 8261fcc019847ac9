/*
 * Turns pointer and key state into settings on the spline follower and into drive flags. Update
 * handles the backward keys before the forward input, so the forward direction wins when both are
 * held. A release starts a short coroutine that switches following off, while ClonePop and
 * VehiHitPos1 put a new vehicle copy under the parent.
 */
#include "game/GameManager.h"

#include <fmt/format.h>

#include "game/InGameUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/motion/SplineFollower.h"

Engine::Ref<GameManager> GameManager::instance;

// StartCoroutine finds the routines by these strings, so renaming one here means changing the
// calls in Update and StartStop too.
STACKWAY_REGISTER_TYPE(GameManager, "GameManager") {
  type.Field("newVehicle", &GameManager::newVehicle)
      .Field("vehicleParent", &GameManager::vehicleParent)
      .Field("hitPos", &GameManager::hitPos)
      .Field("isRun", &GameManager::isRun)
      .Field("n", &GameManager::n)
      .Field("isVehicleHitCar", &GameManager::isVehicleHitCar)
      .Field("isOnce", &GameManager::isOnce)
      .Field("isStart", &GameManager::isStart)
      .Field("isStop", &GameManager::isStop)
      .Field("checkStopPoint", &GameManager::checkStopPoint)
      .Field("isUpRun", &GameManager::isUpRun)
      .Field("isBackRun", &GameManager::isBackRun)
      .Routine("StopMove1", &GameManager::StopMove1)
      .Routine("StopMove2", &GameManager::StopMove2)
      .Routine("ClonePop", &GameManager::ClonePop)
      .Method("VehiHitPos1", &GameManager::VehiHitPos1);
}

void GameManager::Awake() {
  if (!instance) instance = this;
}

void GameManager::Start() { SetFollow(false); }

// Looked up afresh on each call; null is a normal answer, and the drive flags still change without
// a follower.
Engine::SplineFollower* GameManager::follower() const {
  return vehicleParent ? vehicleParent->GetComponent<Engine::SplineFollower>() : nullptr;
}

void GameManager::SetFollow(bool on) const {
  if (auto* f = follower()) f->follow = on;
}

void GameManager::Update() {
  using Engine::Input;
  using Engine::KeyCode;
  // This also leaves presses untimed and a pending isVehicleHitCar request waiting until isRun is
  // false again.
  if (isRun) return;
  const float now = Engine::Time::time();
  if (Input::GetMouseButtonDown(0)) time1 = now;

  auto* f = follower();
  if (Input::GetKey(KeyCode::Backspace) || Input::GetKey(KeyCode::DownArrow)) {
    if (f) {
      f->follow = true;
      // Half a turn about Y while reversing; the forward branch sets it back to zero.
      f->rotationOffset = Engine::Vector3(0, 180, 0);
      f->direction = Engine::FollowDirection::Backward;
    }
    isBackRun = true;
    isStop = false;
    checkStopPoint = false;
  } else if (Input::GetKeyUp(KeyCode::DownArrow)) {
    isStop = true;
    isUpRun = false;
    isBackRun = false;
    // The stored release time, not the current one: a backward stop measures
    // the last forward hold.
    StartStop(time2 - time1);
  }

  if (Input::GetMouseButton(0) || Input::GetKey(KeyCode::UpArrow)) {
    isStop = false;
    isUpRun = true;
    if (f) f->follow = true;
    if (InGameUI::instance && InGameUI::instance->help) InGameUI::instance->help->SetActive(false);
    if (f) {
      f->direction = Engine::FollowDirection::Forward;
      f->applyRotationY = true;
      f->rotationOffset = Engine::Vector3(0, 0, 0);
    }
    checkStopPoint = false;
  } else if (Input::GetMouseButtonUp(0) || Input::GetKeyUp(KeyCode::UpArrow)) {
    time2 = now;
    Engine::Debug::Log(fmt::format("time: {}", time2 - time1));
    isUpRun = false;
    isStop = true;
    StartStop(time2 - time1);
  }

  // Comes after the input branches so that its follow-off overrides a hold in the same frame.
  // Clearing the flag starts one ClonePop per request.
  if (isVehicleHitCar) {
    StartCoroutine("ClonePop");
    SetFollow(false);
    isVehicleHitCar = false;
  }
}

// A hold of exactly 0.5 s is neither long nor short; it stops like a short one,
// because a player who lets go expects the vehicle to stop whatever the hold.
void GameManager::StartStop(float heldSeconds) {
  // A press at 10.0 s released at 10.8 s gives 0.8 and picks StopMove1; released at 10.3 s it
  // picks StopMove2. Both run the same sequence.
  if (heldSeconds > 0.5f)
    StartCoroutine("StopMove1");
  else
    StartCoroutine("StopMove2");
}

Engine::Routine GameManager::StopMove1() { return StopAfterThisFrame(); }
Engine::Routine GameManager::StopMove2() { return StopAfterThisFrame(); }

Engine::Routine GameManager::StopAfterThisFrame() {
  co_await Engine::Wait(0.0f);
  SetFollow(false);
  // Set only once following is off, so it trails isStop, which is set at the release itself.
  checkStopPoint = true;
}

Engine::Routine GameManager::ClonePop() {
  co_await Engine::Wait(2.5f);
  isStart = false;
  // Once isOnce is set, later runs place nothing but still clear isStart. hitPos is read after the
  // wait, so a change made during those 2.5 s counts.
  if (!isOnce && vehicleParent && newVehicle) {
    // The parent moves before the copy is attached, so its shift does not carry the copy along.
    vehicleParent->setPosition(hitPos);
    vehicleParent->setRotation(Engine::Quaternion(1, 0, 0, 0));
    Engine::Object* copy = Engine::Instantiate(*newVehicle);
    copy->transform().SetParent(vehicleParent.get(), true);
    copy->transform().setPosition(hitPos);
    isOnce = true;
    n += 1;
  }
  Engine::Debug::Log("hit function");
}

// Neither checks isOnce nor counts in n, so each call with both references set adds another copy.
void GameManager::VehiHitPos1() {
  if (vehicleParent && newVehicle) {
    Engine::Object* copy = Engine::Instantiate(*newVehicle);
    copy->transform().SetParent(vehicleParent.get(), true);
    copy->transform().setPosition(hitPos);
    vehicleParent->setPosition(hitPos);
    vehicleParent->setRotation(Engine::Quaternion(1, 0, 0, 0));
  }
  Engine::Debug::Log("hit function");
}
