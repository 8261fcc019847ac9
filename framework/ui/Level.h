#pragma once

#include "platform/engine/Behaviour.h"

namespace Kestrane {

/// Marks the root object of every level resource ("Levels/<name>"). The level's
/// content is level data; this behaviour has nothing of its own.
class Level : public Engine::Behaviour {};

}  // namespace Kestrane
