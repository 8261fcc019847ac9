/*
 * Runs the boot as a state machine. Init queues completion actions and lets Begin start the SDKs;
 * Update then polls, first for analytics, then for Config, and Complete drains the queue. The
 * readiness flag is the only thing the analytics continuation shares with the polling, and it
 * lives in the world rather than in the GameManager.
 */
#include "framework/services/GameManager.h"

#include <exception>
#include <stdexcept>

#include "framework/services/Adjust.h"
#include "framework/services/Analytics.h"
#include "framework/services/Config.h"
#include "framework/services/SceneRequests.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/sdk/Services.h"

STACKWAY_REGISTER_TYPE(Kestrane::GameManager, "Kestrane::GameManager") {}

namespace Kestrane {

// What the boot shares with the readiness continuation, per world.
struct GameManager::Shared {
  std::atomic<bool> analyticsReady{false};
};

GameManager::Shared& GameManager::Current() { return Engine::World::Require().Get<Shared>(); }

// The acquire pairs with the release store in Begin: a frame that reads true also sees collection
// already switched on.
bool GameManager::AnalyticsReady() { return Current().analyticsReady.load(std::memory_order_acquire); }

void GameManager::Init(CompletionAction onComplete) {
  GameManager* self = Instance();
  if (!self) return;
  switch (self->_state) {
    case State::InitializingAnalytics:
    case State::InitializingConfig:
      break;
    case State::Initialized:
      // Runs inside the caller's own call, so an exception from the action reaches that caller;
      // only queued actions are caught and logged.
      if (onComplete) onComplete();
      return;
    case State::None:
      self->Begin();
      break;
    default:
      throw std::out_of_range("Kestrane::GameManager: state out of range");
  }
  if (onComplete) self->_queue.push_back(std::move(onComplete));
}

void GameManager::Begin() {
  // Set before the SDK calls, so an Init made from within one of them only queues its action and
  // does not begin a second boot.
  _state = State::InitializingAnalytics;
  _analyticsWait.Start();
  Engine::Debug::Log("Boot: checking the analytics SDK");
  Engine::Application::setTargetFrameRate(60);
  // The flush of held analytics reports needs a live Analytics object; a
  // scene may carry one, otherwise it is made here.
  Analytics::EnsureRunning();
  auto& sdk = Sdk::Services::Current();
  // Both pointers are fetched here because the continuation may run on another thread and should
  // not look up the current world there. What they point to must still exist when the check
  // reports.
  std::atomic<bool>* ready = &Current().analyticsReady;
  Sdk::AnalyticsSdk* analytics = &sdk.analytics();
  analytics->CheckAndFixDependenciesAsync([ready, analytics](Sdk::DependencyStatus status) {
    // Any other status leaves the flag false, and the boot moves on when the wait expires.
    if (status != Sdk::DependencyStatus::Available) return;
    analytics->SetAnalyticsCollectionEnabled(true);
    ready->store(true, std::memory_order_release);
  });
  sdk.gameAnalytics().Initialize();
  sdk.social().Init();
}

void GameManager::Start() {
  // Only a queued action counts: after an Init without one the queue is empty, and the gameplay
  // scene is still requested here.
  if (_state == State::Initialized || !_queue.empty()) return;
  Init([] { SceneRequests::OpenGameplayAdditive(); });
}

void GameManager::Update() {
  switch (_state) {
    case State::None:
    case State::Initialized:
      return;
    case State::InitializingAnalytics: {
      const bool ready = AnalyticsReady();
      const bool timedOut = _analyticsWait.Expired();
      if (!ready && !timedOut) return;
      if (ready) {
        Engine::Debug::Log("Boot: analytics ready; starting the remote configuration and attribution");
      } else {
        Engine::Debug::LogWarning("Boot: analytics SDK not ready after " + _analyticsWait.Text() +
                                  "; going on without it, its events stay queued");
      }
      _state = State::InitializingConfig;
      // Config starts its own 5 second count only now, so with both services silent the two waits
      // add up to about 10 seconds.
      Config::Init();
      Adjust::Init();
      return;
    }
    case State::InitializingConfig:
      if (Config::Initialized()) Complete();
      return;
  }
  throw std::out_of_range("Kestrane::GameManager: state out of range");
}

void GameManager::Complete() {
  // Set before the queue is drained, so an Init made inside an action runs its action at once.
  // With A and B queued and A handing in C, C runs before B.
  _state = State::Initialized;
  setEnabled(false);
  Engine::Debug::Log("Boot: complete");
  while (!_queue.empty()) {
    CompletionAction action = std::move(_queue.front());
    _queue.pop_front();
    if (!action) continue;
    // One faulty action must not keep the others (the gameplay scene among them) from running.
    try {
      action();
    } catch (const std::exception& e) {
      Engine::Debug::LogError(std::string("Boot: a completion action failed: ") + e.what());
    } catch (...) {
      Engine::Debug::LogError("Boot: a completion action failed");
    }
  }
}

}  // namespace Kestrane
