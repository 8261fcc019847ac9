#pragma once
// emscripten's OpenAL has no alext.h: the one extension constant the engine
// names. ALC_EXT_disconnect is not offered there, so it is never queried.
#include <AL/alc.h>
#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif
