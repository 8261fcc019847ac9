/*
 * Makes sound assets from files: a loader registered for .wav, .ogg and .flac calls Load, which
 * decodes the file and names the clip after its stem.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/engine/Resources.h"

namespace Engine {

namespace {
// The constant exists for its initialiser, which does the registering during static
// initialisation; its value is not read here.
[[maybe_unused]] const bool kLoaderRegistered = Resources::RegisterLoader<AudioClip>(
    {"audio", "Resources"}, {".wav", ".ogg", ".flac"},
    [](const std::filesystem::path& file, std::string& error) { return AudioClip::Load(file, error); });
}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioData> data) : _data(std::move(data)) {
  setName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string& error) {
  DecodedAudio decoded = DecodeAudioFile(path);
  if (!decoded) {
    error = std::move(decoded.error);
    return nullptr;
  }
  return std::make_unique<AudioClip>(path.stem().string(), std::move(decoded.data));
}

}  // namespace Engine
