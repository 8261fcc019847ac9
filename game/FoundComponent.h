#pragma once
// The first component of type T on one object, remembered between frames: a rule that
// asks the same object every frame searches its components again only after components
// were added or removed, or parents changed, somewhere (the engine's layout stamp).
//
//   FoundComponent<Animator> animator_;
//   each frame:  if (Animator* a = animator_.On(figure)) ...

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

template <class T>
class FoundComponent {
 public:
  // What object.GetComponent<T>() answers now.
  T* On(Engine::Object& object) {
    const std::uint64_t layout = Engine::Component::layoutStamp();
    if (object_.get() != &object || layout != layout_) {
      object_ = &object;
      found_ = object.GetComponent<T>();
      layout_ = layout;
    }
    return found_.get();
  }

 private:
  Engine::Ref<Engine::Object> object_;  // the object asked last
  Engine::Ref<T> found_;                // its answer, good while the stamp is `layout_`
  std::uint64_t layout_ = 0;
};
