#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

void AnimationSystem::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  playing_.clear();
  clips_.ForEach([&](ProceduralClip& clip) {
    clip.Advance(dt);
    Animator* a = clip.BoundAnimator();
    if (a && a->isActiveAndEnabled()) playing_.push_back({&clip.gameObject(), &clip});
  });
  // Group by object, keeping the order the clips became live within each object. The
  // clips come in the same order every frame and are few: an insertion sort, which is
  // stable and needs no buffer.
  for (std::size_t i = 1; i < playing_.size(); ++i) {
    const Playing p = playing_[i];
    std::size_t j = i;
    for (; j > 0 && p.object < playing_[j - 1].object; --j) playing_[j] = playing_[j - 1];
    playing_[j] = p;
  }
  for (std::size_t i = 0; i < playing_.size();) {
    std::size_t end = i;
    Object* object = playing_[i].object;
    // The first clip on an object knows its pose before any clip moved it.
    Vector3 position = playing_[i].clip->restPosition();
    Quaternion rotation = playing_[i].clip->restRotation();
    for (; end < playing_.size() && playing_[end].object == object; ++end) {
      position += playing_[end].clip->Offset();
      rotation = rotation * playing_[end].clip->Rotation();
    }
    // Through the clip, which keeps its object's transform at hand.
    Transform& placement = playing_[i].clip->transform();
    placement.setLocalPosition(position);
    placement.setLocalRotation(rotation);
    i = end;
  }
}

void AnimationSystem::Add(ProceduralClip& c) { clips_.Add(c); }

void AnimationSystem::Remove(ProceduralClip& c) { clips_.Remove(c); }

}  // namespace Engine
