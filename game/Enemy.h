#pragma once
// A marker level data may attach to an object; it has no behaviour of its own.

#include "platform/engine/Behaviour.h"

class Enemy : public Engine::Behaviour {};
