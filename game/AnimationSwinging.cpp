/*
 * Turns the driving flags polled from GameManager each frame into animator booleans. Update picks
 * the swing and SetAnimationSwing writes its booleans on the animator fetched in Awake. While the
 * vehicle stands, a delayed coroutine also brings in the sideways swing.
 */
#include "game/AnimationSwinging.h"

#include <stdexcept>
#include <string>

#include "game/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

Engine::Ref<AnimationSwinging> AnimationSwinging::ins;

STACKWAY_REGISTER_TYPE(AnimationSwinging, "AnimationSwinging") {
  type.Routine("SwingRightLeft", &AnimationSwinging::SwingRightLeft);
}

void AnimationSwinging::Awake() {
  ins = this;
  animSwing = GetComponent<Engine::Animator>();
}

void AnimationSwinging::Update() {
  const GameManager* drive = GameManager::Current();
  if (!drive) return;
  if (drive->isStop && !drive->isBackRun) {
    SetAnimationSwing(AnimationType::SwingDown);
    // One more each frame the vehicle stands: each sets the sideways swing 0.3 s on.
    StartCoroutine(SwingRightLeft());
  }
  if (drive->isUpRun && !drive->isStop) SetAnimationSwing(AnimationType::SwingUp);
  // Comes last, so when isUpRun also holds, SPEED_KEY stays true from SwingUp while BACK_KEY is
  // set.
  if (drive->isBackRun) SetAnimationSwing(AnimationType::SwingBack);
}

Engine::Routine AnimationSwinging::SwingRightLeft() {
  co_await Engine::Wait(kSideSwingDelay);
  SetAnimationSwing(AnimationType::SwingRightLeft);
}

void AnimationSwinging::SetAnimationSwing(AnimationType type) {
  Engine::Animator* anim = animSwing.get();
  // Without an animator the writes are silently dropped.
  auto set = [anim](const std::string& name, bool value) {
    if (anim) anim->SetBool(name, value);
  };
  // Each case writes only some booleans and the rest keep their values: BACK_KEY, once set, is
  // cleared by SwingDown alone.
  switch (type) {
    case AnimationType::idle:
      return;
    case AnimationType::SwingRightLeft:
      set(RIGHTLEFT, true);
      set(SPEED_KEY, false);
      return;
    case AnimationType::SwingUp:
      set(RIGHTLEFT, false);
      set(SWINGDOWN, false);
      set(SPEED_KEY, true);
      return;
    case AnimationType::SwingDown:
      set(BACK_KEY, false);
      set(SPEED_KEY, false);
      set(SWINGDOWN, true);
      return;
    case AnimationType::SwingBack:
      set(BACK_KEY, true);
      set(RIGHTLEFT, false);
      set(SWINGDOWN, false);
      return;
  }
  // Reached only by a value cast from outside the enumeration, since every case above returns.
  throw std::out_of_range("AnimationSwinging: swing type " + std::to_string(static_cast<int>(type)) +
                          " is not one of the five");
}
