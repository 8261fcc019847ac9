#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Engine {

// An animation controller: named boolean and trigger parameters that the procedural
// clips on its object and below it read (see ProceduralClip).
//
// A parameter exists when the animator declares it or a clip bound to it reads it;
// using any other name logs one warning per name and does nothing. A boolean holds its
// value until changed; a trigger stays set until a clip consumes it. Disabling the
// animator, or deactivating its object, resets every parameter and clip.
class Animator : public Behaviour {
 public:
  std::vector<std::string> boolParameters;     // declared booleans, false at start
  std::vector<std::string> triggerParameters;  // declared triggers, unset at start
  float speed = 1.0f;                          // time scale of every clip

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // True if the trigger was set, which it no longer is (the clip that reads it calls this).
  bool ConsumeTrigger(std::string_view name);

  // Makes a parameter known (clips declare what they read).
  void Declare(std::string_view name, bool trigger);
  // Where the parameter `name` of that kind is kept, -1 when there is none: a clip
  // finds its parameter once instead of by name every frame. A place found stays the
  // parameter's for the animator's life, as parameters are never removed.
  int IndexOf(std::string_view name, bool trigger) const;
  // The value at a place IndexOf found.
  bool ValueAt(int index) const { return parameters_[static_cast<std::size_t>(index)].value; }
  // ConsumeTrigger for the trigger at a place IndexOf found.
  bool ConsumeTriggerAt(int index);
  // Counts resets, so clips notice one.
  std::uint32_t resets() const { return resets_; }

 protected:
  void OnDisable() override;

 private:
  struct Parameter {
    std::string name;
    bool trigger = false;
    bool value = false;
  };
  Parameter* Find(std::string_view name, bool trigger, const char* use);
  const Parameter* Find(std::string_view name, bool trigger, const char* use) const;
  void DeclareListed() const;

  mutable std::vector<Parameter> parameters_;
  mutable bool listedDeclared_ = false;
  mutable std::vector<std::string> warned_;
  std::uint32_t resets_ = 0;
};

}  // namespace Engine
