#pragma once
// Where sound goes. The audio system keeps the truth about what plays (positions,
// delays, ends) on its own clock, so every backend behaves the same to the game;
// a backend only turns voices into sound:
//
//   DeviceAudioBackend    OpenAL Soft on the default output device
//   LoopbackAudioBackend  OpenAL Soft mixing into memory, read back by tests
//   SilentAudioBackend    nothing at all (headless runs, no device)
//
// All calls come from the main thread. A voice is one sound playing once or
// looping; the caller starts it, changes its settings, pauses, stops or releases
// it. Ids are never reused within one backend.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioData.h"

namespace Engine {

/// Handle of one voice; 0 is "no voice".
using VoiceId = std::uint32_t;

/// What a voice sounds like right now.
struct VoiceSettings {
  /// Linear gain, 0..1 (already includes mute and master volume).
  float gain = 1.0f;
  /// Playback speed factor, 0..3; 2 plays twice as fast and an octave higher.
  float pitch = 1.0f;
  /// Whether the sound starts again from its beginning when it ends.
  bool loop = false;

  bool operator==(const VoiceSettings&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Short name for logs: "device", "loopback", "silent".
  virtual std::string_view name() const = 0;

  /// Starts `data` at `offset` seconds into it. Returns 0 when no voice is free;
  /// the sound is then not heard, and the backend has logged why.
  virtual VoiceId Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings,
                        double offset) = 0;
  /// Applies new settings to a voice that has been started.
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  /// Halts (true) or resumes (false) a voice where it stands.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  /// Cuts a voice off at once and forgets it.
  virtual void Stop(VoiceId voice) = 0;
  /// The caller is done with a voice that has reached its end: let whatever of it
  /// is still queued for output play out, then free it.
  virtual void Release(VoiceId voice) = 0;
  /// One frame's worth of output has been requested (`seconds` of real time).
  /// Called once per frame after the voices were updated.
  virtual void Advance(double seconds) = 0;
};

}  // namespace Engine
