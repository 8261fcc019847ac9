/*
 * Stores named parameters in a vector that only grows, so an index found once keeps pointing at
 * the same parameter. Access by name goes through Find, which may let the clips bind and declare
 * their parameters before it gives up with a warning. Clips can skip the name search by using
 * IndexOf with ValueAt or ConsumeTriggerAt.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/ProceduralClip.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {

// Runs once, on the first lookup or declaration, so names added to the public lists later are not
// picked up. A name in both lists becomes a boolean, as that list is read first.
void Animator::DeclareListed() const {
  if (listedDeclared_) return;
  listedDeclared_ = true;
  auto add = [this](const std::string& name, bool trigger) {
    const bool known = std::any_of(parameters_.begin(), parameters_.end(),
                                   [&](const Parameter& p) { return p.name == name; });
    if (!known) parameters_.push_back({name, trigger, false});
  };
  for (const std::string& name : boolParameters) add(name, false);
  for (const std::string& name : triggerParameters) add(name, true);
}

// The first declaration fixes the kind: declaring a known boolean as a trigger changes nothing,
// and IndexOf then answers -1 for the trigger.
void Animator::Declare(std::string_view name, bool trigger) {
  DeclareListed();
  for (const Parameter& p : parameters_)
    if (p.name == name) return;
  parameters_.push_back({std::string(name), trigger, false});
}

int Animator::IndexOf(std::string_view name, bool trigger) const {
  DeclareListed();
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const Parameter& p = parameters_[i];
    // Game code asks by name several times a frame; names of one animator mostly differ
    // in length or last letter, which is quicker to see than a whole comparison.
    if (p.name.size() != name.size() || (!name.empty() && p.name.back() != name.back())) continue;
    // Names are unique here, so a match of the wrong kind ends the search.
    if (p.name == name) return p.trigger == trigger ? static_cast<int>(i) : -1;
  }
  return -1;
}

// The index is not checked, so a caller must rule out -1 first.
bool Animator::ConsumeTriggerAt(int index) {
  Parameter& p = parameters_[static_cast<std::size_t>(index)];
  if (!p.value) return false;
  p.value = false;
  return true;
}

// The result points into parameters_, so a later declaration that grows the vector can invalidate
// it. Warnings are remembered by name alone: a failed boolean lookup also silences a later failed
// trigger lookup of that name.
const Animator::Parameter* Animator::Find(std::string_view name, bool trigger, const char* use) const {
  auto lookup = [&]() -> const Parameter* {
    const int i = IndexOf(name, trigger);
    return i < 0 ? nullptr : &parameters_[static_cast<std::size_t>(i)];
  };
  if (const Parameter* p = lookup()) return p;
  // Clips declare what they read when they bind; code that set a clip's parameter after
  // adding it may ask before that, so let them bind first.
  for (ProceduralClip* clip : GetComponentsInChildren<ProceduralClip>(true)) clip->Bind();
  if (const Parameter* p = lookup()) return p;
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Debug::LogWarning("Animator on \"" + gameObject().name() + "\": " + use + " of unknown " +
                      (trigger ? "trigger" : "boolean") + " parameter \"" + std::string(name) + "\"");
  }
  return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, bool trigger, const char* use) {
  // The cast is legitimate because this overload runs on a non-const animator.
  return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(name, trigger, use));
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(name, false, "SetBool")) p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name, false, "GetBool");
  return p && p->value;
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, true, "SetTrigger")) p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, true, "ResetTrigger")) p->value = false;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  Parameter* p = Find(name, true, "a clip's read");
  return p && ConsumeTriggerAt(static_cast<int>(p - parameters_.data()));
}

void Animator::OnDisable() {
  // Values are cleared but the entries stay, which keeps the indexes held by clips valid.
  for (Parameter& p : parameters_) p.value = false;
  ++resets_;
}

STACKWAY_REGISTER_TYPE(Animator, "Engine::Animator") {
  type.Base<Behaviour>()
      .Field("boolParameters", &Animator::boolParameters)
      .Field("triggerParameters", &Animator::triggerParameters)
      .Field("speed", &Animator::speed);
}

}  // namespace Engine
