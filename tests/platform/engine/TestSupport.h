#pragma once
// Shared helpers of the engine tests: a scratch folder, and a behaviour that
// writes every callback it receives into one journal.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace EngineTest {

/// A fresh folder under the system temp dir, removed at the end of the test.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }
  /// Writes `text` to `relative` (making folders).
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

/// The callbacks of every Journaled behaviour, as "label.Callback@frame"
/// (the object's name when the label is empty).
std::vector<std::string>& Journal();

class Journaled : public Engine::Behaviour {
 public:
  std::string label;
  void Note(const char* what);
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void Ping() { Note("Ping"); }
};

}  // namespace EngineTest
