#pragma once
// What the gameplay scene shows when it cannot build the profile's level: a
// message saying so and a next-level button (bound to LevelNavigator), instead
// of an empty screen. The run then ends with exit code 1 unless a level is
// built after all (Engine::Application::ReportLevelUnbuilt).

#include <string_view>

namespace Engine {
class Object;
class Transform;
}  // namespace Engine

namespace Kestrane {

/// Builds the panel under `parent`; `reason` (text of outside origin) is shown
/// escaped and cut short.
Engine::Object* ShowLevelUnavailable(Engine::Transform& parent, int level, std::string_view reason);

}  // namespace Kestrane
