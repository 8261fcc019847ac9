#pragma once

#include <functional>
#include <optional>
#include <random>

#include "platform/sdk/AdMediationSettings.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Scheduler.h"

namespace Sdk {

/// Loads the ads of one format the way a network would: each load ends after
/// the format's latency, failing for the configured number of attempts, then
/// finding an ad at the configured fill rate. It holds at most one ad.
class AdLoader {
public:
  enum class State { Empty, Loading, Ready };
  /// Called when a load ends: no error means an ad is ready.
  using Done = std::function<void(const std::optional<AdError>&)>;

  AdLoader(Scheduler& scheduler, std::mt19937& random) : _scheduler(scheduler), _random(random) {}

  /// Takes new settings; attempts and shows to fail count afresh.
  void Configure(const AdFormatSettings& settings);
  const AdFormatSettings& settings() const { return _settings; }

  /// Starts a load. With an ad already held, `done` reports it ready at the next
  /// frame; while a load runs, the request is ignored and false is returned.
  bool Load(Done done);
  State state() const { return _state; }
  bool ready() const { return _state == State::Ready; }

  /// Hands the held ad out for a show. Returns the failure of a show that is
  /// configured to fail (the ad is used up either way).
  std::optional<AdError> TakeForShow();

  /// Forgets the held ad and any running load.
  void Reset();

private:
  Scheduler& _scheduler;
  std::mt19937& _random;
  AdFormatSettings _settings;
  State _state = State::Empty;
  int _loadFailuresLeft = 0;
  int _showFailuresLeft = 0;
  Scheduler::TaskId _task = 0;
};

}  // namespace Sdk
