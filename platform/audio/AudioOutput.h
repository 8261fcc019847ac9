#pragma once
// The program's choice of where sound goes, for the command line: a run in a
// window plays on the default device, a headless run is silent; either may be
// overridden. A device that will not open never stops the program: it falls back
// to silence with one warning line.

#include <functional>
#include <memory>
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

/// Opens the output device: a backend, or null (after one warning) when none opens.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioBackend>()>;

/// Gives `world` its audio backend before the first sound plays: for Device the
/// one `openDevice` opens, else (or when it opens none) silence.
AudioBackend& ProvideAudioOutput(World& world, AudioOutput output, const AudioDeviceOpener& openDevice);

}  // namespace Engine
