/*
 * Plays voices as OpenAL sources on one device and context. Start finds or uploads the sound's
 * buffer, takes a source, and files both under a new voice id that the other calls look up. A
 * voice ends either at once through Stop or, after Release, when Collect finds it quiet; both ways
 * its source returns to the idle list for reuse. Voices own their sound data while buffers only
 * watch it, so a buffer can go once its data has expired. AL calls act on the current context,
 * hence the MakeCurrent before them.
 */
#include "platform/audio/OpenAlMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Engine {

std::unique_ptr<OpenAlMixer> OpenAlMixer::Create(ALCdevice* device, const ALCint* attributes, std::string& error) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) {
    error = fmt::format("cannot create an OpenAL context (ALC error 0x{:x})", alcGetError(device));
    alcCloseDevice(device);
    return nullptr;
  }
  auto mixer = std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context));
  mixer->MakeCurrent();
  // Every sound plays flat at the listener: the game's sounds are interface and
  // music sounds, not sounds placed in the world.
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListenerf(AL_GAIN, 1.0f);
  return mixer;
}

// Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The context must not be current when it is destroyed, and the device can close only after it.
OpenAlMixer::~OpenAlMixer() {
  MakeCurrent();
  for (auto& [id, voice] : _voices) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  if (!_idleSources.empty()) alDeleteSources(static_cast<ALsizei>(_idleSources.size()), _idleSources.data());
  for (auto& [key, buffer] : _buffers) alDeleteBuffers(1, &buffer.buffer);
  if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
}

void OpenAlMixer::MakeCurrent() const {
  if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
}

ALuint OpenAlMixer::BufferFor(const std::shared_ptr<const AudioData>& data) {
  auto found = _buffers.find(data.get());
  if (found != _buffers.end()) {
    // The key is a bare address, so only a live weak_ptr to the same data proves that the entry
    // belongs to this sound.
    if (found->second.data.lock() == data) return found->second.buffer;
    // A sound that died left its address to this one; its buffer is unused.
    alDeleteBuffers(1, &found->second.buffer);
    _buffers.erase(found);
  }
  // Sixteen bits is what the files hold and what every OpenAL implementation takes.
  const std::vector<float>& samples = data->Samples();
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
    // Clamping first keeps the result within 16 bits: 0.5 becomes 16384, and both 1.0 and 2.0
    // become 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  // Clears any earlier error, so that the check below reports only this upload.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, data->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), data->frequency);
  if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
    Debug::LogError(fmt::format("audio: cannot upload a sound to OpenAL (AL error 0x{:x})", err));
    if (buffer != 0) alDeleteBuffers(1, &buffer);
    // Nothing was cached, so the next start of this sound tries the upload again.
    return 0;
  }
  _buffers.emplace(data.get(), Buffer{data, buffer});
  return buffer;
}

ALuint OpenAlMixer::TakeSource() {
  if (!_idleSources.empty()) {
    const ALuint source = _idleSources.back();
    _idleSources.pop_back();
    return source;
  }
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  // Failure is taken to mean that the voices have run out. It is logged once, then not again until
  // a Start succeeds.
  if (alGetError() != AL_NO_ERROR) {
    if (!_warnedNoSource) {
      Debug::LogWarning(fmt::format("audio: all {} OpenAL voices are busy; further sounds are dropped until one ends",
                                    _voices.size()));
      _warnedNoSource = true;
    }
    return 0;
  }
  // Sounds sit at the listener, so distance and direction never change them.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

// The source must be stopped before its buffer can be detached, and detached before that buffer
// can be deleted.
void OpenAlMixer::FreeSource(ALuint source) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  _idleSources.push_back(source);
}

void OpenAlMixer::Apply(ALuint source, const VoiceSettings& settings) {
  alSourcef(source, AL_GAIN, std::clamp(settings.gain, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::max(settings.pitch, 0.0f));
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

// Returns 0 for null or empty data, a failed upload or no free source; real ids count up from 1.
// The buffer comes first, so a failed upload leaves no source to give back.
VoiceId OpenAlMixer::Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, double offset) {
  MakeCurrent();
  if (!data || data->frames() == 0) return 0;
  const ALuint buffer = BufferFor(data);
  if (buffer == 0) return 0;
  const ALuint source = TakeSource();
  if (source == 0) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(source, settings);
  if (offset > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
  alSourcePlay(source);
  _warnedNoSource = false;
  const VoiceId id = ++_lastVoice;
  _voices.emplace(id, Voice{source, std::move(data), false});
  return id;
}

void OpenAlMixer::Update(VoiceId voice, const VoiceSettings& settings) {
  auto found = _voices.find(voice);
  // A released voice takes no more settings, since an update could switch looping back on and keep
  // it from ever ending.
  if (found == _voices.end() || found->second.released) return;
  MakeCurrent();
  Apply(found->second.source, settings);
}

void OpenAlMixer::SetPaused(VoiceId voice, bool paused) {
  auto found = _voices.find(voice);
  if (found == _voices.end() || found->second.released) return;
  MakeCurrent();
  if (paused) {
    alSourcePause(found->second.source);
  } else {
    // Continues a paused source where it stood, but would start a playing or stopped one from the
    // beginning.
    alSourcePlay(found->second.source);
  }
}

void OpenAlMixer::Stop(VoiceId voice) {
  auto found = _voices.find(voice);
  if (found == _voices.end()) return;
  MakeCurrent();
  FreeSource(found->second.source);
  _voices.erase(found);
}

void OpenAlMixer::Release(VoiceId voice) {
  auto found = _voices.find(voice);
  if (found == _voices.end()) return;
  found->second.released = true;
  // A looping voice would never go quiet by itself.
  MakeCurrent();
  alSourcei(found->second.source, AL_LOOPING, AL_FALSE);
}

void OpenAlMixer::Collect() {
  MakeCurrent();
  for (auto it = _voices.begin(); it != _voices.end();) {
    ALint state = AL_STOPPED;
    if (it->second.released) alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Unreleased voices stay even when quiet, as their id is still in use. A released voice that
    // is paused counts as quiet and is recycled too.
    if (it->second.released && state != AL_PLAYING) {
      FreeSource(it->second.source);
      it = _voices.erase(it);
    } else {
      ++it;
    }
  }
  // Comes after the voice pass, because erasing a voice may drop the last hold on its data.
  // Expired data also means that no voice's source still has the buffer attached.
  for (auto it = _buffers.begin(); it != _buffers.end();) {
    if (it->second.data.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = _buffers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
