#include "platform/audio/AudioData.h"

namespace Engine {

std::shared_ptr<AudioData> AudioData::Encoded(int channels, int frequency, std::size_t frames,
                                              std::function<std::vector<float>()> convert) {
  auto data = std::make_shared<AudioData>();
  data->channels = channels;
  data->frequency = frequency;
  data->_encodedFrames = frames;
  data->_convert = std::move(convert);
  return data;
}

const std::vector<float>& AudioData::Samples() const {
  if (_convert) {
    // Every AudioData is made as a mutable object (Encoded, make_shared) and only
    // shared as const, so filling in its samples here is well defined; to its
    // readers the sound is the same before and after.
    auto& filled = const_cast<std::vector<float>&>(samples);
    filled = _convert();
    _convert = nullptr;
  }
  return samples;
}

}  // namespace Engine
