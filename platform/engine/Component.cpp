/*
 * Answers name and tag questions from the owning object, so the component must already be attached
 * to one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Object.h"

namespace Engine {

const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

}  // namespace Engine
