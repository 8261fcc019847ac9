/*
 * Gives scroll entries a do-nothing default for OnVisible and registers their rectangle as level
 * data.
 */
#include "framework/ui/OptimizedScrollItem.h"

#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void OptimizedScrollItem::OnVisible(int) {}

STACKWAY_REGISTER_TYPE(OptimizedScrollItem, "Kestrane::OptimizedScrollItem") {
  type.Field("rectTransform", &OptimizedScrollItem::rectTransform);
}

}  // namespace Kestrane
