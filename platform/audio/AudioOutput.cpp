/*
 * Turns the command line's word into an output choice and gives the world the matching backend.
 */
#include "platform/audio/AudioOutput.h"

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/World.h"

namespace Engine {

std::optional<AudioOutput> ParseAudioOutput(std::string_view text) {
  if (text == "device") return AudioOutput::Device;
  if (text == "silent") return AudioOutput::Silent;
  return std::nullopt;
}

AudioBackend& ProvideAudioOutput(World& world, AudioOutput output, const AudioDeviceOpener& openDevice) {
  if (output == AudioOutput::Device) {
    // The world takes ownership of an opened device. A null one falls through to the silent
    // backend, so the caller gets a backend either way.
    if (std::unique_ptr<AudioBackend> device = openDevice()) return world.Provide<AudioBackend>(std::move(device));
  }
  return world.Provide<AudioBackend>(std::make_unique<SilentAudioBackend>());
}

}  // namespace Engine
