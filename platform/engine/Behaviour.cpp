/*
 * Connects a behaviour to its world: the enabled switch goes to the lifecycle, while timed
 * sequences and delayed calls go to the scheduler. Methods given by name are first looked up in
 * the type's registry, and an unknown name is logged and starts nothing. Sequences need an active
 * object that is not a template; delayed calls make no such check.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

void Behaviour::FixedUpdate() { inherited_ |= FrameCallbackBit(FrameCallback::FixedUpdate); }
void Behaviour::Update() { inherited_ |= FrameCallbackBit(FrameCallback::Update); }
void Behaviour::LateUpdate() { inherited_ |= FrameCallbackBit(FrameCallback::LateUpdate); }

void Behaviour::setEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the early return below, so a template or inactive object still remembers the new
  // setting although no callback runs now.
  enabled_ = value;
  Object& o = gameObject();
  if (o.isTemplate() || !o.activeInHierarchy()) return;
  Lifecycle& life = World::Require().lifecycle();
  if (value) life.Activate(*this);
  else life.Deactivate(*this, false);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (gameObject().isTemplate() || !gameObject().activeInHierarchy()) {
    Debug::LogError("a timed sequence cannot start on \"" + name() + "\": the object is inactive");
    return {};
  }
  return World::Require().scheduler().Start(*this, std::move(routine));
}

Coroutine Behaviour::StartCoroutine(std::string_view method) {
  const auto* routine = type().FindRoutine(method);
  if (!routine) {
    Debug::LogError("no timed sequence \"" + std::string(method) + "\" on " + type().name);
    return {};
  }
  if (gameObject().isTemplate() || !gameObject().activeInHierarchy()) {
    Debug::LogError("a timed sequence cannot start on \"" + name() + "\": the object is inactive");
    return {};
  }
  // The registered entry builds the routine for this instance; the name goes along so that
  // StopCoroutine by name can find it.
  return World::Require().scheduler().Start(*this, (*routine)(*this), std::string(method));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
  if (coroutine) World::Require().scheduler().Stop(coroutine);
}

void Behaviour::StopCoroutine(std::string_view method) { World::Require().scheduler().StopNamed(*this, method); }

void Behaviour::StopAllCoroutines() { World::Require().scheduler().StopAll(*this); }

// A rate of 0 means a single call.
void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  const auto* call = type().FindMethod(method);
  if (!call) {
    Debug::LogError("no method \"" + std::string(method) + "\" on " + type().name + " to call later");
    return;
  }
  // A negative rate is logged and lowered to 0, so the call still happens, once.
  if (rate < 0) {
    Debug::LogError("repeated call of \"" + std::string(method) + "\" needs a positive rate; it runs once");
    rate = 0;
  }
  World::Require().scheduler().Invoke(*this, std::string(method), call, delay, rate);
}

// The empty name selects every delayed call of this behaviour.
void Behaviour::CancelInvoke() { World::Require().scheduler().CancelInvoke(*this, {}); }

void Behaviour::CancelInvoke(std::string_view method) {
  // Without this check, an empty name would reach the scheduler as the request to cancel
  // everything.
  if (!method.empty()) World::Require().scheduler().CancelInvoke(*this, method);
}

bool Behaviour::IsInvoking(std::string_view method) const {
  // An empty name answers false here instead of turning into the question whether any call is
  // pending.
  return !method.empty() && World::Require().scheduler().IsInvoking(*this, method);
}

bool Behaviour::IsInvoking() const { return World::Require().scheduler().IsInvoking(*this, {}); }

}  // namespace Engine
