/*
 * Runs one ad format through Empty, Loading and Ready on scheduler timers. Load ends in Ready or
 * back in Empty, and TakeForShow empties the slot again, so each show needs its own finished load.
 */
#include "platform/sdk/AdLoader.h"

namespace Sdk {

// Leaves the state alone: a held ad survives, and a load already running is judged by the new
// settings when it ends.
void AdLoader::Configure(const AdFormatSettings& settings) {
  _settings = settings;
  _loadFailuresLeft = settings.loadFailures;
  _showFailuresLeft = settings.showFailures;
}

bool AdLoader::Load(Done done) {
  if (_state == State::Loading) return false;
  if (_state == State::Ready) {
    _task = _scheduler.After(0, [done = std::move(done)] { done(std::nullopt); });
    return true;
  }
  _state = State::Loading;
  _task = _scheduler.After(_settings.loadLatency, [this, done = std::move(done)] {
    std::optional<AdError> error;
    if (_loadFailuresLeft > 0) {
      --_loadFailuresLeft;
      error = AdError{AdError::LoadFailed, "load failed"};
    } else if (std::uniform_real_distribution<float>(0.0f, 1.0f)(_random) >= _settings.fillRate) {
      error = AdError{AdError::NoFill, "no fill"};
    }
    // The state is settled before `done` runs, so the callback may start another load at once.
    _state = error ? State::Empty : State::Ready;
    done(error);
  });
  return true;
}

std::optional<AdError> AdLoader::TakeForShow() {
  if (_state != State::Ready) return AdError{AdError::NotReady, "no ad loaded"};
  _state = State::Empty;
  if (_showFailuresLeft > 0) {
    --_showFailuresLeft;
    return AdError{AdError::ShowFailed, "the ad failed to display"};
  }
  return std::nullopt;
}

void AdLoader::Reset() {
  _scheduler.Cancel(_task);
  _state = State::Empty;
}

}  // namespace Sdk
