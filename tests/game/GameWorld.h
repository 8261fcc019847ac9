#pragma once
// A headless world for the game's rules: scripted input through the same
// input path a player uses, the log captured with the frame each line came in,
// and small helpers that build fixture objects in code.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/input/KeyCode.h"

namespace Engine {
class BoxCollider;
class Object;
class Rigidbody;
class SplineFollower;
}  // namespace Engine

class GameWorld {
 public:
  // `content` holds the scene list the fixture plays with; empty for none.
  explicit GameWorld(std::filesystem::path content = {}, uint32_t seed = 1);
  ~GameWorld();

  Engine::World& world() { return *world_; }

  // Input for the coming frame, exactly as a device reports it.
  void Press(int button);
  void Release(int button);
  void PressKey(Engine::KeyCode key);
  void ReleaseKey(Engine::KeyCode key);

  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // Frames until `line` is logged; false when `maxSeconds` pass first.
  bool StepUntilLogged(std::string_view line, double maxSeconds);

  // Every info line so far, in order.
  std::vector<std::string> lines() const;
  // Every error line so far, in order.
  std::vector<std::string> errors() const;
  int count(std::string_view line) const;
  // Game time at which `line` was first logged; negative when never.
  double timeOf(std::string_view line) const;

  // Fixture pieces.
  Engine::Object* Make(std::string name, Engine::Vector3 position = {0, 0, 0}, Engine::Object* parent = nullptr);
  // A straight route along +Z from `from`, `length` long, with a follower on `mover`.
  Engine::SplineFollower* Follow(Engine::Object& mover, Engine::Vector3 from, float length, float speed,
                                 bool follow);
  Engine::BoxCollider* Box(Engine::Object& o, Engine::Vector3 size, bool trigger,
                           Engine::Vector3 center = {0, 0, 0});
  Engine::Rigidbody* Body(Engine::Object& o, bool kinematic);
  // A template (in no scene), as prefabs are.
  Engine::Object* Template(std::string name);

 private:
  std::unique_ptr<Engine::World> world_;
  struct Line {
    Engine::LogLevel level;
    std::string text;
    double time;  // game time of the frame it came in, s
  };
  std::vector<Line> lines_;
  Engine::Connection sink_;
};

// Writes a scene list of `count` scenes into `dir`: index 0 carries a MainMenu,
// the others an InGameUI with its panels; scene i is named `names[i]` if given.
void WriteSceneList(const std::filesystem::path& dir, int count, const std::vector<std::string>& names = {});
