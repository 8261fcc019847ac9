#pragma once
// The program's choice of where sound goes, for the command line: a run in a
// window plays on the default device, a headless run is silent; either may be
// overridden. A device that will not open never stops the program: it falls back
// to silence with one warning line.

#include <optional>
#include <string_view>

namespace Engine {

class AudioBackend;
class World;

enum class AudioOutput {
  Device,  // the system's default output device, else silent
  Silent,  // no sound; sources still play, end and loop on time
};

/// "device" or "silent"; nullopt for anything else.
std::optional<AudioOutput> ParseAudioOutput(std::string_view text);

/// Gives `world` its audio backend before the first sound plays.
AudioBackend& ProvideAudioOutput(World& world, AudioOutput output);

}  // namespace Engine
