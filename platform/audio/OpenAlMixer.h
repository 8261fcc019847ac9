#pragma once
// The part of the two OpenAL Soft backends that is the same for both: one device
// and context, an OpenAL buffer per decoded sound, an OpenAL source per voice.
// Internal to platform/audio; the public backend headers keep OpenAL's types out.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace Engine {

class OpenAlMixer {
 public:
  /// Makes a context on `device` with the given zero-terminated attribute list
  /// (may be null). Takes the device over, closing it on failure too. Returns null
  /// and sets `error` when no context can be made.
  static std::unique_ptr<OpenAlMixer> Create(ALCdevice* device, const ALCint* attributes, std::string& error);
  ~OpenAlMixer();
  OpenAlMixer(const OpenAlMixer&) = delete;
  OpenAlMixer& operator=(const OpenAlMixer&) = delete;

  ALCdevice* device() const { return _device; }

  VoiceId Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, double offset);
  void Update(VoiceId voice, const VoiceSettings& settings);
  void SetPaused(VoiceId voice, bool paused);
  void Stop(VoiceId voice);
  void Release(VoiceId voice);
  /// Recycles released voices that have gone quiet and frees buffers no voice
  /// and no clip needs any more. Once per frame.
  void Collect();
  /// Makes this mixer's context the current one (several may exist, e.g. in tests).
  void MakeCurrent() const;

 private:
  OpenAlMixer(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {}

  struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioData> data;
    bool released = false;
  };
  struct Buffer {
    std::weak_ptr<const AudioData> data;
    ALuint buffer = 0;
  };

  ALuint BufferFor(const std::shared_ptr<const AudioData>& data);
  ALuint TakeSource();
  void FreeSource(ALuint source);
  static void Apply(ALuint source, const VoiceSettings& settings);

  ALCdevice* _device;
  ALCcontext* _context;
  VoiceId _lastVoice = 0;
  std::unordered_map<VoiceId, Voice> _voices;
  std::unordered_map<const AudioData*, Buffer> _buffers;
  std::vector<ALuint> _idleSources;
  bool _warnedNoSource = false;
};

}  // namespace Engine
