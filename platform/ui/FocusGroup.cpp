#include "platform/ui/FocusGroup.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/FocusNavigator.h"

namespace Engine {

// The navigator looks for the top group again only when one came or went.
void FocusGroup::OnEnable() { World::Require().Get<FocusNavigator>().GroupsChanged(); }
void FocusGroup::OnDisable() {
  if (auto* navigator = World::Require().Find<FocusNavigator>()) navigator->GroupsChanged();
}

STACKWAY_REGISTER_TYPE(FocusGroup, "Engine::FocusGroup") {}

}  // namespace Engine
