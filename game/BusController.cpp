/*
 * Runs the bus of a level from its trigger contacts: the tag of the volume it enters picks the
 * rule, and the rule changes flags that Update acts on in later frames. Boxes picked up hang under
 * boxPlacement, a checkpoint swaps them for money under stockPlacement, and a step volume cuts
 * both loose so that the stock can slide away until the level completes. A car contact ends the
 * drive at once and releases the loads a moment later through CheckingCarHit. Pointers to the
 * animator, the placements and the drive control are tested before use, so a scene may leave them
 * out.
 */
#include "game/BusController.h"

#include <algorithm>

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

Engine::Ref<BusController> BusController::instance;

// Crash asks for CheckingCarHit by its string name, so the name registered here and the one in
// that call have to stay the same.
STACKWAY_REGISTER_TYPE(BusController, "BusController") {
  type.Field("boxList", &BusController::boxList)
      .Field("boxPlacement", &BusController::boxPlacement)
      .Field("stockPlacement", &BusController::stockPlacement)
      .Field("cameraPlacement", &BusController::cameraPlacement)
      .Field("moneyPoint", &BusController::moneyPoint)
      .Field("isPickUp", &BusController::isPickUp)
      .Field("isOnce", &BusController::isOnce)
      .Field("isHit", &BusController::isHit)
      .Field("characterBus", &BusController::characterBus)
      .Field("isStep", &BusController::isStep)
      .Field("b", &BusController::b)
      .Field("n", &BusController::n)
      .Field("k", &BusController::k)
      .Field("listCharacter", &BusController::listCharacter)
      .Field("listAnimatorCharacter", &BusController::listAnimatorCharacter)
      .Field("ragDoll", &BusController::ragDoll)
      .Field("isBox", &BusController::isBox)
      .Method("CheckingCarHit", &BusController::CheckingCarHit);
}

namespace {

// Null for an empty slot as well as for a figure without an animator, so callers need one test.
Engine::Animator* AnimatorOf(const Engine::Ref<Engine::Object>& figure) {
  return figure ? figure->GetComponent<Engine::Animator>() : nullptr;
}

}  // namespace

void BusController::Awake() {
  // A bus that wakes while another is registered leaves that one in place; AutoDriver reads its
  // bay state through this reference.
  if (!instance) instance = this;
}

void BusController::Start() {
  b = 0;
  isBox = true;
  animPlayer = GetComponent<Engine::Animator>();
}

void BusController::OnTriggerEnter(Engine::Collider& other) {
  Engine::Object& obj = other.gameObject();
  if (obj.CompareTag("Box")) CollectBox(obj);
  // isOnce limits a checkpoint to one conversion per visit: ConvertLoad sets it once a box has
  // been swapped, and leaving the volume clears it.
  if (obj.CompareTag("CheckPoint") && !isOnce) ConvertLoad(obj);
  if (obj.CompareTag("Car")) Crash();
  if (obj.CompareTag("Step")) BeginUnloading();
  if (obj.CompareTag("Ground")) InGameUI::Ask("MoneyParticle", 0.1f);
  // "PointStop", a stop's own volume, is the stop's business: the stop reacts to the bus, not the bus to it.
  if (obj.CompareTag("PickUpPoint")) {
    // b is 0 from Start, 1 inside a bay and 2 after leaving it. isPickUp follows the same
    // contacts, and AutoDriver lets the bus stand for passengers only while it is true.
    b = 1;
    isPickUp = true;
  }
  if (obj.CompareTag("TurnLeft")) EnterTurn("TurnLeft");
  if (obj.CompareTag("TurnRight")) EnterTurn("TurnRight");
}

void BusController::OnTriggerExit(Engine::Collider& other) {
  Engine::Object& obj = other.gameObject();
  if (obj.CompareTag("CheckPoint")) isOnce = false;
  if (obj.CompareTag("PickUpPoint")) {
    b = 2;
    isPickUp = false;
  }
  if (obj.CompareTag("TurnLeft") || obj.CompareTag("TurnRight")) {
    // Update leaves the driving and idle booleans alone during a turn; clearing this hands them
    // back to it.
    isTurn = false;
    if (animPlayer) animPlayer->SetBool("Driving", true);
  }
}

void BusController::CollectBox(Engine::Object& box) {
  // Retagged first, so no later rule of this contact takes the box for anything else.
  box.setTag("Obstacle");
  // Listed even without a boxPlacement; CheckingCarHit walks this list, not the children, to free
  // the boxes.
  boxList.emplace_back(&box);
  if (boxPlacement) box.transform().SetParent(boxPlacement.get(), true);
  indexCharacter += 1;
  if (auto* drive = GameManager::Current(); drive && drive->vehicleParent) drive->hitPos = drive->vehicleParent->position();
}

// The early returns leave isOnce false and the gate unswitched, so a bus that arrives empty has
// not used up its conversion.
void BusController::ConvertLoad(Engine::Object& checkpoint) {
  Engine::Debug::Log("Checkpoint entered");
  if (!boxPlacement) return;
  // Counted once before the loop, which is sound because no child leaves boxPlacement while the
  // loop runs.
  const int count = boxPlacement->childCount();
  if (count == 0) return;
  if (moneyPoint.empty()) {
    Engine::Debug::LogError("BusController: moneyPoint holds no money template");
    return;
  }
  for (int i = 0; i < count; ++i) {
    // An empty template entry yields no money, yet its box is still removed and counted below.
    const auto& pick = moneyPoint[Engine::Random::Range(0, static_cast<int>(moneyPoint.size()))];
    Engine::Transform* item = boxPlacement->GetChild(i);
    if (pick) {
      // The money sits exactly where the box it replaces sat.
      Engine::Object* money = Engine::Instantiate(*pick, item->position(), Engine::Quaternion(1, 0, 0, 0));
      if (stockPlacement) money->transform().SetParent(stockPlacement.get(), true);
      money->transform().setRotation(Engine::Euler({0, 90, 0}));
    }
    // Half a unit per box, whether or not money was made: five boxes add 2.5.
    k += 0.5f;
    // Hidden now, removed later: the children stay attached through this loop.
    Engine::Object& carried = item->gameObject();
    carried.SetActive(false);
    // Dropped from the list at once, though the object lives on for half a second, so a crash in
    // that time does not set a hidden box loose.
    std::erase_if(boxList, [&](const Engine::Ref<Engine::Object>& box) { return box.get() == &carried; });
    Engine::Destroy(&carried, 0.5f);
    isOnce = true;
  }
  Engine::Transform& gate = checkpoint.transform();
  // The switch needs children 0 to 2: the first is shown, the other two hidden. With fewer, only a
  // warning is logged and the money already made stays.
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

void BusController::Crash() {
  Engine::Debug::Log("car hit");
  // The loads are released after the rest of this method has run, when the drive is stopped and
  // the bus is already a free body.
  Invoke("CheckingCarHit", 0.1f);
  if (characterBus) characterBus->transform().SetParent(nullptr, true);
  if (auto* drive = GameManager::Current())
    if (auto* f = drive->follower()) f->follow = false;
  if (MotoOfPlayer::intance) MotoOfPlayer::intance->SetPartsKinematic(true);
  for (auto& figure : listCharacter)
    if (figure)
      if (auto* c = figure->GetComponent<Character>()) c->ActiveRagDoll();
  // Still the value from before the crash: the passengers keep animating this frame.
  for (auto& figure : listAnimatorCharacter)
    if (auto* anim = AnimatorOf(figure)) anim->setEnabled(isBox);
  if (auto* anim = AnimatorOf(characterBus)) anim->setEnabled(false);
  // Either this or isRun below makes AutoDriver let go of the button at its next decision.
  if (auto* drive = GameManager::Current()) drive->setEnabled(false);
  InGameUI::Ask("LevelFailed", kFailDelay);
  if (auto* drive = GameManager::Current()) drive->isRun = true;
  Engine::Debug::Log("Level failed");
  if (auto* drive = GameManager::Current()) {
    drive->isOnce = false;
    drive->isStart = true;
    drive->n = 0;
  }
  // From the next Update on, AnimatePassengers passes this value on and switches the passengers'
  // animators off.
  isBox = false;
  // Solid, not kinematic and unconstrained, the bus is left to physics; the follower was stopped
  // above so that it no longer steers the same object.
  if (auto* box = GetComponent<Engine::BoxCollider>()) box->isTrigger = false;
  if (auto* body = GetComponent<Engine::Rigidbody>()) {
    body->isKinematic = false;
    body->constraints = Engine::RigidbodyConstraints::None;
  }
  Engine::Debug::Log("car inner hit");
  if (animPlayer) animPlayer->setEnabled(false);
  SoundManager::PlayClip(&SoundManager::vehicleTouch);
}

void BusController::CheckingCarHit() {
  if (boxPlacement && boxPlacement->childCount() > 0) {
    for (auto& box : boxList) {
      if (!box) continue;
      auto* body = box->GetComponent<Engine::Rigidbody>();
      if (body) body->isKinematic = false;
      box->transform().SetParent(nullptr, true);
      if (body) body->constraints = Engine::RigidbodyConstraints::None;
      Engine::Debug::Log("car inner hit");
    }
  }
  if (!stockPlacement) return;
  // Taken as they stand when the release begins; each leaves the stack as it goes.
  std::vector<Engine::Transform*> items(stockPlacement->children().begin(), stockPlacement->children().end());
  // Without a drive control this is null, and the items go to the top of the scene instead.
  Engine::Transform* keeper = GameManager::Current() ? &GameManager::Current()->transform() : nullptr;
  for (Engine::Transform* item : items) {
    item->SetParent(keeper, true);
    if (auto* box = item->GetComponent<Engine::BoxCollider>()) box->isTrigger = false;
    if (auto* body = item->GetComponent<Engine::Rigidbody>()) body->isKinematic = false;
    Engine::Destroy(&item->gameObject(), 0.1f);
    Engine::Debug::Log("stock currency point");
    // Set only when at least one money item was released; loose boxes alone leave it unchanged.
    isHit = true;
  }
}

// Both placements leave the bus so they stop moving with it; from the next Update on, UnloadStep
// moves the stock by itself.
void BusController::BeginUnloading() {
  isStep = true;
  if (boxPlacement) boxPlacement->SetParent(nullptr, true);
  if (stockPlacement) stockPlacement->SetParent(nullptr, true);
}

// The trigger's name serves both as the volume's tag and as the animator's trigger, so the two
// must match.
void BusController::EnterTurn(const char* trigger) {
  isTurn = true;
  if (!animPlayer) return;
  animPlayer->SetTrigger(trigger);
  animPlayer->SetBool("Driving", false);
  animPlayer->SetBool("Idle", false);
}

void BusController::Update() {
  if (isStep) UnloadStep();
  // Only a scene of the scene list reloads by its index; a level built inside
  // another scene (the framework's gameplay scene) is restarted by its host.
  if (Engine::Input::GetMouseButtonDown(1) && Engine::SceneManager::GetActiveScene().buildIndex() >= 0)
    Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
  AnimatePassengers();
  if (!isTurn && animPlayer) {
    // Without a drive control the bus counts as driving, not standing.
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

// passengerAnimators_ runs parallel to listAnimatorCharacter by index and only grows, so a slot
// belongs to a position in the list. The state is written every frame and overrides a change made
// elsewhere.
void BusController::AnimatePassengers() {
  if (passengerAnimators_.size() < listAnimatorCharacter.size()) passengerAnimators_.resize(listAnimatorCharacter.size());
  for (std::size_t i = 0; i < listAnimatorCharacter.size(); ++i)
    if (Engine::Object* figure = listAnimatorCharacter[i].get())
      if (auto* anim = passengerAnimators_[i].On(*figure)) anim->setEnabled(isBox);
}

void BusController::UnloadStep() {
  if (!stockPlacement) return;
  // Scaled by the frame time, so the stock covers the same distance per second at any frame rate.
  stockPlacement->Translate(Engine::Vector3(0, 0, -kUnloadSpeed * Engine::Time::deltaTime()));
  if (stockPlacement->childCount() == 0) {
    Engine::Debug::Log("end point");
    InGameUI::Ask("particleComplete", 1.0f);
    InGameUI::Ask("LevelCompleted", 2.0f);
    // Ends the calls from Update, so the completion requests above are made once per unloading.
    isStep = false;
  }
  // Tested after the empty case on purpose of order: with one item left it is detached here, and
  // the next Update finds zero children and completes the level.
  if (stockPlacement->childCount() == 1) {
    stockPlacement->GetChild(0)->SetParent(nullptr, true);
    Engine::Debug::Log("Step hit");
  }
}
