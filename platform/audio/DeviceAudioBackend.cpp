#include "platform/audio/DeviceAudioBackend.h"

#include <AL/alext.h>

#include <fmt/format.h>

#include "platform/audio/OpenAlMixer.h"
#include "platform/engine/Log.h"

namespace Engine {

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    Debug::LogWarning("audio: no output device could be opened; playing without sound");
    return nullptr;
  }
  std::string error;
  auto mixer = OpenAlMixer::Create(device, nullptr, error);
  if (!mixer) {
    Debug::LogWarning(fmt::format("audio: {}; playing without sound", error));
    return nullptr;
  }
  const ALCchar* deviceName = alcGetString(mixer->device(), ALC_DEVICE_SPECIFIER);
  Debug::Log(fmt::format("audio: playing on \"{}\"", deviceName != nullptr ? deviceName : "default device"));
  return std::unique_ptr<DeviceAudioBackend>(new DeviceAudioBackend(std::move(mixer)));
}

DeviceAudioBackend::DeviceAudioBackend(std::unique_ptr<OpenAlMixer> mixer)
    : OpenAlBackend(std::move(mixer)),
      _watchConnection(alcIsExtensionPresent(this->mixer().device(), "ALC_EXT_disconnect") == ALC_TRUE) {}

// The device's own thread mixes as it plays; a frame only has to tidy up, and
// notice a device that went away (a headset unplugged), after which OpenAL
// plays nothing more.
void DeviceAudioBackend::Advance(double) {
  mixer().Collect();
  if (!_watchConnection) return;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(mixer().device(), ALC_CONNECTED, 1, &connected);
  if (connected == ALC_FALSE) {
    _watchConnection = false;
    Debug::LogWarning("audio: the output device was disconnected; playing without sound");
  }
}

}  // namespace Engine
