#include "platform/motion/SplineFollower.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/engine/ContentChecks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/motion/SplineFollowers.h"
#include "platform/motion/SplineRoute.h"

namespace Engine {

void SplineFollower::OnEnable() { World::Require().Get<SplineFollowers>().Add(*this); }

void SplineFollower::OnDisable() {
  if (auto* system = World::Require().Find<SplineFollowers>()) system->Remove(*this);
}

void SplineFollower::SetDistance(float d) {
  if (!route) return;
  distance_ = std::clamp(d, 0.0f, route->Length());
  placed_ = true;
  Place(route->WorldPath());
}

void SplineFollower::Advance(float dt) {
  if (!follow) return;
  if (!route) {
    if (!warned_) Debug::LogWarning("SplineFollower on \"" + gameObject().name() + "\" has no route");
    warned_ = true;
    return;
  }
  const SplinePath& path = route->WorldPath();
  if (!placed_ || Distance(transform().position(), lastPlaced_) > 1e-3f) {
    distance_ = path.NearestDistance(transform().position());
    placed_ = true;
  }
  distance_ = std::clamp(distance_ + speed * dt * static_cast<float>(direction), 0.0f, path.Length());
  Place(path);
}

void SplineFollower::Place(const SplinePath& path) {
  const SplinePath::Sample s = path.SampleAt(distance_);
  Transform& t = transform();
  // Turned before it is moved: neither depends on the other, and the object's own angles
  // are read while its placement is still worked out, so it is worked out once a frame.
  if (applyRotationX || applyRotationY || applyRotationZ) t.setRotation(Turn(s.tangent, t));
  t.setPosition(s.position);
  lastPlaced_ = t.position();
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Quaternion SplineFollower::Turn(Vector3 tangent, const Transform& t) {
  const bool all = applyRotationX && applyRotationY && applyRotationZ;
  // The object's own angles count only for the axes the route leaves alone.
  const Quaternion own = all ? Identity() : t.rotation();
  Turned& last = lastTurn_;
  if (last.known && SameBits(last.tangent, tangent) && SameBits(last.own, own) &&
      SameBits(last.offset, rotationOffset) && last.x == applyRotationX && last.y == applyRotationY &&
      last.z == applyRotationZ)
    return last.turn;
  const Quaternion along = LookRotation(tangent, kUp) * offsetTurn_(rotationOffset);
  Quaternion turn = along;
  if (!all) {
    // Each angle is taken from where it is used: the route's for the axes applied, the
    // object's own for the others.
    const Vector3 want = EulerAngles(along, {applyRotationX, applyRotationY, applyRotationZ});
    Vector3 euler = EulerAngles(own, {!applyRotationX, !applyRotationY, !applyRotationZ});
    if (applyRotationX) euler.x = want.x;
    if (applyRotationY) euler.y = want.y;
    if (applyRotationZ) euler.z = want.z;
    turn = ownTurn_(euler);
  }
  last = {true, tangent, own, rotationOffset, applyRotationX, applyRotationY, applyRotationZ, turn};
  return turn;
}

STACKWAY_REGISTER_TYPE(SplineFollower, "Engine::SplineFollower") {
  type.Base<Behaviour>()
      .Field("route", &SplineFollower::route)
      .Field("follow", &SplineFollower::follow)
      .Field("speed", &SplineFollower::speed)
      .Field("direction", &SplineFollower::direction)
      .Field("rotationOffset", &SplineFollower::rotationOffset)
      .Field("applyRotationX", &SplineFollower::applyRotationX)
      .Field("applyRotationY", &SplineFollower::applyRotationY)
      .Field("applyRotationZ", &SplineFollower::applyRotationZ);
}

namespace {
// The way along the route is `direction`; a negative speed only stalls the follower.
const bool kFollowersChecked = ContentChecks::Register([](const CheckedFile& file) {
  file.ForEach<SplineFollower>([&](SplineFollower& f, const std::string& path) {
    if (f.speed < 0)
      file.Fault(path, "Engine::SplineFollower", "speed",
                 fmt::format("a speed below 0 ({}); the way is chosen by \"direction\"", f.speed));
  });
});
}  // namespace

}  // namespace Engine
