#pragma once
// The entry of the framework: brings the outside services up in a fixed order
// and holds back what needs them. Callers hand Init a completion action; the
// actions run in the order they were handed in, on the frame on which the
// remote configuration has been read (at once once the boot is complete). An
// action that fails is logged and the next one runs.
//
// Boot order: the analytics SDK's dependency check, the game-analytics and
// social SDKs (same call) -> analytics ready -> remote configuration, then
// attribution (same frame) -> remote values read, ConfigsLoaded announced,
// advertising initialised -> boot complete, completions run.
//
// The wait for analytics readiness is bounded: if the dependency check has not
// reported the SDK available AnalyticsReadyTimeout real seconds after the boot
// began (it failed, or never finished), the boot goes on without it with one
// warning line. AnalyticsReady then stays false (unless the check reports in
// later), so analytics events stay queued as they must.
//
// The readiness continuation may run on another thread: it only switches
// collection on and sets AnalyticsReady, an atomic written once, false to true.

#include <atomic>
#include <deque>
#include <functional>

#include "framework/core/Singleton.h"
#include "framework/services/WaitBound.h"

namespace Kestrane {

class GameManager : public Singleton<GameManager> {
 public:
  enum class State { None = 0, InitializingAnalytics = 1, InitializingConfig = 2, Initialized = 3 };
  /// An action run once the boot is complete.
  using CompletionAction = std::function<void()>;

  /// Real seconds the boot waits for analytics readiness before going on without it.
  static constexpr float AnalyticsReadyTimeout = 5.0f;

  /// Starts the boot if it has not started and runs `onComplete` (may be empty)
  /// when it completes, or at once if it already has.
  static void Init(CompletionAction onComplete = {});
  /// The analytics SDK reported its dependencies available and collection is on.
  static bool AnalyticsReady();

  /// Boot progress of the current instance (None when there is none).
  State state() const { return _state; }

  /// Opens the gameplay scene once the boot completes, unless a completion is already queued.
  void Start() override;
  /// Advances the boot.
  void Update() override;

 private:
  struct Shared;
  static Shared& Current();
  void Begin();
  void Complete();

  State _state = State::None;
  std::deque<CompletionAction> _queue;
  WaitBound _analyticsWait{AnalyticsReadyTimeout};
};

}  // namespace Kestrane
