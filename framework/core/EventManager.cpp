/*
 * Keeps one handler list per event type and one queue shared by all types, both held by the
 * singleton instance. Announcing only appends to the queue; the per-frame update takes one event
 * off its front and calls the handlers of its type. Without an instance the static calls do
 * nothing.
 */
#include "framework/core/EventManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

STACKWAY_REGISTER_TYPE(EventManager, "Kestrane::EventManager") {}

void EventManager::Awake() {
  // Until this has run there are no chains, so subscriptions are ignored. Running it again drops
  // all handlers but leaves queued events in place.
  _actions.clear();
  for (int i = 0; i < kEventTypeCount; ++i) _actions.emplace_back();
}

void EventManager::Update() { Dispatch(); }

EventManager::Chain* EventManager::ChainOf(EventType type) {
  const auto index = static_cast<std::size_t>(type);
  // A negative value becomes a huge index in the cast, so this one test catches both ends.
  if (index >= _actions.size()) return nullptr;  // a value outside the vocabulary
  return &_actions[index];
}

void EventManager::Subscribe(EventType type, const EventAction& action) {
  EventManager* self = Instance();
  if (!self) return;
  Chain* chain = self->ChainOf(type);
  if (!chain) return;
  if (std::find(chain->begin(), chain->end(), action) == chain->end()) chain->push_back(action);
}

void EventManager::Unsubscribe(EventType type, const EventAction& action) {
  EventManager* self = Instance();
  if (!self) return;
  Chain* chain = self->ChainOf(type);
  if (!chain || chain->empty()) return;
  const auto last = std::find(chain->rbegin(), chain->rend(), action);
  // A reverse iterator's base() lies one element past it, so stepping on first makes the erase hit
  // the match itself.
  if (last != chain->rend()) chain->erase(std::next(last).base());
}

void EventManager::Annouce(EventType type, EventAction::Data data) {
  EventManager* self = Instance();
  if (!self) return;
  self->_events.push_back(Event{type, std::move(data)});
}

void EventManager::Dispatch() {
  EventManager* self = Instance();
  if (!self || self->_events.empty()) return;
  const Event event = std::move(self->_events.front());
  // The event leaves the queue before any handler runs, so a failing handler cannot cause a second
  // delivery, and events announced by handlers wait for a later call.
  self->_events.pop_front();
  Chain* chain = self->ChainOf(event.Type);
  if (!chain || chain->empty()) return;
  // Call a copy: a handler may subscribe or unsubscribe while it runs, and the
  // chain as it stood at delivery is the one that is called.
  const Chain handlers = *chain;
  for (const EventAction& handler : handlers) {
    try {
      handler(event.Data);
    } catch (const std::exception& e) {
      Engine::Debug::LogError(fmt::format("[EventManager] handler of event {} failed: {}",
                                          static_cast<int>(event.Type), e.what()));
      return;
    } catch (...) {
      Engine::Debug::LogError(
          fmt::format("[EventManager] handler of event {} failed", static_cast<int>(event.Type)));
      return;
    }
  }
  // Drop handlers whose targets have been destroyed, so the chain does not grow.
  std::erase_if(*chain, [](const EventAction& a) { return !a.alive(); });
}

}  // namespace Kestrane
