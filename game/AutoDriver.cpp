#include "game/AutoDriver.h"

#include <algorithm>
#include <cmath>

#include "game/BusController.h"
#include "game/BusStop.h"
#include "game/Car.h"
#include "game/EnemyMoveBus.h"
#include "game/GameManager.h"
#include "game/PointGrid.h"
#include "game/Vehicle.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputState.h"
#include "platform/motion/SplineFollower.h"
#include "platform/motion/SplineRoute.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;  // plan resolution, s
constexpr float kSpotPitch = 0.5f;     // standing spots are judged every this many units
constexpr float kCarRouteSampled = 600.0f;  // how much of a car's route marks spots unsafe, units
// How much further than its change of distance a point of a curve may move: the curve's
// measure of distance is worked out to well within this, relative and in units.
constexpr float kMeasureSlack = 1e-3f;
constexpr float kMeasureSlackUnits = 0.05f;

Engine::Vector2 Ground(Engine::Vector3 v) { return {v.x, v.z}; }

float Length(Engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Plan time before which two footprints `apart` units beyond meeting range, approaching
// each other at most at `closing` units/s, cannot meet.
float FarUntil(float apart, float closing) {
  return apart <= 0 ? 0 : closing > 0 ? apart / closing : AutoDriver::kHorizon + 1;
}

// The same for two objects `gap` units apart whose footprints meet only within `near`,
// each moving at most as far as its curve's distance changes, give or take the slack.
float FarUntilNear(float gap, float near, float closing) {
  return FarUntil(gap - near - 2 * kMeasureSlackUnits, closing * (1 + kMeasureSlack));
}

// The follower's route as a world curve; asked once a decision, as the plan samples it often.
const Engine::SplinePath* PathOf(const Engine::SplineFollower& follower) {
  const Engine::SplineRoute* route = follower.route.get();
  return route ? &route->WorldPath() : nullptr;
}

// How far the follower will be after `seconds`, if it keeps its state.
float DistanceAfter(const Engine::SplineFollower& follower, float seconds) {
  if (!follower.follow) return follower.distance();
  const float sign = follower.direction == Engine::FollowDirection::Backward ? -1.0f : 1.0f;
  return follower.distance() + sign * follower.speed * seconds;
}

// Footprint of a box collider: half sizes on the ground and how far its centre
// lies ahead of its object.
void Footprint(const Engine::Object& object, Engine::Vector2& half, float& ahead) {
  for (auto* box : object.GetComponents<Engine::BoxCollider>()) {
    if (box->isTrigger && object.GetComponents<Engine::BoxCollider>().size() > 1) continue;
    const Engine::Vector3 s = box->size.get() * object.transform().lossyScale();
    half = {s.x / 2, s.z / 2};
    ahead = box->center->z;
    return;
  }
}

}  // namespace

AutoDriver::Pose AutoDriver::PoseAt(const Engine::SplineFollower& follower, const Engine::SplinePath* path,
                                    float distance) {
  if (!path) return {Ground(follower.transform().position()), {0, 1}};
  const auto sample = path->SampleAt(distance);
  Engine::Vector2 f = Ground(sample.tangent);
  const float len = std::sqrt(f.x * f.x + f.y * f.y);
  f = len > 1e-4f ? f / len : Engine::Vector2(0, 1);
  if (follower.direction == Engine::FollowDirection::Backward) f = -f;
  return {Ground(sample.position), f};
}

void AutoDriver::Decide(Engine::InputState& input) {
  GameManager* drive = GameManager::Current();
  // Nothing to drive, or the drive no longer listens (crash, final stretch).
  if (!drive || !drive->enabled() || drive->isRun) {
    Set(input, false);
    return;
  }
  Engine::SplineFollower* follower = FollowerOf(*drive);
  if (!follower || !follower->route) {
    Set(input, false);
    return;
  }
  if (!(level_ == drive)) ReadLevel(*drive);
  Set(input, !BoardingAtStop() && SafeToHold(*follower));
}

Engine::SplineFollower* AutoDriver::FollowerOf(const GameManager& drive) {
  Engine::Transform* parent = drive.vehicleParent.get();
  if (!parent) return nullptr;
  if (parent != followerParent_.get() || !follower_) {
    followerParent_ = parent;
    follower_ = drive.follower();
  }
  return follower_.get();
}

void AutoDriver::ReadLevel(GameManager& drive) {
  level_ = &drive;
  stops_.clear();
  walkers_.clear();
  for (BusStop* stop : Engine::FindObjectsOfType<BusStop>()) stops_.emplace_back(stop);
  cars_.clear();
  for (Car* car : Engine::FindObjectsOfType<Car>()) {
    CarTrack track;
    track.car = car;
    track.half = {0.95f, 1.9f};
    Footprint(car->gameObject(), track.half, track.centreAhead);
    track.follower = car->GetComponent<Engine::SplineFollower>();
    if (track.follower) track.route = track.follower->route;
    cars_.push_back(std::move(track));
  }
  if (Vehicle::instance) Footprint(Vehicle::instance->gameObject(), vehicleHalf_, vehicleCentreAhead_);
  else if (BusController::instance) Footprint(BusController::instance->gameObject(), vehicleHalf_, vehicleCentreAhead_);
  for (auto& track : cars_) {
    track.swing = 2.0f * (std::abs(vehicleCentreAhead_) + std::abs(track.centreAhead));
    track.reach = std::sqrt(2.0f) * (vehicleHalf_.x + vehicleHalf_.y + track.half.x + track.half.y + kMargin);
    // Footprints overlap only where the car's footprint, seen along each axis of the
    // vehicle's, reaches within the margin of it; along any axis the car's footprint
    // reaches no further than its half diagonal.
    const float diagonal = Length(track.half);
    const float across = std::abs(vehicleHalf_.x) + diagonal + kMargin;
    const float along = std::abs(vehicleHalf_.y) + diagonal + kMargin;
    track.near = std::abs(vehicleCentreAhead_) + std::abs(track.centreAhead) +
                 std::sqrt(across * across + along * along) * (1 + kMeasureSlack);
  }
  atStopSince_ = allBoardedAt_ = -1;

  // A spot is clear when no car route ever comes near a vehicle standing there.
  Engine::SplineFollower& follower = *drive.follower();
  const float length = follower.route->Length();
  clearSpots_.assign(static_cast<size_t>(length / kSpotPitch) + 1, 1);
  float carReach = 0;
  for (const auto& track : cars_)
    if (track.route) carReach = std::max(carReach, std::max(track.half.x, track.half.y));
  const float reach = carReach + std::max(vehicleHalf_.x, vehicleHalf_.y) + kMargin;
  std::vector<Engine::Vector2> spots(clearSpots_.size());
  const Engine::SplinePath* own = PathOf(follower);
  for (size_t i = 0; i < spots.size(); ++i)
    spots[i] = VehicleBoxAt(follower, own, static_cast<float>(i) * kSpotPitch).centre;
  const PointGrid road(spots, reach);
  for (const auto& track : cars_) {
    if (!track.route) continue;
    const Engine::SplinePath& path = track.route->WorldPath();
    // One lap is enough for a car that circles; longer routes are sampled whole, a point
    // a unit. Where the route is far from the road, the points up to where it could
    // first come within reach of a spot need no look.
    const float len = std::min(path.Length(), kCarRouteSampled);
    for (float d = 0; d <= len;) {
      const Engine::Vector2 p = Ground(path.SampleAt(d).position);
      road.ForEachWithin(p, [&](size_t spot) { clearSpots_[spot] = 0; });
      const float skip = thorough_ ? 0 : (road.Clearance(p) - reach - 2 * kMeasureSlackUnits) / (1 + kMeasureSlack);
      d += 1.0f + std::max(0.0f, std::floor(skip));
    }
  }
}

bool AutoDriver::StandingSpotClear(float distance) {
  const auto i = static_cast<long>(std::floor(distance / kSpotPitch));
  if (i < 0 || i + 1 >= static_cast<long>(clearSpots_.size())) return true;
  return clearSpots_[i] && clearSpots_[i + 1];
}

AutoDriver::Box AutoDriver::VehicleBoxAt(const Engine::SplineFollower& follower, const Engine::SplinePath* path,
                                         float distance) const {
  return BoxAt(PoseAt(follower, path, distance), vehicleHalf_, vehicleCentreAhead_);
}

// Holding is safe when the vehicle can drive on, at its route speed, to a spot
// no car ever passes without touching any car on the way there.
//
// Neither object moves further than its follower's speed allows, so footprints far apart
// cannot meet for a while: a car is left out of the plan until then. That time comes from
// where the car is now, or, for a car far away, from where it was last seen and how far
// it has gone since; it moves on each time the plan finds the car clear of the vehicle.
bool AutoDriver::SafeToHold(Engine::SplineFollower& follower) {
  const float start = follower.distance();
  const float speed = follower.speed;
  const Engine::SplinePath* own = PathOf(follower);
  const Pose vehicle = PoseAt(follower, own, start);
  const Box here = BoxAt(vehicle, vehicleHalf_, vehicleCentreAhead_);
  carsNow_.clear();
  float due = kHorizon + 1;  // earliest plan time any car needs a look
  for (auto& track : cars_) {
    Engine::SplineFollower* f = track.follower.get();
    if (!track.car || !f) continue;
    Engine::SplineRoute* route = f->route.get();
    const float closing = std::abs(speed) + (f->follow ? std::abs(f->speed) : 0.0f);
    // Made in its place in the list, and taken back out when the car is out of reach:
    // copied in, it would be read whole right after being written field by field.
    CarNow& now = carsNow_.emplace_back(CarNow{&track, route, route ? &route->WorldPath() : nullptr, closing, 0, false});
    if (thorough_) {
      now.looked = true;  // and looked at from the first step on
    } else if (track.seen && route && route == track.route.get() && route->points.stamp() == track.seenPoints &&
        route->transform().worldStamp() == track.seenPlacement) {
      const float moved = std::abs(f->distance() - track.seenDistance) * (1 + kMeasureSlack) + kMeasureSlackUnits;
      now.farUntil = FarUntilNear(Length(track.seenAt - vehicle.at) - moved, track.near, closing);
    } else {
      Look(now, here.centre);
    }
    if (now.farUntil > kHorizon) {  // out of reach for the whole plan
      carsNow_.pop_back();
      continue;
    }
    if (!(now.farUntil >= due)) due = now.farUntil;
  }
  for (float t = kStep; t <= kHorizon; t += kStep) {
    const float d = start + speed * t;
    // Written so that a time that is not a number (a car off the map) means "look now".
    if (!(t < due)) {
      due = kHorizon + 1;
      Pose v;
      Box box;
      bool placed = false;  // v and box are the vehicle's at d
      for (CarNow& now : carsNow_) {
        if (!(t < now.farUntil) && !now.looked) Look(now, here.centre);
        if (!(t < now.farUntil)) {
          if (!placed) {
            v = PoseAt(follower, own, d);
            box = BoxAt(v, vehicleHalf_, vehicleCentreAhead_);
            placed = true;
          }
          const Engine::SplineFollower& f = *now.track->follower;
          const Pose c = PoseAt(f, now.path, DistanceAfter(f, t));
          if (Overlap(box, BoxAt(c, now.track->half, now.track->centreAhead), kMargin)) return false;
          if (!thorough_)
            now.farUntil = std::max(now.farUntil, t + FarUntilNear(Length(c.at - v.at), now.track->near, now.closing));
        }
        if (!(now.farUntil >= due)) due = now.farUntil;
      }
    }
    if (t > 2 * kStep && StandingSpotClear(d)) return true;
  }
  return false;
}

void AutoDriver::Look(CarNow& now, Engine::Vector2 vehicleCentre) {
  CarTrack& track = *now.track;
  const Engine::SplineFollower& f = *track.follower;
  const Pose c = PoseAt(f, now.path, f.distance());
  const Engine::Vector2 gap = c.at + c.forward * track.centreAhead - vehicleCentre;
  now.farUntil = FarUntil(Length(gap) - track.swing - track.reach, now.closing);
  now.looked = true;
  track.seen = now.route != nullptr;
  if (now.route) {
    track.route = now.route;
    track.seenDistance = f.distance();
    track.seenAt = c.at;
    track.seenPoints = now.route->points.stamp();
    track.seenPlacement = now.route->transform().worldStamp();
  }
}

AutoDriver::Box AutoDriver::BoxAt(const Pose& pose, Engine::Vector2 half, float centreAhead) {
  const Engine::Vector2 right{pose.forward.y, -pose.forward.x};
  return {pose.at + pose.forward * centreAhead, right, pose.forward, half};
}

// The bay of a stop is the pick-up zone; the stop is the one whose volume holds
// the bus. The bus stands while a passenger of that stop is still to board.
bool AutoDriver::BoardingAtStop() {
  const BusController* bus = BusController::instance.get();
  const float now = Engine::Time::time();
  if (!bus || !bus->isPickUp) {
    atStopSince_ = allBoardedAt_ = -1;
    return false;
  }
  if (atStopSince_ < 0) atStopSince_ = now;
  bool waiting = false;
  size_t slot = 0;
  for (const Engine::Ref<BusStop>& stop : stops_) {
    if (!stop || !stop->pointBus) continue;
    for (auto& person : stop->listCharacterBus) {
      const EnemyMoveBus* walker = WalkerOf(person, slot++);
      waiting |= walker && !walker->isCollider;
    }
  }
  if (waiting) return now - atStopSince_ < kBoardingPatience;
  if (allBoardedAt_ < 0) allBoardedAt_ = now;
  return now - allBoardedAt_ < kBoardedSettle;
}

const EnemyMoveBus* AutoDriver::WalkerOf(const Engine::Ref<Engine::Object>& person, size_t slot) {
  Engine::Object* object = person.get();
  if (!object) return nullptr;
  if (slot >= walkers_.size()) walkers_.resize(slot + 1);
  Walker& w = walkers_[slot];
  if (w.person.get() != object || !w.walker) {
    w.person = object;
    w.walker = object->GetComponent<EnemyMoveBus>();
  }
  return w.walker.get();
}

bool AutoDriver::Overlap(const Box& a, const Box& b, float margin) {
  const Engine::Vector2 d = b.centre - a.centre;
  auto dot = [](Engine::Vector2 x, Engine::Vector2 y) { return x.x * y.x + x.y * y.y; };
  for (const Engine::Vector2& axis : {a.right, a.forward, b.right, b.forward}) {
    const float ra = a.half.x * std::abs(dot(a.right, axis)) + a.half.y * std::abs(dot(a.forward, axis));
    const float rb = b.half.x * std::abs(dot(b.right, axis)) + b.half.y * std::abs(dot(b.forward, axis));
    if (std::abs(dot(d, axis)) > ra + rb + margin) return false;
  }
  return true;
}

void AutoDriver::Set(Engine::InputState& input, bool hold) {
  if (hold == holding_) return;
  holding_ = hold;
  input.Push(Engine::InputEvent::Button(0, hold));
}
