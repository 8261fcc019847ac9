#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDecoder.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioData> data) : Asset(std::move(name)), _data(std::move(data)) {}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string& error) {
  DecodedAudio decoded = DecodeAudioFile(path);
  if (!decoded) {
    error = std::move(decoded.error);
    return nullptr;
  }
  return std::make_unique<AudioClip>(path.stem().string(), std::move(decoded.data));
}

}  // namespace Engine
