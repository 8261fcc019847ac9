#pragma once
// Marks a door object of the bus in the level data; it carries no rules.

#include "platform/engine/Behaviour.h"

class DoorLeft : public Engine::Behaviour {};
