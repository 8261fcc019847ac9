#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Kestrane {

/// The behaviour on the root of each entry of a virtualised scroll view. The view
/// re-uses a few entries for the whole list and tells each which index it shows.
class OptimizedScrollItem : public Engine::Behaviour {
 public:
  /// Level data: the entry's own layout rectangle.
  Engine::Ref<Engine::RectTransform> rectTransform;

  /// The entry's own layout rectangle (none when the level data gives none).
  Engine::RectTransform* RectTransform() const { return rectTransform.get(); }

  /// Called each time the view places this entry for list index `index`, also when
  /// it shows the same index again after a rebuild. The base does nothing.
  virtual void OnVisible(int index);
};

}  // namespace Kestrane
