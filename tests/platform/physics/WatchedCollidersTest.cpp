// The physics looks in full only at colliders whose transform told it of a move, whose
// fields changed or whose body came or went. Each scenario below changes a collider in a
// way that could slip past such bookkeeping, and must be heard exactly as when every
// collider is looked at each tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {
namespace {

// Points at the log local to Play during a run and is null otherwise, when Note drops what it
// hears.
std::vector<std::string>* gLog = nullptr;

// Writes "frame receiver enter other" and "frame receiver exit other".
class Listener : public Behaviour {
 public:
  // Shared by all listeners and set by Play before each step, so an event carries the frame whose
  // step raised it.
  static inline int frame = 0;
  void OnTriggerEnter(Collider& other) override { Note("enter", other.name()); }
  void OnTriggerExit(Collider& other) override { Note("exit", other.name()); }

 private:
  // For example, T hearing M in frame 30 gives "30 T enter M". The frame is part of the text, so
  // an event heard one tick late makes the logs differ.
  void Note(const char* what, const std::string& other) {
    if (gLog) gLog->push_back(std::to_string(frame) + " " + name() + " " + what + " " + other);
  }
};

// A box on a new object; a kinematic body when asked, a static collider otherwise.
Object* Box(const char* name, Vector3 at, bool trigger, bool body, Transform* parent = nullptr) {
  Object* o = Object::Create(name, parent);
  // Relative to the parent, so a box placed at zero under a parent stands where the parent stands.
  o->transform().setLocalPosition(at);
  o->AddComponent<BoxCollider>()->isTrigger = trigger;
  if (body) {
    auto* rb = o->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body stays where it is put, so contacts come from the
    // scripted changes alone.
    rb->isKinematic = true;
    rb->useGravity = false;
  }
  o->AddComponent<Listener>();
  return o;
}

struct Scenario {
  const char* name;
  // Makes the objects; returns what `frame` is given each frame, before the step.
  std::function<std::function<void(int frame)>()> build;
};

const Scenario kScenarios[] = {
    {"a static trigger moved only through its grandparent",
     [] {
       Object* top = Object::Create("Top");
       Object* middle = Object::Create("Middle", &top->transform());
       Box("T", {0, 0, 0}, true, false, &middle->transform());
       Box("M", {4, 0, 0}, false, true);
       // T's own transform is never written. With unit boxes its right face, at 0.1 * f + 0.5,
       // meets M's left face at 3.5 around frame 30.
       return [top](int f) { top->transform().setPosition({0.1f * f, 0, 0}); };
     }},
    {"an ancestor scaled so that the box reaches",
     [] {
       Object* top = Object::Create("Top");
       Box("T", {1, 0, 0}, true, false, &top->transform());
       Box("M", {3.2f, 0, 0}, false, true);
       return [top](int f) {
         // Scaling the parent moves T as well as growing it: with a unit box the right face is at
         // 1.5 times the scale. M begins at 2.7, so they meet near scale 1.8, in frame 17; the
         // return to 1 in frame 40 parts them.
         if (f >= 10 && f < 20) top->transform().setLocalScale(Vector3(1.0f + 0.1f * (f - 9)));
         if (f == 40) top->transform().setLocalScale(Vector3(1.0f));
       };
     }},
    {"a collider moved while switched off, then on again",
     [] {
       Object* t = Box("T", {0, 0, 0}, true, false);
       Box("M", {5, 0, 0}, false, true);
       return [t](int f) {
         if (f == 5) t->GetComponent<BoxCollider>()->setEnabled(false);
         // The move happens while the collider is off, so switching it on in frame 12 has to pick
         // up the new place, on top of M.
         if (f == 8) t->transform().setPosition({5, 0, 0});
         if (f == 12) t->GetComponent<BoxCollider>()->setEnabled(true);
         if (f == 20) t->transform().setPosition({0, 0, 0});
       };
     }},
    {"an object deactivated, its parent moved, then activated",
     [] {
       Object* top = Object::Create("Top");
       Object* t = Box("T", {0, 0, 0}, true, false, &top->transform());
       Box("M", {5, 0, 0}, false, true);
       return [top, t](int f) {
         if (f == 5) t->SetActive(false);
         // Only the parent moves, and while T is inactive; T must be found at x = 5 once it is
         // active again.
         if (f == 8) top->transform().setPosition({5, 0, 0});
         if (f == 12) t->SetActive(true);
       };
     }},
    {"re-parented under an object standing elsewhere",
     [] {
       Object* away = Object::Create("Away");
       away->transform().setPosition({5, 0, 0});
       Object* t = Box("T", {0, 0, 0}, true, false);
       Box("M", {5, 0, 0}, false, true);
       return [away, t](int f) {
         // With worldPositionStays false T keeps its local position of zero, so it jumps to Away's
         // place at x = 5 with no position being set. Detaching it in frame 15 takes it back to
         // the origin.
         if (f == 6) t->transform().SetParent(&away->transform(), /*worldPositionStays=*/false);
         if (f == 15) t->transform().SetParent(nullptr, /*worldPositionStays=*/false);
       };
     }},
    {"fields changed in place: size, centre, trigger",
     [] {
       Object* t = Box("T", {0, 0, 0}, false, false);
       Box("M", {2, 0, 0}, false, true);
       return [t](int f) {
         auto* box = t->GetComponent<BoxCollider>();
         if (f == 4) box->isTrigger = true;
         // Plain writes to fields, with no setter call and no transform change. Size 4 reaches x =
         // 2, past M's left face at 1.5; size 1 ends at 0.5; the shifted centre then puts the box
         // right on M. The trigger flag goes off in frame 24 while they still overlap.
         if (f == 8) box->size = {4, 1, 1};
         if (f == 14) box->size = {1, 1, 1};
         if (f == 18) box->center = {2, 0, 0};
         if (f == 24) box->isTrigger = false;
       };
     }},
    {"fields written through the type registry, as a copy writes them",
     [] {
       Object* t = Box("T", {0, 0, 0}, false, false);
       Box("M", {2, 0, 0}, false, true);
       // Far above everything: only their fields are used.
       Object* wide = Box("WideTrigger", {0, 100, 0}, true, false);
       wide->GetComponent<BoxCollider>()->size = {4, 1, 1};
       Object* plain = Box("Plain", {0, 200, 0}, false, false);
       return [t, wide, plain](int f) {
         const auto copyFields = [t](const Object* from) {
           struct Same : FieldCopyContext {
             // Hands references back unchanged, since the copy stays within one world and has no
             // cloned objects to point at instead.
             Trackable* Remap(Trackable* original) const override { return original; }
           } same;
           auto* to = t->GetComponent<BoxCollider>();
           const auto* model = from->GetComponent<BoxCollider>();
           // Each field is written by its registered copy function, so trigger and size change
           // together without BoxCollider's own code being called. From WideTrigger, T becomes a
           // trigger reaching M; from Plain, it goes back to what it was.
           for (const FieldInfo* field : to->type().AllFields()) field->copy(*model, *to, same);
         };
         if (f == 6) copyFields(wide);
         if (f == 16) copyFields(plain);
       };
     }},
    {"moved, then moved up the list as an earlier collider was switched off",
     [] {
       Object* gone = Box("Gone", {0, 50, 0}, false, false);
       Box("M", {5, 0, 0}, false, true);
       Object* t = Box("T", {0, 0, 0}, true, false);
       return [gone, t](int f) {
         if (f != 6) return;
         // The order matters: T's move is still unheard when Gone leaves the list and T changes
         // place. A move remembered by place has to follow T, or Late, which takes the old place,
         // would be looked at instead.
         t->transform().setPosition({5, 0, 0});
         gone->GetComponent<BoxCollider>()->setEnabled(false);
         Box("Late", {0, 100, 0}, false, false);  // takes the place T left
       };
     }},
    {"a body added above a static collider, then moved",
     [] {
       Object* top = Object::Create("Top");
       Box("T", {0, 0, 0}, true, false, &top->transform());
       Box("Gate", {6, 0, 0}, true, false);
       return [top](int f) {
         if (f == 5) {
           // T has no body of its own; from here on it stands under one, though neither its
           // collider nor its own transform was touched.
           auto* rb = top->AddComponent<Rigidbody>();
           rb->isKinematic = true;
           rb->useGravity = false;
         }
         // Top gains 0.4 a frame, so with unit boxes T first overlaps Gate, which begins at 5.5,
         // in frame 18 at x = 5.2. In frame 20 it is at Gate's centre, x = 6, when the body is
         // switched off.
         if (f > 5) top->transform().setPosition({0.4f * (f - 5), 0, 0});
         if (f == 20) top->GetComponent<Rigidbody>()->setEnabled(false);  // static again, inside the gate
       };
     }},
    {"a rider carried on its vehicle, then scaled on it",
     [] {
       Object* vehicle = Object::Create("Vehicle");
       auto* rb = vehicle->AddComponent<Rigidbody>();
       rb->isKinematic = true;
       rb->useGravity = false;
       Object* rider = Box("Rider", {0, 0, 0}, false, true, &vehicle->transform());
       Box("Gate", {2, 0, 2.2f}, true, false);
       return [vehicle, rider](int f) {
         vehicle->transform().setPosition({0.1f * f, 0, 0});
         // Until now the rider passes Gate unheard: its half depth of 0.5 falls short of Gate's
         // near face at z = 1.7. Four times as deep it reaches z = 2, and at x = 1.5 it already
         // overlaps Gate's width.
         if (f == 15) rider->transform().setLocalScale({1, 1, 4});
         if (f == 30) rider->transform().setLocalScale({1, 1, 1});
       };
     }},
};

std::vector<std::string> Play(const Scenario& s, bool lookAtEveryCollider) {
  std::vector<std::string> log;
  gLog = &log;
  {
    // The inner scope ends the world before gLog is reset, so a listener called during teardown
    // still writes to a living log.
    World world;
    // Set before the objects are built, so the chosen way holds from the first collider on.
    world.Get<PhysicsWorld>().lookAtEveryCollider = lookAtEveryCollider;
    const auto frame = s.build();
    for (int f = 0; f < 50; ++f) {
      Listener::frame = f;
      // Changes come before the step, so the same frame's step is the first that can hear them.
      frame(f);
      world.Step();
    }
  }
  gLog = nullptr;
  return log;
}

TEST(WatchedColliders, HeardAsWhenEveryColliderIsLookedAt) {
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.name);
    const std::vector<std::string> plain = Play(s, /*lookAtEveryCollider=*/true);
    // Two empty logs would compare equal and prove nothing, so the reference run must have heard
    // something.
    EXPECT_FALSE(plain.empty()) << "the scenario makes nothing touch";
    EXPECT_EQ(Play(s, /*lookAtEveryCollider=*/false), plain);
  }
}

}  // namespace
}  // namespace Engine
