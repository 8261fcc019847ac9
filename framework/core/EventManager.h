#pragma once
// The framework's publish-subscribe hub. An announcement is queued and
// delivered later, one per frame from this service's per-frame update, to the
// handlers subscribed to its type at delivery time; announcing never calls a
// handler directly, so an announcer is never re-entered by a listener.
//
// Delivery: a burst of N announcements reaches the handlers over the next N
// frames, oldest first. An announcement whose type has no handler when its
// turn comes is dropped for good. A handler that fails (throws) ends that
// delivery; the ones after it in the chain are skipped and nothing is retried.

#include <array>
#include <deque>
#include <vector>

#include "framework/core/EventAction.h"
#include "framework/core/EventType.h"
#include "framework/core/Singleton.h"

namespace Kestrane {

class EventManager : public Singleton<EventManager> {
 public:
  /// One queued announcement.
  struct Event {
    EventType Type;
    EventAction::Data Data;
  };

  /// Adds `action` to the chain of `type`, unless it is already in it.
  static void Subscribe(EventType type, const EventAction& action);
  /// Removes `action` from the chain of `type`; nothing happens when it is not there.
  static void Unsubscribe(EventType type, const EventAction& action);
  /// Queues an announcement of `type` with `data` (empty for none). No handler runs here.
  static void Annouce(EventType type, EventAction::Data data = {});
  /// Delivers the oldest queued announcement, if any, to the chain of its type.
  static void Dispatch();

  void Awake() override;
  void Update() override;

 private:
  using Chain = std::vector<EventAction>;  // empty while nobody listens
  std::vector<Chain> _actions;             // one chain per EventType value
  std::deque<Event> _events;

  Chain* ChainOf(EventType type);
};

}  // namespace Kestrane
