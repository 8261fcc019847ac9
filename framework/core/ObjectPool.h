#pragma once
// A pool of copies of one template object (or of the object of one template
// component). Spawn hands out the instance returned last, or a fresh copy when
// none is waiting; Despawn takes one back. The pool neither activates,
// deactivates nor places instances: that is the caller's business, as is not
// returning one instance twice.
//
// The pool holds its template and waiting instances weakly: an instance
// destroyed while it waits is skipped, never handed out, and a destroyed
// template makes Spawn return none with an error line.

#include <cstddef>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Kestrane {

template <class T>
class ObjectPool {
 public:
  /// A pool of copies of `tmpl`, with room for `capacity` waiting instances.
  ObjectPool(T* tmpl, std::size_t capacity) : _template(tmpl) { _inactive.reserve(capacity); }

  /// The most recently returned live instance, else a new copy of the template.
  T* Spawn() {
    while (!_inactive.empty()) {
      Engine::Ref<T> last = std::move(_inactive.back());
      _inactive.pop_back();
      if (last) return last.get();
    }
    if (!_template) {
      Engine::Debug::LogError("[ObjectPool] the template has been destroyed; nothing to copy");
      return nullptr;
    }
    return Engine::Instantiate(*_template);
  }

  /// Takes `obj` back for a later Spawn; none (or a destroyed object) is ignored.
  void Despawn(T* obj) {
    Engine::Ref<T> ref(obj);
    if (ref) _inactive.push_back(std::move(ref));
  }

 private:
  Engine::Ref<T> _template;
  std::vector<Engine::Ref<T>> _inactive;  // last returned at the back
};

}  // namespace Kestrane
