/*
 * Runs a world in memory for tests: input events are pushed into the world's input state, frames
 * are stepped by hand, and a log sink stores each line with its level and the start time of the
 * frame it came in. The query methods search that stored log, so a test acts, steps and then asks
 * what was logged. The object helpers assemble fixture pieces for the same world. The free
 * functions at the end write a small content folder as JSON, whose path can be passed to the
 * constructor.
 */
#include "tests/game/GameWorld.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/motion/SplineFollower.h"
#include "platform/motion/SplineRoute.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

GameWorld::GameWorld(std::filesystem::path content, uint32_t seed) {
  world_ = std::make_unique<Engine::World>(Engine::WorldConfig{.contentDir = std::move(content), .seed = seed});
  // The world has to exist before the sink, since the callback reads its clock for every line;
  // anything logged while the world is being built is not stored.
  sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text), world_->clock().frameStartTime()});
  });
}

// Members are destroyed in reverse order of declaration, so the sink connection goes before the
// lines and the world its callback uses.
GameWorld::~GameWorld() = default;

// These four only push an event and advance no frame, so a test must step afterwards to see the
// effect. A hold is a press, some steps, then a release.
void GameWorld::Press(int button) { world_->Get<Engine::InputSystem>().state().Push(Engine::InputEvent::Button(button, true)); }
void GameWorld::Release(int button) { world_->Get<Engine::InputSystem>().state().Push(Engine::InputEvent::Button(button, false)); }
void GameWorld::PressKey(Engine::KeyCode key) { world_->Get<Engine::InputSystem>().state().Push(Engine::InputEvent::Key(key, true)); }
void GameWorld::ReleaseKey(Engine::KeyCode key) { world_->Get<Engine::InputSystem>().state().Push(Engine::InputEvent::Key(key, false)); }

void GameWorld::Step(int frames) { world_->StepFrames(frames); }
void GameWorld::StepSeconds(double seconds) { world_->StepSeconds(seconds); }

// Searches the whole log, so a line logged earlier returns true without stepping. The limit is
// tested before each step, so the last frame may end slightly past it.
bool GameWorld::StepUntilLogged(std::string_view line, double maxSeconds) {
  const double end = world_->clock().time() + maxSeconds;
  while (count(line) == 0) {
    if (world_->clock().time() > end) return false;
    world_->Step();
  }
  return true;
}

std::vector<std::string> GameWorld::lines() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == Engine::LogLevel::Info) out.push_back(l.text);
  return out;
}

std::vector<std::string> GameWorld::errors() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == Engine::LogLevel::Error) out.push_back(l.text);
  return out;
}

// Matches the whole text at any log level: "time: 0.5" does not count towards "time: ".
int GameWorld::count(std::string_view line) const {
  int n = 0;
  for (const auto& l : lines_) n += l.text == line;
  return n;
}

double GameWorld::timeOf(std::string_view line) const {
  for (const auto& l : lines_)
    if (l.text == line) return l.time;
  return -1;
}

Engine::Object* GameWorld::Make(std::string name, Engine::Vector3 position, Engine::Object* parent) {
  Engine::Object* o = Engine::Object::Create(std::move(name), parent ? &parent->transform() : nullptr);
  // The position is local, so with a parent it is an offset from that parent.
  o->transform().setLocalPosition(position);
  return o;
}

Engine::SplineFollower* GameWorld::Follow(Engine::Object& mover, Engine::Vector3 from, float length, float speed,
                                          bool follow) {
  // The route sits on its own object, not under the mover, so it stays put while the mover
  // travels. With `from` at z 5 and length 200 it runs from z 5 to 205.
  Engine::Object* routeObject = Make(mover.name() + " Route", from);
  auto* route = routeObject->AddComponent<Engine::SplineRoute>();
  route->points = {{0, 0, 0}, {0, 0, length}};
  auto* follower = mover.AddComponent<Engine::SplineFollower>();
  follower->route = route;
  follower->speed = speed;
  follower->follow = follow;
  mover.transform().setPosition(from);
  return follower;
}

Engine::BoxCollider* GameWorld::Box(Engine::Object& o, Engine::Vector3 size, bool trigger, Engine::Vector3 center) {
  auto* box = o.AddComponent<Engine::BoxCollider>();
  box->size = size;
  box->center = center;
  box->isTrigger = trigger;
  return box;
}

Engine::Rigidbody* GameWorld::Body(Engine::Object& o, bool kinematic) {
  auto* body = o.AddComponent<Engine::Rigidbody>();
  body->isKinematic = kinematic;
  return body;
}

Engine::Object* GameWorld::Template(std::string name) {
  Engine::Object* o = Engine::Object::Create(std::move(name));
  world_->MoveToScene(*o, 0);
  return o;
}

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
  // An output stream does not create missing folders, so they are made first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

using Json = nlohmann::json;

Json Comp(std::string type, Json fields = Json::object()) {
  Json c{{"type", std::move(type)}};
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

// A level with just what the level flow reads: the interface and its panels,
// a caption label, a clip player, and the money effect template.
Json LevelScene(int index) {
  // In these braces a list made up only of pairs that start with a string becomes an object, and
  // other lists become arrays. The "ref" paths start at the root object and must match the child
  // names below.
  Json ui{{"name", "UI"},
          {"components", {Comp("InGameUI", {{"header", {{"ref", "UI/Header"}}},
                                            {"help", {{"ref", "UI/Hint"}}},
                                            {"levelCompletePanel", {{"ref", "UI/Success"}}},
                                            {"levelFailedPanel", {{"ref", "UI/Failure"}}},
                                            {"levelNumber", {{"ref", "UI/Header/Caption"}}},
                                            {"moneyParticle", {{"prefab", "Money Burst"}}},
                                            {"levelCompletedParticle", {{"prefab", "Money Burst"}}}})}},
          {"children",
           {{{"name", "Header"}, {"children", {{{"name", "Caption"}, {"components", {Comp("Engine::Text")}}}}}},
            {{"name", "Hint"}},
            {{"name", "Success"}, {"active", false}},
            {{"name", "Failure"}, {"active", false}}}}};
  // The name carries the scene index, and the reference reuses the same string so the two cannot
  // drift apart.
  const std::string sound = "Sound Manager (scene " + std::to_string(index) + ")";
  Json clips{{"_AS", {{"ref", sound}}}};
  Json player{{"name", sound}, {"components", {Comp("Engine::AudioSource"), Comp("SoundManager", clips)}}};
  return Json{{"objects", {ui, player}}};
}

}  // namespace

void WriteSceneList(const std::filesystem::path& dir, int count, const std::vector<std::string>& names) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    // With a count of 3 and one name "A", the scenes are "A", "Level 1" and "Level 2".
    const std::string name =
        i < static_cast<int>(names.size()) ? names[i] : (i == 0 ? "Start" : "Level " + std::to_string(i));
    list.push_back(name);
    Json scene = i == 0 ? Json{{"objects", {{{"name", "Main Menu"}, {"components", {Comp("MainMenu")}}}}}}
                        : LevelScene(i);
    WriteText(dir / "scenes" / (name + ".json"), scene.dump());
  }
  WriteText(dir / "scenes.json", Json{{"scenes", list}}.dump());
  Json burst{{"objects", {{{"name", "Money Burst"}, {"components", {Comp("Engine::ParticleSystem")}}}}}};
  // This is the template that the "prefab" entries of every level scene name, so the file name and
  // object name must stay equal to them.
  WriteText(dir / "Resources" / "Money Burst.json", burst.dump());
}
