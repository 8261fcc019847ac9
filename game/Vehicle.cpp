/*
 * Plays out what the vehicle meets on its way: the tag of a touched trigger picks a rule, and the
 * rules work on two stacks, the load under boxPlacement and the money under stockPlacement. A
 * checkpoint swaps load for money; a step cuts both stacks loose, and Update then slides the money
 * along until none is left and the level is won. A car ends the run instead: Crash frees the rider
 * and the vehicle at once, and CheckingCarHit frees the load shortly after. The drive, the
 * interface and the motorbike are separate objects, and the drive and motorbike may be absent,
 * hence the null checks.
 */
#include "game/Vehicle.h"

#include <cstddef>

#include "game/CamFollower.h"
#include "game/Character.h"
#include "game/GameManager.h"
#include "game/InGameUI.h"
#include "game/MotoOfPlayer.h"
#include "game/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/motion/SplineFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Engine::Ref<Vehicle> Vehicle::instance;

// "CheckingCarHit" is registered as well because Crash starts it by that name through Invoke; the
// two strings must stay the same.
STACKWAY_REGISTER_TYPE(Vehicle, "Vehicle") {
  type.Field("boxList", &Vehicle::boxList)
      .Field("listCharacter", &Vehicle::listCharacter)
      .Field("boxPlacement", &Vehicle::boxPlacement)
      .Field("stockPlacement", &Vehicle::stockPlacement)
      .Field("cameraPlacement", &Vehicle::cameraPlacement)
      .Field("moneyPoint", &Vehicle::moneyPoint)
      .Field("listPassenger", &Vehicle::listPassenger)
      .Field("isOnce", &Vehicle::isOnce)
      .Field("isHit", &Vehicle::isHit)
      .Field("characterDrive", &Vehicle::characterDrive)
      .Field("isStep", &Vehicle::isStep)
      .Field("isRun", &Vehicle::isRun)
      .Field("motoOfPlayer", &Vehicle::motoOfPlayer)
      .Field("n", &Vehicle::n)
      .Field("k", &Vehicle::k)
      .Field("cameraFollow", &Vehicle::cameraFollow)
      .Field("ragDoll", &Vehicle::ragDoll)
      .Field("isBox", &Vehicle::isBox)
      .Method("CheckingCarHit", &Vehicle::CheckingCarHit);
}

namespace {

// Without a drive, or a drive without a follower, this does nothing.
void SetDriveFollow(bool on) {
  if (auto* drive = GameManager::Current())
    if (auto* f = drive->follower()) f->follow = on;
}

void GoLimp(Engine::Ref<Engine::Object> figure) {
  if (!figure) return;
  if (auto* c = figure->GetComponent<Character>()) c->ActiveRagDoll();
}

}  // namespace

// A vehicle already registered keeps its place when another one wakes.
void Vehicle::Awake() {
  if (!instance) instance = this;
}

void Vehicle::Start() { animPlayer = GetComponent<Engine::Animator>(); }

void Vehicle::OnTriggerEnter(Engine::Collider& other) {
  Engine::Object& obj = other.gameObject();
  if (obj.CompareTag("Box")) CollectBox(obj);
  // A conversion sets isOnce and leaving the checkpoint clears it, so a load is converted once per
  // pass even if several contacts are reported.
  if (obj.CompareTag("CheckPoint") && !isOnce) ConvertLoad(obj);
  if (obj.CompareTag("Car")) Crash();
  if (obj.CompareTag("Step")) BeginUnloading();
  if (obj.CompareTag("Ground")) FinalStretch();
  if (obj.CompareTag("TurnLeft")) EnterTurn("TurnLeft");
  if (obj.CompareTag("TurnRight")) EnterTurn("TurnRight");
}

void Vehicle::OnTriggerExit(Engine::Collider& other) {
  Engine::Object& obj = other.gameObject();
  if (obj.CompareTag("CheckPoint")) isOnce = false;
  if (obj.CompareTag("TurnLeft") || obj.CompareTag("TurnRight")) {
    isTurn = false;
    if (animPlayer) animPlayer->SetBool("Driving", true);
  }
}

void Vehicle::CollectBox(Engine::Object& box) {
  isBox = true;
  // Retagged first, so no later rule of this contact takes the box for anything else.
  box.setTag("Obstacle");
  Engine::Destroy(&box);
  // Past the last figure a box is still removed and still sets isBox, but shows nothing and makes
  // no sound. With three figures that starts at the fourth box.
  if (indexCharacter >= static_cast<int>(listCharacter.size())) return;
  if (auto& figure = listCharacter[indexCharacter]) figure->SetActive(true);
  indexCharacter += 1;
  if (auto* drive = GameManager::Current(); drive && drive->vehicleParent) drive->hitPos = drive->vehicleParent->position();
  SoundManager::PlayClip(&SoundManager::boxTouch);
}

// Replaces each child of boxPlacement by a money item drawn at random from moneyPoint. An empty
// load or an empty template list returns before isOnce is set, and leaves the checkpoint's look
// unchanged.
void Vehicle::ConvertLoad(Engine::Object& checkpoint) {
  Engine::Debug::Log("Checkpoint entered");
  if (!boxPlacement) return;
  const int count = boxPlacement->childCount();
  if (count == 0) return;
  if (moneyPoint.empty()) {
    Engine::Debug::LogError("Vehicle: moneyPoint holds no money template");
    return;
  }
  for (int i = 0; i < count; ++i) {
    // The upper bound is exclusive, so the draw is a valid index; the check for an empty list
    // above has to come first.
    const auto& pick = moneyPoint[Engine::Random::Range(0, static_cast<int>(moneyPoint.size()))];
    Engine::Transform* item = boxPlacement->GetChild(i);
    const Engine::Vector3 p = item->position();
    if (pick) {
      Engine::Object* money =
          Engine::Instantiate(*pick, Engine::Vector3(p.x, p.y + n, p.z), Engine::Quaternion(1, 0, 0, 0));
      if (stockPlacement) money->transform().SetParent(stockPlacement.get(), true);
      money->transform().setRotation(Engine::Euler({0, 90, 0}));
    }
    // Each item sits 0.3 higher over its box than the one before: n, n + 0.3, n + 0.6 for three
    // boxes. The offset is not reset here, so the next checkpoint goes on from it, and an empty
    // template entry leaves a gap.
    n += 0.3f;
    k += 0.5f;
    // Hidden now, removed later: the children stay attached through this loop.
    Engine::Object& carried = item->gameObject();
    carried.SetActive(false);
    // Out of the list as well, so a crash before the delayed removal does not release a box that
    // has already been turned into money.
    std::erase_if(boxList, [&](const Engine::Ref<Engine::Object>& b) { return b.get() == &carried; });
    Engine::Destroy(&carried, 0.5f);
    isOnce = true;
  }
  Engine::Transform& gate = checkpoint.transform();
  // The money has been made by now; a checkpoint with too few children merely keeps its look.
  if (gate.childCount() >= 3) {
    gate.GetChild(0)->gameObject().SetActive(true);
    gate.GetChild(1)->gameObject().SetActive(false);
    gate.GetChild(2)->gameObject().SetActive(false);
  } else {
    Engine::Debug::LogWarning("checkpoint '" + checkpoint.name() + "' has fewer than three children to switch");
  }
  InGameUI::Ask("MoneyParticle", 0.1f);
  SoundManager::PlayClip(&SoundManager::cashRegister);
}

void Vehicle::Crash() {
  // Both leave the vehicle but keep their place in the world, so they no longer move along with
  // it.
  if (characterDrive) characterDrive->transform().SetParent(nullptr, true);
  if (motoOfPlayer) motoOfPlayer->transform().SetParent(nullptr, true);
  if (characterDrive) {
    GoLimp(characterDrive);
    if (auto* body = characterDrive->GetComponent<Engine::Rigidbody>()) body->isKinematic = false;
    if (auto* box = characterDrive->GetComponent<Engine::BoxCollider>()) box->isTrigger = false;
  }
  if (MotoOfPlayer::intance) MotoOfPlayer::intance->SetPartsKinematic(true);
  SetDriveFollow(false);
  Engine::Debug::Log("car hit");
  // Until this fires, the boxes, figures and money stay attached to their parents; the figures go
  // limp right away, below.
  Invoke("CheckingCarHit", 0.1f);
  isBox = false;
  for (auto& figure : listCharacter) GoLimp(figure);
  if (auto* drive = GameManager::Current()) drive->setEnabled(false);
  InGameUI::Ask("LevelFailed", 3.0f);
  if (auto* drive = GameManager::Current()) {
    drive->isRun = true;
    drive->isOnce = false;
    drive->isStart = true;
    drive->n = 0;
  }
  // From here the vehicle is a solid body moved by physics: no longer a trigger, no longer
  // kinematic, and free to turn and fall.
  if (auto* box = GetComponent<Engine::BoxCollider>()) box->isTrigger = false;
  if (auto* body = GetComponent<Engine::Rigidbody>()) {
    body->isKinematic = false;
    body->constraints = Engine::RigidbodyConstraints::None;
  }
  // Stops Update, which would otherwise go on setting the animator's flags and moving the stack.
  setEnabled(false);
  if (animPlayer) animPlayer->setEnabled(false);
  SoundManager::PlayClip(&SoundManager::vehicleTouch);
}

// Lets go of what the vehicle carried, in three groups: boxes, figures, then money. Each is
// detached in place and its body handed to physics.
void Vehicle::CheckingCarHit() {
  if (boxPlacement && boxPlacement->childCount() > 0) {
    for (auto& box : boxList) {
      if (!box) continue;
      if (auto* body = box->GetComponent<Engine::Rigidbody>()) body->isKinematic = false;
      box->transform().SetParent(nullptr, true);
      if (auto* body = box->GetComponent<Engine::Rigidbody>()) body->constraints = Engine::RigidbodyConstraints::None;
      Engine::Debug::Log("car inner hit");
    }
  }
  for (auto& figure : listCharacter) {
    if (!figure) continue;
    if (auto* body = figure->GetComponent<Engine::Rigidbody>()) body->isKinematic = false;
    figure->transform().SetParent(nullptr, true);
    if (auto* body = figure->GetComponent<Engine::Rigidbody>()) body->constraints = Engine::RigidbodyConstraints::None;
  }
  if (stockPlacement) {
    // Taken as they stand when the release begins; each leaves the stack as it goes.
    std::vector<Engine::Transform*> items;
    // Walking the children directly would skip some, as each one that leaves moves the rest up:
    // once item 0 is gone, index 1 is the former item 2.
    for (int i = 0; i < stockPlacement->childCount(); ++i) items.push_back(stockPlacement->GetChild(i));
    // Released money moves under the drive's object, or to the top of the scene when there is no
    // drive.
    Engine::Transform* keeper = GameManager::Current() ? &GameManager::Current()->transform() : nullptr;
    for (Engine::Transform* item : items) {
      item->SetParent(keeper, true);
      if (auto* box = item->GetComponent<Engine::BoxCollider>()) box->isTrigger = false;
      if (auto* body = item->GetComponent<Engine::Rigidbody>()) body->isKinematic = false;
      Engine::Debug::Log("stock currency point");
      isHit = true;
    }
  }
}

// Both stacks stay where they are in the world while the vehicle moves on; from now on UnloadStep
// moves the money.
void Vehicle::BeginUnloading() {
  isStep = true;
  if (boxPlacement) boxPlacement->SetParent(nullptr, true);
  if (stockPlacement) stockPlacement->SetParent(nullptr, true);
  isRun = true;
}

void Vehicle::FinalStretch() {
  InGameUI::Ask("MoneyParticle", 0.1f);
  SetDriveFollow(true);
  if (auto* drive = GameManager::Current()) drive->isRun = true;
}

void Vehicle::EnterTurn(const char* trigger) {
  // Set even without an animator. While it holds, Update leaves "Driving" and "Idle" alone, so the
  // values set below last until the turn's trigger is left.
  isTurn = true;
  if (!animPlayer) return;
  animPlayer->SetTrigger(trigger);
  animPlayer->SetBool("Driving", false);
  animPlayer->SetBool("Idle", false);
}

void Vehicle::Update() {
  if (isStep) UnloadStep();
  // Only a scene of the scene list reloads by its index; a level built inside
  // another scene (the framework's gameplay scene) is restarted by its host.
  if (Engine::Input::GetMouseButtonDown(1) && Engine::SceneManager::GetActiveScene().buildIndex() >= 0)
    Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
  if (!isTurn && animPlayer) {
    // Without a drive the vehicle counts as moving.
    const bool standing = GameManager::Current() && GameManager::Current()->isStop;
    if (!standing) {
      animPlayer->SetBool("Driving", true);
      animPlayer->SetBool("Idle", false);
    } else {
      animPlayer->SetBool("Idle", true);
      animPlayer->SetBool("Driving", false);
    }
  }
}

// One frame of unloading. Items leave the stack in Stock::OnTriggerEnter as they meet steps, and
// this watches how many remain. Movement is scaled by the frame time, so the speed does not depend
// on the frame rate.
void Vehicle::UnloadStep() {
  if (!stockPlacement) return;
  stockPlacement->Translate(Engine::Vector3(0, 0, -kUnloadSpeed * Engine::Time::deltaTime()));
  if (cameraFollow)
    if (auto* cam = camera_.On(*cameraFollow)) cam->characterController = &stockPlacement->gameObject();
  // Tested before the single-item case below, so the win comes a frame after the last item is let
  // go. With three items, two land on steps, the third is detached here, and the next frame counts
  // zero.
  if (stockPlacement->childCount() == 0) {
    Engine::Debug::Log("test win");
    Engine::Debug::Log("end point");
    InGameUI::Ask("particleComplete", 1.0f);
    InGameUI::Ask("LevelCompleted", 2.0f);
    // Ends the unloading, so the win is not asked for again in the next frame.
    isStep = false;
  }
  if (stockPlacement->childCount() == 1) {
    // The last item is let go without waiting for a step, and stays where it is while the empty
    // stack point moves on.
    stockPlacement->GetChild(0)->SetParent(nullptr, true);
    Engine::Debug::Log("Step hit");
  }
}
