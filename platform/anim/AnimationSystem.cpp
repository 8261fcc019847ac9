#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

void AnimationSystem::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  scratch_.clear();
  clips_.ForEach([&](ProceduralClip& clip) {
    clip.Advance(dt);
    Animator* a = clip.BoundAnimator();
    if (a && a->isActiveAndEnabled()) scratch_.push_back(&clip);
  });
  // Group by object, keeping the order the clips became live within each object.
  std::stable_sort(scratch_.begin(), scratch_.end(), [](const ProceduralClip* a, const ProceduralClip* b) {
    return &a->gameObject() < &b->gameObject();
  });
  for (std::size_t i = 0; i < scratch_.size();) {
    std::size_t end = i;
    Object* object = &scratch_[i]->gameObject();
    // The first clip on an object knows its pose before any clip moved it.
    Vector3 position = scratch_[i]->restPosition();
    Quaternion rotation = scratch_[i]->restRotation();
    while (end < scratch_.size() && &scratch_[end]->gameObject() == object) {
      position += scratch_[end]->Offset();
      rotation = rotation * scratch_[end]->Rotation();
      ++end;
    }
    object->transform().setLocalPosition(position);
    object->transform().setLocalRotation(rotation);
    i = end;
  }
}

void AnimationSystem::Add(ProceduralClip& c) { clips_.Add(c); }

void AnimationSystem::Remove(ProceduralClip& c) { clips_.Remove(c); }

}  // namespace Engine
