/*
 * Answers questions about the other side of a contact by asking its collider at the time of the
 * call.
 */
#include "platform/physics/Collision.h"

#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace Engine {

Object& Collision::gameObject() const { return other_->gameObject(); }
Transform& Collision::transform() const { return other_->transform(); }
Rigidbody* Collision::rigidbody() const { return other_->attachedRigidbody(); }

}  // namespace Engine
