#pragma once
// A scratch content folder and a world over it, for the screen framework's
// tests: scenes are written as level data, loaded by the engine and driven frame
// by frame, the way the program runs them.

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/Popup.h"
#include "framework/ui/Scene.h"
#include "platform/engine/World.h"

namespace FrameworkUiTest {

/// What the test screens were asked to do, in order: "init A data", "in A",
/// "out A", "back A".
std::vector<std::string>& Journal();

/// A full-screen scene that writes its calls to the journal. With
/// `holdReports` it answers AnimateIn/Out only when the test says so.
class TestScreen : public Kestrane::Scene {
 public:
  bool holdReports = false;
  void Init(const std::any& data) override;
  void OnBackButtonPressed() override;
  void AnimateIn() override;
  void AnimateOut() override;
};

/// A popup that journals its calls, with or without an animation.
class TestPopup : public Kestrane::Popup {
 public:
  bool holdReports = false;
  void Init(const std::any& data) override;
  void OnBackButtonPressed() override;
  void AnimateIn() override;
  void AnimateOut() override;
};

/// The shipped content/<relative> as it stands, except that a scene loses the root
/// objects that carry the game's own behaviours (the shipped gameplay scene holds
/// the game's clip player): these tests run the framework without the game.
std::string ShippedForTheFramework(const std::string& relative);

class Fixture : public testing::Test {
 protected:
  Fixture();
  ~Fixture() override;

  /// Writes content/scenes/<name>.json holding one root named "Root" with a
  /// component of `type` ("Test::Screen", "Test::Popup") and its `fields` (JSON).
  void WriteScreen(const std::string& name, const std::string& type, const std::string& fields = "{}");
  /// Writes content/<relative>.
  void Write(const std::string& relative, const std::string& text);
  /// Makes the world, loads `first` scenes (each adopted by the manager as it is
  /// created) and then the boot scene with the manager, its shields and splash.
  void Start(const std::vector<std::string>& first = {});
  /// Settings of a world over the scratch content, with its own data folder.
  Engine::WorldConfig Config() const;
  /// Steps `frames` frames.
  void Frames(int frames);

  /// Frame time of the world made by Start, seconds.
  double frameTime = 1.0 / 60.0;
  std::filesystem::path content;
  std::unique_ptr<Engine::World> world;
};

}  // namespace FrameworkUiTest
