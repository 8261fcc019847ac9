#pragma once

#include <memory>

#include "platform/audio/OpenAlBackend.h"

namespace Engine {

/// Plays through OpenAL Soft on the system's default output device.
class DeviceAudioBackend final : public OpenAlBackend {
 public:
  /// Opens the default device. Returns null, after logging one warning line,
  /// when there is none (no sound card, no sound server); callers then fall back
  /// to the silent backend.
  static std::unique_ptr<DeviceAudioBackend> Open();

  std::string_view name() const override { return "device"; }
  void Advance(double seconds) override;

 private:
  explicit DeviceAudioBackend(std::unique_ptr<OpenAlMixer> mixer);
  bool _watchConnection;  // until the device is found gone, if OpenAL can tell
};

}  // namespace Engine
