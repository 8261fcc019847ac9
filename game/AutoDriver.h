#pragma once
// The autoplay bot: plays a vehicle level through the same input a player
// uses. It holds the primary button while the road ahead is clear and lets go
// in front of a crossing street whenever driving on to the next spot out of
// every car's way would meet a car. It reads the level (the drive control's
// route, the cars and their routes) but moves nothing itself.
//
//   AutoDriver bot;
//   each frame, before the frame runs:  bot.Decide(input);
//
// In a bus level it also stands at each bus stop until the stop's passengers
// are on board.
//
// Works on whatever scene is loaded: it re-reads the level after every scene
// change, and does nothing in scenes without a drive control.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class InputState;
class Object;
class SplineFollower;
class SplinePath;
class SplineRoute;
class Transform;
}  // namespace Engine

class BusStop;
class Car;
class EnemyMoveBus;
class GameManager;

class AutoDriver {
 public:
  // `thorough` plans without shortcuts: every car at every plan step, every point of
  // the cars' routes against the road. It decides the same, only slower, and is
  // there to show that the shortcuts change nothing.
  explicit AutoDriver(bool thorough = false) : thorough_(thorough) {}

  // Presses or releases the primary mouse button for the coming frame.
  void Decide(Engine::InputState& input);

  // True while the bot holds the button.
  bool holding() const { return holding_; }

  // How far ahead a plan looks before it gives up on finding a clear spot, s.
  static constexpr float kHorizon = 8.0f;
  // Extra clearance kept between the vehicle and a car, units.
  static constexpr float kMargin = 0.7f;
  // Longest stand at a bus stop whose passengers do not all board, s.
  static constexpr float kBoardingPatience = 12.0f;
  // Stand this much longer once the last passenger is on board (the step in), s.
  static constexpr float kBoardedSettle = 0.6f;

 private:
  struct Pose {
    Engine::Vector2 at;       // ground position of the object
    Engine::Vector2 forward;  // unit heading on the ground
  };
  struct Box {  // a footprint on the ground: centre, unit axes, half sizes
    Engine::Vector2 centre, right, forward, half;
  };
  struct CarTrack {
    Engine::Ref<Car> car;
    Engine::Vector2 half;   // footprint half sizes
    float centreAhead = 0;  // footprint centre ahead of the object, units
    Engine::Ref<Engine::SplineFollower> follower;
    // The car's route: read with the level, then the one it was last looked at on.
    Engine::Ref<Engine::SplineRoute> route;
    // Footprint centres of this car and the vehicle further apart than `swing + reach`, less
    // how far both can travel, cannot meet: `swing` for both offsets turning round, `reach`
    // for a wide overlap of the two footprints. Fixed with the level, units.
    float swing = 0, reach = 0;
    // The footprints cannot meet while the car's object and the vehicle's are further
    // apart than this: both offsets plus the widest overlap of the footprints. Units.
    float near = 0;
    // Where the car's object was when it was last looked at on `route`, and the follower's
    // distance then: a car moves no further than its distance changes, so a car far away
    // needs no fresh look at its curve to be left out of a plan. Good while the route's
    // points and placement keep the stamps they had then, as its curve stays the same.
    bool seen = false;
    float seenDistance = 0;
    Engine::Vector2 seenAt{0, 0};
    std::uint64_t seenPoints = 0, seenPlacement = 0;
  };
  struct CarNow {  // a live car in one decision
    CarTrack* track;
    Engine::SplineRoute* route;        // the route it follows now, or null
    const Engine::SplinePath* path;    // that route's curve (null without a route)
    float closing;   // fastest the car and the vehicle can approach each other, units/s
    float farUntil;  // plan time before which the car cannot come near, s
    bool looked;     // farUntil comes from where the car is now, not from where it was seen
  };

  void ReadLevel(GameManager& drive);
  // The drive's follower, looked up again only when the vehicle's parent changes or the
  // follower goes: a component keeps its place among its object's components.
  Engine::SplineFollower* FollowerOf(const GameManager& drive);
  // The walker of one of the waiting people, looked up again only when another person
  // takes the slot or the walker goes; `slot` counts the people of all stops in turn.
  const EnemyMoveBus* WalkerOf(const Engine::Ref<Engine::Object>& person, size_t slot);
  bool SafeToHold(Engine::SplineFollower& follower);
  // Looks at where the car is now and from that sets how long the plan can leave it out.
  static void Look(CarNow& now, Engine::Vector2 vehicleCentre);
  // The footprint of an object standing at `pose`: its box `centreAhead` units ahead.
  static Box BoxAt(const Pose& pose, Engine::Vector2 half, float centreAhead);
  bool StandingSpotClear(float distance);
  // `path` is the follower's route as a world curve (null without a route).
  Box VehicleBoxAt(const Engine::SplineFollower& follower, const Engine::SplinePath* path, float distance) const;
  // Where a follower's object stands at `distance` along `path`, world space.
  static Pose PoseAt(const Engine::SplineFollower& follower, const Engine::SplinePath* path, float distance);
  static bool Overlap(const Box& a, const Box& b, float margin);
  void Set(Engine::InputState& input, bool hold);
  // True while the bus should stand at the stop it is at.
  bool BoardingAtStop();

  Engine::Ref<GameManager> level_;   // the drive control the tracks were read for
  std::vector<CarTrack> cars_;
  std::vector<Engine::Ref<BusStop>> stops_;  // the level's bus stops, read with the level
  Engine::Ref<Engine::Transform> followerParent_;  // the object the follower was found on
  Engine::Ref<Engine::SplineFollower> follower_;
  struct Walker {
    Engine::Ref<Engine::Object> person;
    Engine::Ref<EnemyMoveBus> walker;
  };
  std::vector<Walker> walkers_;
  std::vector<CarNow> carsNow_;
  std::vector<char> clearSpots_;     // per half unit of route: no car route passes
  Engine::Vector2 vehicleHalf_{0.95f, 2.2f};
  float vehicleCentreAhead_ = 0;
  bool thorough_ = false;
  bool holding_ = false;
  float atStopSince_ = -1;   // game time the bus reached the bay it is in; negative outside one
  float allBoardedAt_ = -1;  // game time everyone of that stop was on board; negative before
};
